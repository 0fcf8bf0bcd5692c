#pragma once

#include <QString>

// Where the running program lives: its INI, logs and logo files sit beside the executable.
// Tests point this at a directory of their own.
namespace platform::os {

// Full path of the executable (or of the stand-in a test set).
QString programFilePath();
// Directory of the executable, with a trailing "/".
QString programDirectory();
// Makes the program look as if it ran from this path (a file name inside a directory; the file
// need not exist). An empty path restores the real executable. Gives the previous setting.
QString setProgramFilePath(const QString &path);

// The program's file version ("1.0.0.0", as the build stamped it). Tests pretend another with
// setProgramVersion; an empty version restores the stamped one. Gives the previous setting.
QString programVersion();
QString setProgramVersion(const QString &version);

// Name of the logged-on operating-system user; empty when it cannot be found.
QString loginUserName();

} // namespace platform::os
