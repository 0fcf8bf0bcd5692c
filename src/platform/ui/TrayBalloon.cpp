/*
 * Shows a balloon hint on a tray icon, or hands it to a replaceable sink instead. Without a tray,
 * or given no icon, the balloon is dropped with no error.
 */
#include "TrayBalloon.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

namespace platform::ui {

namespace {
BalloonSink &sink()
{
    static BalloonSink s;
    return s;
}
} // namespace

void showBalloon(QSystemTrayIcon *icon, const Balloon &balloon)
{
    // The sink is checked before the tray, so tests receive balloons even where no tray exists.
    if (sink()) {
        sink()(balloon);
        return;
    }
    if (!icon || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (icon->icon().isNull()) {
        const QIcon appIcon = QApplication::windowIcon();
        icon->setIcon(appIcon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon) : appIcon);
    }
    icon->show();
    icon->showMessage(balloon.title, balloon.text, QSystemTrayIcon::Information, balloon.msecs);
}

BalloonSink setBalloonSink(BalloonSink s)
{
    return std::exchange(sink(), std::move(s));
}

} // namespace platform::ui
