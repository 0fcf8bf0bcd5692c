#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

namespace testsupport {

// Windows run offscreen, with a private runtime directory and a private home (windows make
// their default folders there, the export folder under Documents); call before QApplication
// exists. Test programs and benchmarks may be run by hand as well as by CTest.
inline void useOffscreenPlatform()
{
    const QByteArray home = QDir::tempPath().toUtf8() + "/tavo-home-" + QByteArray::number(qint64(getuid()));
    QDir().mkpath(QString::fromUtf8(home));
    qputenv("HOME", home);
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toUtf8() + "/tavo-runtime-" + QByteArray::number(qint64(getuid()));
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
}

} // namespace testsupport
