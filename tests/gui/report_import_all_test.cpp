/*
 * Tests Import All, which reads the report text files of a folder back into the nine tavo_ working
 * tables. ImportAll keeps orig_ copies of those tables, made once per suite. Each test restores
 * the working rows from them, clears the summary table, zeph_logbin and May's backup log, and
 * opens a window. exportAll writes file sets with report::writeSegmentFiles. scrambleWorkingRows
 * changes every working table, so a successful import shows, and untouched() takes server
 * checksums, so a refused run can be shown to change nothing. RoundTrip collects the demo bank's
 * May through the segment forms, exports, imports, exports again, and compares the bytes of both
 * exports and the rows column by column.
 */
#include "CollectionFixture.h"
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"
#include "report/ReportTextFile.h"
#include "report/Tfr_TAVO.h"
#include "segments/SegmentForms.h"
#include "segments/Tfr_FormTAVO.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The month whose files the import looks for; exportAll writes it unless another period is given.
const QDate kPeriod(2024, 5, 31);

// A segment's code, its working table, and the ORDER BY used both to write its file and to pick
// the rows scrambleWorkingRows deletes.
struct Segment
{
    const char *code;
    const char *table;
    const char *order;
};
// The order exportAll writes segments in, and the order contents() returns fingerprints in. The
// test on current-period files indexes before[] by this order from 1 to skip D01. The message
// listing segments without files uses an order of its own.
const Segment kSegments[] = {
    {"D01", "tavo_debitur_individu", "cif"},
    {"D02", "tavo_debitur_badan_usaha", "cif"},
    {"F01", "tavo_kredit", "no_rekening"},
    {"A01", "tavo_agunan", "kode_register_agunan, no_rekening, cif"},
    {"P01", "tavo_penjamin", "no_identitas_penjamin, no_rekening, cif"},
    {"M01", "tavo_pengurus", "nomor_identitas, cif"},
    {"K01", "tavo_laporan_keuangan_debitur", "cif, posisi_laporan_keuangan_tahunan"},
    {"F02", "tavo_kredit_join_account", "no_rekening, cif"},
    {"F06", "tavo_fasilitas_lainnya", "no_rekening"},
};

// Widens the Latin-1 table and code names for SQL.
QString str(const char *s)
{
    return QString::fromLatin1(s);
}

const QString kQuestion = u"Konfirmasi: Pastikan Anda sudah memilih Kode Jenis Laporan dengan benar, Lanjutkan ?"_s;
const QString kDone =
    u"Informasi: Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip laporan"_s;

// The demo bank reports on May 2024 and has sent April; its working tables hold April's rows.
class ImportAll : public ::testing::Test
{
protected:
    // The orig_ copies are taken right after installation, so they hold the demo bank's rows
    // before any test changes them.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"importall"_s);
        testsupport::installDemoBank(*shared, 40, 1, kPeriod);
        for (const Segment &s : kSegments)
            shared->exec(u"CREATE TABLE orig_"_s + str(s.table) + u" AS SELECT * FROM "_s + str(s.table));
    }
    static void TearDownTestSuite() { shared.reset(); }

    // The window is built after the working rows and logs are reset, with the data module member
    // already constructed.
    ImportAll()
    {
        resetWorkingRows();
        db.exec(u"DELETE FROM tavo_summary_fasilitas; DELETE FROM zeph_logbin;"
                u"DELETE FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s);
        form = std::make_unique<Tfr_TAVO>();
        form->FormShow();
    }

    // Each exec sends a DELETE and an INSERT ... SELECT together, so a table gets back exactly its
    // orig_ rows.
    void resetWorkingRows()
    {
        for (const Segment &s : kSegments)
            db.exec(u"DELETE FROM "_s + str(s.table) + u"; INSERT INTO "_s + str(s.table) + u" SELECT * FROM orig_"_s
                    + str(s.table));
    }
    // The report files of every segment as Export All writes them, perFile records a file.
    void exportAll(int perFile, const QDate &period = kPeriod, const QString &kodeLjk = u"718305"_s,
                   const char *only = nullptr)
    {
        // The file set writes into the fixture folder. The period and kodeLjk default to the month
        // and code the import expects.
        report::ReportFileSet set{folder.path(), u"0103"_s, kodeLjk, period, perFile};
        for (const Segment &s : kSegments) {
            // qstrcmp compares the C strings by content.
            if (only && qstrcmp(only, s.code) != 0)
                continue;
            platform::db::Query q(&dm_bpr1->MyCon2);
            // A fixed row order makes two exports of the same rows byte-identical, which the
            // round-trip checks depend on.
            q.setSql(u"SELECT aa.* FROM "_s + str(s.table) + u" aa ORDER BY "_s + str(s.order));
            q.open();
            // The callback accepts every file. A failed ASSERT here leaves exportAll early, but
            // the calling test goes on.
            ASSERT_TRUE(report::writeSegmentFiles(q, str(s.table), str(s.code), set,
                                                  [](const report::SegmentFile &) { return true; }));
        }
    }
    // For example, file("F01", 3) gives ".../0103.718305.2024.05.F01.3.txt"; month lets a test
    // name files of another month.
    QString file(const QString &code, int number, const QString &month = u"05"_s) const
    {
        return QDir(folder.path()).filePath(u"0103.718305.2024."_s + month + u'.' + code + u'.' + QString::number(number)
                                            + u".txt"_s);
    }
    // Count and fingerprint of a table's rows, every column but tavo_kredit's last_update.
    QString content(const QString &table) { return db.fingerprint(table, {}, {}, u"last_update"_s); }
    // The content of every segment's table.
    QStringList contents()
    {
        QStringList all;
        for (const Segment &s : kSegments)
            all << content(str(s.table));
        return all;
    }
    // Every report file in the folder: its name and its bytes.
    QStringList files() const
    {
        QStringList out;
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files, QDir::Name)) {
            QFile f(QDir(folder.path()).filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out << name + u'\n' + QString::fromLatin1(f.readAll());
        }
        return out;
    }
    // A report file's bytes changed in place.
    void edit(const QString &name, const std::function<void(QByteArray &)> &change)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QByteArray bytes = f.readAll();
        f.close();
        change(bytes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QString count(const QString &table) { return db.value(u"SELECT COUNT(*) FROM "_s + table); }
    // The server's checksum of every working table and of the period: what a run that changed
    // nothing leaves as it found it.
    QStringList untouched()
    {
        QStringList tables{u"sistem"_s};
        for (const Segment &s : kSegments)
            tables << str(s.table);
        return db.checksums(tables);
    }
    // Removes each table's first three rows by its order, renames every D01 customer, raises every
    // loan's balance by one, and adds a LAIN-1 customer. A correct import therefore has to restore
    // rows, overwrite values and remove rows the files do not hold.
    void scrambleWorkingRows()
    {
        for (const Segment &s : kSegments)
            db.exec(u"DELETE FROM "_s + str(s.table) + u" ORDER BY "_s + str(s.order) + u" LIMIT 3"_s);
        db.exec(u"UPDATE tavo_debitur_individu SET nama_lengkap='DIUBAH';"
                u"UPDATE tavo_kredit SET baki_debet=baki_debet+1;"
                u"INSERT INTO tavo_debitur_individu (flag_detail, cif, operasi_data) VALUES ('D', 'LAIN-1', 'C')"_s);
    }
    // Only one Yes is queued: Import All asks a single question before the folder prompt.
    void run(const QString &folderPath)
    {
        msgs.answerYes();
        inputs.answerFolder(folderPath);
        form->bt_import_text_all->click();
    }

    // Shared across the suite. Every test's changes to orig_ tables, triggers or logs must be
    // undone, as the trigger test does.
    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::InputScript inputs;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 12), QTime(8, 0))};
    // Built per test and before form, since members are constructed in declaration order.
    testsupport::ScratchDataModule module{db, u"staf"_s};
    QTemporaryDir folder;
    std::unique_ptr<Tfr_TAVO> form;
};

} // namespace

