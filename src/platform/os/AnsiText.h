#pragma once

#include <QByteArray>
#include <QString>

// Text in the Windows-1252 code page, the one the bank's workstations write their report and
// log files in.
namespace platform::os {

// Characters the code page lacks become "?" (a surrogate pair becomes one "?").
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped), else Windows-1252:
// files written by this program and files written on a Windows workstation both read right.
QString decodeText(QByteArrayView bytes);

// Appends line + CR LF in Windows-1252, creating the file when missing; the file is opened and
// closed within the call. False when any step fails.
bool appendLine(const QString &fileName, QStringView line);

} // namespace platform::os
