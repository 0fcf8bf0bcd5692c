#pragma once

#include <QString>

namespace platform::ui {

// The folder picker as a component of a window: it starts from Path and keeps the folder the
// user picked there, so the next use starts from it.
//
// The picker always opens on a folder that exists, so its confirm button works at once: on
// first use the folder Path names is made when it is missing (the window's default folder);
// where that cannot be done, or a folder picked earlier is gone, it opens on the nearest
// folder above it that exists.
class PathDialog
{
public:
    QString Caption;
    QString Path;
    QString Root;

    // False when the user cancels; Path is then left as it was.
    bool Execute();

    // The folder the picker opens on for Path, without making anything.
    static QString existingFolder(const QString &path);

private:
    bool m_used = false;
};

} // namespace platform::ui