TEST_F(ImportAll, ReadsBackEveryRecordOfAnExportSplitOverSeveralFiles)
{
    // The rows read back write the same files again, and reading those files again gives
    // exactly the same rows.
    exportAll(7);
    ASSERT_TRUE(QFile::exists(file(u"F01"_s, 3))) << "the segments are split";
    const QStringList exported = files();
    scrambleWorkingRows();
    run(folder.path());
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, kDone}));
    // No line was refused.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

    QStringList read;
    for (const Segment &s : kSegments) {
        // Every table holds as many rows as before it was scrambled.
        EXPECT_EQ(count(str(s.table)), count(u"orig_"_s + str(s.table))) << s.table;
        read << content(str(s.table));
    }
    exportAll(7);
    // Writing the rows read back reproduces the first export byte for byte.
    EXPECT_EQ(files(), exported);

    scrambleWorkingRows();
    msgs.clear();
    run(folder.path());
    // A second import of the same files gives exactly the same rows again.
    EXPECT_EQ(contents(), read);

    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_TRUE(form->bt_save->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());
    EXPECT_TRUE(form->sGaugeStatus->isHidden());
}

TEST_F(ImportAll, ASentMonthADeclineOrACancelledFolderChangesNothing)
{
    struct Case
    {
        // A correction's archive code is "K_", then its number, then the month, as the cases show.
        const char *sent;   // kode_arsip in tavo_backup_log for May
        int correction;     // 0: the regular report
        const char *refusal; // the warning, or nullptr when the run reaches its question
    };
    const Case cases[] = {
        {"052024", 0, "Maaf, Status Kirim Data Pelaporan Bulan=Mei Tahun=2024 sudah ada...! (Kode Arsip : 052024)"},
        {"K_2052024", 2,
         "Maaf, Status Kirim Data Pelaporan Bulan=Mei Tahun=2024 Koreksi Ke=2 sudah ada...! (Kode Arsip : K_2052024)"},
        {"052024", 1, nullptr},    // the regular month does not block a correction
        {"K_1052024", 0, nullptr}, // nor the reverse
    };
    exportAll(100);
    scrambleWorkingRows();
    const QString before = content(u"tavo_kredit"_s);
    for (const Case &c : cases) {
        db.exec(u"DELETE FROM tavo_backup_log WHERE tgl_laporan='2024-05-31';"
                u"INSERT INTO tavo_backup_log (kode_arsip, tgl_laporan) VALUES ('"_s
                + str(c.sent) + u"', '2024-05-31')"_s);
        // The spin box is set to at least 1 even for the regular report, where the check box is
        // off.
        form->flg_koreksi->setChecked(c.correction > 0);
        form->koreksi_ke->setValue(std::max(c.correction, 1));
        msgs.clear();
        // The No answers the question where one is asked; a refused case stops at its warning
        // first.
        msgs.answerNo();
        form->bt_import_text_all->click();
        // A sent month gives only its warning, and any other case only the question.
        EXPECT_EQ(msgs.lines(), QStringList{c.refusal ? u"Perhatian: "_s + str(c.refusal) : kQuestion}) << c.sent;
    }
    // No case reached the folder prompt.
    EXPECT_TRUE(inputs.prompts().isEmpty());

    // Yes, then no folder.
    db.exec(u"DELETE FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s);
    msgs.clear();
    // Yes, with no folder queued, so the prompt is shown and answered with nothing.
    msgs.answerYes();
    form->bt_import_text_all->click();
    EXPECT_EQ(msgs.lines(), QStringList{kQuestion});
    ASSERT_EQ(inputs.prompts().size(), 1);
    EXPECT_EQ(inputs.prompts()[0].caption, u"Pilih Folder Penyimpanan"_s);

    // Nothing in the loans changed through any of these attempts.
    EXPECT_EQ(content(u"tavo_kredit"_s), before);
    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_FALSE(form->bt_save->isEnabled());
}

TEST_F(ImportAll, OnlyFilesOfTheCurrentPeriodAndCodesAreRead)
{
    // Three sets share the folder: April's files, May's for code 999999, and May's D01 alone for
    // this bank.
    exportAll(100, QDate(2024, 4, 30));
    exportAll(100, kPeriod, u"999999"_s);
    // A May file set of D01 alone.
    exportAll(100, kPeriod, u"718305"_s, "D01");
    scrambleWorkingRows();
    const QStringList before = contents();

    run(folder.path());
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, kDone + u". Segment tanpa file (datanya tidak diubah) : D02, F01, "_s
                                                            u"F02, F06, A01, P01, M01, K01"_s}));
    // D01 was read from May's file, which also removed the LAIN-1 row added by the scramble.
    EXPECT_EQ(count(u"tavo_debitur_individu"_s), count(u"orig_tavo_debitur_individu"_s));
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_individu WHERE cif='LAIN-1'"_s), u"0"_s);
    // Index 0 is D01; every other segment keeps its scrambled content.
    for (size_t i = 1; i < std::size(kSegments); ++i)
        EXPECT_EQ(content(str(kSegments[i].table)), before[qsizetype(i)]) << kSegments[i].table;
    EXPECT_TRUE(form->bt_save->isEnabled());
}

