#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"
#include "report/ReportTextFile.h"
#include "report/Tfr_TAVO.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate kPeriod(2024, 5, 31);

struct Segment
{
    const char *code;
    const char *table;
    const char *order;
};
const Segment kSegments[] = {
    {"D01", "tavo_debitur_individu", "cif"},
    {"D02", "tavo_debitur_badan_usaha", "cif"},
    {"F01", "tavo_kredit", "no_rekening"},
    {"A01", "tavo_agunan", "kode_register_agunan, no_rekening, cif"},
    {"P01", "tavo_penjamin", "no_identitas_penjamin, no_rekening, cif"},
    {"M01", "tavo_pengurus", "nomor_identitas, cif"},
    {"K01", "tavo_laporan_keuangan_debitur", "cif, posisi_laporan_keuangan_tahunan"},
};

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
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"importall"_s);
        testsupport::installDemoBank(*shared, 40, 1, kPeriod);
        for (const Segment &s : kSegments)
            shared->exec(u"CREATE TABLE orig_"_s + str(s.table) + u" AS SELECT * FROM "_s + str(s.table));
    }
    static void TearDownTestSuite() { shared.reset(); }

    ImportAll()
    {
        resetWorkingRows();
        db.exec(u"DELETE FROM tavo_summary_fasilitas; DELETE FROM zeph_logbin;"
                u"DELETE FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s);
        form = std::make_unique<Tfr_TAVO>();
        form->FormShow();
    }

    void resetWorkingRows()
    {
        for (const Segment &s : kSegments)
            db.exec(u"DELETE FROM "_s + str(s.table) + u"; INSERT INTO "_s + str(s.table) + u" SELECT * FROM orig_"_s
                    + str(s.table));
    }
    // The report files of every segment as Export All writes them, perFile records a file.
    void exportAll(int perFile, const QDate &period = kPeriod, const QString &kodeLjk = u"718305"_s)
    {
        report::ReportFileSet set{folder.path(), u"0103"_s, kodeLjk, period, perFile};
        for (const Segment &s : kSegments) {
            platform::db::Query q(&dm_bpr1->MyCon2);
            q.setSql(u"SELECT aa.* FROM "_s + str(s.table) + u" aa ORDER BY "_s + str(s.order));
            q.open();
            ASSERT_TRUE(report::writeSegmentFiles(q, str(s.table), str(s.code), set,
                                                  [](const report::SegmentFile &) { return true; }));
        }
    }
    QString file(const QString &code, int number, const QString &month = u"05"_s) const
    {
        return QDir(folder.path()).filePath(u"0103.718305.2024."_s + month + u'.' + code + u'.' + QString::number(number)
                                            + u".txt"_s);
    }
    // Count and fingerprint of a table's rows, every column but tavo_kredit's last_update.
    QString content(const QString &table) { return db.fingerprint(table, {}, {}, u"last_update"_s); }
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
    QString count(const QString &table) { return db.value(u"SELECT COUNT(*) FROM "_s + table); }
    void scrambleWorkingRows()
    {
        for (const Segment &s : kSegments)
            db.exec(u"DELETE FROM "_s + str(s.table) + u" ORDER BY "_s + str(s.order) + u" LIMIT 3"_s);
        db.exec(u"UPDATE tavo_debitur_individu SET nama_lengkap='DIUBAH';"
                u"UPDATE tavo_kredit SET baki_debet=baki_debet+1;"
                u"INSERT INTO tavo_debitur_individu (flag_detail, cif, operasi_data) VALUES ('D', 'LAIN-1', 'C')"_s);
    }
    void run(const QString &folderPath)
    {
        msgs.answerYes();
        inputs.answerFolder(folderPath);
        form->bt_import_text_all->click();
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::InputScript inputs;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 12), QTime(8, 0))};
    testsupport::ScratchDataModule module{db, u"staf"_s};
    QTemporaryDir folder;
    std::unique_ptr<Tfr_TAVO> form;
};

} // namespace

TEST_F(ImportAll, ReadsBackEveryRecordOfAnExportSplitOverSeveralFiles)
{
    // The files hold the values as the report writes them (separators taken out of account
    // numbers, blanks for NULL, ...), so the round trip is: the rows read back write the same
    // files again, and reading those files again gives exactly the same rows. A spouse's birth
    // date left unset (NULL or day zero) is written blank but read back as 1900-01-01, the
    // collection's own value for no spouse; the demo's rows get that value first.
    db.exec(u"UPDATE tavo_debitur_individu SET tanggal_lahir_pasangan='1900-01-01' "
            u"WHERE tanggal_lahir_pasangan IS NULL OR tanggal_lahir_pasangan='1899-12-30'"_s);
    exportAll(7);
    ASSERT_TRUE(QFile::exists(file(u"F01"_s, 3))) << "the segments are split";
    const QStringList exported = files();
    scrambleWorkingRows();
    run(folder.path());
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, kDone}));
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

    QStringList read;
    for (const Segment &s : kSegments) {
        EXPECT_EQ(count(str(s.table)), count(u"orig_"_s + str(s.table))) << s.table;
        read << content(str(s.table));
    }
    exportAll(7);
    EXPECT_EQ(files(), exported);

    scrambleWorkingRows();
    msgs.clear();
    run(folder.path());
    QStringList again;
    for (const Segment &s : kSegments)
        again << content(str(s.table));
    EXPECT_EQ(again, read);

    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_TRUE(form->bt_save->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());
    EXPECT_TRUE(form->sGaugeStatus->isHidden());
}

