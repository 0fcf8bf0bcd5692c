/*
 * Fills the login's hooks for the main report window: creating it, running its updater on a given
 * window, and forcing an explicit update.
 */
#include "MainReportSetup.h"

#include "Tfr_TAVO.h"

#include "frame/MainReportHooks.h"
#include "platform/ui/Instances.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace report {

void installMainReportHooks()
{
    MainReportHooks &hooks = mainReportHooks();
    hooks.create = [](MainWindowUse use) -> Tfr_template * { return new Tfr_TAVO(nullptr, use); };
    hooks.runUpdater = [](Tfr_template *form) {
        // A form of any other class is ignored.
        if (auto *main = qobject_cast<Tfr_TAVO *>(form))
            main->TimerUpdaterTimer();
    };
    hooks.checkUpdate = [] {
        Tfr_TAVO *main = platform::ui::findInstance<Tfr_TAVO>(u"fr_TAVO"_s);
        if (!main) {
            // With no window named fr_TAVO open, one is made just for this update and deleted
            // after the timer fires.
            main = new Tfr_TAVO(nullptr, MainWindowUse::UpdateRun);
            // Connected after the window's own handler: it runs once the update run has ended.
            QObject::connect(main->TimerUpdater, &QTimer::timeout, main, &QObject::deleteLater);
        }
        main->ExplicitUpdate = true;
        main->TimerUpdater->start();
    };
}

} // namespace report