TEST_F(ImportAll, TheS01FileIsReadThoughTheExportWritesNone)
{
    // S01's file is written by hand. The header's last two fields are the records in this file and
    // in the segment, as the F01 cases below use them.
    QFile s01(file(u"S01"_s, 1));
    ASSERT_TRUE(s01.open(QIODevice::WriteOnly));
    s01.write("H|0103|718305|2024|05|S01|1|1\r\n"
              "D|02.30.0000003|0200000003|F01|1|0|2|15|1|0|1|0|1|0|1|0|1|0|1|0|1|0|1|0|1|0|1|0\r\n");
    s01.close();
    run(folder.path());
    // The record's values land in tavo_summary_fasilitas with the account's dots kept.
    EXPECT_EQ(db.value(u"SELECT CONCAT_WS('/', no_rekening, cif, kode_kolektibilitas_2, jumlah_hari_tunggakan_2) "
                       u"FROM tavo_summary_fasilitas"_s),
              u"02.30.0000003/0200000003/2/15"_s);
}

TEST_F(ImportAll, ASplitSegmentIsReadAsFarAsItsFirstFileCounts)
{
    const QString f01 = u"tavo_kredit"_s;
    const int total = count(f01).toInt();
    // The stale-file case needs the last file of seven to hold exactly one record. For example, 50
    // loans give (50+6)/7 = 8 files, the eighth holding one.
    ASSERT_EQ(total % 7, 1) << "the last F01 file holds one record";

    // Every record in file 1 under a header that counts none in the file.
    exportAll(0);
    scrambleWorkingRows();
    run(folder.path());
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, kDone}));
    EXPECT_EQ(count(f01).toInt(), total);

    // A file left behind by an older export after the last one is not read.
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
        QFile::remove(QDir(folder.path()).filePath(name));
    exportAll(7);
    // The number of files needed for seven records each, rounded up. The stale file is numbered
    // one past the last, for example file 9 for 50 loans.
    const int files = (total + 6) / 7;
    QFile stale(file(u"F01"_s, files + 1));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Its header claims three more records than the segment has, and it holds a LAMA-1 record;
    // neither is read.
    stale.write("H|0103|718305|2024|05|F01|7|" + QByteArray::number(total + 3) + "\r\nD|LAMA-1\r\n");
    stale.close();
    msgs.clear();
    run(folder.path());
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, kDone}));
    EXPECT_EQ(count(f01).toInt(), total);
    // No line was refused.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

    // A file of the set that is missing, or that belongs to another export, keeps the whole run
    // from the working tables: the warning names it, and no segment is read, nor Save Point
    // offered.
    const QString all = QString::number(total);
    struct Case
    {
        const char *what;
        std::function<void()> damage;
        QString fault;
    };
    // Each case breaks one part of a fresh seven-per-file F01 set.
    const Case cases[] = {
        {"missing", [&] { QFile::remove(file(u"F01"_s, 3)); },
         u"file 0103.718305.2024.05.F01.3.txt tidak ditemukan, baru terbaca 14 dari "_s + all + u" record"_s},
        {"another export",
         [&] {
             QFile other(file(u"F01"_s, 2));
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             // File 2's header claims a segment of 50, which disagrees with file 1's total.
             other.write("H|0103|718305|2024|05|F01|1|50\r\nD|LAIN\r\n");
         },
         u"header file 0103.718305.2024.05.F01.2.txt menyebut 50 record segment, header file "_s
         u"0103.718305.2024.05.F01.1.txt menyebut "_s + all},
        {"more records than the segment counts",
         [&] {
             const int last = (total + 6) / 7;
             edit(file(u"F01"_s, last), [&](QByteArray &bytes) {
                 // The last file's header now claims two records for itself, and the bytes after
                 // its header line, its single record, are appended again, so the set holds
                 // total+1 records.
                 bytes.replace("|1|" + all.toLatin1() + "\r\n", "|2|" + all.toLatin1() + "\r\n");
                 bytes += bytes.mid(bytes.indexOf("\r\n") + 2);
             });
         },
         u"file 0103.718305.2024.05.F01.1.txt s/d 0103.718305.2024.05.F01."_s + QString::number((total + 6) / 7)
             + u".txt berisi "_s + QString::number(total + 1) + u" record, header menyebut "_s + all
             + u" record segment"_s},
    };
    for (const Case &c : cases) {
        // The rows are reset and exported again each time, because every case damages the files.
        resetWorkingRows();
        exportAll(7);
        c.damage();
        scrambleWorkingRows();
        const QStringList before = untouched();
        msgs.clear();
        // Disabled first, so the check afterwards shows the run did not enable it.
        form->bt_save->setEnabled(false);
        run(folder.path());
        EXPECT_EQ(msgs.lines(),
                  (QStringList{kQuestion, u"Perhatian: Maaf, Import All gagal dijalankan...! Segment yang gagal diimport : "_s
                                          u"F01 ("_s
                                              + c.fault + u").\nTidak ada data yang diubah...!"_s}))
            << c.what;
        // The checksums equal the scrambled state: no table, not even an unbroken one, took rows.
        EXPECT_EQ(untouched(), before) << c.what;
        EXPECT_FALSE(form->bt_save->isEnabled()) << c.what;
        EXPECT_TRUE(form->bt_proses->isEnabled()) << c.what;
    }
}

