#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace platform::db {
class Query;
}

namespace report {

struct Progress;

// What every report file of one Export All run shares, read once at the start of the run.
struct ReportFileSet
{
    QString folder;
    QString kodeJenisLjk; // parameter TAVO_KODE_JENIS_LJK
    QString kodeLjk;      // parameter TAVO_KODE_LJK
    QDate period;         // per_tgl: its year and month name the files
    int perFile = 100;    // TAVO_JUMLAH_REC_PERFILE; 0 or below puts the whole segment in one file
};

// {folder}/{kodeJenisLjk}.{kodeLjk}.{yyyy}.{mm}.{kodeForm}.{number}.txt
QString reportFileName(const ReportFileSet &set, const QString &kodeForm, int number);

// The segment's workbook of the spreadsheet export: the name of its report file 1 ending in
// ".xls", although the content is an Office Open XML workbook; the bank's users know the files
// by these names.
QString workbookFileName(const ReportFileSet &set, const QString &kodeForm);

// H|{kodeJenisLjk}|{kodeLjk}|{yyyy}|{mm}|{kodeForm}|{records in the file}|{records in the segment}
QString headerRecord(const ReportFileSet &set, const QString &kodeForm, int inFile, int inSegment);
// What every header record of the segment's files begins with, the two counts left out:
// H|{kodeJenisLjk}|{kodeLjk}|{yyyy}|{mm}|{kodeForm}
QString headerIdentity(const ReportFileSet &set, const QString &kodeForm);

// A line read back as a header record: eight fields, "H" first, and two counts written as
// headerRecord writes them (digits without leading zeros).
struct HeaderRead
{
    QString identity; // the first six fields, as headerIdentity forms them
    qint64 inFile = 0;
    qint64 inSegment = 0;
};
std::optional<HeaderRead> readHeaderRecord(const QString &line);

// One report file as its tavo_header row records it.
struct SegmentFile
{
    QString kodeForm;
    int number = 1;
    QString fileName;
    int jumlahData = 0;        // records in this file
    int jumlahDataSegmen = 0;  // records in the segment
};

// The statement that records one file in tavo_header. The two codes are the texts of the main
// form's institution boxes, which may differ from the parameters the file's header record uses.
QString headerRowInsert(const QString &databaseName, const QString &kodeJenisLjk, const QString &kodeLjk,
                        const QDate &period, const SegmentFile &file);

// Told of each file once it is written whole; false refuses the file, which is then removed
// and ends the writing at once (the run records the file's tavo_header row here and stops when
// it cannot). A file is told of only when it is whole, so no row claims a file that is not.
using SegmentFileAccepted = std::function<bool(const SegmentFile &)>;

// Writes one segment's report files from its open query: a header record and at most perFile
// detail records per file, one detail record per row in the query's order, fields by the
// export rules of `namaTable`. Every line, the last included, ends with CR LF in Windows-1252.
// Before a file is written an older file of that name is deleted; so is the file after the
// last one when the records fill the last file exactly, and the folder's "iphist.dat". Higher
// numbered files of an earlier export stay. A segment without rows gets a file holding its
// header alone (0 and 0).
// Progress: begin(records), one step per record, end(). Gives false when `accepted` refused a
// file. A file that cannot be made, written or replaced throws platform::Error naming it; a
// value the rules read as a number that is no number throws platform::db::DbError. Either way
// the file being written is removed, and the files told of before it stay.
bool writeSegmentFiles(platform::db::Query &query, const QString &namaTable, const QString &kodeForm,
                       const ReportFileSet &set, const SegmentFileAccepted &accepted, Progress *progress = nullptr);

// Deletes a file an export is about to write again; throws platform::Error naming it when it is
// there and cannot be deleted.
void removeStaleFile(const QString &fileName);

} // namespace report
