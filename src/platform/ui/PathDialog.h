#pragma once

#include <QString>

namespace platform::ui {

// The folder picker as a component of a window: it starts from Path and keeps the folder the
// user picked there, so the next use starts from it.
class PathDialog
{
public:
    QString Caption;
    QString Path;
    QString Root;

    // False when the user cancels; Path is then left as it was.
    bool Execute();
};

} // namespace platform::ui