TEST_F(ImportAll, AFileNotAsExportAllWroteItChangesNothingAndIsNamed)
{
    const int managers = count(u"tavo_pengurus"_s).toInt();
    const int statements = count(u"tavo_laporan_keuangan_debitur"_s).toInt();
    // M01 needs at least seven managers so it can announce six fewer and still count one or more.
    ASSERT_GE(managers, 7);
    ASSERT_GT(count(u"tavo_debitur_individu"_s).toInt(), 7) << "D01 is split over files of 7";
    // Example: 23 statements give lastK01 = (23+6)/7 = 4 and inLastK01 = 23 − 3·7 = 2.
    const int lastK01 = (statements + 6) / 7;
    const int inLastK01 = statements - (lastK01 - 1) * 7;
    const QByteArray m = QByteArray::number(managers);
    const QString m01 = u"0103.718305.2024.05.M01.1.txt"_s;
    // Returns a damage step that replaces the start of M01's first file. from and to are captured
    // by value because the step runs after this lambda has returned.
    const auto header = [&](const QByteArray &from, const QByteArray &to) {
        return [this, from, to] {
            edit(file(u"M01"_s, 1), [&](QByteArray &bytes) {
                ASSERT_TRUE(bytes.startsWith(from)) << bytes.left(40).toStdString();
                bytes.replace(0, from.size(), to);
            });
        };
    };
    struct Case
    {
        const char *what;
        int perFile;
        std::function<void()> damage;
        QString fault; // what the warning says of the segment
        bool logged;   // the refused line is recorded in zeph_logbin
    };
    const Case cases[] = {
        {"M01 without its header line", 100,
         [&] { edit(file(u"M01"_s, 1), [](QByteArray &bytes) { bytes.remove(0, bytes.indexOf('\n') + 1); }); },
         u"M01 (baris pertama file "_s + m01 + u" bukan header \"H|0103|718305|2024|05|M01|...\")"_s, false},
        {"M01 announcing 6 records fewer", 100,
         header("H|0103|718305|2024|05|M01|" + m + "|" + m + "\r\n",
                "H|0103|718305|2024|05|M01|" + QByteArray::number(managers - 6) + "|"
                    + QByteArray::number(managers - 6) + "\r\n"),
         u"M01 (file "_s + m01 + u" berisi "_s + QString::number(managers) + u" record, headernya menyebut "_s
             + QString::number(managers - 6) + u')',
         false},
        {"M01 announcing 1 record more", 100,
         header("H|0103|718305|2024|05|M01|" + m + "|" + m + "\r\n",
                "H|0103|718305|2024|05|M01|" + QByteArray::number(managers + 1) + "|"
                    + QByteArray::number(managers + 1) + "\r\n"),
         u"M01 (file "_s + m01 + u" berisi "_s + QString::number(managers) + u" record, headernya menyebut "_s
             + QString::number(managers + 1) + u')',
         false},
        {"M01 of another month", 100, header("H|0103|718305|2024|05|M01|", "H|0103|718305|2024|04|M01|"),
         u"M01 (header file "_s + m01 + u" untuk \"H|0103|718305|2024|04|M01\", bukan \"H|0103|718305|2024|05|M01\")"_s,
         false},
        {"M01 under the header of K01", 100, header("H|0103|718305|2024|05|M01|", "H|0103|718305|2024|05|K01|"),
         u"M01 (header file "_s + m01 + u" untuk \"H|0103|718305|2024|05|K01\", bukan \"H|0103|718305|2024|05|M01\")"_s,
         false},
        {"the first D01 file of a split set one record short", 7,
         [&] {
             edit(file(u"D01"_s, 1), [](QByteArray &bytes) {
                 // chop(2) drops the final CRLF, and truncating after the new last CRLF drops the
                 // seventh record, leaving 6 under a header that says 7.
                 bytes.chop(2);
                 bytes.truncate(bytes.lastIndexOf("\r\n") + 2);
             });
         },
         u"D01 (file 0103.718305.2024.05.D01.1.txt berisi 6 record, headernya menyebut 7)"_s, false},
        {"the last K01 file cut inside its last record", 7,
         [&] { edit(file(u"K01"_s, lastK01), [](QByteArray &bytes) { bytes.chop(3); }); },
         u"K01 (1 baris ditolak: file 0103.718305.2024.05.K01."_s + QString::number(lastK01) + u".txt baris "_s
             + QString::number(inLastK01 + 1) + u')',
         true},
    };
    for (const Case &c : cases) {
        // Every case starts from an empty folder and an empty log, with files written at its own
        // records per file.
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(QDir(folder.path()).filePath(name));
        db.exec(u"DELETE FROM zeph_logbin"_s);
        exportAll(c.perFile);
        c.damage();
        scrambleWorkingRows();
        const QStringList before = untouched();
        form->bt_save->setEnabled(false);
        msgs.clear();
        run(folder.path());

        EXPECT_EQ(msgs.lines(),
                  (QStringList{kQuestion, u"Perhatian: Maaf, Import All gagal dijalankan...! Segment yang gagal "_s
                                          u"diimport : "_s
                                              + c.fault + u'.'
                                              + (c.logged ? u" Kesalahannya tercatat di zeph_logbin"_s : QString())
                                              + u"\nTidak ada data yang diubah...!"_s}))
            << c.what;
        EXPECT_EQ(untouched(), before) << c.what;
        EXPECT_FALSE(form->bt_save->isEnabled()) << c.what;
        EXPECT_TRUE(form->bt_proses->isEnabled()) << c.what;
        // Only the cut K01 record leaves a log entry, one whose expected text names an empty
        // operation-data value.
        EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(error_msg) FROM zeph_logbin"_s),
                  c.logged ? u"Tanda operasi data '' bukan C, U, N atau D"_s : QString())
            << c.what;
        resetWorkingRows();
    }
}