TEST_F(ImportAll, ASentMonthADeclineOrACancelledFolderChangesNothing)
{
    struct Case
    {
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
        form->flg_koreksi->setChecked(c.correction > 0);
        form->koreksi_ke->setValue(std::max(c.correction, 1));
        msgs.clear();
        msgs.answerNo();
        form->bt_import_text_all->click();
        EXPECT_EQ(msgs.lines(), QStringList{c.refusal ? u"Perhatian: "_s + str(c.refusal) : kQuestion}) << c.sent;
    }
    EXPECT_TRUE(inputs.prompts().isEmpty());

    // Yes, then no folder.
    db.exec(u"DELETE FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s);
    msgs.clear();
    msgs.answerYes();
    form->bt_import_text_all->click();
    EXPECT_EQ(msgs.lines(), QStringList{kQuestion});
    ASSERT_EQ(inputs.prompts().size(), 1);
    EXPECT_EQ(inputs.prompts()[0].caption, u"Pilih Folder Penyimpanan"_s);

    EXPECT_EQ(content(u"tavo_kredit"_s), before);
    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_FALSE(form->bt_save->isEnabled());
}

TEST_F(ImportAll, OnlyFilesOfTheCurrentPeriodAndCodesAreRead)
{
    exportAll(100, QDate(2024, 4, 30));
    exportAll(100, kPeriod, u"999999"_s);
    // A May file set of D01 alone.
    QFile::copy(QDir(folder.path()).filePath(u"0103.999999.2024.05.D01.1.txt"_s), file(u"D01"_s, 1));
    scrambleWorkingRows();
    QStringList before;
    for (const Segment &s : kSegments)
        before << content(str(s.table));

    run(folder.path());
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, kDone}));
    EXPECT_EQ(count(u"tavo_debitur_individu"_s), count(u"orig_tavo_debitur_individu"_s));
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_individu WHERE cif='LAIN-1'"_s), u"0"_s);
    for (size_t i = 1; i < std::size(kSegments); ++i)
        EXPECT_EQ(content(str(kSegments[i].table)), before[qsizetype(i)]) << kSegments[i].table;
    EXPECT_TRUE(form->bt_save->isEnabled());
}

TEST_F(ImportAll, TheS01FileIsReadThoughTheExportWritesNone)
{
    QFile s01(file(u"S01"_s, 1));
    ASSERT_TRUE(s01.open(QIODevice::WriteOnly));
    s01.write("H|0103|718305|2024|05|S01|1|1\r\n"
              "D|02.30.0000003|0200000003|F01|1|0|2|15|1|0|1|0|1|0|1|0|1|0|1|0|1|0|1|0|1|0|1|0\r\n");
    s01.close();
    run(folder.path());
    EXPECT_EQ(db.value(u"SELECT CONCAT_WS('/', no_rekening, cif, kode_kolektibilitas_2, jumlah_hari_tunggakan_2) "
                       u"FROM tavo_summary_fasilitas"_s),
              u"02.30.0000003/0200000003/2/15"_s);
}

