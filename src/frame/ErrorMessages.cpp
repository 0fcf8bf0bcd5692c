/*
 * Turns the exceptions raised by the database, download, zip, workbook, conversion and general
 * platform layers into messages in the users' language. ErrorText tests the exception's dynamic
 * type and hands each kind to a helper that switches on the error's kind or cause. Each helper
 * puts the program's words first and then the path, address, detail or system text the error
 * carries. A kind without a case falls back to the error's own message. InstallErrorMessages
 * registers a presenter that turns these texts into a full sentence, or into a stopped-run text
 * when a run is named.
 */
#include "ErrorMessages.h"

#include "platform/db/DbError.h"
#include "platform/db/StrictWrites.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Convert.h"
#include "platform/os/Error.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/xlsx/QueryExport.h"
#include "platform/zip/ZipReader.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The Indonesian locale groups thousands with ".", so 1048576 is shown as "1.048.576".
const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// "No space left on device" and the like, as the system words it.
QString systemText(int systemError)
{
    return qt_error_string(systemError);
}

// A size in the unit the user would set it in.
QString sizeText(qint64 bytes)
{
    // The largest unit that divides the size exactly is used: 5242880 gives "5 MB", 2048 gives "2
    // KB", and 1536 gives "1.536 byte".
    constexpr qint64 mebibyte = 1024 * 1024;
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return kIndonesian.toString(bytes / mebibyte) + u" MB"_s;
    if (bytes >= 1024 && bytes % 1024 == 0)
        return kIndonesian.toString(bytes / 1024) + u" KB"_s;
    return kIndonesian.toString(bytes) + u" byte"_s;
}

QString hostOf(const QString &url)
{
    const QUrl u(url);
    if (u.host().isEmpty())
        return url;
    return u.port() < 0 ? u.host() : u.host() + u':' + QString::number(u.port());
}

QString downloadText(const platform::net::DownloadError &e)
{
    using Kind = platform::net::DownloadError::Kind;
    switch (e.kind()) {
    case Kind::InvalidAddress:
        return u"Alamat download \""_s + e.url() + u"\" tidak valid"_s;
    case Kind::NoServer:
        return u"Server "_s + hostOf(e.url()) + u" tidak dapat dihubungi ("_s + e.detail() + u')';
    case Kind::NoAnswer:
        // The figure is rounded up to whole seconds, so 1500 gives "2 detik" and a short limit
        // never reads as 0.
        return u"Server "_s + hostOf(e.url()) + u" tidak menjawab dalam "_s
             + kIndonesian.toString((e.figure() + 999) / 1000) + u" detik"_s;
    case Kind::TooLarge:
        return u"File "_s + e.url() + u" lebih besar dari batas "_s + sizeText(e.figure());
    case Kind::Refused:
        // The figure is the server's status code; 404 also says that the file is not on the
        // server.
        return u"Server menolak permintaan "_s + e.url() + u" (kode "_s + QString::number(e.figure())
             + (e.figure() == 404 ? u": file tidak ada di server)"_s : u")"_s);
    case Kind::Interrupted:
        return u"Download "_s + e.url() + u" terputus ("_s + e.detail() + u')';
    case Kind::NotWritten:
        return (e.diskFull() ? u"Disk penuh: "_s : QString()) + u"File download tidak dapat disimpan ("_s + e.detail()
             + u')';
    }
    // This is reached only for a kind value that none of the cases above names.
    return e.message();
}

QString zipText(const platform::zip::ZipError &e)
{
    using Kind = platform::zip::ZipError::Kind;
    switch (e.kind()) {
    case Kind::NotAnArchive:
        return u"File "_s + native(e.path()) + u" bukan arsip zip yang utuh ("_s + e.detail() + u')';
    case Kind::UnsafeEntry:
        return u"Arsip berisi file \""_s + e.path()
             + u"\" yang akan ditulis di luar folder tujuan, arsip ditolak seluruhnya"_s;
    case Kind::NotRead:
        return u"File "_s + e.path() + u" di dalam arsip tidak dapat dibaca ("_s + e.detail() + u')';
    case Kind::NotWritten:
        return (e.diskFull() ? u"Disk penuh: "_s : QString()) + u"File "_s + native(e.path())
             + u" tidak dapat ditulis"_s + (e.detail().isEmpty() ? QString() : u" ("_s + e.detail() + u')');
    }
    return e.message();
}