TEST_F(ImportAll, ALastRecordWithoutItsLineEndIsWhole)
{
    // cut 1 drops only the LF and cut 2 drops CR and LF; either way the last record is still read
    // whole.
    for (int cut : {1, 2}) {
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(QDir(folder.path()).filePath(name));
        exportAll(100);
        edit(file(u"K01"_s, 1), [cut](QByteArray &bytes) { bytes.chop(cut); });
        scrambleWorkingRows();
        msgs.clear();
        run(folder.path());
        EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, kDone})) << cut;
        EXPECT_EQ(content(u"tavo_laporan_keuangan_debitur"_s), content(u"orig_tavo_laporan_keuangan_debitur"_s))
            << cut;
        resetWorkingRows();
    }
}

TEST_F(ImportAll, RefusedLinesAreNamedAndNoWorkingTableTakesTheFilesWithoutThem)
{
    exportAll(100);
    // Two F01 records and one K01 record carry values their columns cannot take: letters in
    // F01's first contract date, in K01's assets.
    const auto damage = [&](const QString &code, int field, const QList<QPair<int, QByteArray>> &fields) {
        QFile f(file(code, 1));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = f.readAll().split('\n');
        f.close();
        for (const auto &[line, value] : fields) {
            QList<QByteArray> record = lines[line].split('|');
            record[field] = value;
            lines[line] = record.join('|');
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join('\n'));
    };
    damage(u"F01"_s, 7, {{1, "x"}, {2, "2024-02-30"}});
    damage(u"K01"_s, 3, {{1, "banyak"}});
    scrambleWorkingRows();
    const QStringList before = untouched();
    form->bt_save->setEnabled(false);
    run(folder.path());

    // Every refused line is named and logged, and no working table takes the files without them.
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, u"Perhatian: Maaf, Import All gagal dijalankan...! Segment yang "_s
                                                    u"gagal diimport : F01 (2 baris ditolak: file "_s
                                                    u"0103.718305.2024.05.F01.1.txt baris 2, 3), K01 (1 baris ditolak: "_s
                                                    u"file 0103.718305.2024.05.K01.1.txt baris 2). "_s
                                                    u"Kesalahannya tercatat di zeph_logbin\nTidak ada data yang "_s
                                                    u"diubah...!"_s}));
    // One log row for each refused line: two from F01, one from K01.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"3"_s);
    EXPECT_EQ(untouched(), before);
    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_FALSE(form->bt_save->isEnabled());
}

