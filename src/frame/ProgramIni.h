#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The seven grid colour keys of section Configuration, read into the login state with their
// defaults.
void ReadGridColours();

// The local update control file "update.ini" beside the program INI, and the section of it the
// updater reads and the program settings write: the program INI's base name (the executable's).
QString UpdateControlFile();
QString UpdateControlSection();

// The stored database connections of the program INI (IniFileName): sections KONEKSI_01 to
// KONEKSI_25, numbered from the connection's list position plus one.

inline constexpr int kMaxConnectionSections = 25;

// The section of the connection at a 0-based list position: "KONEKSI_" and two digits.
QString ConnectionSection(int position);
// Every key a connection section may hold.
const QStringList &ConnectionKeys();
// The entries of a connection list over sections 01 to count: each section's Name, the
// placeholder "KONEKSI_01 Empty" for a first section without one. The list ends before the
// first later section without a name, so a list position always names its own section.
QStringList ConnectionNames(int count);
// A key of an INI file named as the user finds it: "Kunci Port bagian [KONEKSI_01] file
// /opt/tavo/tavo.ini".
QString IniKeyName(const QString &FileName, const QString &Section, const QString &Key);
// The deciphered UserName or Password of a connection section; nothing when the key is blank. A
// value that does not decipher raises StoredValueError naming the key.
std::optional<QString> StoredConnectionSecret(const QString &Section, const QString &Key);
// The port a connection's Port text names: a whole number from 1 to 65535, read as
// platform::os::toInt reads it; nothing for any other text. The client library takes 0 for its
// default port and cuts a larger number to 16 bits, so such a value would reach a server the
// user never named.
std::optional<unsigned> PortNumber(const QString &Text);
// PortNumber of a stored value, raising StoredValueError with Name and Remedy for one it refuses:
// a value that is no number is told as StoredInt tells it, another as no port.
unsigned StoredPort(const QString &Value, const QString &Name, const QString &Remedy);
