/*
 * Exercises report::writeSegmentFiles, which turns an open query's rows into numbered text files
 * for one segment, and the segment queries that feed it. Each test fills a table, opens the
 * fixture's query and calls write(). The callback records every finished file it is offered and
 * may refuse one, while RecordedProgress counts the steps. Results are checked byte for byte on
 * disk: a header line giving codes, year, month, form, rows in the file and rows in the segment,
 * then one D record per row, each line ending in CR LF. The database and connection are shared by
 * the suite; the folder and the file set are new for each test.
 */
#include "Schema.h"
#include "TestDb.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/os/Error.h"
#include "report/Progress.h"
#include "report/ReportTextFile.h"
#include "report/SegmentQueries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>

#include <memory>

using namespace Qt::StringLiterals;
using report::ReportFileSet;
using report::SegmentFile;

// Lets gtest print QString and QByteArray values of a failed expectation as quoted text.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << '"';
}

namespace {

// Keeps what writeSegmentFiles reports: begin's total and label, and a count of steps and ends.
// onStep, when set, runs inside step, so a test can act partway through the writing.
struct RecordedProgress final : report::Progress
{
    void begin(int total, const QString &label) override
    {
        this->total = total;
        this->label = label;
    }
    void step() override
    {
        ++steps;
        if (onStep)
            onStep();
    }
    void end() override { ++ends; }

    // Stays -1 until begin is called, so a total of zero can be told apart from no call at all.
    int total = -1;
    QString label;
    int steps = 0;
    int ends = 0;
    std::function<void()> onStep;
};

class ReportTextFile : public ::testing::Test
{
protected:
    // Builds the scratch database and a separate Connection once per suite. Every fixture's query
    // is built on that connection, so it must exist before any fixture is constructed. tavo_uji
    // has just the three columns that records() predicts.
    static void SetUpTestSuite()
    {
        db = std::make_unique<testsupport::ScratchDatabase>(u"export"_s);
        testsupport::installSchema(*db);
        db->exec(u"CREATE TABLE tavo_uji (flag_detail CHAR(1), no_rekening VARCHAR(20), keterangan VARCHAR(300))"_s);
        con = std::make_unique<platform::db::Connection>();
        testsupport::connectTo(*con, db->name());
    }
    static void TearDownTestSuite()
    {
        // Releases the connection before the database it points at is dropped.
        con.reset();
        db.reset();
    }

    // With these values, files are named 0103.718305.2024.05.<form>.<n>.txt and headers start with
    // H|0103|718305|2024|05. tavo_uji is emptied here because the table outlives each test.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        set.folder = folder.path();
        set.kodeJenisLjk = u"0103"_s;
        set.kodeLjk = u"718305"_s;
        set.period = QDate(2024, 5, 31);
        set.perFile = 100;
        db->exec(u"TRUNCATE tavo_uji"_s);
    }

    // Rows D|{nnnnnn}|baris {n} for n = 1..count, in account order.
    void fillTestTable(int count)
    {
        // seq_1_to_N yields 1..N, so 7 becomes the row D, 000007, baris 7. With a count of zero,
        // no insert runs and the query opens on an empty table.
        if (count > 0)
            db->exec(u"INSERT INTO tavo_uji SELECT 'D', LPAD(seq, 6, '0'), CONCAT('baris ', seq) FROM seq_1_to_"_s
                     + QString::number(count));
        query.setSql(u"SELECT aa.* FROM tavo_uji aa ORDER BY aa.no_rekening"_s);
        query.open();
    }

    // The callback sees each file once it is complete. It refuses the file whose number equals
    // refuseFile. Files are numbered from 1, so the default of 0 accepts them all.
    bool write(const QString &table = u"tavo_uji"_s, const QString &kodeForm = u"F01"_s)
    {
        return report::writeSegmentFiles(query, table, kodeForm, set,
                                         [this](const SegmentFile &f) {
                                             accepted.push_back(f);
                                             return refuseFile != f.number;
                                         },
                                         &progress);
    }