TEST_F(ImportAll, ASegmentTheServerRefusesHalfWayLeavesEveryWorkingTableAsItWas)
{
    exportAll(100);
    scrambleWorkingRows();
    const QStringList before = untouched();
    // K01 comes last among the files: the segments before it have been replaced when its
    // rows are refused, three rows in.
    db.exec(u"CREATE TRIGGER k01_tolak BEFORE INSERT ON tavo_laporan_keuangan_debitur FOR EACH ROW "
            u"IF (SELECT COUNT(*) FROM tavo_laporan_keuangan_debitur) >= 3 THEN "
            u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='ditolak'; END IF"_s);
    form->bt_save->setEnabled(false);
    msgs.answerYes();
    // Declines the retry prompt, so the failure ends the run.
    msgs.answerNo(); // no retry
    inputs.answerFolder(folder.path());
    form->bt_import_text_all->click();
    // Dropped at once, because the shared database would otherwise refuse K01 rows in later tests.
    db.exec(u"DROP TRIGGER k01_tolak"_s);

    // The retry prompt shows the server's MESSAGE_TEXT, and this failure is logged to logbin.txt
    // rather than zeph_logbin.
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, u"Konfirmasi: Proses Simpan Gagal...!, Coba lagi (Retry 0) ?\nditolak"_s,
                                         u"Perhatian: Maaf, Import All gagal dijalankan...! Segment yang gagal diimport : "_s
                                         u"K01 (ditolak). Kesalahannya tercatat di logbin.txt\nTidak ada data yang "_s
                                         u"diubah...!"_s}));
    // Even the segments already replaced before K01 are back as they were.
    EXPECT_EQ(untouched(), before);
    EXPECT_FALSE(form->bt_save->isEnabled());
    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());
}

TEST_F(ImportAll, AFileThatCannotBeReadEndsTheRunWithItsMessage)
{
    exportAll(100);
    // Something in the place of F01's first file that cannot be read as one.
    QFile::remove(file(u"F01"_s, 1));
    // A directory under F01's first file name cannot be opened as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QFileInfo(file(u"F01"_s, 1)).fileName()));
    scrambleWorkingRows();
    const QStringList before = untouched();
    run(folder.path());

    // The system's cause, as a file that cannot be written is told.
    ASSERT_EQ(msgs.lines().size(), 2);
    EXPECT_EQ(msgs.lines()[0], kQuestion);
    // The message ends with the system's reason for the failed open.
    EXPECT_EQ(msgs.messages()[1].text, u"Proses Import All terhenti dan belum selesai...!\nFile "_s + file(u"F01"_s, 1)
                                           + u" tidak dapat dibuka: Is a directory."_s);
    // D01 and D02, read before F01, do not reach their working tables either.
    EXPECT_EQ(untouched(), before);
    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_FALSE(form->bt_save->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());
}

TEST_F(ImportAll, AFolderWithoutReportFilesChangesNothingAndSaysSo)
{
    // Files of another month and of another bank are no files of this run.
    exportAll(100, QDate(2024, 4, 30));
    exportAll(100, kPeriod, u"999999"_s);
    scrambleWorkingRows();
    const QStringList before = contents();
    form->bt_save->setEnabled(false);

    run(folder.path());
    // The message names the file pattern it looked for and the folder.
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, u"Perhatian: Maaf, file laporan Bulan=Mei Tahun=2024 "_s
                                                    u"(0103.718305.2024.05.<segment>.1.txt) tidak ditemukan di folder "_s
                                                    + folder.path() + u"...! Tidak ada data yang diubah"_s}));
    EXPECT_EQ(contents(), before);
    EXPECT_FALSE(form->bt_save->isEnabled());
    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());
}

