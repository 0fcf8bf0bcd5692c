#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The routine library every window and operation calls. Positions and field numbers count
// from 1.

// The program INI (or any INI file), opened for the one call. A key stored with an empty value
// reads as missing, so Default applies; writers give False when the file cannot be written.
QString IniReadString(const QString &FileName, const QString &Section, const QString &Key, const QString &Default);
bool IniWriteString(const QString &FileName, const QString &Section, const QString &Key, const QString &Value);
bool IniDeleteKey(const QString &FileName, const QString &Section, const QString &Key);
bool IniEraseSection(const QString &FileName, const QString &Section);

// Text.
int PosText(const QString &SubText, const QString &Text);
QString CopyMid(const QString &Text, int From, int Count);
QString CopyFrom(const QString &Text, int From);
QString LeftPart(const QString &Text, int Count);
QString RepeatChar(QChar Ch, int Count);
// Never shortens: ZeroPad(123, 2) is "123".
QString ZeroPad(qint64 Value, int Width);
// Empty once the characters with codes 32 and below are taken off both ends.
bool IsBlank(const QString &Text);
// Text without its leading and trailing characters with codes 32 and below.
QString TrimText(const QString &Text);
QString ReplaceEachChar(const QString &Text, const QString &Pattern, const QString &Replacement);
int CountFields(const QString &Text, const QString &Delimiter);
// Fields followed by a delimiter come back trimmed, the last one as it stands; an Index out of
// range gives the last field.
QString GetField(const QString &Text, int Index, const QString &Delimiter);

// SQL literals: 'yyyy-mm-dd' and 'yyyy-mm-dd hh:nn:ss'; day zero gives '1899-12-30'.
QString SqlDate(const QDate &Date);
QString SqlDate(const QDateTime &Date);
QString SqlDateTime(const QDateTime &DateTime);

// "Januari", "Pebruari", ...; "Minggu", "Senin", ..., "Jum'at", "Sabtu"; "01 Pebruari 2024".
QString IndonesianMonthName(const QDate &Date);
QString IndonesianDayName(const QDate &Date);
QString IndonesianLongDate(const QDate &Date);
QString IndonesianLongDate(const QDateTime &Date);
// The date and time closing the lines of the program's log files: "01 Pebruari 2024 14:05:37".
QString LogStamp(const QDateTime &At);

// The program and the machine.
QString GetAppPath();
QString GetAppVersion();
// Orders two versions: negative when A is older than B, zero when they are the same, positive
// when A is newer. Dotted versions ("1.0.10.0") compare part by part as whole numbers, a missing
// part counting as 0, so 1.0.9.0 < 1.0.10.0 and 1.0.2 equals 1.0.2.0; any other text compares
// with the other side as plain text, code unit by code unit.
int CompareVersions(const QString &A, const QString &B);
QString GetOSUserName();   // empty when unknown
QString GetWindowsUser();  // "Unknown" when unknown
QString GetLocalIP();
bool IsInternetConnected();
// The program keeps no URL cache of its own (downloads bypass any cache), so there is nothing
// to clear; kept so the updater reads as it is meant to.
void ClearUrlCache();
bool IsCtrlDown();

// The cipher of stored connection credentials: hexadecimal text, keyed by the word of the
// setting TAVO_CIPHER_KEY (the built-in word when unset). Blank text passes unchanged;
// DecryptText raises platform::crypto::CipherError for text it cannot decipher.
QString EncryptText(const QString &Text);
QString DecryptText(const QString &Text);
QString CipherKeyWord();

// MD5 in lower-case hexadecimal of one byte per character: the character's code below 128,
// otherwise "?". The stored form of user passwords.
QString Md5Hex(const QString &Text);

// Kind 1 "Informasi" (OK), 2 "Perhatian" (OK), 3 "Konfirmasi" (Yes/No, No the default; True
// only for Yes); any other kind shows nothing and gives False.
bool ShowMsg(int Kind, const QString &Text);

// Appends Line and CR LF in Windows-1252; False when the file cannot be written.
bool AppendLineToFile(const QString &FileName, const QString &Line);
