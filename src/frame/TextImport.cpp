/*
 * Loads a pipe-separated text report into a table, one INSERT per line. ReadTextFileLines decodes
 * the file by its byte-order mark, or as Windows-1252 without one, and splits it at any kind of
 * line break. ImportTextLines may empty the table first. It skips the first line and blank lines,
 * and turns every field into a quoted literal, with blank numbers and dates given defaults. A
 * Reader callback may change or refuse each record. The rest are inserted under strict writes, and
 * the numbers of refused lines are collected. For tavo_kredit the column list is named, so the
 * table fills last_update itself.
 */
#include "DbRoutines.h"

#include "ErrorMessages.h"
#include "MyZepLib.h"
#include "ZephmarkVAR.h"
#include "dm_bpr.h"

#include "platform/db/DbError.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/db/StrictWrites.h"
#include "platform/os/AnsiText.h"
#include "platform/os/Error.h"
#include "platform/os/FileReader.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// The F01 record's fields in record order: tavo_kredit has last_update after them, which no
// report file carries.
constexpr QStringView kKreditColumns[] = {
    u"flag_detail", u"no_rekening", u"cif", u"kode_sifat_kredit", u"kode_jenis_kredit", u"kode_skim",
    u"no_akad_awal", u"tanggal_akad_awal", u"no_akad_akhir", u"tanggal_akad_akhir", u"baru_perpanjangan",
    u"tanggal_awal_kredit", u"tanggal_mulai", u"tanggal_jatuh_tempo", u"kode_kategori_debitur",
    u"kode_jenis_penggunaan", u"kode_orientasi_penggunaan", u"kode_sektor_ekonomi", u"kode_kab_kota",
    u"nilai_proyek", u"kode_valuta", u"prosentase_suku_bunga", u"jenis_suku_bunga", u"kredit_program_pemerintah",
    u"takeover_dari", u"sumber_dana", u"plafon_awal", u"plafon", u"realisasi_atau_pencairan_bulan_berjalan",
    u"denda", u"baki_debet", u"nilai_dalam_mata_uang_asal", u"kode_kolektibilitas", u"tanggal_macet",
    u"kode_sebab_macet", u"tunggakan_pokok", u"tunggakan_bunga", u"jumlah_hari_tunggakan",
    u"frekuensi_tunggakan", u"frekuensi_restrukturisasi", u"tanggal_restrukturisasi_awal",
    u"tanggal_restrukturisasi_akhir", u"kode_cara_restrukturisasi_awal", u"kode_kondisi", u"tanggal_kondisi",
    u"keterangan", u"kode_kantor_cabang", u"operasi_data",
};

// Gives "flag_detail,no_rekening,...,operasi_data". The same text names the columns in the type
// query and in the INSERT, so field positions line up with types.
QString kreditColumnList()
{
    QStringList names;
    for (QStringView c : kKreditColumns)
        names << c.toString();
    return names.join(u',');
}

bool isNumeric(platform::db::FieldKind kind)
{
    return kind == platform::db::FieldKind::Integer || kind == platform::db::FieldKind::Float;
}

bool isDate(platform::db::FieldKind kind)
{
    return kind == platform::db::FieldKind::Date || kind == platform::db::FieldKind::DateTime;
}

} // namespace

QStringList ReadTextFileLines(const QString &FileName)
{
    QByteArray bytes;
    // A nonzero error code is thrown with the native path and the system's text for that code.
    if (const int error = platform::os::readWholeFile(FileName, bytes))
        throw platform::Error(u"File "_s + QDir::toNativeSeparators(FileName) + u" tidak dapat dibuka: "_s
                                  + SystemErrorText(error),
                              error);
    QString text;
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decode(*bom); // drops the mark itself
        text = decode(bytes);
    } else {
        // With no mark, every byte still decodes, so a report file never fails on its encoding.
        text = platform::os::fromWindows1252(bytes);
    }
    // "\r\n" is tried first, so a CRLF ends one line instead of leaving an empty one. A trailing
    // break still gives an empty last item, which the import skips as blank.
    static const QRegularExpression lineBreak(u"\r\n|\n|\r"_s);
    return text.split(lineBreak);
}

