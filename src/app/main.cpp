#include "frame/ErrorMessages.h"
#include "frame/LoginTAVO.h"

#include "platform/ui/ErrorHandler.h"
#include "report/MainReportSetup.h"
#include "segments/SegmentForms.h"

#include <QPointer>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    platform::ui::Application app(argc, argv);
    QApplication::setApplicationName(u"tavo"_s);
    platform::ui::setApplicationTitle(u"TAVO :: Tavonesa"_s);
    // The login form decides when the program ends: it stays hidden while the main report window
    // is open, and the program ends when it closes.
    QApplication::setQuitOnLastWindowClosed(false);

    InstallErrorMessages();
    segments::registerSegmentForms();
    report::installMainReportHooks();

    QPointer<Tfr_LoginBPR> login = new Tfr_LoginBPR;
    login->show();
    const int result = app.exec();
    delete login.data();
    return result;
}
