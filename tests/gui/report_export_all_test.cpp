/*
 * Tests the report window's Export All action against one scratch database that is seeded once per
 * suite with a demo bank for May 2024. Each fixture resets the per-file maximum, the
 * initial-report flag, the header table, May's backup log and a test trigger. It then opens the
 * window lazily through form(), which also builds the data module and drops any messages raised
 * while the window was shown. run() queues two Yes answers and a folder before pressing the
 * process button, so tests that answer differently queue their own answers first. Results are
 * checked by reading the written .txt files back with readFolder and comparing their header fields
 * with the month's tavo_header rows, through headerRows and fileHeaders, which order both lists
 * the same way.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "SmallDisk.h"
#include "TestDb.h"
#include "WindowChecks.h"

#include "frame/ZephmarkVAR.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/MessageBox.h"
#include "report/Tfr_TAVO.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Period end used to seed the demo bank and compared with the window's period after a run.
const QDate kPeriod(2024, 5, 31);

// One report file as read back: its header fields and its detail records.
struct ReadFile
{
    // The first line of the file split on '|'; the tests read the segment at index 5, the file's
    // record count at 6 and the segment's total at 7.
    QStringList header;
    // Remaining lines left unsplit; each detail record is expected to start with "D|".
    QStringList records;
};

// Every report file of the folder by name.
std::map<QString, ReadFile> readFolder(const QString &folder)
{
    // Keyed by file name, so iterating the map visits files in file-name order, which the tests
    // rely on for per-segment numbering.
    std::map<QString, ReadFile> files;
    for (const QString &name : QDir(folder).entryList({u"*.txt"_s}, QDir::Files)) {
        QFile f(QDir(folder).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Report files are read as Latin-1 bytes.
        const QString text = QString::fromLatin1(f.readAll());
        // Every line, the last included, must end in CRLF, so splitting on CRLF leaves one empty
        // trailing entry that the next lines remove.
        EXPECT_TRUE(text.endsWith(u"\r\n"_s)) << name.toStdString();
        QStringList lines = text.split(u"\r\n"_s);
        lines.removeLast();
        ReadFile file;
        // The first line is taken as the header, so a file is expected to hold at least that line.
        file.header = lines.takeFirst().split(u'|');
        file.records = lines;
        files[name] = file;
    }
    return files;
}

// "kode_segmen jumlah_data jumlah_data_segmen" of each header row, or of each file's header.
QStringList headerRows(testsupport::ScratchDatabase &db, int month = 5)
{
    // Builds one comma-joined string of the month's header rows, ordered by segment and then by
    // record count descending. For example, D01 with 3 records and F01 split 7+6 give "D01 3 3,F01
    // 7 13,F01 6 13".
    const QString rows = db.value(u"SELECT GROUP_CONCAT(CONCAT_WS(' ', kode_segmen, jumlah_data, jumlah_data_segmen) "
                                  u"ORDER BY kode_segmen, jumlah_data DESC SEPARATOR ',') FROM tavo_header "
                                  u"WHERE tahun=2024 AND bulan="_s
                                  + QString::number(month));
    // With no rows the result is an empty list rather than a list holding one empty entry, so it
    // compares equal to the headers of an empty folder.
    return rows.isEmpty() ? QStringList() : rows.split(u',');
}

// The segments the files belong to, in file-name order.
QStringList segmentsOf(const std::map<QString, ReadFile> &files)
{
    QStringList segments;
    for (const auto &[name, file] : files) {
        // Keeps each segment once, at its first file, so a segment split over several files
        // appears a single time.
        if (!segments.contains(file.header[5]))
            segments << file.header[5];
    }
    return segments;
}

// Rebuilds the "segment count total" rows from the files' headers in the same order headerRows
// uses, so the two lists can be compared directly.
QStringList fileHeaders(const std::map<QString, ReadFile> &files)
{
    QStringList rows;
    for (const auto &[name, file] : files)
        rows << file.header[5] + u' ' + file.header[6] + u' ' + file.header[7];
    // Sorts by segment ascending, then by record count descending as numbers. Rows that tie on
    // both also share the segment total and are identical strings, so their relative order never
    // matters.
    std::sort(rows.begin(), rows.end(), [](const QString &a, const QString &b) {
        const QStringList x = a.split(u' '), y = b.split(u' ');
        return x[0] != y[0] ? x[0] < y[0] : x[1].toInt() > y[1].toInt();
    });
    return rows;
}

class ExportAll : public ::testing::Test
{
protected:
    // The database is created once for the whole suite, so each test must undo the rows it adds
    // before another test can see them.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"exportall"_s);
        testsupport::installDemoBank(*shared, 40, 1, kPeriod);
    }
    // Releases the shared database after the last test of the suite.
    static void TearDownTestSuite() { shared.reset(); }

    ExportAll()
    {
        // Removes the per-file maximum so only tests that insert it get a limit.
        db.exec(u"DELETE FROM parameter WHERE id='TAVO_JUMLAH_REC_PERFILE'"_s);
        // 'TIDAK' selects the regular report; the guard test switches to 'YA' for the initial
        // report.
        db.exec(u"REPLACE INTO parameter (id, value) VALUES ('TAVO_LAP_INISIALISASI', 'TIDAK')"_s);
        db.exec(u"DELETE FROM tavo_header"_s);
        db.exec(u"DELETE FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s);
        // Drops the trigger some tests create, so it cannot refuse this test's header rows.
        db.exec(u"DROP TRIGGER IF EXISTS tavo_header_refused"_s);
        // Each test writes into its own temporary folder, which is removed with the fixture.
        EXPECT_TRUE(folder.isValid());
    }

    Tfr_TAVO &form()
    {
        // Built on first use: the data module, with the "staf" role, is created before the window
        // that uses it. Tests that reset both get a fresh window on the next call.
        if (!m_form) {
            module = std::make_unique<testsupport::ScratchDataModule>(db, u"staf"_s);
            m_form = std::make_unique<Tfr_TAVO>();
            m_form->FormShow();
            // Drops messages from showing the window, so msgs.lines() holds only those of the run.
            msgs.clear();
        }
        return *m_form;
    }

    // Export All answered Yes (after the reminder) and given the folder.
    void run(const QString &into)
    {
        // One Yes for the reminder and one for the confirmation question.
        msgs.answerYes(2);
        inputs.answerFolder(into);
        // Calls the click handler directly, not through the button's signal.
        form().bt_prosesClick();
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    // Bound when each fixture is built, which happens after SetUpTestSuite has created the
    // database.
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::InputScript inputs;
    // The clock is fixed on a date after the period's end.
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(9, 0))};
    std::unique_ptr<testsupport::ScratchDataModule> module;
    std::unique_ptr<Tfr_TAVO> m_form;
    QTemporaryDir folder;
};

TEST_F(ExportAll, WritesEverySegmentButTheSummaryWithHeadersThatCountTheirRecords)
{
    // A maximum of 7 records per file, so larger segments are split over several files.
    db.exec(u"INSERT INTO parameter (id, value) VALUES ('TAVO_JUMLAH_REC_PERFILE', '7')"_s);
    run(folder.path());

    EXPECT_EQ(msgs.lines(),
              (QStringList{u"Informasi: Pastikan anda sudah pernah menjalankan proses pengumpulan data dengam klik "
                           u"tombol segment D01 s/d K01..."_s,
                           u"Konfirmasi: Jalankan Proses Export Data TAVO pada semua segment ?"_s,
                           u"Informasi: Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk "
                           u"menyimpan arsip laporan"_s}));
    // The folder is asked for exactly once; its suggested start is the documents folder's
    // TavoClient/inisialisasi.
    ASSERT_EQ(inputs.prompts().size(), 1);
    EXPECT_EQ(inputs.prompts()[0].caption, u"Pilih Folder Penyimpanan"_s);
    EXPECT_EQ(inputs.prompts()[0].value,
              QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(u"TavoClient/inisialisasi"_s));
    // The folder picked is where the next run starts.
    EXPECT_EQ(form().sPathDialog1.Path, folder.path());

    const std::map<QString, ReadFile> files = readFolder(folder.path());
    std::map<QString, int> perSegment;
    std::map<QString, int> filesOfSegment;
    for (const auto &[name, file] : files) {
        ASSERT_EQ(file.header.size(), 8) << name.toStdString();
        const QString segment = file.header[5];
        // File names carry a sequence number per segment, counted here in file-name order starting
        // at 1.
        EXPECT_EQ(name, u"0103.718305.2024.05."_s + segment + u'.' + QString::number(++filesOfSegment[segment])
                            + u".txt"_s);
        // The first five header fields are the same in every file.
        EXPECT_EQ(file.header.mid(0, 5), (QStringList{u"H"_s, u"0103"_s, u"718305"_s, u"2024"_s, u"05"_s}));
        // Field 6 counts the records of this file only.
        EXPECT_EQ(file.header[6].toInt(), file.records.size()) << name.toStdString();
        EXPECT_LE(file.records.size(), 7);
        perSegment[segment] += int(file.records.size());
        for (const QString &record : file.records)
            EXPECT_TRUE(record.startsWith(u"D|"_s)) << record.toStdString();
    }
    // Field 7 is the segment's total over all its files, summed in the loop above.
    for (const auto &[name, file] : files)
        EXPECT_EQ(file.header[7].toInt(), perSegment[file.header[5]]) << name.toStdString();

    // Every segment of the list but S01, in files of its own; the empty ones as a header alone.
    QStringList segments;
    // The map keys come out sorted, giving the segments that received at least one file.
    for (const auto &[segment, count] : filesOfSegment)
        segments << segment;
    EXPECT_EQ(segments, (QStringList{u"A01"_s, u"D01"_s, u"D02"_s, u"F01"_s, u"F02"_s, u"F06"_s, u"K01"_s, u"M01"_s,
                                     u"P01"_s}));
    // F01 has more than 7 records, so it must span several files.
    EXPECT_GT(filesOfSegment[u"F01"_s], 1);
    // An empty segment still gets a file holding only its header, with both counts 0.
    EXPECT_EQ(files.at(u"0103.718305.2024.05.F02.1.txt"_s).header.mid(6), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_EQ(headerRows(db), fileHeaders(files));

    // After a finished run both buttons are usable again and the gauges are hidden; the segment
    // gauge's last progress value is 10.
    EXPECT_TRUE(form().bt_proses->isEnabled());
    EXPECT_TRUE(form().bt_save->isEnabled());
    EXPECT_TRUE(form().sGaugeJenisLaporan->isHidden());
    EXPECT_TRUE(form().sGaugeStatus->isHidden());
    EXPECT_EQ(form().sGaugeJenisLaporan->progress(), 10);
}

TEST_F(ExportAll, NoButtonMovesAndTheWindowKeepsItsSizeWhileTheGaugesShow)
{
    Tfr_TAVO &f = form();
    f.show();
    // Lets pending events settle so the size and button places are those of the laid-out window.
    testsupport::settle();
    const QSize size = f.size();
    const testsupport::Places before = testsupport::buttonPlaces(f);
    // Makes sure the measured places include the update-status button, so the comparison below is
    // not empty of it.
    ASSERT_TRUE(before.count(u"bt_update_status"_s));

    // What the window looks like at every step of the run, once its layout has caught up.
    int seen = 0;
    // Runs synchronously on each gauge value change during the run. It skips moments when both
    // gauges are hidden, flushes pending layout requests so geometry reflects the shown gauge,
    // then checks size and button places.
    const auto look = [&] {
        if (f.sGaugeStatus->isHidden() && f.sGaugeJenisLaporan->isHidden())
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ++seen;
        EXPECT_EQ(f.size(), size);
        EXPECT_EQ(testsupport::buttonPlaces(f), before);
    };
    QObject::connect(f.sGaugeStatus, &QProgressBar::valueChanged, &f, look);
    QObject::connect(f.sGaugeJenisLaporan, &QProgressBar::valueChanged, &f, look);
    run(folder.path());

    // Guards against a run in which the checks never ran.
    EXPECT_GT(seen, 10);
    // After the run the gauges are hidden again and the window is back to its measured size and
    // layout.
    testsupport::settle();
    EXPECT_TRUE(f.sGaugeStatus->isHidden());
    EXPECT_EQ(f.size(), size);
    EXPECT_EQ(testsupport::buttonPlaces(f), before);
}

TEST_F(ExportAll, SegmentsFollowTheSelectionAndTheBusinessDebtors)
{
    // Rows the month's report must leave out: an account outside the selection, an individual
    // debtor row of a business customer, and a manager of a customer that is no business debtor.
    const QString business = db.value(u"SELECT cif FROM tavo_debitur_badan_usaha ORDER BY cif LIMIT 1"_s);
    ASSERT_FALSE(business.isEmpty());
    // An account whose customer is outside the demo data.
    db.exec(u"INSERT INTO tavo_kredit (flag_detail, no_rekening, cif, tanggal_akad_awal) "
            u"VALUES ('D', 'ZZ-LUAR', 'ZZ', '2024-01-01')"_s);
    // An individual-debtor row for a customer that is a business debtor.
    db.exec(u"INSERT INTO tavo_debitur_individu (flag_detail, cif) VALUES ('D', '"_s + business + u"')"_s);
    // A manager row for a customer with no business-debtor row.
    db.exec(u"INSERT INTO tavo_pengurus (flag_detail, cif, nomor_identitas) VALUES ('D', 'ZZ-BUKAN', '1')"_s);
    run(folder.path());
    // Cleanup runs before any assertion, so a failing check cannot leave these rows in the shared
    // database.
    db.exec(u"DELETE FROM tavo_kredit WHERE no_rekening='ZZ-LUAR'"_s);
    db.exec(u"DELETE FROM tavo_debitur_individu WHERE cif='"_s + business + u"'"_s);
    db.exec(u"DELETE FROM tavo_pengurus WHERE cif='ZZ-BUKAN'"_s);

    const std::map<QString, ReadFile> files = readFolder(folder.path());
    // Returns the given '|' field of every record in the segment's first file; field 1 follows the
    // "D" flag.
    const auto keys = [&](const QString &segment, int field) {
        QStringList out;
        for (const QString &r : files.at(u"0103.718305.2024.05."_s + segment + u".1.txt"_s).records)
            out << r.split(u'|')[field];
        return out;
    };
    EXPECT_FALSE(keys(u"F01"_s, 1).contains(u"ZZ-LUAR"_s));
    EXPECT_FALSE(keys(u"D01"_s, 1).contains(business));
    // The business customer stays in D02 while its individual row is kept out of D01.
    EXPECT_TRUE(keys(u"D02"_s, 1).contains(business));
    EXPECT_FALSE(keys(u"M01"_s, 1).contains(u"ZZ-BUKAN"_s));
    // These two segments must not be empty, so the absence checks above are meaningful.
    EXPECT_FALSE(keys(u"F01"_s, 1).isEmpty());
    EXPECT_FALSE(keys(u"M01"_s, 1).isEmpty());
    // Accounts in order.
    QStringList accounts = keys(u"F01"_s, 1);
    QStringList sorted = accounts;
    sorted.sort();
    EXPECT_EQ(accounts, sorted);
}

TEST_F(ExportAll, ASupplementWritesTheLoansTheMonthsArchiveLacks)
{
    // Written-off and foreclosed loans only, less those the month's F01 archive holds.
    const QString sent = db.value(u"SELECT MIN(no_rekening) FROM kredit WHERE debius=1 OR ayda=1"_s);
    db.exec(u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES ('2024-05-31', 0, '"_s + sent
            + u"')"_s);
    // Turns the run into the supplement.
    form().chk_DTL->setChecked(true);
    run(folder.path());
    // Removes the archive row before the assertions, keeping the shared database clean.
    db.exec(u"DELETE FROM tavo_f01_arsip WHERE tgl_laporan='2024-05-31'"_s);

    EXPECT_EQ(msgs.lines().last(), u"Informasi: Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk "
                                   u"menyimpan arsip laporan"_s);
    const std::map<QString, ReadFile> files = readFolder(folder.path());
    EXPECT_EQ(headerRows(db), fileHeaders(files));
    const ReadFile &f01 = files.at(u"0103.718305.2024.05.F01.1.txt"_s);
    // Expected F01 size: loans with a positive remaining balance of the kind flagged, minus the
    // archived one. AND binds tighter than OR, so each flag pairs with its own balance.
    const int expected = db.value(u"SELECT COUNT(*) FROM tavo_kredit t JOIN kredit k USING (no_rekening) "
                                  u"WHERE (k.debius=1 AND k.saldo_akhir_debius>0 OR k.ayda=1 AND k.saldo_akhir_ayda_pokok>0) "
                                  u"AND k.no_rekening<>'"_s
                                  + sent + u"'"_s)
                             .toInt();
    // Makes sure there is something to write, so the count check is not trivially zero.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(f01.records.size(), expected);
}

TEST_F(ExportAll, ASecondRunReplacesTheMonthsHeaderRows)
{
    // A stale May row for F01 and an April row that no May run may touch.
    db.exec(u"INSERT INTO tavo_header VALUES ('H', '0103', '718305', 2024, 5, 'F01', 99, 99), "
            u"('H', '0103', '718305', 2024, 4, 'F01', 12, 12)"_s);
    // A maximum of 5 splits segments into more files than the second run writes.
    db.exec(u"INSERT INTO parameter (id, value) VALUES ('TAVO_JUMLAH_REC_PERFILE', '5')"_s);
    run(folder.path());
    const QStringList first = headerRows(db);
    // The stale May row is removed before this run's rows are written.
    EXPECT_FALSE(first.contains(u"F01 99 99"_s));
    EXPECT_EQ(first, fileHeaders(readFolder(folder.path())));

    QTemporaryDir second;
    // The second run writes into a new folder with a blank maximum.
    db.exec(u"UPDATE parameter SET value='' WHERE id='TAVO_JUMLAH_REC_PERFILE'"_s);
    msgs.clear();
    run(second.path());
    // A blank maximum counts as 100: one file per segment now.
    const std::map<QString, ReadFile> files = readFolder(second.path());
    // Nine files, one for each segment the first test lists.
    EXPECT_EQ(files.size(), 9u);
    EXPECT_EQ(headerRows(db), fileHeaders(files));
    // Only rows of the exported month are replaced.
    EXPECT_EQ(headerRows(db, 4), QStringList{u"F01 12 12"_s}) << "another month's rows stay";
}

TEST_F(ExportAll, ARefusedHeaderRowEndsTheRun)
{
    // Refuses only inserts of F01 header rows, so segments processed before F01 succeed.
    db.exec(u"CREATE TRIGGER tavo_header_refused BEFORE INSERT ON tavo_header FOR EACH ROW "
            u"BEGIN IF NEW.kode_segmen = 'F01' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'; END IF; END"_s);
    run(folder.path());
    db.exec(u"DROP TRIGGER tavo_header_refused"_s);

    // After the reminder and the confirmation comes only the failure warning; there is no finish
    // message.
    EXPECT_EQ(msgs.lines().mid(2), QStringList{u"Perhatian: Proses Header Segmen F01 GAGAL...!"_s});
    // The segments before F01 are written, F01 and the rest are not.
    const std::map<QString, ReadFile> files = readFolder(folder.path());
    QStringList segments;
    for (const auto &[name, file] : files)
        segments << file.header[5];
    // D01 and D02 run before F01 and A01 does not, so only those two reach the disk.
    EXPECT_EQ(segments, (QStringList{u"D01"_s, u"D02"_s}));
    EXPECT_EQ(headerRows(db), fileHeaders(files));
    // The refused insert is logged once in zeph_logbin.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin WHERE source_bin LIKE '%tavo_header%F01%'"_s), u"1"_s);
    // Export All can be run again at once; Save Point waits for a finished run.
    EXPECT_TRUE(form().bt_proses->isEnabled());
    EXPECT_FALSE(form().bt_save->isEnabled());
    EXPECT_TRUE(form().sGaugeJenisLaporan->isHidden());
    EXPECT_TRUE(form().sGaugeStatus->isHidden());
}

TEST_F(ExportAll, OldHeaderRowsTheServerWillNotDeleteStopTheRunBeforeAnyFile)
{
    db.exec(u"INSERT INTO tavo_header VALUES ('H', '0103', '718305', 2024, 5, 'F01', 99, 99)"_s);
    // Refuses every delete on the header table, so the old May row cannot be cleared.
    db.exec(u"CREATE TRIGGER tavo_header_refused BEFORE DELETE ON tavo_header FOR EACH ROW "
            u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"_s);
    run(folder.path());
    db.exec(u"DROP TRIGGER tavo_header_refused"_s);

    // Beside the last run's rows, this run's would no longer say which files were sent.
    EXPECT_EQ(msgs.lines().mid(2), QStringList{u"Perhatian: Maaf, Header Segmen lama periode Mei 2024 gagal dihapus, "
                                               u"Proses Export dibatalkan...! Kesalahannya tercatat di zeph_logbin"_s});
    // The run stops before writing any file.
    EXPECT_TRUE(readFolder(folder.path()).empty());
    // The old row stays unchanged.
    EXPECT_EQ(headerRows(db), QStringList{u"F01 99 99"_s});
    EXPECT_TRUE(form().bt_proses->isEnabled());
    EXPECT_FALSE(form().bt_save->isEnabled());
}

TEST_F(ExportAll, AStoredMaximumThatIsNoNumberNamesItsSettingBeforeAnythingIsTouched)
{
    // Values stored before the setting refused them, or typed into the table by hand.
    db.exec(u"INSERT INTO tavo_header VALUES ('H', '0103', '718305', 2024, 5, 'F01', 99, 99)"_s);
    // A word, a number with a dot, and a number with a trailing space; each must be rejected as it
    // is stored.
    for (const QString &stored : {u"seratus"_s, u"1.000"_s, u"100 "_s}) {
        SCOPED_TRACE(stored.toStdString());
        db.exec(u"REPLACE INTO parameter (id, value) VALUES ('TAVO_JUMLAH_REC_PERFILE', '"_s + stored + u"')"_s);
        msgs.clear();
        msgs.answerYes(2);
        inputs.answerFolder(folder.path());
        // Clicks through the button itself, which the earlier tests skip by calling the handler.
        form().bt_proses->click();

        // Reminder, confirmation, then the error, which quotes the stored value and tells where to
        // fix it.
        ASSERT_EQ(msgs.messages().size(), 3);
        EXPECT_EQ(msgs.messages()[2].icon, platform::ui::MessageIcon::Error);
        EXPECT_EQ(msgs.messages()[2].text,
                  u"Proses Export All terhenti dan belum selesai...!\n"
                  u"Setting Max Record Per File (parameter TAVO_JUMLAH_REC_PERFILE): '"_s
                      + stored
                      + u"' bukan bilangan bulat yang sah. Perbaiki melalui tombol Setting, menu Setting Max. "
                        u"Record Per File. Isi dengan bilangan bulat lebih dari 0, angka saja tanpa titik atau koma."_s);
        // The check happens before the folder is written to or the header rows are cleared.
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
        EXPECT_EQ(headerRows(db), QStringList{u"F01 99 99"_s}) << "the last run's header rows stay";
        EXPECT_TRUE(form().bt_proses->isEnabled());
        EXPECT_FALSE(form().bt_save->isEnabled());
    }
}

TEST_F(ExportAll, AFileThatCannotBeWrittenStopsTheRunNamingIt)
{
    db.exec(u"INSERT INTO parameter (id, value) VALUES ('TAVO_JUMLAH_REC_PERFILE', '7')"_s);
    struct Case
    {
        const char *what;
        QString into;      // the folder picked
        QString occupied;  // a report file's name held by a folder, which no delete removes
        QString failing;   // the file the error names
        QStringList whole; // segments written whole before it
    };
    // A subfolder that is never created, so the picked path does not exist when the run writes.
    const QString gone = QDir(folder.path()).filePath(u"dicabut"_s);
    const QString f01Second = u"0103.718305.2024.05.F01.2.txt"_s;
    // In the first case the first file written, D01.1, fails. In the second, F01.1 is written
    // whole and F01.2 is blocked by the folder of the same name.
    const Case cases[] = {
        {"folder gone after it was picked", gone, {}, QDir(gone).filePath(u"0103.718305.2024.05.D01.1.txt"_s), {}},
        {"stale file cannot be deleted", folder.path(), f01Second, QDir(folder.path()).filePath(f01Second),
         {u"D01"_s, u"D02"_s, u"F01"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.occupied.isEmpty()) {
            // The folder that takes the report file's name is created inside the picked folder, so
            // it persists through the run.
            ASSERT_TRUE(QDir(folder.path()).mkdir(c.occupied));
        }
        // A stale F01 row in each case, which must not survive beside the files written.
        db.exec(u"INSERT INTO tavo_header VALUES ('H', '0103', '718305', 2024, 5, 'F01', 3, 3)"_s);
        msgs.clear();
        msgs.answerYes(2);
        inputs.answerFolder(c.into);
        form().bt_proses->click();

        ASSERT_EQ(msgs.messages().size(), 3);
        EXPECT_EQ(msgs.messages()[2].icon, platform::ui::MessageIcon::Error);
        // The error names the failing file by its native path.
        EXPECT_TRUE(msgs.messages()[2].text.contains(QDir::toNativeSeparators(c.failing)))
            << msgs.messages()[2].text.toStdString();
        // Every header row of the month is a file written whole, and only those.
        const std::map<QString, ReadFile> files = readFolder(c.into);
        EXPECT_EQ(segmentsOf(files), c.whole);
        EXPECT_EQ(headerRows(db), fileHeaders(files));
        EXPECT_TRUE(form().bt_proses->isEnabled());
        EXPECT_FALSE(form().bt_save->isEnabled());
        EXPECT_TRUE(form().sGaugeJenisLaporan->isHidden());
        EXPECT_TRUE(form().sGaugeStatus->isHidden());
    }
}

TEST_F(ExportAll, AFullDiskStopsTheRunAsAFullDiskAndLeavesOnlyWholeFiles)
{
    // How much each segment takes, written where there is room.
    run(folder.path());
    ASSERT_EQ(msgs.lines().size(), 3);
    const auto pages = [&](const QString &segment) {
        // The disk space the segment's first file takes, as SmallDisk measures it.
        return testsupport::SmallDisk::roomOf(QDir(folder.path()).filePath(u"0103.718305.2024.05."_s + segment + u".1.txt"_s));
    };
    // Room for D01 and D02 and for half of F01: the disk fills while F01 is written.
    const qint64 room = pages(u"D01"_s) + pages(u"D02"_s) + pages(u"F01"_s) / 2;
    // F01 must take at least two 4096-byte pages, so half of it still leaves it unable to finish.
    ASSERT_GE(pages(u"F01"_s), 2 * 4096) << "F01 must take more than a page to fail half-way";

    // A 256 KiB disk; the test is skipped, with the reason, where none can be mounted.
    testsupport::SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.refusal().toStdString();
    disk.fillLeaving(room);
    // A window that has not exported before.
    m_form.reset();
    module.reset();
    // Removes the first run's header rows so only this run's rows are compared.
    db.exec(u"DELETE FROM tavo_header"_s);
    msgs.answerYes(2);
    inputs.answerFolder(disk.path());
    form().bt_proses->click();

    ASSERT_EQ(msgs.messages().size(), 3) << msgs.lines().join(u'\n').toStdString();
    const QString told = msgs.messages()[2].text;
    EXPECT_EQ(msgs.messages()[2].icon, platform::ui::MessageIcon::Error);
    EXPECT_TRUE(told.startsWith(u"Proses Export All terhenti dan belum selesai...!"_s)) << told.toStdString();
    // The error says the disk is full and names F01.1 as the file being written.
    EXPECT_TRUE(told.contains(u"Disk penuh"_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"F01.1.txt"_s)) << told.toStdString();
    EXPECT_FALSE(msgs.lines().join(u'\n').contains(u"Proses telah selesai"_s));

    // What stays in the folder is whole, and every header row of the month names such a file.
    QStringList left = QDir(disk.path()).entryList({u"0103.*"_s}, QDir::Files);
    EXPECT_EQ(left, (QStringList{u"0103.718305.2024.05.D01.1.txt"_s, u"0103.718305.2024.05.D02.1.txt"_s}));
    const std::map<QString, ReadFile> files = readFolder(disk.path());
    for (const auto &[name, file] : files)
        EXPECT_EQ(file.header[6].toInt(), file.records.size()) << name.toStdString();
    EXPECT_EQ(headerRows(db), fileHeaders(files));
    EXPECT_TRUE(form().bt_proses->isEnabled());
    EXPECT_FALSE(form().bt_save->isEnabled());
}

TEST_F(ExportAll, OtherRunsAreRefusedWhileItRunsAndItFinishesEverySegment)
{
    const QString busy = u"Perhatian: Proses lain sedang berjalan, tunggu sampai proses tersebut selesai...!"_s;
    Tfr_TAVO &f = form();
    const QList<QPushButton *> others{f.bt_export_excel,  f.bt_import_text_all, f.bt_save,
                                      f.bt_update_status, f.bt_ganti_bulan,     f.bt_restore_data,
                                      f.bt_restore_point, f.bt_F01,             f.bt_close};
    // Enabled first, so a click reaches the window's handlers rather than being ignored by a
    // disabled button.
    for (QPushButton *b : others)
        b->setEnabled(true);
    // An update asked for at the login waits for the run.
    f.TimerUpdater->start();
    bool updateHeld = false;
    // The clerk clicks every other button while the first records are written.
    int clicks = 0;
    // Runs from the event loop once the run processes events. It records whether the timer was
    // stopped, then clicks every other button.
    QTimer::singleShot(0, &f, [&] {
        updateHeld = !f.TimerUpdater->isActive();
        for (QPushButton *b : others) {
            b->click();
            ++clicks;
        }
    });
    run(folder.path());
    // The timer was stopped while the run was underway and is running again after it.
    EXPECT_TRUE(updateHeld);
    EXPECT_TRUE(f.TimerUpdater->isActive());
    f.TimerUpdater->stop();

    ASSERT_EQ(clicks, others.size());
    QStringList expected{u"Informasi: Pastikan anda sudah pernah menjalankan proses pengumpulan data dengam klik "
                         u"tombol segment D01 s/d K01..."_s,
                         u"Konfirmasi: Jalankan Proses Export Data TAVO pada semua segment ?"_s};
    // Each refused click adds one busy warning between the confirmation and the finish message.
    for (int i = 0; i < others.size(); ++i)
        expected << busy;
    expected << u"Informasi: Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip "
                u"laporan"_s;
    EXPECT_EQ(msgs.lines(), expected);
    const std::map<QString, ReadFile> files = readFolder(folder.path());
    EXPECT_EQ(segmentsOf(files), (QStringList{u"A01"_s, u"D01"_s, u"D02"_s, u"F01"_s, u"F02"_s, u"F06"_s, u"K01"_s, u"M01"_s,
                                     u"P01"_s}));
    EXPECT_EQ(headerRows(db), fileHeaders(files));
    EXPECT_EQ(f.sGaugeJenisLaporan->progress(), 10);
    // The run leaves the period at May and clears its long-run state.
    EXPECT_EQ(f.period(), kPeriod);
    EXPECT_FALSE(f.longRunActive());
    EXPECT_TRUE(f.bt_proses->isEnabled());
    EXPECT_TRUE(f.bt_save->isEnabled());
}

TEST_F(ExportAll, ThePeriodAndTheCorrectionHoldStillWhileItRuns)
{
    // An administrator in admin mode, where the period is chosen on the window, on May.
    module = std::make_unique<testsupport::ScratchDataModule>(db, u"admin"_s);
    // Two answers, queued before showing the window and setting the period, for the questions
    // asked along the way.
    msgs.answerYes();
    msgs.answerNo();
    m_form = std::make_unique<Tfr_TAVO>();
    Tfr_TAVO &f = *m_form;
    f.FormShow();
    f.per_tgl->setDate(kPeriod);
    // Calls the date field's exit handler so the window takes the new period.
    f.per_tglExit();
    // Drops the messages from opening the window and setting the period.
    msgs.clear();
    const QList<QWidget *> controls{f.per_tgl, f.flg_koreksi, f.koreksi_ke, f.chk_DTL};
    for (QWidget *w : controls)
        ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // What the user could change at every segment of the run.
    int seen = 0;
    QStringList changeable;
    // On each segment gauge step, notes every control that is still enabled.
    QObject::connect(f.sGaugeJenisLaporan, &QProgressBar::valueChanged, &f, [&] {
        ++seen;
        for (QWidget *w : controls)
            if (w->isEnabled())
                changeable << w->objectName();
    });
    run(folder.path());

    EXPECT_EQ(msgs.lines().last(), u"Informasi: Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk "
                                   u"menyimpan arsip laporan"_s);
    EXPECT_GT(seen, 5);
    // None of the controls could be changed at any step, yet all are enabled again after the run.
    EXPECT_EQ(changeable, QStringList());
    for (QWidget *w : controls)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(ExportAll, GuardsStopTheRunBeforeAnythingIsWritten)
{
    const QString reminder = u"Informasi: Pastikan anda sudah pernah menjalankan proses pengumpulan data dengam "
                             u"klik tombol segment D01 s/d K01..."_s;
    const QString question = u"Konfirmasi: Jalankan Proses Export Data TAVO pada semua segment ?"_s;
    // Moves April's D01 archive away, so the previous month looks unarchived; showApril undoes it.
    const QString hideApril = u"UPDATE tavo_d01_arsip SET tgl_laporan='2000-04-30' WHERE tgl_laporan='2024-04-30'"_s;
    const QString showApril = u"UPDATE tavo_d01_arsip SET tgl_laporan='2024-04-30' WHERE tgl_laporan='2000-04-30'"_s;
    // A backup-log row for May under a correction's archive code.
    const QString mayCorrectionSent =
        u"INSERT INTO tavo_backup_log (kode_arsip, tgl_laporan) VALUES ('K_1052024', '2024-05-31')"_s;
    // None queues no answer after the reminder, No declines the question, and Correction ticks the
    // correction box and answers Yes.
    enum Answer { None, Yes, No, Correction };
    struct Case
    {
        const char *name;
        QStringList setUp;
        Answer answer;
        QStringList messages;
        // Whether a folder prompt is expected.
        bool folderAsked;
    };
    const Case cases[] = {
        {"previous month not archived", {hideApril}, None,
         {reminder, u"Perhatian: Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan Bulan=April "
                    u"Tahun=2024...!"_s},
         false},
        {"question declined", {}, No, {reminder, question}, false},
        {"month already sent",
         {u"INSERT INTO tavo_backup_log (kode_arsip, tgl_laporan) VALUES ('052024', '2024-05-31')"_s}, Yes,
         {reminder, question,
          u"Perhatian: Maaf, Status Kirim Data Pelaporan Bulan=Mei Tahun=2024 sudah ada...! (Kode Arsip : 052024)"_s},
         false},
        {"correction already sent",
         {u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES ('2024-05-31', 0, 'X')"_s,
          mayCorrectionSent},
         Correction,
         {reminder, u"Konfirmasi: Jalankan Proses Export Data KOREKSI TAVO pada semua segment ?"_s,
          u"Perhatian: Maaf, Status Kirim Data Pelaporan Bulan=Mei Tahun=2024 Koreksi Ke=1 sudah ada...! "
          u"(Kode Arsip : K_1052024)"_s},
         false},
        // A correction's row does not stop the regular report of the month.
        {"folder cancelled", {mayCorrectionSent}, Yes, {reminder, question}, true},
        // The initial report needs no archived month before it.
        {"initial report", {hideApril, u"REPLACE INTO parameter (id, value) VALUES ('TAVO_LAP_INISIALISASI', 'YA')"_s},
         No,
         {u"Informasi: Pastikan anda sudah pernah menjalankan proses pengumpulan data dengam klik tombol segment "
          u"D01 s/d S01..."_s,
          question},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &sql : c.setUp)
            db.exec(sql);
        // A header row that every case must leave unchanged, showing that no guard clears the
        // month's rows.
        db.exec(u"INSERT INTO tavo_header VALUES ('H', '0103', '718305', 2024, 5, 'F01', 3, 3)"_s);
        // Made anew in each case; only the folder-cancelled case expects a prompt on it.
        testsupport::InputScript picker;
        Tfr_TAVO &f = form();
        if (c.answer == Correction)
            f.flg_koreksi->setChecked(true);
        // The reminder is answered in every case; the initial report shows its own reminder text.
        msgs.answerYes(); // the reminder
        if (c.answer == Yes || c.answer == Correction)
            msgs.answerYes();
        if (c.answer == No)
            msgs.answerNo();
        f.bt_prosesClick();
        EXPECT_EQ(msgs.lines(), c.messages);
        EXPECT_EQ(picker.prompts().size(), c.folderAsked ? 1 : 0);
        EXPECT_TRUE(f.bt_proses->isEnabled());
        EXPECT_FALSE(f.bt_save->isEnabled());
        EXPECT_TRUE(f.sGaugeJenisLaporan->isHidden());
        EXPECT_EQ(headerRows(db), QStringList{u"F01 3 3"_s});
        // No case writes anything into the folder.
        EXPECT_TRUE(QDir(folder.path()).isEmpty());

        // Window and module are dropped and each case's data is undone, so the next case starts a
        // regular report with April archived and no May rows.
        m_form.reset();
        module.reset();
        db.exec(showApril);
        db.exec(u"DELETE FROM tavo_f01_arsip WHERE tgl_laporan='2024-05-31'"_s);
        db.exec(u"DELETE FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s);
        db.exec(u"DELETE FROM tavo_header"_s);
        db.exec(u"REPLACE INTO parameter (id, value) VALUES ('TAVO_LAP_INISIALISASI', 'TIDAK')"_s);
    }
}

} // namespace