    QString path(int number, const QString &kodeForm = u"F01"_s) const
    {
        return folder.filePath(u"0103.718305.2024.05."_s + kodeForm + u'.' + QString::number(number) + u".txt"_s);
    }
    // A missing file reads as (missing), so a comparison fails with a visible value instead of
    // matching an empty expectation.
    QByteArray bytes(int number) const
    {
        QFile f(path(number));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Leaves a file from an earlier export under the F01 name for that number.
    void plant(int number, const QByteArray &content = "old\r\n") const
    {
        QFile f(path(number));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Expected detail lines in fillTestTable's format. records(9, 10) gives D|000009|baris 9 and
    // D|000010|baris 10, each followed by CR LF.
    static QByteArray records(int from, int to)
    {
        QByteArray out;
        for (int n = from; n <= to; ++n)
            out += "D|" + QByteArray::number(n).rightJustified(6, '0') + "|baris " + QByteArray::number(n) + "\r\n";
        return out;
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> db;
    static inline std::unique_ptr<platform::db::Connection> con;
    QTemporaryDir folder;
    ReportFileSet set;
    platform::db::Query query{con.get()};
    std::vector<SegmentFile> accepted;
    int refuseFile = 0;
    RecordedProgress progress;
};

} // namespace

TEST_F(ReportTextFile, SplitsIntoFilesOfAtMostTheMaximum)
{
    // 250 rows at 100 per file give files of 100, 100 and 50 rows. Each header carries its own
    // count and the segment's 250. The planted file 1 is overwritten, and no file 4 appears.
    fillTestTable(250);
    plant(1, "an older export that must not remain\r\n");
    ASSERT_TRUE(write());

    EXPECT_EQ(bytes(1), "H|0103|718305|2024|05|F01|100|250\r\n" + records(1, 100));
    EXPECT_EQ(bytes(2), "H|0103|718305|2024|05|F01|100|250\r\n" + records(101, 200));
    EXPECT_EQ(bytes(3), "H|0103|718305|2024|05|F01|50|250\r\n" + records(201, 250));
    EXPECT_FALSE(QFile::exists(path(4)));

    ASSERT_EQ(accepted.size(), 3u);
    const int inFile[] = {100, 100, 50};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(accepted[size_t(n)].kodeForm, u"F01"_s);
        EXPECT_EQ(accepted[size_t(n)].number, n + 1);
        EXPECT_EQ(accepted[size_t(n)].fileName, path(n + 1));
        EXPECT_EQ(accepted[size_t(n)].jumlahData, inFile[n]);
        EXPECT_EQ(accepted[size_t(n)].jumlahDataSegmen, 250);
    }
    // One step per row across all files, a total equal to the segment's rows, and one end for the
    // whole segment.
    EXPECT_EQ(progress.total, 250);
    EXPECT_EQ(progress.steps, 250);
    EXPECT_EQ(progress.ends, 1);
}

TEST_F(ReportTextFile, EachFileIsRecordedInTheHeaderTable)
{
    fillTestTable(250);
    db->exec(u"TRUNCATE tavo_header"_s);
    // Stores one tavo_header row per accepted file through the shared connection. The kode passed
    // in contains a quote and comes back unchanged. The month is stored as 5, not 05. Ordering by
    // jumlah_data DESC puts the 50-row file last.
    ASSERT_TRUE(report::writeSegmentFiles(query, u"tavo_uji"_s, u"F01"_s, set, [](const SegmentFile &f) {
        con->execute(report::headerRowInsert(db->name(), u"0103"_s, u"71'83"_s, QDate(2024, 5, 31), f));
        return true;
    }));
    const auto r = db->admin().execute(
        u"SELECT CONCAT_WS('|', flag_header, kode_jenis_ljk, kode_ljk, tahun, bulan, kode_segmen, jumlah_data, "
        u"jumlah_data_segmen) FROM tavo_header ORDER BY jumlah_data DESC"_s);
    ASSERT_EQ(r.rows.rowCount(), 3);
    EXPECT_EQ(r.rows.raw(0, 0), "H|0103|71'83|2024|5|F01|100|250");
    EXPECT_EQ(r.rows.raw(1, 0), "H|0103|71'83|2024|5|F01|100|250");
    EXPECT_EQ(r.rows.raw(2, 0), "H|0103|71'83|2024|5|F01|50|250");
}

TEST_F(ReportTextFile, ExactMultipleDeletesTheNextStaleFileOnly)
{
    // 200 rows fill exactly two files. File 3 from an earlier, longer export is deleted, and
    // iphist.dat in the folder is removed as well.
    fillTestTable(200);
    plant(3);
    plant(4);
    QFile iphist(folder.filePath(u"iphist.dat"_s));
    ASSERT_TRUE(iphist.open(QIODevice::WriteOnly));
    iphist.close();

    ASSERT_TRUE(write());
    EXPECT_EQ(bytes(1), "H|0103|718305|2024|05|F01|100|200\r\n" + records(1, 100));
    EXPECT_EQ(bytes(2), "H|0103|718305|2024|05|F01|100|200\r\n" + records(101, 200));
    EXPECT_FALSE(QFile::exists(path(3)));
    // A higher-numbered file of an earlier export is left alone.
    EXPECT_EQ(bytes(4), "old\r\n");
    EXPECT_FALSE(iphist.exists());
    EXPECT_EQ(accepted.size(), 2u);
}

TEST_F(ReportTextFile, EmptySegmentGetsAHeaderOnlyFile)
{
    // A segment with no rows still yields file 1 with header counts 0 and 0, offered once. The
    // planted files carry the F01 name, not D01.
    fillTestTable(0);
    plant(1);
    plant(2);
    ASSERT_TRUE(write(u"tavo_uji"_s, u"D01"_s));
    QFile f(path(1, u"D01"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "H|0103|718305|2024|05|D01|0|0\r\n");
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].jumlahData, 0);
    EXPECT_EQ(accepted[0].jumlahDataSegmen, 0);
    EXPECT_EQ(progress.total, 0);
    EXPECT_EQ(progress.steps, 0);
    // Files of other segments are not touched.
    EXPECT_EQ(bytes(1), "old\r\n");
}

