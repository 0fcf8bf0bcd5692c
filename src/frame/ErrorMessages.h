#pragma once

#include "platform/db/StrictWrites.h"
#include "platform/os/Convert.h"

#include <QString>

#include <exception>

// The program's own words, in the users' language, for the errors the layers below raise: a
// lost connection, a full disk, a download, the update archive, a workbook, a value that is no
// number or that its column would not take. The server's or the system's own text follows the
// program's words.

// What went wrong, for instance "Koneksi ke server database terputus: Lost connection to server
// during query" or "Disk penuh: File ... gagal ditulis: No space left on device". An error the
// program has no words of its own for keeps the text it was raised with.
QString ErrorText(const std::exception &e);
// A file the system would not write, in the user's words: "Disk penuh (No space left on
// device)" for a full disk, else the system's own words.
QString SystemErrorText(int systemError);
// What was wrong with a value its column would not take in a strict statement, in the user's
// words: "terlalu panjang", "harus berupa angka", "bukan tanggal yang benar", ...
QString RefusedValueText(platform::db::RefusedValue::Problem problem);
// "Proses " + Run + " terhenti dan belum selesai...!", a line break and ErrorText: an error
// that stopped one of the program's runs part way.
QString StoppedRunText(const QString &Run, const std::exception &e);
// A value the program keeps or reads that its reader cannot use (a parameter, a key of a settings
// file, the date the server gives): told as Name, the conversion's words and how to put it right,
// for instance "Setting Max Record Per File (parameter TAVO_JUMLAH_REC_PERFILE): '1.000' bukan
// bilangan bulat yang sah. Perbaiki ...". A bare "'1.000' bukan bilangan bulat yang sah" would
// leave the user to guess where the value is kept.
class StoredValueError : public platform::os::ConversionError
{
public:
    StoredValueError(const platform::os::ConversionError &cause, const QString &Name, const QString &Remedy)
        : ConversionError(cause), m_name(Name), m_remedy(Remedy)
    {
    }
    const QString &name() const noexcept { return m_name; }
    const QString &remedy() const noexcept { return m_remedy; }

private:
    QString m_name;
    QString m_remedy;
};
// platform::os::toInt of a stored value, raising StoredValueError in place of its error.
int StoredInt(const QString &Value, const QString &Name, const QString &Remedy);
// The error of a stored value that makes no date of the form Pattern (QDate's notation, for
// instance "dd/MM/yyyy").
StoredValueError StoredDateError(const QString &Value, const QString &Pattern, const QString &Name,
                                 const QString &Remedy);

// Makes these the words of the application's error messages (platform::ui::setErrorPresenter).
void InstallErrorMessages();