bool ImportTextFile(const QString &FileName, const QString &TableName, bool Append, QList<int> *RefusedLines,
                    const TextImportReader &Reader, const QString &RecordTable)
{
    // A blank name returns false without reading; an unreadable file throws instead.
    if (IsBlank(FileName))
        return false;
    return ImportTextLines(ReadTextFileLines(FileName), TableName, Append, RefusedLines, Reader, RecordTable);
}

bool ImportTextLines(const QStringList &Lines, const QString &TableName, bool Append, QList<int> *RefusedLines,
                     const TextImportReader &Reader, const QString &RecordTable)
{
    // Missing data module is an error thrown, not a false return.
    if (!dm_bpr1)
        throw platform::db::DbError(0, u"Data module dm_bpr1 belum dibuat"_s);

    // Rows of the file on top of the rows it should replace would make neither: the table then
    // keeps what it held.
    if (!Append && !ExecSqlLogged(u"TRUNCATE TABLE "_s + TableName))
        return false;

    // RecordTable, when given, decides the layout instead of TableName. For example, loading into
    // a work table with RecordTable equal to DatabaseName + ".tavo_kredit" still names the credit
    // columns.
    const bool kredit = (RecordTable.isEmpty() ? TableName : RecordTable) == DatabaseName + u".tavo_kredit"_s;
    const QString columns = kredit ? kreditColumnList() : QString();
    // The column types do not change while the file is read, so the query runs once, at the
    // first record.
    platform::db::Query types(&dm_bpr1->MyCon2);
    // Only the field types are wanted, so one row at most is fetched.
    types.setSql(u"SELECT "_s + (kredit ? columns : u"*"_s) + u" FROM "_s + TableName + u" LIMIT 1"_s);
    // A value its column cannot take is refused, logged and skipped like any other refused line.
    platform::db::StrictWrites strict(dm_bpr1->MyCon2);
    QList<int> refused;

    // Starting at 1 skips the file's first line; record.line is counted from 1, so the first data
    // line is 2.
    for (qsizetype n = 1; n < Lines.size(); ++n) {
        const QString &line = Lines[n];
        if (IsBlank(line))
            continue;
        // Opened lazily, so a file with only a first line never queries the table.
        if (!types.isOpen())
            types.open();

        TextImportRecord record;
        record.line = int(n + 1);
        record.fields = line.split(u'|');
        record.values.reserve(record.fields.size());
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            // Every field but the last is trimmed. For example, "A | B |" gives "A", "B" and an
            // untouched empty last field.
            QString v = i + 1 < record.fields.size() ? TrimText(record.fields[i]) : record.fields[i];
            // A field beyond the table's columns has no type; the server refuses the row.
            if (i < types.fieldCount() && IsBlank(v)) {
                const platform::db::FieldKind kind = types.field(int(i)).kind();
                if (isNumeric(kind))
                    v = u"0"_s;
                else if (isDate(kind))
                    v = u"1900-01-01"_s;
            }
            // Quoting happens after the defaults, so Reader sees finished SQL literals.
            record.values << platform::db::quoted(v);
        }
        if (Reader)
            Reader(record);
        const QString values = record.values.join(u',');
        // Without a column list the values fill the table's columns in order, so their count must
        // match the table.
        const QString insert = kredit ? u"INSERT INTO "_s + TableName + u" ("_s + columns + u") SELECT "_s + values
                                      : u"INSERT INTO "_s + TableName + u" SELECT "_s + values;
        // A refused record is logged with the INSERT it would have run and never executed.
        if (!record.refusal.isEmpty()) {
            LogRefusedSql(insert, record.refusal);
            refused << record.line;
            continue;
        }
        strict.apply();
        // A failed INSERT does not stop the import; only its line number is kept.
        if (!ExecSqlLogged(insert))
            refused << record.line;
    }
    // True even when every line was refused; callers read the refused list to tell.
    if (RefusedLines)
        *RefusedLines = refused;
    return true;
}
