#pragma once

#include <QString>

#include <exception>

// The program's own words, in the users' language, for the errors the layers below raise: a
// lost connection, a full disk, a download, the update archive, a workbook, a value that is no
// number. The server's or the system's own text follows the program's words.

// What went wrong, for instance "Koneksi ke server database terputus: Lost connection to server
// during query" or "Disk penuh: File ... gagal ditulis: No space left on device". An error the
// program has no words of its own for keeps the text it was raised with.
QString ErrorText(const std::exception &e);
// "Proses " + Run + " terhenti dan belum selesai...!", a line break and ErrorText: an error
// that stopped one of the program's runs part way.
QString StoppedRunText(const QString &Run, const std::exception &e);
// Makes these the words of the application's error messages (platform::ui::setErrorPresenter).
void InstallErrorMessages();