QString workbookCause(const platform::xlsx::XlsxError &e)
{
    using Cause = platform::xlsx::XlsxError::Cause;
    // A full disk is named first, whatever cause the error gives.
    if (e.diskFull())
        return u"disk penuh ("_s + systemText(e.systemError()) + u')';
    switch (e.cause()) {
    case Cause::OutOfMemory:
        return u"memori tidak cukup"_s;
    case Cause::TemporaryFile:
        return u"file sementara tidak dapat dibuat atau dibaca"_s;
    case Cause::TextTooLong:
        return u"teks lebih panjang dari 32.767 karakter, batas satu sel"_s;
    case Cause::FileNotWritten:
        return u"file tidak dapat ditulis"_s
             + (e.systemError() != 0 ? u" ("_s + systemText(e.systemError()) + u')' : QString());
    case Cause::Other:
    case Cause::None:
        break;
    }
    // Other and None end here, and the writer's detail is added only when there is one.
    return e.detail().isEmpty() ? u"kesalahan penulis workbook"_s : u"kesalahan penulis workbook ("_s + e.detail() + u')';
}

QString workbookText(const platform::xlsx::XlsxError &e)
{
    using Kind = platform::xlsx::XlsxError::Kind;
    const QString file = native(e.fileName());
    switch (e.kind()) {
    case Kind::DataSetClosed:
        return u"Data untuk workbook "_s + file + u" belum dibuka"_s;
    case Kind::TooLarge:
        // 1048576 rows and 16384 columns are the sheet limits of the xlsx format, shown beside the
        // data's own size.
        return u"Data untuk workbook "_s + file + u" tidak muat dalam satu sheet: "_s + kIndonesian.toString(e.row())
             + u" baris, "_s + kIndonesian.toString(e.column()) + u" kolom (paling banyak "_s
             + kIndonesian.toString(1048576) + u" baris dan "_s + kIndonesian.toString(16384) + u" kolom)"_s;
    case Kind::NotCreated:
        return u"Workbook "_s + file + u" tidak dapat dibuat: "_s + workbookCause(e);
    case Kind::CellRefused:
        return u"Baris "_s + QString::number(e.row()) + u" kolom "_s + QString::number(e.column()) + u" workbook "_s
             + file + u" tidak dapat ditulis: "_s + workbookCause(e);
    case Kind::NotSaved:
        return u"Workbook "_s + file + u" gagal disimpan: "_s + workbookCause(e);
    }
    return e.message();
}

// "dd/MM/yyyy" as the user reads it: "tanggal/bulan/tahun".
QString dateFormWords(const QString &pattern)
{
    // Each run of d, M or y becomes a word and the characters between runs are kept. "dd/MM/yyyy"
    // becomes "tanggal/bulan/tahun". An empty pattern is read as the data layer's "MM/dd/yyyy".
    static const QRegularExpression part(u"d+|M+|y+"_s);
    const QString form = pattern.isEmpty() ? u"MM/dd/yyyy"_s : pattern;
    QString words;
    qsizetype from = 0;
    // from marks the end of the last run, so the separators between runs are copied as they stand.
    for (const QRegularExpressionMatch &m : part.globalMatch(form)) {
        words += form.mid(from, m.capturedStart() - from);
        const QChar c = m.captured().front();
        words += c == u'd' ? u"tanggal"_s : c == u'M' ? u"bulan"_s : u"tahun"_s;
        from = m.capturedEnd();
    }
    return words + form.mid(from);
}

QString conversionText(const platform::os::ConversionError &e)
{
    using Expected = platform::os::ConversionError::Expected;
    switch (e.expected()) {
    case Expected::Integer:
        return u"'"_s + e.value() + u"' bukan bilangan bulat yang sah"_s;
    case Expected::Date:
        return u"'"_s + e.value() + u"' bukan tanggal yang sah ("_s + dateFormWords(e.pattern()) + u')';
    case Expected::Other:
        break;
    }
    return e.message();
}