TEST_F(ImportAll, ASplitSegmentIsReadAsFarAsItsFirstFileCounts)
{
    const QString f01 = u"tavo_kredit"_s;
    const int total = count(f01).toInt();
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
    const int files = (total + 6) / 7;
    QFile stale(file(u"F01"_s, files + 1));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("H|0103|718305|2024|05|F01|7|" + QByteArray::number(total + 3) + "\r\nD|LAMA-1\r\n");
    stale.close();
    msgs.clear();
    run(folder.path());
    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, kDone}));
    EXPECT_EQ(count(f01).toInt(), total);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

    // A file of the set that is missing, or that belongs to another export, ends the segment
    // with a warning; the other segments are read in full, and the run ends without its success
    // message and without Save Point.
    struct Case
    {
        const char *what;
        std::function<void()> damage;
        int read; // F01 records read
    };
    const Case cases[] = {
        {"missing", [&] { QFile::remove(file(u"F01"_s, 3)); }, 14},
        {"another export",
         [&] {
             QFile other(file(u"F01"_s, 2));
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write("H|0103|718305|2024|05|F01|7|50\r\nD|LAIN\r\n");
         },
         7},
    };
    for (const Case &c : cases) {
        resetWorkingRows();
        exportAll(7);
        c.damage();
        scrambleWorkingRows();
        msgs.clear();
        form->bt_save->setEnabled(false);
        run(folder.path());
        const QString name = QDir(folder.path()).filePath(u"0103.718305.2024.05.F01."_s + QString::number(c.read / 7 + 1)
                                                          + u".txt"_s);
        EXPECT_EQ(msgs.lines(), (QStringList{kQuestion,
                                             u"Perhatian: File "_s + name + u" tidak ditemukan, data segmen F01 baru terbaca "_s
                                                 + QString::number(c.read) + u" dari "_s + QString::number(total)
                                                 + u" record...!"_s,
                                             u"Perhatian: Proses Import belum berhasil seluruhnya...! Segment : F01 "_s
                                             u"(file tidak lengkap)"_s}))
            << c.what;
        EXPECT_FALSE(form->bt_save->isEnabled()) << c.what;
        EXPECT_TRUE(form->bt_proses->isEnabled()) << c.what;
        EXPECT_EQ(count(f01).toInt(), c.read) << c.what;
        EXPECT_EQ(count(u"tavo_agunan"_s), count(u"orig_tavo_agunan"_s)) << c.what;
    }
}

TEST_F(ImportAll, RefusedLinesAreNamedAndTheRunIsNotReportedAsDone)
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
    form->bt_save->setEnabled(false);
    run(folder.path());

    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, u"Perhatian: Proses Import belum berhasil seluruhnya...! Segment : "_s
                                                    u"F01 (2 baris ditolak), K01 (1 baris ditolak). Baris yang ditolak "_s
                                                    u"tercatat di zeph_logbin"_s}));
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"3"_s);
    EXPECT_EQ(count(u"tavo_kredit"_s).toInt(), count(u"orig_tavo_kredit"_s).toInt() - 2);
    EXPECT_EQ(count(u"tavo_agunan"_s), count(u"orig_tavo_agunan"_s));
    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_FALSE(form->bt_save->isEnabled());
}

TEST_F(ImportAll, ATableTheServerWillNotEmptyKeepsItsRowsAndTheRunIsNotReportedAsDone)
{
    exportAll(100);
    scrambleWorkingRows();
    const QString before = content(u"tavo_pengurus"_s);
    // A table that another table's foreign key refers to cannot be truncated.
    db.exec(u"CREATE TABLE pengurus_ref (cif VARCHAR(20) NULL, FOREIGN KEY (cif) REFERENCES tavo_pengurus (cif)) "
            u"ENGINE=InnoDB"_s);
    form->bt_save->setEnabled(false);
    run(folder.path());
    db.exec(u"DROP TABLE pengurus_ref"_s);

    EXPECT_EQ(msgs.lines(), (QStringList{kQuestion, u"Perhatian: Proses Import belum berhasil seluruhnya...! Segment : "_s
                                                    u"M01 (tabel tidak dapat dikosongkan). Kesalahannya tercatat di "_s
                                                    u"zeph_logbin"_s}));
    // Neither last month's rows with this month's on top nor half of either: the rows it held.
    EXPECT_EQ(content(u"tavo_pengurus"_s), before);
    EXPECT_EQ(count(u"tavo_kredit"_s), count(u"orig_tavo_kredit"_s)) << "the other segments are read";
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin WHERE source_bin LIKE 'TRUNCATE TABLE%tavo_pengurus'"_s),
              u"1"_s);
    EXPECT_FALSE(form->bt_save->isEnabled());
}

TEST_F(ImportAll, AFileThatCannotBeReadEndsTheRunWithItsMessage)
{
    exportAll(100);
    // Something in the place of F01's first file that cannot be read as one.
    QFile::remove(file(u"F01"_s, 1));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QFileInfo(file(u"F01"_s, 1)).fileName()));
    scrambleWorkingRows();
    run(folder.path());

    ASSERT_EQ(msgs.lines().size(), 2);
    EXPECT_EQ(msgs.lines()[0], kQuestion);
    EXPECT_TRUE(msgs.messages()[1].text.startsWith(u"Cannot open file \""_s + file(u"F01"_s, 1)))
        << msgs.lines()[1].toStdString();
    // D01 and D02 come before F01 in the list and are read; F01 and the rest are not.
    EXPECT_EQ(count(u"tavo_debitur_individu"_s), count(u"orig_tavo_debitur_individu"_s));
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_kredit"_s).toInt(), count(u"orig_tavo_kredit"_s).toInt() - 3);
    EXPECT_TRUE(form->bt_proses->isEnabled());
    EXPECT_FALSE(form->bt_save->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());
}
