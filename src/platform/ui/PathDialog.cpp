/*
 * Runs the folder picker for a component that remembers its folder, making the default folder on
 * first use and otherwise opening on the nearest existing folder above it.
 */
#include "PathDialog.h"

#include "InputBox.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace platform::ui {

QString PathDialog::existingFolder(const QString &path)
{
    if (path.isEmpty())
        return QDir::homePath();
    QString folder = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        // A path that is its own parent has nothing above it; stopping here ends the climb.
        if (parent == folder)
            return QDir::homePath();
        folder = parent;
    }
    return folder;
}

bool PathDialog::Execute()
{
    // The exchange marks the component used first, so the folder is tried at most once, even when
    // mkpath fails.
    if (!std::exchange(m_used, true) && !Path.isEmpty() && !QFileInfo(Path).isDir())
        QDir().mkpath(Path);
    const QString folder = pickFolder(Caption, existingFolder(Path));
    if (folder.isEmpty())
        return false;
    Path = folder;
    return true;
}

} // namespace platform::ui