TEST_F(ReportTextFile, RefusedFileEndsTheWritingAtOnce)
{
    fillTestTable(250);
    plant(2);
    refuseFile = 2;
    // The refused file 2 is recorded in accepted before the callback answers, so accepted holds
    // two entries. Steps stop at 200.
    EXPECT_FALSE(write());
    EXPECT_EQ(bytes(1), "H|0103|718305|2024|05|F01|100|250\r\n" + records(1, 100));
    // A file is offered once it is whole; the refused one does not stay, and no file follows.
    EXPECT_FALSE(QFile::exists(path(2)));
    EXPECT_FALSE(QFile::exists(path(3)));
    EXPECT_EQ(accepted.size(), 2u);
    EXPECT_EQ(progress.steps, 200);

    // A second round refuses the header-only file of an empty segment, and that file is removed
    // too.
    accepted.clear();
    db->exec(u"TRUNCATE tavo_uji"_s);
    fillTestTable(0);
    refuseFile = 1;
    EXPECT_FALSE(write());
    EXPECT_FALSE(QFile::exists(path(1)));
}

TEST_F(ReportTextFile, ValuesAreWrittenInWindows1252EachOnItsOneLine)
{
    fillTestTable(0);
    // A separator or a line break inside a value would add a field or a line to the record.
    db->exec(u"INSERT INTO tavo_uji VALUES ('D', '1', 'Caf\u00e9|Pe\u00f1a\r\nbaris dua \u20ac \u4f60'), "
             u"('D', '2', '\nawal|akhir\r')"_s);
    // Reopens the query so that it reads the rows inserted after fillTestTable.
    query.refresh();
    set.perFile = 0; // no maximum: everything in file 1
    ASSERT_TRUE(write());
    const QByteArray content = bytes(1);
    // Each separator, CR and LF inside a value becomes one space, so CR LF becomes two spaces. The
    // accented letters and the euro sign take their single Windows-1252 bytes, a character outside
    // that code page becomes ?, and no UTF-8 byte-order mark precedes the header.
    EXPECT_EQ(content, "H|0103|718305|2024|05|F01|2|2\r\n"
                       "D|1|Caf\xe9 Pe\xf1" "a  baris dua \x80 ?\r\n"
                       "D|2| awal akhir \r\n");
    EXPECT_FALSE(content.startsWith("\xef\xbb\xbf"));
}

