#pragma once

#include <QByteArray>
#include <QString>

namespace platform::os {

// The whole content of a file, read through the system's own calls, so that a failure keeps the
// system's error number: Qt's file classes word some failures themselves, in English ("file to
// open is a directory"), where the system says why. Gives 0 with the bytes read, or the error
// number with nothing.
int readWholeFile(const QString &fileName, QByteArray &bytes);

} // namespace platform::os
