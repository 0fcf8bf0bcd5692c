#include "frame/Form_Template.h"
#include "frame/LoginTAVO.h"
#include "frame/MainReportHooks.h"

#include "platform/ui/Controls.h"
#include "platform/ui/ErrorHandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the main report window until that window is built: the login reaches it and the
// program ends when it closes.
Tfr_template *createMainReportWindow()
{
    auto *form = new Tfr_template;
    form->setObjectName(u"fr_TAVO"_s);
    auto *text = new QLabel(u"Laporan TAVO"_s, form);
    auto *bt_close = platform::ui::named<QPushButton>(form, "bt_close");
    bt_close->setText(u"Close"_s);
    QObject::connect(bt_close, &QPushButton::clicked, form, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_close);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(text, 1, Qt::AlignCenter);
    layout->addLayout(buttons);
    form->resize(800, 560);
    form->FormCreate();
    return form;
}

} // namespace

int main(int argc, char *argv[])
{
    platform::ui::Application app(argc, argv);
    QApplication::setApplicationName(u"tavo"_s);
    QApplication::setApplicationDisplayName(u"TAVO :: Tavonesa"_s);
    // The login form decides when the program ends: it stays hidden while the main report window
    // is open, and the program ends when it closes.
    QApplication::setQuitOnLastWindowClosed(false);

    MainReportHooks &hooks = mainReportHooks();
    hooks.create = createMainReportWindow;

    QPointer<Tfr_LoginBPR> login = new Tfr_LoginBPR;
    login->show();
    const int result = app.exec();
    delete login.data();
    return result;
}