TEST_F(ReportTextFile, NoMaximumPutsTheSegmentInOneCountedFile)
{
    // perFile 0 puts all 150 rows in file 1, whose header counts 150 of 150, and the stale file 2
    // is deleted.
    fillTestTable(150);
    plant(2);
    set.perFile = 0;
    ASSERT_TRUE(write());
    EXPECT_EQ(bytes(1), "H|0103|718305|2024|05|F01|150|150\r\n" + records(1, 150));
    EXPECT_FALSE(QFile::exists(path(2)));
}

TEST_F(ReportTextFile, QueryReopenedMeanwhileEndsTheWriting)
{
    fillTestTable(10);
    // Reopening the query from inside the third step makes the writing throw DbError before a
    // fourth step.
    progress.onStep = [this] {
        if (progress.steps == 3)
            query.refresh();
    };
    EXPECT_THROW(write(), platform::db::DbError);
    EXPECT_EQ(progress.steps, 3);
    // The file cut short is neither left behind nor offered to be recorded.
    EXPECT_FALSE(QFile::exists(path(1)));
    EXPECT_TRUE(accepted.empty());
}

TEST_F(ReportTextFile, AFileThatCannotBeMadeWrittenOrReplacedStopsTheWritingNamingIt)
{
    struct Case
    {
        const char *what;
        std::function<void()> setUp;
        int failing;             // the file named in the error
        const char *error;       // what the error says of it
        size_t acceptedBefore;   // files written whole before it
    };
    // Each case breaks the writing in one way and gives the file number and error text the message
    // must carry. acceptedBefore says whether file 1 was finished first.
    const Case cases[] = {
        {"folder gone", [this] { set.folder = folder.filePath(u"hilang"_s); }, 1, " tidak dapat dibuat: ", 0},
        // Something no delete removes holds the name of the second file.
        {"stale file cannot be deleted", [this] { ASSERT_TRUE(QDir(folder.path()).mkdir(QFileInfo(path(2)).fileName())); },
         2, " tidak dapat dihapus: ", 1},
        // A file may grow no larger than its first few records, as on a full disk.
        {"file cannot grow", [] {
             // With SIGXFSZ ignored, going past the file size limit makes the write fail instead
             // of raising a signal that ends the process. The 600-byte soft limit lets file 1 hold
             // only its header and a few records.
             signal(SIGXFSZ, SIG_IGN);
             const rlimit small{600, RLIM_INFINITY};
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
         },
         1, " gagal ditulis: ", 0},
    };
    fillTestTable(250);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        accepted.clear();
        // Resets the folder because the first case points it at a folder that does not exist.
        set.folder = folder.path();
        c.setUp();
        rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        QString message;
        try {
            write();
        } catch (const platform::Error &e) {
            message = e.message();
        }
        // Lifts the size limit straight after writing, before the test reads, creates or deletes
        // any file.
        setrlimit(RLIMIT_FSIZE, &unlimited);
        const QString failing = QDir::toNativeSeparators(
            QDir(set.folder).filePath(u"0103.718305.2024.05.F01."_s + QString::number(c.failing) + u".txt"_s));
        // The message reads File, then lama for the stale file that could not be deleted, then the
        // native path and the error text.
        EXPECT_TRUE(message.startsWith(u"File "_s + (c.failing == 2 ? u"lama "_s : QString()) + failing
                                       + QString::fromLatin1(c.error)))
            << message.toStdString();
        EXPECT_EQ(accepted.size(), c.acceptedBefore);
        if (c.acceptedBefore > 0)
            EXPECT_EQ(bytes(1), "H|0103|718305|2024|05|F01|100|250\r\n" + records(1, 100));
        else
            EXPECT_FALSE(QFileInfo(failing).isFile()) << "a file cut short is not left behind";
        // Empties the folder, directories included, so the planted directory and the written files
        // do not reach the next case.
        for (const QString &name : QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            QDir(folder.filePath(name)).removeRecursively();
            QFile::remove(folder.filePath(name));
        }
    }
}