TEST_F(ImportAll, AKeyWhoseFormCannotBeFoundIsKeptAsWrittenAndNamed)
{
    const QString account = db.value(u"SELECT no_rekening FROM tavo_kredit ORDER BY no_rekening LIMIT 1"_s);
    // The first account must contain a dot, so cleaning it differs from its stored form.
    ASSERT_TRUE(account.contains(u'.'));
    exportAll(100);
    // An account the core does not hold, and one that two of the core's accounts clean to.
    const auto replaceInF01 = [&](const QByteArray &from, const QByteArray &to) {
        QFile f(file(u"F01"_s, 1));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        ASSERT_TRUE(text.contains("|" + from + "|"));
        text.replace("|" + from + "|", "|" + to + "|");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    const QString cleaned = QString(account).remove(u'.');
    // The first account, written without dots, becomes one the core does not hold.
    replaceInF01(cleaned.toLatin1(), "99999999999");
    const QString second = db.value(u"SELECT no_rekening FROM tavo_kredit ORDER BY no_rekening LIMIT 1, 1"_s);
    // Cleans the second account and puts a dot after its third character, e.g. "02.30.0000004"
    // becomes "023.00000004". Its kredit row then cleans to the same number as the original, so
    // two core accounts match the file.
    const QString twin = QString(second).remove(u'.').insert(3, u'.');
    db.exec(u"INSERT INTO kredit (no_rekening, nasabah_id) SELECT '"_s + twin
            + u"', nasabah_id FROM kredit WHERE no_rekening='"_s + second + u'\'');
    form->bt_save->setEnabled(false);

    run(folder.path());
    // The added core account is removed again for the shared database.
    db.exec(u"DELETE FROM kredit WHERE no_rekening='"_s + twin + u'\'');

    const QString twinCleaned = QString(second).remove(u'.');
    // A partial result names the segments and the numbers kept as written, F01 with both and A01
    // with the doubled one, and does not enable Save Point.
    EXPECT_EQ(msgs.lines(),
              (QStringList{kQuestion, u"Perhatian: Maaf, Import All belum berhasil seluruhnya...! Segment yang gagal "_s
                                      u"diimport : F01 (2 nomor "_s
                                      u"tidak ditemukan di core banking, tersimpan seperti di file: 99999999999, "_s
                                      + twinCleaned + u"), A01 (1 nomor tidak ditemukan di core banking, tersimpan "_s
                                      u"seperti di file: "_s + twinCleaned + u")."_s}));
    // The unknown account keeps the file's text, and so does the account that cleans alike to
    // two (its agreement numbers and collateral with it); the other rows take the core's forms.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_kredit WHERE no_rekening IN ('99999999999', '"_s + twinCleaned
                       + u"')"_s),
              u"2"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_kredit WHERE no_rekening NOT IN (SELECT no_rekening FROM kredit)"_s),
              u"2"_s);
    // Every loan's first and last agreement numbers equal its account, so they follow the same
    // form the account took.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_kredit WHERE no_akad_awal=no_rekening AND no_akad_akhir=no_rekening"_s),
              count(u"tavo_kredit"_s));
    EXPECT_EQ(count(u"tavo_kredit"_s), count(u"orig_tavo_kredit"_s));
    // The doubled account's collateral rows keep the cleaned form too.
    EXPECT_GT(db.value(u"SELECT COUNT(*) FROM tavo_agunan WHERE no_rekening='"_s + twinCleaned + u"'"_s).toInt(), 0);
    EXPECT_FALSE(form->bt_save->isEnabled());
    EXPECT_TRUE(form->bt_proses->isEnabled());
}

namespace {

// The demo bank's May collected in all seven segments, sent as report files and read back.
class RoundTrip : public collectiontest::DemoBank
{
protected:
    // Installs the demo bank under its own database name and registers the segment forms that
    // collectAll and collect use.
    static void SetUpTestSuite()
    {
        installDemo(u"roundtrip"_s);
        segments::registerSegmentForms();
    }

    // FormActivate follows FormShow, as the window is used for collections as well as exports.
    RoundTrip()
    {
        main = std::make_unique<Tfr_TAVO>();
        main->FormShow();
        main->FormActivate();
    }

    // Text Export All into the given folder: two Yes answers and the folder, ending with the
    // completion notice.
    void exportAll(const QString &into)
    {
        msgs.clear();
        msgs.answerYes(2);
        inputs.answerFolder(into);
        main->bt_prosesClick();
        EXPECT_EQ(msgs.lines().last(), kDone);
    }
    void importAll(const QString &from)
    {
        msgs.clear();
        msgs.answerYes();
        inputs.answerFolder(from);
        main->bt_import_text_allClick();
        EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, kDone}));
    }
    // Every file of the folder by name, with its bytes (one character each).
    static std::map<QString, QString> filesIn(const QString &folder)
    {
        std::map<QString, QString> files;
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            QFile f(QDir(folder).filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            files[name] = QString::fromLatin1(f.readAll());
        }
        return files;
    }
    QString count(const QString &table) { return db.value(u"SELECT COUNT(*) FROM "_s + table); }

    testsupport::InputScript inputs;
    QTemporaryDir sent, again;
    std::unique_ptr<Tfr_TAVO> main;
};

// A table and the columns that identify its rows, used to pair each row read back with its
// collected row.
struct Keyed
{
    const char *table;
    const char *key;
};
// F02 and F06 are not in this list, so their rows are not compared column by column.
const Keyed kKeyed[] = {
    {"tavo_debitur_individu", "cif"},
    {"tavo_debitur_badan_usaha", "cif"},
    {"tavo_kredit", "no_rekening"},
    {"tavo_agunan", "kode_register_agunan, no_rekening, cif"},
    {"tavo_penjamin", "no_identitas_penjamin, no_rekening, cif"},
    {"tavo_pengurus", "nomor_identitas, cif"},
    {"tavo_laporan_keuangan_debitur", "cif, posisi_laporan_keuangan_tahunan"},
};

