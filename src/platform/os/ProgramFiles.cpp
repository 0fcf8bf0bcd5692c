/*
 * Reports where the running program lives, its version and the logged-on user. The path and
 * version can each be overridden process-wide, which tests use to pretend another location or
 * build. Each override sits in a function-local static, and an empty override falls back to the
 * real value. Each setter returns the previous override, so a caller can put it back afterwards.
 */
#include "ProgramFiles.h"

#include "tavo_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace platform::os {

namespace {
QString &overridePath()
{
    static QString p;
    return p;
}
QString &overrideVersion()
{
    static QString v;
    return v;
}
} // namespace

QString programVersion()
{
    return overrideVersion().isEmpty() ? QStringLiteral(TAVO_VERSION) : overrideVersion();
}

QString setProgramVersion(const QString &version)
{
    return std::exchange(overrideVersion(), version);
}

QString programFilePath()
{
    return overridePath().isEmpty() ? QCoreApplication::applicationFilePath() : overridePath();
}

QString programDirectory()
{
    // The directory always gets a trailing "/": "/opt/app/run" gives "/opt/app/".
    QString dir = QFileInfo(programFilePath()).absolutePath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString setProgramFilePath(const QString &path)
{
    // A relative path is made absolute when it is set, so a later change of working directory does
    // not move it.
    return std::exchange(overridePath(), path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
}

QString loginUserName()
{
    // If there is no password entry or its name is empty, the USER environment variable is used,
    // and that may be empty too.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

} // namespace platform::os
