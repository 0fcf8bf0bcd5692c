#pragma once

#include <QString>

#include <functional>

class QSystemTrayIcon;

// Balloon hints of a tray icon go through showBalloon, so they are harmless where the desktop
// has no tray (offscreen, some Linux desktops) and tests can read them.
namespace platform::ui {

struct Balloon
{
    QString title;
    QString text;
    int msecs = 10000;
};

// Shows the tray icon (with the application's icon when it has none) and the balloon, as an
// information hint. Where the desktop has no tray, nothing is shown.
void showBalloon(QSystemTrayIcon *icon, const Balloon &balloon);

using BalloonSink = std::function<void(const Balloon &)>;
// Replaces the tray (an empty sink restores it). Gives the previous sink.
BalloonSink setBalloonSink(BalloonSink sink);

} // namespace platform::ui