TEST_F(ReportTextFile, CreditFacilityRecordsHaveOneFieldFewerThanTheTable)
{
    db->exec(u"TRUNCATE tavo_kredit"_s);
    db->exec(u"INSERT INTO tavo_kredit (flag_detail, no_rekening, cif, kode_jenis_kredit, tanggal_akad_awal, plafon, "
             u"baki_debet, prosentase_suku_bunga, kode_kolektibilitas, tanggal_macet, kode_kondisi, keterangan, "
             u"kode_kantor_cabang, operasi_data) "
             u"VALUES ('D', '001.02-000001', 'C-01', '05', '2024-01-15', 25000000, 20833333.33, 18.75, '1', "
             u"'2024-02-01', '00', 'lunas|sebagian', '001', 'C')"_s);
    query.setSql(u"SELECT aa.* FROM tavo_kredit aa ORDER BY aa.no_rekening"_s);
    query.open();
    ASSERT_EQ(query.fieldCount(), 49);
    ASSERT_TRUE(write(u"tavo_kredit"_s));
    const QList<QByteArray> lines = bytes(1).split('\n');
    ASSERT_EQ(lines.size(), 3); // header, record, and nothing after the last CR LF
    // Separators are dropped from the account and cif, so 001.02-000001 becomes 00102000001. Dates
    // are written as yyyyMMdd, decimals are kept, and the | in keterangan becomes a space.
    EXPECT_EQ(lines[1],
              "D|00102000001|C01||05|||20240115||18991230||18991230|18991230|18991230||||||||18||||||25000000|||"
              "20833333.33||1||99|||||||||00||lunas sebagian|001|C\r");
}

// The detail records are built one at a time from the query's own rows: writing a large
// segment does not hold the segment a second time.
TEST_F(ReportTextFile, LargeSegmentIsWrittenWithoutASecondCopy)
{
    // 100000 rows at 60000 per file give two files, the second counting 40000 of 100000.
    const int count = 100000;
    db->exec(u"TRUNCATE tavo_kredit"_s);
    db->exec(u"INSERT INTO tavo_kredit (flag_detail, no_rekening, cif, kode_sifat_kredit, kode_jenis_kredit, kode_skim, "
             u"no_akad_awal, tanggal_akad_awal, no_akad_akhir, tanggal_akad_akhir, tanggal_jatuh_tempo, plafon, "
             u"baki_debet, prosentase_suku_bunga, kode_kolektibilitas, kode_kondisi, keterangan, kode_kantor_cabang, "
             u"operasi_data) "
             u"SELECT 'D', LPAD(seq, 12, '0'), CONCAT('C', seq), '9', '05', '00', LPAD(seq, 12, '0'), '2024-01-15', "
             u"LPAD(seq, 12, '0'), '2024-01-15', '2026-01-15', 25000000, seq * 1000.25, 18.5, '1', '00', "
             u"REPEAT('x', 120), '001', 'C' FROM seq_1_to_"_s
             + QString::number(count));
    query.setSql(u"SELECT aa.* FROM tavo_kredit aa ORDER BY aa.no_rekening"_s);
    query.open();
    ASSERT_EQ(query.recordCount(), count);
    set.perFile = 60000;

    // ru_maxrss is the process's peak resident size in kilobytes, so the difference shows how far
    // writing raised the peak. The rows were already loaded by open before the first sample.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    ASSERT_TRUE(write(u"tavo_kredit"_s));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);

    EXPECT_EQ(accepted.size(), 2u);
    EXPECT_EQ(progress.steps, count);
    QFile second(path(2));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_TRUE(second.readLine().startsWith("H|0103|718305|2024|05|F01|40000|100000"));
    // The rows themselves take well over 40 MB; a second copy of them as records would raise
    // the peak by as much again.
    const long grownKb = after.ru_maxrss - before.ru_maxrss;
    EXPECT_LT(grownKb, 8 * 1024) << "peak memory grew by " << grownKb << " kB";
}

