/*
 * Drives the TAVO window's Export Excel button against a scratch database holding a demo bank for
 * May 2024, then reads the written workbooks back with testsupport::readSheet. One database is
 * built for the whole suite. Each fixture puts the initial-report parameter and May's backup log
 * back to a regular, unsent month. form() builds the window lazily. run() scripts two Yes answers
 * and a folder, then clicks the button, and sheet() opens a segment's workbook number 1 from the
 * fixture's temporary folder. The tests check the file set, sheet layout, cell kinds and formats,
 * which rows are taken compared with the text report files, what gets overwritten, unwritable and
 * full disks, and the guards before an export.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "SmallDisk.h"
#include "TestDb.h"
#include "WorkbookReader.h"

#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/MessageBox.h"
#include "report/Tfr_TAVO.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using testsupport::Sheet;
using testsupport::SheetCell;

namespace {

// The period the demo bank is installed for; the '2024-05-31' literals in the SQL below and the
// "2024.05" part of workbookName refer to the same month.
const QDate kPeriod(2024, 5, 31);
// The nine codes an export writes a workbook for. The first test sorts the names it builds from
// them, so their order here does not matter to it.
const QStringList kSegments{u"A01"_s, u"D01"_s, u"D02"_s, u"F01"_s, u"F02"_s,
                            u"F06"_s, u"K01"_s, u"M01"_s, u"P01"_s};
// The first message of every run. The initial-report case of the guards test expects a variant
// that ends at S01 instead of K01.
const QString kReminder = u"Informasi: Pastikan anda sudah pernah menjalankan proses pengumpulan data dengam klik "
                          u"tombol segment D01 s/d K01..."_s;
const QString kQuestion = u"Konfirmasi: Jalankan Proses Export Data TAVO pada semua segment ?"_s;
const QString kDone = u"Informasi: Proses Export Excel telah selesai...!"_s;
// Rows above the first record: three header lines and the caption row.
constexpr int kFirstRecord = 4;

// For example, workbookName("F01", 2) gives "0103.718305.2024.05.F01.2.xls". The default 1 is the
// only workbook number most tests look at.
QString workbookName(const QString &segment, int number = 1)
{
    return u"0103.718305.2024.05."_s + segment + u'.' + QString::number(number) + u".xls"_s;
}

// What the report files' rules leave of an identity: no blanks, dots, commas, hyphens or slashes.
QString cleaned(QString text)
{
    // The hyphen is escaped so the class does not read it as a range. For example, "02.30-0000003"
    // becomes "02300000003". Keys are compared through this because the workbooks keep separators
    // that the text files drop.
    return text.remove(QRegularExpression(u"[ .,/\\-\\r\\n]"_s));
}

// Shared database plus a per-test window, message recorder, input script, fixed clock and output
// folder.
class ExportExcel : public ::testing::Test
{
protected:
    // Filling the database is done once per suite, so a change one test makes to its rows stays
    // for later tests unless that test undoes it, as the payoff-date test does.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"exportexcel"_s);
        testsupport::installDemoBank(*shared, 40, 1, kPeriod);
    }
    static void TearDownTestSuite() { shared.reset(); }

    // Whatever an earlier test left, every test starts in regular-report mode with May not yet
    // recorded as sent.
    ExportExcel()
    {
        db.exec(u"REPLACE INTO parameter (id, value) VALUES ('TAVO_LAP_INISIALISASI', 'TIDAK')"_s);
        db.exec(u"DELETE FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s);
        EXPECT_TRUE(folder.isValid());
    }

    // The window is built on first use, so a test can change the database before it opens, and can
    // reset m_form and module to get a fresh window. The data module and CompanyName are set
    // before the window is constructed. Clearing msgs drops whatever the window showed while
    // opening, so lines() holds only the export's messages.
    Tfr_TAVO &form()
    {
        if (!m_form) {
            module = std::make_unique<testsupport::ScratchDataModule>(db, u"staf"_s);
            CompanyName = u"PT BPR CONTOH"_s;
            m_form = std::make_unique<Tfr_TAVO>();
            m_form->setWindowTitle(u"TAVO - PT BPR CONTOH ("_s + db.name() + u')');
            m_form->FormShow();
            msgs.clear();
        }
        return *m_form;
    }

    // Export All Excel answered Yes (after the reminder) and given the folder.
    void run(const QString &into)
    {
        // One Yes for the reminder and one for the question; the folder prompt then takes the
        // given path.
        msgs.answerYes(2);
        inputs.answerFolder(into);
        form().bt_export_excel->click();
    }

    // Only workbook number 1 of a segment is read.
    Sheet sheet(const QString &segment) const
    {
        return testsupport::readSheet(QDir(folder.path()).filePath(workbookName(segment)));
    }

    // Gives the table's columns in their defined order, which is what the caption row must match.
    // The table name is spliced into the SQL and is only ever a fixed table name from these tests.
    QStringList columnsOf(const QString &table)
    {
        return db.value(u"SELECT GROUP_CONCAT(column_name ORDER BY ordinal_position) FROM information_schema.columns "
                        u"WHERE table_schema=DATABASE() AND table_name='"_s
                        + table + u"'"_s)
            .split(u',');
    }

    // db binds to this pointer when each fixture is constructed, which gtest does only after
    // SetUpTestSuite has filled it.
    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::InputScript inputs;
    // Pins "now" to a moment after the period's end.
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(9, 0))};
    std::unique_ptr<testsupport::ScratchDataModule> module;
    std::unique_ptr<Tfr_TAVO> m_form;
    // Each test's own folder, removed with the fixture.
    QTemporaryDir folder;
};

TEST_F(ExportExcel, WritesOneWorkbookPerSegmentButTheSummary)
{
    run(folder.path());

    // Exactly the reminder, the question and the completion notice, in that order.
    EXPECT_EQ(msgs.lines(), (QStringList{kReminder, kQuestion, kDone}));
    QStringList expected;
    for (const QString &segment : kSegments)
        expected << workbookName(segment);
    expected.sort();
    // The folder holds the nine workbooks number 1 and nothing else.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);

    const std::map<QString, QString> tables{
        {u"D01"_s, u"tavo_debitur_individu"_s},     {u"D02"_s, u"tavo_debitur_badan_usaha"_s},
        {u"F01"_s, u"tavo_kredit"_s},               {u"F02"_s, u"tavo_kredit_join_account"_s},
        {u"F06"_s, u"tavo_fasilitas_lainnya"_s},    {u"A01"_s, u"tavo_agunan"_s},
        {u"P01"_s, u"tavo_penjamin"_s},             {u"M01"_s, u"tavo_pengurus"_s},
        {u"K01"_s, u"tavo_laporan_keuangan_debitur"_s}};
    for (const auto &[segment, table] : tables) {
        SCOPED_TRACE(segment.toStdString());
        const Sheet s = sheet(segment);
        EXPECT_EQ(s.name, u"sheet1"_s);
        // Row 0 is the company name, row 1 the window title after "TAVO - ", and row 2 a fixed
        // line.
        EXPECT_EQ(s.texts(0), QStringList{u"PT BPR CONTOH"_s});
        EXPECT_EQ(s.texts(1), QStringList{u"PT BPR CONTOH ("_s + db.name() + u')'});
        EXPECT_EQ(s.texts(2), QStringList{u"Konsolidasi"_s});
        // Every column as stored, last_update of the loans included.
        EXPECT_EQ(s.texts(3), columnsOf(table));
        // Column 0 of every record row is the detail flag "D".
        for (int r = kFirstRecord; r < s.rowCount(); ++r)
            EXPECT_EQ(s.cell(r, 0).value, u"D"_s) << "row " << r;
    }
    EXPECT_EQ(sheet(u"F01"_s).texts(3).last(), u"last_update"_s);
    // Segments without rows: the header lines and the captions alone.
    EXPECT_EQ(sheet(u"F02"_s).rowCount(), kFirstRecord);
    EXPECT_EQ(sheet(u"F06"_s).rowCount(), kFirstRecord);
    // More than 20 loans, so F01 is not trivially small.
    EXPECT_GT(sheet(u"F01"_s).rowCount(), kFirstRecord + 20);
    EXPECT_GT(sheet(u"M01"_s).rowCount(), kFirstRecord);

    // The month's report files are not touched: no header rows are recorded.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_header"_s), u"0"_s);
    // After the run the buttons are usable again and the gauges hidden; the first gauge keeps a
    // non-zero progress value rather than being reset.
    EXPECT_TRUE(form().bt_export_excel->isEnabled());
    EXPECT_TRUE(form().bt_save->isEnabled());
    EXPECT_TRUE(form().bt_proses->isEnabled());
    EXPECT_TRUE(form().sGaugeJenisLaporan->isHidden());
    EXPECT_TRUE(form().sGaugeStatus->isHidden());
    EXPECT_EQ(form().sGaugeJenisLaporan->progress(), 10);
    // The loan query is left open with its WHERE2 macro empty.
    EXPECT_EQ(form().MyQKreditTAVO->macro(u"WHERE2"_s), QString());
    EXPECT_TRUE(form().MyQKreditTAVO->isOpen());
}

TEST_F(ExportExcel, ValuesKeepTheirKindsAndStoredForm)
{
    // An account with a separator, a contract date and a positive ceiling, so that the text, date
    // and number checks all have something to look at.
    const QString account = db.value(u"SELECT MIN(no_rekening) FROM tavo_kredit WHERE no_rekening LIKE '%.%' "
                                     u"AND tanggal_akad_awal IS NOT NULL AND plafon > 0"_s);
    ASSERT_FALSE(account.isEmpty());
    // A rate with two decimals and a time of 14:30 let the checks below see decimals and the time
    // fraction of a serial.
    db.exec(u"UPDATE tavo_kredit SET prosentase_suku_bunga=12.75, last_update='2024-06-01 14:30:00' "
            u"WHERE no_rekening='"_s
            + account + u"'"_s);
    run(folder.path());

    const Sheet s = sheet(u"F01"_s);
    const QStringList captions = s.texts(3);
    int row = -1;
    // Column 1 holds no_rekening, so the account's row is found by its stored text.
    for (int r = kFirstRecord; r < s.rowCount(); ++r)
        if (s.cell(r, 1).value == account)
            row = r;
    ASSERT_GE(row, 0);
    // Looks a cell up by caption name, so the checks do not depend on column positions.
    const auto at = [&](const QString &column) -> const SheetCell & {
        return s.cell(row, int(captions.indexOf(column)));
    };
    const auto stored = [&](const QString &column) {
        return db.value(u"SELECT "_s + column + u" FROM tavo_kredit WHERE no_rekening='"_s + account + u"'"_s);
    };

    // Identity numbers keep their separators; codes keep their leading zeros.
    EXPECT_EQ(at(u"no_rekening"_s).kind, SheetCell::Text);
    EXPECT_EQ(at(u"cif"_s).value, stored(u"cif"_s));
    EXPECT_EQ(at(u"cif"_s).kind, SheetCell::Text);

    const SheetCell &akad = at(u"tanggal_akad_awal"_s);
    EXPECT_EQ(akad.kind, SheetCell::Number);
    EXPECT_EQ(akad.format, u"m/d/yyyy"_s);
    // Dates are day serials counted from 1899-12-30. For example, 2024-05-31 is 45443.
    EXPECT_EQ(akad.value.toLongLong(), QDate(1899, 12, 30).daysTo(QDate::fromString(stored(u"tanggal_akad_awal"_s),
                                                                                   u"yyyy-MM-dd"_s)));

    EXPECT_EQ(at(u"plafon"_s).kind, SheetCell::Number);
    EXPECT_EQ(at(u"plafon"_s).format, u"#,###,##0.00"_s);
    EXPECT_DOUBLE_EQ(at(u"plafon"_s).value.toDouble(), stored(u"plafon"_s).toDouble());
    // Stored with its decimals, not cut as the report files cut it.
    EXPECT_DOUBLE_EQ(at(u"prosentase_suku_bunga"_s).value.toDouble(), 12.75);
    EXPECT_EQ(at(u"baru_perpanjangan"_s).format, u"#,###,##0"_s);

    const SheetCell &updated = at(u"last_update"_s);
    EXPECT_EQ(updated.kind, SheetCell::Number);
    EXPECT_EQ(updated.format, u"m/d/yyyy h:mm:ss AM/PM"_s);
    // 2024-06-01 is serial 45444, and 14:30 adds 14.5/24 ≈ 0.604167, so the expected value is
    // about 45444.604167.
    EXPECT_NEAR(updated.value.toDouble(), QDate(1899, 12, 30).daysTo(QDate(2024, 6, 1)) + 14.5 / 24, 1e-6);

    EXPECT_TRUE(s.fonts.contains(u"Calibri 11"_s)) << s.fonts.join(u", "_s).toStdString();
    EXPECT_EQ(s.pageMargins, u"0.7 0.7 0.75 0.75 0.3 0.3"_s);
}

TEST_F(ExportExcel, RowsFollowExportAllAndAlsoZeroBalanceLoansWithoutAPayoffDate)
{
    // A paid-off loan whose payoff date is missing: the report files leave it out, the workbooks
    // take it.
    const QString loan = db.value(u"SELECT MIN(t.no_rekening) FROM tavo_kredit t JOIN kredit k USING (no_rekening) "
                                  u"WHERE k.pokok_saldo_akhir=0 AND k.saldo_akhir_debius=0 "
                                  u"AND k.saldo_akhir_ayda_pokok=0 AND k.tgl_lunas >= '2024-05-01'"_s);
    ASSERT_FALSE(loan.isEmpty());
    const QString customer = db.value(u"SELECT nasabah_id FROM kredit WHERE no_rekening='"_s + loan + u"'"_s);
    const QString paidOff = db.value(u"SELECT tgl_lunas FROM kredit WHERE no_rekening='"_s + loan + u"'"_s);
    // With the payoff date cleared the loan becomes the case under test; the date is restored
    // after both exports.
    db.exec(u"UPDATE kredit SET tgl_lunas=NULL WHERE no_rekening='"_s + loan + u"'"_s);
    // With this parameter removed, the text export's records are read from each segment's file
    // number 1 below.
    db.exec(u"DELETE FROM parameter WHERE id='TAVO_JUMLAH_REC_PERFILE'"_s);

    QTemporaryDir textFolder;
    msgs.answerYes(2);
    inputs.answerFolder(textFolder.path());
    // A text Export All into a separate folder gives the reference rows: two Yes answers, then
    // three messages.
    form().bt_prosesClick();
    ASSERT_EQ(msgs.lines().size(), 3);
    msgs.clear();
    run(folder.path());
    db.exec(u"UPDATE kredit SET tgl_lunas='"_s + paidOff + u"' WHERE no_rekening='"_s + loan + u"'"_s);
    // The text export recorded report headers. Clearing them keeps the shared database as the
    // other tests expect it, where no header rows exist.
    db.exec(u"DELETE FROM tavo_header"_s);
    ASSERT_EQ(msgs.lines().last(), kDone);

    for (const QString &segment : kSegments) {
        SCOPED_TRACE(segment.toStdString());
        QFile text(QDir(textFolder.path()).filePath(u"0103.718305.2024.05."_s + segment + u".1.txt"_s));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        // Dropping the first and last pieces removes the header and the empty piece after the
        // final CRLF. For example, "H\r\nD1\r\nD2\r\n" splits into [H, D1, D2, ""], and mid(1, 2)
        // keeps [D1, D2].
        QStringList records = QString::fromLatin1(text.readAll()).split(u"\r\n"_s);
        records = records.mid(1, records.size() - 2);
        QStringList fromText;
        for (const QString &record : records) {
            const QStringList fields = record.split(u'|');
            // Fields 1 and 2 form the record's key, with the separators stripped on both sides so
            // the keys compare alike.
            fromText << cleaned(fields[1]) + u'|' + cleaned(fields[2]);
        }

        const Sheet s = sheet(segment);
        QStringList fromSheet, extra;
        for (int r = kFirstRecord; r < s.rowCount(); ++r) {
            const QString key = cleaned(s.cell(r, 1).value) + u'|' + cleaned(s.cell(r, 2).value);
            fromSheet << key;
            if (!fromText.contains(key))
                extra << key;
        }
        // Every record of the report files, in the same order, and the loan's rows besides.
        QStringList common = fromSheet;
        // Removing the extra keys leaves the workbook's shared records, which must match the text
        // file in content and order.
        common.removeIf([&](const QString &key) { return extra.contains(key); });
        EXPECT_EQ(common, fromText);
        const QString ofLoan = cleaned(loan), ofCustomer = cleaned(customer);
        // Any extra row must belong to the loan, by its account, or to its customer, by a key that
        // starts with the customer number.
        for (const QString &key : extra)
            EXPECT_TRUE(key.contains(ofLoan) || key.startsWith(ofCustomer + u'|')) << key.toStdString();
        if (segment == u"F01") {
            // In F01 the only extra row is the loan itself, keyed by account and customer.
            EXPECT_EQ(extra, QStringList{ofLoan + u'|' + ofCustomer});
        }
    }
}

TEST_F(ExportExcel, OnlyWorkbookOneIsReplaced)
{
    const QDir out(folder.path());
    const auto put = [&](const QString &name) {
        QFile f(out.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("lama");
    };
    // Stale files: workbook 1 and 2 of F01, F01's text file, and one unrelated file.
    put(workbookName(u"F01"_s));
    put(workbookName(u"F01"_s, 2));
    put(u"0103.718305.2024.05.F01.1.txt"_s);
    put(u"iphist.dat"_s);
    run(folder.path());

    // Workbook 1 was rewritten with real rows.
    EXPECT_GT(sheet(u"F01"_s).rowCount(), kFirstRecord);
    QFile second(out.filePath(workbookName(u"F01"_s, 2)));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // Workbook 2 keeps its old bytes.
    EXPECT_EQ(second.readAll(), "lama");
    EXPECT_TRUE(out.exists(u"0103.718305.2024.05.F01.1.txt"_s));
    // The unrelated file does not survive the run, while the text file does.
    EXPECT_FALSE(out.exists(u"iphist.dat"_s));
}

TEST_F(ExportExcel, HeaderLineTwoIsTheCaptionAfterItsDash)
{
    const struct
    {
        QString caption, line;
    } cases[] = {
        {u"TAVO - BPR Contoh - Cabang (zuv)"_s, u"BPR Contoh - Cabang (zuv)"_s},
        {u"TAVO"_s, u"AVO"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        form().setWindowTitle(c.caption);
        // Each case writes into the same folder; workbook 1 is replaced each time.
        run(folder.path());
        EXPECT_EQ(sheet(u"F02"_s).texts(1), QStringList{c.line});
    }
}

TEST_F(ExportExcel, AWorkbookThatCannotBeWrittenEndsTheRunWithTheError)
{
    // The folder does not exist, so the first workbook written fails.
    run(QDir(folder.path()).filePath(u"hilang"_s));

    ASSERT_EQ(msgs.messages().size(), 3);
    EXPECT_EQ(msgs.messages()[2].icon, platform::ui::MessageIcon::Error);
    // D01's workbook is the one named, so it is the first the run tries to write.
    EXPECT_TRUE(msgs.messages()[2].text.contains(workbookName(u"D01"_s))) << msgs.messages()[2].text.toStdString();
    // The button comes back; Save Point waits for a finished run.
    EXPECT_TRUE(form().bt_export_excel->isEnabled());
    EXPECT_FALSE(form().bt_save->isEnabled());
    EXPECT_TRUE(form().sGaugeJenisLaporan->isHidden());
    EXPECT_TRUE(form().sGaugeStatus->isHidden());
}

TEST_F(ExportExcel, AFullDiskStopsTheRunAsAFullDiskAndLeavesNoUnfinishedWorkbook)
{
    // How much each workbook takes, written where there is room.
    run(folder.path());
    ASSERT_EQ(msgs.lines().size(), 3);
    const auto pages = [&](const QString &segment) {
        return testsupport::SmallDisk::roomOf(QDir(folder.path()).filePath(workbookName(segment)));
    };
    // Room for D01's and D02's workbooks and for half of F01's: the disk fills while F01's is
    // saved.
    const qint64 room = pages(u"D01"_s) + pages(u"D02"_s) + pages(u"F01"_s) / 2;
    // F01 has to span at least two 4096-byte pages, so that half its room still cuts it off
    // partway.
    ASSERT_GE(pages(u"F01"_s), 2 * 4096) << "F01 must take more than a page to fail half-way";

    // A 256 KiB disk; where it cannot be mounted, the test is skipped with the refusal text.
    testsupport::SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.refusal().toStdString();
    // Leaves only the computed room free: D01 and D02 fit, F01 runs out partway.
    disk.fillLeaving(room);
    // A window that has not exported before.
    m_form.reset();
    module.reset();
    run(disk.path());

    ASSERT_EQ(msgs.messages().size(), 3) << msgs.lines().join(u'\n').toStdString();
    const QString told = msgs.messages()[2].text;
    EXPECT_EQ(msgs.messages()[2].icon, platform::ui::MessageIcon::Error);
    EXPECT_TRUE(told.contains(u"disk penuh"_s, Qt::CaseInsensitive)) << told.toStdString();
    EXPECT_TRUE(told.contains(workbookName(u"F01"_s))) << told.toStdString();
    // The run is not reported as finished.
    EXPECT_FALSE(msgs.lines().join(u'\n').contains(u"Proses Export Excel telah selesai"_s));

    // The workbooks written before it are whole; F01's, cut off, is not left behind.
    const QStringList left = QDir(disk.path()).entryList({u"0103.*"_s}, QDir::Files);
    // The cut-off F01 workbook is removed, leaving D01 and D02 in that order.
    EXPECT_EQ(left, (QStringList{workbookName(u"D01"_s), workbookName(u"D02"_s)}));
    for (const QString &name : left)
        EXPECT_GT(testsupport::readSheet(QDir(disk.path()).filePath(name)).rowCount(), 1) << name.toStdString();
    EXPECT_TRUE(form().bt_export_excel->isEnabled());
    EXPECT_FALSE(form().bt_save->isEnabled());
}

TEST_F(ExportExcel, GuardsOfExportAllAndAMonthAlreadySent)
{
    // Moving April's D01 archive rows to the year 2000 makes April look unarchived; showApril
    // reverses it after each case.
    const QString hideApril = u"UPDATE tavo_d01_arsip SET tgl_laporan='2000-04-30' WHERE tgl_laporan='2024-04-30'"_s;
    const QString showApril = u"UPDATE tavo_d01_arsip SET tgl_laporan='2024-04-30' WHERE tgl_laporan='2000-04-30'"_s;
    const QString initialReport = u"REPLACE INTO parameter (id, value) VALUES ('TAVO_LAP_INISIALISASI', 'YA')"_s;
    enum Answer { None, Yes, No };
    // One guard scenario: SQL to run first, the answer to the question, whether the picker returns
    // a folder, the exact messages, and whether the nine workbooks are written.
    struct Case
    {
        const char *name;
        QStringList setUp;
        Answer answer;
        bool folderGiven;
        QStringList messages;
        bool written;
    };
    const Case cases[] = {
        {"previous month not archived", {hideApril}, None, false,
         {kReminder, u"Perhatian: Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan Bulan=April "
                     u"Tahun=2024...!"_s},
         false},
        {"question declined", {}, No, false, {kReminder, kQuestion}, false},
        {"folder cancelled", {}, Yes, false, {kReminder, kQuestion}, false},
        // Workbooks of a month already sent may be made again.
        {"month already sent",
         {u"INSERT INTO tavo_backup_log (kode_arsip, tgl_laporan) VALUES ('052024', '2024-05-31')"_s}, Yes, true,
         {kReminder, kQuestion, kDone}, true},
        // The initial report needs no archived month before it.
        {"initial report", {hideApril, initialReport}, Yes, true,
         {u"Informasi: Pastikan anda sudah pernah menjalankan proses pengumpulan data dengam klik tombol segment "
          u"D01 s/d S01..."_s,
          kQuestion, kDone},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &sql : c.setUp)
            db.exec(sql);
        QTemporaryDir out;
        // Each case uses its own InputScript, and its prompts() count must be one exactly when the
        // question was answered Yes.
        testsupport::InputScript picker;
        if (c.folderGiven)
            picker.answerFolder(out.path());
        Tfr_TAVO &f = form();
        // Queued for every case, including the one that stops after the reminder with its warning.
        msgs.answerYes(); // the reminder
        if (c.answer == Yes)
            msgs.answerYes();
        if (c.answer == No)
            msgs.answerNo();
        f.bt_export_excelClick();
        EXPECT_EQ(msgs.lines(), c.messages);
        EXPECT_EQ(picker.prompts().size(), c.answer == Yes ? 1 : 0);
        // Either all nine workbooks are written or none.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), c.written ? 9 : 0);
        // The window's mode follows the parameter set in the case's SQL.
        EXPECT_EQ(f.InitialReportMode, c.setUp.contains(initialReport));
        EXPECT_TRUE(f.bt_export_excel->isEnabled());
        EXPECT_EQ(f.bt_save->isEnabled(), c.written);
        EXPECT_TRUE(f.sGaugeJenisLaporan->isHidden());

        // The window and module are dropped so the next case's setup SQL is seen by a new window.
        // Then April, May's log and the parameter are restored.
        m_form.reset();
        module.reset();
        db.exec(showApril);
        db.exec(u"DELETE FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s);
        db.exec(u"REPLACE INTO parameter (id, value) VALUES ('TAVO_LAP_INISIALISASI', 'TIDAK')"_s);
    }
}

} // namespace