// What a report file does not carry, and where it does: numbers written without their
// separators that are no keys, a blank line of business written as 000001, an interest rate
// written as a whole number and the time of the row's last change never; a loan's project
// value only outside use 3, and its condition date only outside condition 00 (the collection
// writes the loan amount for a new loan of use 3, and the period's end for a loan foreclosed
// after it; its next run writes them again).
const std::map<QString, QString> kCarried{
    {u"tavo_debitur_individu.telepon"_s, u"FALSE"_s},
    {u"tavo_debitur_individu.no_hp"_s, u"FALSE"_s},
    {u"tavo_debitur_individu.kode_bidang_usaha"_s, u"FALSE"_s},
    {u"tavo_debitur_badan_usaha.telepon"_s, u"FALSE"_s},
    {u"tavo_kredit.prosentase_suku_bunga"_s, u"FALSE"_s},
    {u"tavo_kredit.last_update"_s, u"FALSE"_s},
    {u"tavo_kredit.nilai_proyek"_s, u"c.kode_jenis_penggunaan <> '3'"_s},
    {u"tavo_kredit.tanggal_kondisi"_s, u"c.kode_kondisi <> '00'"_s},
};

} // namespace

TEST_F(RoundTrip, ImportAllPutsBackWhatExportAllWrote)
{
    collectAll(*main);
    // The month holds what a round trip has to carry: account, customer and collateral numbers
    // with separators, a spouse without a birth date, dates the report leaves empty.
    const auto some = [&](const char *sql) { return db.value(QString::fromLatin1(sql)).toInt() > 0; };
    // Each check makes sure the demo month holds a case the round trip has to carry; without one,
    // the comparison below would prove nothing about it.
    ASSERT_TRUE(some("SELECT COUNT(*) FROM tavo_kredit WHERE no_rekening LIKE '%.%' AND cif LIKE '%.%'"));
    ASSERT_TRUE(some("SELECT COUNT(*) FROM tavo_agunan WHERE kode_register_agunan LIKE '%-%' AND cif LIKE '%.%'"));
    ASSERT_TRUE(some("SELECT COUNT(*) FROM tavo_debitur_individu WHERE cif LIKE '%.%'"));
    ASSERT_TRUE(some("SELECT COUNT(*) FROM tavo_debitur_individu WHERE nama_pasangan<>'' "
                     "AND tanggal_lahir_pasangan='1899-12-30'"));
    ASSERT_TRUE(some("SELECT COUNT(*) FROM tavo_kredit WHERE tanggal_kondisi IS NULL AND tanggal_macet IS NULL"));
    ASSERT_TRUE(some("SELECT COUNT(*) FROM tavo_agunan WHERE nilai_agunan_penilai_independen=0"));
    ASSERT_TRUE(some("SELECT COUNT(*) FROM tavo_laporan_keuangan_debitur GROUP BY cif HAVING COUNT(*) > 1"));
    // Snapshots of the collected rows, taken before the export, to compare against after the
    // import.
    for (const Keyed &k : kKeyed)
        db.exec(u"CREATE TABLE collected_"_s + str(k.table) + u" AS SELECT * FROM "_s + str(k.table));

    exportAll(sent.path());
    const std::map<QString, QString> first = filesIn(sent.path());
    ASSERT_EQ(first.size(), 9u);
    importAll(sent.path());
    EXPECT_TRUE(main->bt_save->isEnabled());
    exportAll(again.path());
    const std::map<QString, QString> second = filesIn(again.path());
    // The second export must have the same file names and identical bytes.
    ASSERT_EQ(second.size(), first.size());
    for (const auto &[name, bytes] : first) {
        ASSERT_TRUE(second.contains(name)) << name.toStdString();
        EXPECT_EQ(second.at(name), bytes) << name.toStdString();
    }

    // Every row read back is the row it was written from, its keys in the form the collections
    // wrote them and every value the file carries as the collection stored it, empty dates
    // included (a text NULL and an empty text read alike everywhere).
    QStringList differ;
    for (const Keyed &k : kKeyed) {
        const QString table = str(k.table);
        QStringList on;
        for (const QString &key : str(k.key).split(u", "_s))
            on << u"BINARY c."_s + key + u" = BINARY t."_s + key;
        const QString join = table + u" t JOIN collected_"_s + table + u" c ON "_s + on.join(u" AND "_s);
        // Each row pairs with exactly one collected row, so the join's count equals the table's.
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM "_s + join), count(table)) << k.table;
        platform::db::Query columns(&db.admin());
        columns.setSql(u"SELECT column_name FROM information_schema.columns WHERE table_schema=DATABASE() "
                       u"AND table_name='"_s + table + u"' ORDER BY ordinal_position"_s);
        columns.open();
        for (columns.first(); !columns.eof(); columns.next()) {
            const QString c = columns.field(0).asString();
            const QString carried = kCarried.contains(table + u'.' + c) ? kCarried.at(table + u'.' + c) : u"TRUE"_s;
            // Counts paired rows where the column differs. IFNULL treats NULL and '' alike, and
            // BINARY compares bytes exactly; the carried condition limits the count to rows where
            // the file holds the value.
            const QString n = db.value(u"SELECT COUNT(*) FROM "_s + join + u" WHERE ("_s + carried
                                       + u") AND BINARY IFNULL(c."_s + c + u", '') <> BINARY IFNULL(t."_s + c
                                       + u", '')"_s);
            if (n != u"0"_s)
                differ << table + u'.' + c + u": "_s + n;
        }
    }
    EXPECT_EQ(differ, QStringList());

    // The next F01 collection finds its rows and writes no other.
    const QString loans = count(u"tavo_kredit"_s);
    // A new F01 collection after the import matches the rows it finds rather than adding new ones.
    collect<report::Segment::F01>(*main);
    EXPECT_EQ(count(u"tavo_kredit"_s), loans);
}