// The standard error message ends its text with a full stop.
QString sentence(QString text)
{
    // A stop is added only when the last character comes after '.' in code order, such as a letter
    // or a digit. Text ending in '.', '!', ')', ',' or a blank is left as it is, so "... (kode
    // 500)" gets no stop.
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    return text;
}

} // namespace

QString SystemErrorText(int systemError)
{
    // A full disk gets the program's "Disk penuh" ahead of the system's own words; any other error
    // keeps only the system's words.
    return platform::isDiskFullError(systemError) ? u"Disk penuh ("_s + systemText(systemError) + u')'
                                                  : systemText(systemError);
}

QString ErrorText(const std::exception &e)
{
    // A failed connect is tested before a lost connection, and a database error of neither kind
    // keeps the server's text alone.
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&e)) {
        if (db->connectFailed())
            return u"Tidak dapat terhubung ke server database: "_s + db->message();
        return db->connectionLost() ? u"Koneksi ke server database terputus: "_s + db->message() : db->message();
    }
    if (const auto *download = dynamic_cast<const platform::net::DownloadError *>(&e))
        return downloadText(*download);
    if (const auto *zip = dynamic_cast<const platform::zip::ZipError *>(&e))
        return zipText(*zip);
    if (const auto *workbook = dynamic_cast<const platform::xlsx::XlsxError *>(&e))
        return workbookText(*workbook);
    // StoredValueError derives from ConversionError, so it must be tested first. Otherwise its
    // name and remedy would be lost and only the conversion words would remain.
    if (const auto *stored = dynamic_cast<const StoredValueError *>(&e))
        return stored->name() + u": "_s + conversionText(*stored) + u". "_s + stored->remedy();
    if (const auto *conversion = dynamic_cast<const platform::os::ConversionError *>(&e))
        return conversionText(*conversion);
    if (const auto *p = dynamic_cast<const platform::Error *>(&e))
        return p->diskFull() ? u"Disk penuh: "_s + p->message() : p->message();
    // An UnknownError carries no usable text, so it gets fixed words.
    if (dynamic_cast<const platform::ui::UnknownError *>(&e))
        return u"Terjadi kesalahan yang tidak dikenal"_s;
    // Any other exception keeps its what() text, read as UTF-8.
    return QString::fromUtf8(e.what());
}

QString RefusedValueText(platform::db::RefusedValue::Problem problem)
{
    using Problem = platform::db::RefusedValue::Problem;
    switch (problem) {
    case Problem::TooLong:
        return u"terlalu panjang"_s;
    case Problem::NotANumber:
        return u"harus berupa angka"_s;
    case Problem::NotADate:
        return u"bukan tanggal yang benar"_s;
    case Problem::OutOfRange:
        return u"di luar batas nilai yang dapat disimpan"_s;
    }
    // A problem outside the four cases gives empty text.
    return {};
}

QString StoppedRunText(const QString &Run, const std::exception &e)
{
    // ErrorText goes through sentence, so the line after the break ends with a stop when its last
    // character calls for one.
    return u"Proses "_s + Run + u" terhenti dan belum selesai...!\n"_s + sentence(ErrorText(e));
}

int StoredInt(const QString &Value, const QString &Name, const QString &Remedy)
{
    try {
        // The conversion error is wrapped with Name and Remedy, so the user learns where the bad
        // value is kept. "1.000" raises it, because it is no plain integer.
        return platform::os::toInt(Value);
    } catch (const platform::os::ConversionError &e) {
        throw StoredValueError(e, Name, Remedy);
    }
}

StoredValueError StoredDateError(const QString &Value, const QString &Pattern, const QString &Name,
                                 const QString &Remedy)
{
    using platform::os::ConversionError;
    // The error is only built and returned here, so the caller decides where to throw it.
    return StoredValueError(
        ConversionError(ConversionError::Expected::Date, Value, u"'"_s + Value + u"' bukan tanggal yang sah"_s, Pattern),
        Name, Remedy);
}

void InstallErrorMessages()
{
    platform::ui::setErrorPresenter([](const std::exception &e, const QString &run) {
        // An empty run name gives the bare error sentence; a named run gives the "Proses ...
        // terhenti" form.
        return run.isEmpty() ? sentence(ErrorText(e)) : StoppedRunText(run, e);
    });
}