// The same rows give the same files: every segment's order ends in its working table's key.
TEST_F(ReportTextFile, EverySegmentIsWrittenInTheOrderOfItsKey)
{
    // Covers the nine segments other than S01. A table's key is its unique index columns in index
    // order, prefixed with aa. as in the export statement. The statement's ORDER BY must end with
    // those columns, so rows that tie on the earlier sort columns still come out in one order.
    platform::db::Query segments(con.get());
    segments.setSql(u"SELECT kode_form, nama_table FROM tavo_ref_kode_form WHERE kode_form<>'S01' ORDER BY id"_s);
    segments.open();
    ASSERT_EQ(segments.recordCount(), 9);
    const report::SegmentQueryInput input{u"WHERE 1=1"_s, db->name(), QDate(2024, 5, 31), false};
    for (segments.first(); !segments.eof(); segments.next()) {
        const QString table = segments.field(1).asString();
        const QString key = db->value(u"SELECT GROUP_CONCAT(CONCAT('aa.', column_name) ORDER BY seq_in_index "
                                      u"SEPARATOR ', ') FROM information_schema.statistics WHERE table_schema=DATABASE() "
                                      u"AND table_name='"_s + table + u"' AND non_unique=0"_s);
        ASSERT_FALSE(key.isEmpty()) << table.toStdString();
        EXPECT_TRUE(report::exportSegmentStatement(table, input).order.endsWith(key)) << table.toStdString();
    }
}

// The manager and statement collections write a business debtor's number without its
// separators; its D02 row keeps them. The report still holds the debtor's managers and
// statements.
TEST_F(ReportTextFile, ManagersAndStatementsOfADebtorNumberedWithSeparatorsAreReported)
{
    // The debtors are B-2.3 and B4. Manager and statement rows under B23 match B-2.3 without its
    // separators, B4 matches as written, and B9 matches no debtor and is left out. The manager row
    // keeping B-2.3 is reported as well.
    db->exec(u"INSERT INTO tavo_debitur_badan_usaha (flag_detail, cif) VALUES ('D', 'B-2.3'), ('D', 'B4');"
             u"INSERT INTO tavo_pengurus (flag_detail, nomor_identitas, cif) VALUES ('D', 'I1', 'B23'), "
             u"('D', 'I2', 'B4'), ('D', 'I3', 'B9'), ('D', 'I4', 'B-2.3');"
             u"INSERT INTO tavo_laporan_keuangan_debitur (flag_detail, cif, posisi_laporan_keuangan_tahunan) VALUES "
             u"('D', 'B23', '202312'), ('D', 'B9', '202312')"_s);
    const report::SegmentQueryInput input{u"WHERE 1=1"_s, db->name(), QDate(2024, 5, 31), false};
    const auto reported = [&](const QString &table) {
        platform::db::Query query(con.get());
        report::openSegmentQuery(query, table, report::exportSegmentStatement(table, input));
        QStringList cifs;
        for (query.first(); !query.eof(); query.next())
            cifs << query.fieldByName(u"cif"_s).asString();
        return cifs;
    };
    EXPECT_EQ(reported(u"tavo_pengurus"_s), (QStringList{u"B23"_s, u"B4"_s, u"B-2.3"_s}));
    EXPECT_EQ(reported(u"tavo_laporan_keuangan_debitur"_s), QStringList{u"B23"_s});
    // The suite shares the database and SetUp empties only tavo_uji, so these rows are removed
    // here.
    db->exec(u"DELETE FROM tavo_debitur_badan_usaha; DELETE FROM tavo_pengurus; "
             u"DELETE FROM tavo_laporan_keuangan_debitur"_s);
}
