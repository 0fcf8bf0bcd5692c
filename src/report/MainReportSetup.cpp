#include "MainReportSetup.h"

#include "Tfr_TAVO.h"

#include "frame/MainReportHooks.h"

#include <QTimer>

namespace report {

void installMainReportHooks()
{
    MainReportHooks &hooks = mainReportHooks();
    hooks.create = []() -> Tfr_template * { return new Tfr_TAVO; };
    hooks.runUpdater = [](Tfr_template *form) {
        if (auto *main = qobject_cast<Tfr_TAVO *>(form))
            main->TimerUpdaterTimer();
    };
    hooks.startExplicitUpdate = [](Tfr_template *form) {
        if (auto *main = qobject_cast<Tfr_TAVO *>(form)) {
            main->ExplicitUpdate = true;
            main->TimerUpdater->start();
        }
    };
}

} // namespace report
