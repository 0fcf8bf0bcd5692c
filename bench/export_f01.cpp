// Exports an F01 working table of 100,000 records (by default) as report text files, as Export
// All writes one segment, then as the one workbook of the spreadsheet export, and prints records
// per second and peak memory before and after.
// Needs the private server (scripts/dbserver start); works in a database of its own, dropped
// at the end. Usage: bench_export_f01 [records] [records per file]
#include "DbSetup.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/xlsx/QueryExport.h"
#include "report/ReportTextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Reads a server setting from the environment, taking the fallback when the variable is unset or
// empty.
QString env(const char *name, const char *fallback)
{
    const QByteArray v = qgetenv(name);
    return QString::fromUtf8(v.isEmpty() ? QByteArray(fallback) : v);
}

// Peak resident size so far, in MB. On Linux getrusage reports ru_maxrss in kilobytes, so 204800
// gives 200.0. Because it is a peak it never falls, so each growth figure printed later is a rise
// of the high-water mark.
double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Every column filled as the collection fills it, with a spread of values so that every rule
// has work: conditions 00, 02 and 07, collectibility 1 to 5, restructured loans, arrears.
QString fillStatement(int records)
{
    // One INSERT ... SELECT over seq_1_to_N makes every row on the server in one statement. It
    // lists no columns, so the values must follow tavo_kredit's column order. Values derive from
    // seq: for seq = 10 the condition is ELT(2, ...) = '02' and the collectibility CHAR(49) = '1'.
    return uR"(INSERT INTO tavo_kredit SELECT
    'D', CONCAT('001.02-', LPAD(seq, 8, '0')), CONCAT('C-', LPAD(seq DIV 2, 7, '0')), '9', '05', '00',
    CONCAT('001.02-', LPAD(seq, 8, '0')), '2023-01-15' + INTERVAL (seq % 365) DAY,
    CONCAT('001.02-', LPAD(seq, 8, '0')), '2023-01-15' + INTERVAL (seq % 365) DAY, 0,
    '2023-01-15' + INTERVAL (seq % 365) DAY, '2023-01-15' + INTERVAL (seq % 365) DAY,
    '2026-01-15' + INTERVAL (seq % 365) DAY, '99', IF(seq % 7 = 0, '3', '1'), '3', '009000', '0102',
    seq * 1250.5, 'IDR', 12 + (seq % 900) / 100, '9', '001', '', '718305', 25000000 + seq, 25000000 + seq,
    0, seq % 1000 * 10.25, 20000000 + seq * 0.33, 0, CHAR(49 + seq % 5), '2024-02-01', '01',
    seq % 11 * 1000, seq % 13 * 100, seq % 90, seq % 4, seq % 3,
    '2023-06-01', '2023-12-01', '01', ELT(1 + seq % 3, '00', '02', '07'), '2024-05-20',
    CONCAT('catatan pinjaman nomor ', seq), '001', 'C', NOW()
FROM seq_1_to_)"_s + QString::number(records);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Arguments are positional, records first and then records per file; atoi gives 0 for text
    // that is not a number.
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int perFile = argc > 2 ? std::atoi(argv[2]) : 100;
    const QString database = u"tavo_bench_export"_s;

    platform::db::Connection con;
    con.server = env("TAVO_DB_HOST", "127.0.0.1");
    con.port = env("TAVO_DB_PORT", "3307").toUInt();
    con.username = env("TAVO_DB_USER", "tavo");
    con.password = env("TAVO_DB_PASSWORD", "tavo");
    con.compress = false;
    con.open();
    // The database is dropped and recreated first, so every run starts from the same rows.
    con.execute(u"DROP DATABASE IF EXISTS "_s + database);
    con.execute(u"CREATE DATABASE "_s + database + u" CHARACTER SET utf8mb4"_s);
    dbsetup::installSchema(con, database, u"tavo_bench_export_temp"_s);
    con.execute(fillStatement(records));

    QTemporaryDir folder;
    report::ReportFileSet set;
    set.folder = folder.path();
    set.kodeJenisLjk = u"0103"_s;
    set.kodeLjk = u"718305"_s;
    set.period = QDate(2024, 5, 31);
    set.perFile = perFile;

    // Memory is sampled before the open, after it and after the files, so what the open query
    // holds and what writing adds appear as separate figures.
    const double beforeOpen = peakMb();
    platform::db::Query query(&con);
    query.setSql(u"SELECT aa.* FROM tavo_kredit aa ORDER BY aa.no_rekening"_s);
    QElapsedTimer timer;
    timer.start();
    // Only the open is timed here; the same open query then feeds both the text files and the
    // workbook.
    query.open();
    const double openSecs = timer.nsecsElapsed() / 1e9;
    const double afterOpen = peakMb();

    int files = 0;
    timer.restart();
    // The callback only counts the files it is handed and returns true.
    report::writeSegmentFiles(query, u"tavo_kredit"_s, u"F01"_s, set, [&files](const report::SegmentFile &) {
        ++files;
        return true;
    });
    const double writeSecs = timer.nsecsElapsed() / 1e9;
    const double afterWrite = peakMb();

    qint64 bytes = 0;
    // Written size is summed over the plain files in the temporary folder before the workbook is
    // added to it.
    for (const QFileInfo &f : QDir(folder.path()).entryInfoList(QDir::Files))
        bytes += f.size();

    std::printf("records           : %d in %d files of at most %d (%.1f MB written)\n", query.recordCount(), files,
                perFile, bytes / 1048576.0);
    std::printf("query open        : %8.2f s\n", openSecs);
    // The rate divides the query's record count by the seconds of this step alone, without the
    // open.
    std::printf("files written     : %8.2f s, %10.0f records/s\n", writeSecs, query.recordCount() / writeSecs);
    std::printf("peak memory       : %8.1f MB before the query, %.1f MB after it, %.1f MB after the files\n",
                beforeOpen, afterOpen, afterWrite);
    std::printf("grown while writing: %7.1f MB\n", afterWrite - afterOpen);

    platform::xlsx::QueryExport workbook;
    workbook.dataSet = &query;
    // The workbook goes into the same temporary folder, so it is removed with the folder when the
    // QTemporaryDir goes out of scope.
    workbook.fileName = QDir(folder.path()).filePath(u"0103.718305.2024.05.F01.1.xls"_s);
    workbook.header = QStringList{u"PT BPR BENCH"_s, u"PT BPR BENCH (tavo_bench_export)"_s, u"Konsolidasi"_s};
    timer.restart();
    workbook.exportToFile();
    const double workbookSecs = timer.nsecsElapsed() / 1e9;
    std::printf("workbook written  : %8.2f s, %10.0f records/s (%.1f MB)\n", workbookSecs,
                query.recordCount() / workbookSecs, QFileInfo(workbook.fileName).size() / 1048576.0);
    std::printf("grown by workbook : %7.1f MB\n", peakMb() - afterWrite);

    // The query is closed before its database is dropped, and the restore-point database made by
    // installSchema is dropped too.
    query.close();
    con.execute(u"DROP DATABASE IF EXISTS "_s + database);
    con.execute(u"DROP DATABASE IF EXISTS tavo_bench_export_temp"_s);
    return 0;
}
