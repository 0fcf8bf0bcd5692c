#include "FrameSupport.h"
#include "MainWindowState.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Gauge.h"
#include "report/CreditSelection.h"
#include "report/Tfr_TAVO.h"
#include "segments/SegmentForms.h"
#include "segments/Tfr_DaftarBackupTAVO.h"
#include "segments/Tfr_FormTAVO.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate kPeriod(2024, 5, 31);
const QDate kApril(2024, 4, 30);

// Working table and archive table of the eight archived segments.
const std::pair<const char *, const char *> kSegments[] = {
    {"tavo_debitur_individu", "tavo_d01_arsip"},         {"tavo_debitur_badan_usaha", "tavo_d02_arsip"},
    {"tavo_kredit", "tavo_f01_arsip"},                   {"tavo_agunan", "tavo_a01_arsip"},
    {"tavo_penjamin", "tavo_p01_arsip"},                 {"tavo_pengurus", "tavo_m01_arsip"},
    {"tavo_laporan_keuangan_debitur", "tavo_k01_arsip"}, {"tavo_summary_fasilitas", "tavo_s01_arsip"},
};
const char *const kCodes[] = {"D01", "D02", "F01", "A01", "P01", "M01", "K01", "S01"};

QString str(const char *s)
{
    return QString::fromLatin1(s);
}

const QString kConfirmData = u"Konfirmasi: Restore Data Hasil Pengiriman, lanjutkan ?"_s;
const QString kConfirmPoint = u"Konfirmasi: Restore Data dari Restore Point, lanjutkan ?"_s;
const QString kDone = u"Informasi: Restore Data Hasil Pengiriman berhasil..., Periode Laporan menjadi April-2024"_s;
// The warning of a restore of April that a segment stopped: nothing was restored. A script
// given up is logged.
QString notRestored(const QString &segments, bool logged = true, const QString &run = u"Restore Data"_s)
{
    return u"Perhatian: Maaf, "_s + run + u" April-2024 gagal dijalankan...! Segment yang gagal direstore : "_s
         + segments + u"."_s + (logged ? u" Kesalahannya tercatat di logbin.txt"_s : QString())
         + u"\nTidak ada data yang diubah, Periode Laporan tidak diubah...!"_s;
}
QString retry(int n, const QString &cause)
{
    return u"Konfirmasi: Proses Simpan Gagal...!, Coba lagi (Retry "_s + QString::number(n) + u") ?\n"_s + cause;
}

// The demo bank reports on May 2024; April is sent and archived (042024), and the working tables
// still hold April's rows. Each test starts from that state.
class Restore : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"restore"_s);
        testsupport::installDemoBank(*shared, 40, 1, kPeriod);
        temp = std::make_unique<testsupport::ScratchDatabase>(u"restore_tmp"_s);
        for (const auto &[working, archive] : kSegments)
            for (const char *t : {working, archive})
                shared->exec(u"CREATE TABLE orig_"_s + str(t) + u" AS SELECT * FROM "_s + str(t));
        shared->exec(u"CREATE TABLE orig_tavo_backup_log AS SELECT * FROM tavo_backup_log"_s);
        segments::registerSegmentForms();
    }
    static void TearDownTestSuite()
    {
        temp.reset();
        shared.reset();
    }

    Restore()
    {
        resetData();
        DatabaseTemp = temp->name();
        form = std::make_unique<Tfr_TAVO>();
    }

    // May with April sent, archived and still in the working tables; no restore point.
    void resetData()
    {
        for (const auto &[working, archive] : kSegments)
            for (const char *t : {working, archive})
                db.exec(u"DELETE FROM "_s + str(t) + u"; INSERT INTO "_s + str(t) + u" SELECT * FROM orig_"_s + str(t));
        db.exec(u"DELETE FROM tavo_backup_log; INSERT INTO tavo_backup_log SELECT * FROM orig_tavo_backup_log"_s);
        db.exec(u"UPDATE sistem SET tanggal='2024-05-31' WHERE jenis='TGL_TAVO'"_s);
        db.exec(u"DELETE FROM zeph_logbin"_s);
        dropRestorePoints(db);
        dropRestorePoints(*temp);
    }

    static void dropRestorePoints(testsupport::ScratchDatabase &in)
    {
        const QString names = in.value(u"SELECT GROUP_CONCAT(CONCAT('`', table_name, '`')) FROM information_schema.tables "
                                       u"WHERE table_schema=DATABASE() AND table_name REGEXP '^tavo_[a-z0-9]{3}_(k_)?[0-9]+$'"_s);
        if (!names.isEmpty())
            in.exec(u"DROP TABLE "_s + names);
    }

    // Count and fingerprint of the rows, every column of the working table in its order.
    QString content(const QString &table, const QString &columnsOf, const QString &where = {})
    {
        return db.fingerprint(table, columnsOf, where);
    }
    QString archived(const char *working, const char *archive, int koreksi = 0)
    {
        return content(str(archive), str(working),
                       u"WHERE tgl_laporan='2024-04-30' AND koreksi_ke="_s + QString::number(koreksi));
    }
    bool exists(testsupport::ScratchDatabase &in, const QString &table)
    {
        return in.value(u"SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=DATABASE() "
                        u"AND table_name='"_s + table.toLower() + u"'"_s) == u"1"_s;
    }
    QString period() { return db.value(u"SELECT tanggal FROM sistem WHERE jenis='TGL_TAVO'"_s); }
    // The server's checksum of every working table, and the period: what a restore that did
    // nothing leaves as it found them.
    QStringList untouched()
    {
        QStringList tables;
        for (const auto &[working, archive] : kSegments)
            tables << str(working);
        return db.checksums(tables) << u"TGL_TAVO="_s + period();
    }

    // The picker's user: picks the row of the code, or closes it when the code is empty.
    void pickInPicker(const QString &kodeArsip)
    {
        modal.then([kodeArsip](QDialog &d) {
            auto &picker = dynamic_cast<Tfr_DaftarBackupTAVO &>(d);
            if (kodeArsip.isEmpty())
                return;
            if (!picker.MyQDaftar->isOpen())
                picker.FormActivate();
            ASSERT_TRUE(picker.MyQDaftar->locate(u"kode_arsip"_s, kodeArsip));
            picker.bt_pilih->click();
        });
    }
    // The working rows changed since April was sent.
    void editWorkingRows()
    {
        db.exec(u"UPDATE tavo_debitur_individu SET nama_lengkap='DIUBAH' ORDER BY cif LIMIT 2;"
                u"DELETE FROM tavo_kredit ORDER BY no_rekening LIMIT 1;"
                u"UPDATE tavo_agunan SET nilai_agunan=1 ORDER BY kode_register_agunan LIMIT 1;"
                u"UPDATE tavo_laporan_keuangan_debitur SET aset=0;"
                u"INSERT INTO tavo_debitur_individu (flag_detail, cif, nama_lengkap, operasi_data) "
                u"VALUES ('D', 'BARU-1', 'NASABAH BARU', 'C')"_s);
        // A collateral row of an archived register number under another loan goes as well.
        db.exec(u"INSERT INTO tavo_agunan (flag_detail, kode_register_agunan, no_rekening, cif, operasi_data) "
                u"SELECT 'D', kode_register_agunan, 'LAIN-1', cif, 'C' FROM tavo_agunan "
                u"ORDER BY kode_register_agunan LIMIT 1"_s);
    }
    // Every working table holds the archive's copy, apart from D01's extra row BARU-1.
    void expectWorkingTablesAsArchived()
    {
        for (const auto &[working, archive] : kSegments) {
            const QString where = str(working) == u"tavo_debitur_individu"_s ? u"WHERE cif<>'BARU-1'"_s : QString();
            EXPECT_EQ(content(str(working), str(working), where), archived(working, archive)) << working;
        }
        EXPECT_EQ(db.value(u"SELECT nama_lengkap FROM tavo_debitur_individu WHERE cif='BARU-1'"_s), u"NASABAH BARU"_s);
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    static inline std::unique_ptr<testsupport::ScratchDatabase> temp;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::ModalScript modal;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 12), QTime(8, 0))};
    testsupport::ScratchDataModule module{db, u"staf"_s};
    std::unique_ptr<Tfr_TAVO> form;
};

} // namespace

TEST_F(Restore, RestoreDataPutsBackThePickedMonthsArchiveAndKeepsItAsRestorePoints)
{
    ASSERT_EQ(form->period(), kPeriod);
    // A guarantor April reported without an identity number comes back once.
    db.exec(u"INSERT INTO tavo_penjamin (flag_detail, no_identitas_penjamin, no_rekening, cif, nama_lengkap, operasi_data) "
            u"SELECT 'D', NULL, no_rekening, cif, 'ENTIN', 'C' FROM tavo_penjamin LIMIT 1;"
            u"INSERT INTO tavo_p01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_penjamin t "
            u"WHERE no_identitas_penjamin IS NULL"_s);
    editWorkingRows();
    ArchiveScript.clear();
    msgs.answerYes();
    pickInPicker(u"042024"_s);
    form->bt_restore_data->click();

    EXPECT_EQ(msgs.lines(), (QStringList{kConfirmData, kDone}));
    EXPECT_EQ(modal.shown(), QStringList{u"fr_DaftarBackupTAVO"_s});
    expectWorkingTablesAsArchived();
    for (size_t i = 0; i < std::size(kSegments); ++i) {
        const QString rp = u"tavo_"_s + str(kCodes[i]) + u"_042024"_s;
        ASSERT_TRUE(exists(db, rp)) << rp.toStdString();
        EXPECT_EQ(content(rp, str(kSegments[i].first)), archived(kSegments[i].first, kSegments[i].second)) << kCodes[i];
        EXPECT_FALSE(exists(*temp, rp));
    }
    EXPECT_FALSE(exists(db, u"tavo_F02_042024"_s)) << "only the eight archived segments";

    // The period moves to the restored month and the window starts again on it.
    EXPECT_EQ(period(), u"2024-04-30"_s);
    EXPECT_EQ(form->period(), kApril);
    EXPECT_EQ(ArchiveScript, QStringList{u"#staf"_s});
    EXPECT_TRUE(form->bt_restore_data->isEnabled());
    EXPECT_TRUE(form->bt_restore_point->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

TEST_F(Restore, ACorrectionIsRestoredFromItsOwnCopyWhateverTheWindowShows)
{
    // Correction 1 of April changed two debtors' names; the regular copy keeps the old ones.
    for (const auto &[working, archive] : kSegments)
        db.exec(u"INSERT INTO "_s + str(archive) + u" SELECT '2024-04-30', 1, t.* FROM "_s + str(working) + u" t"_s);
    db.exec(u"UPDATE tavo_d01_arsip SET nama_lengkap='KOREKSI' WHERE koreksi_ke=1 ORDER BY cif LIMIT 2;"
            u"INSERT INTO tavo_backup_log (kode_arsip, tgl_laporan, created_by) VALUES ('K_1042024', '2024-04-30', 1)"_s);
    editWorkingRows();
    msgs.answerYes();
    pickInPicker(u"K_1042024"_s);
    form->bt_restore_data->click();

    EXPECT_EQ(msgs.lines(), (QStringList{kConfirmData, kDone}));
    EXPECT_EQ(content(u"tavo_debitur_individu"_s, u"tavo_debitur_individu"_s, u"WHERE cif<>'BARU-1'"_s),
              archived("tavo_debitur_individu", "tavo_d01_arsip", 1));
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_individu WHERE nama_lengkap='KOREKSI'"_s), u"2"_s);
    EXPECT_TRUE(exists(db, u"tavo_D01_K_1042024"_s));
    EXPECT_EQ(content(u"tavo_D01_K_1042024"_s, u"tavo_debitur_individu"_s),
              archived("tavo_debitur_individu", "tavo_d01_arsip", 1));
    EXPECT_FALSE(exists(db, u"tavo_D01_042024"_s));
    EXPECT_EQ(period(), u"2024-04-30"_s);

    // Restore Point finds the correction's copies by the same pick.
    db.exec(u"UPDATE tavo_debitur_individu SET nama_lengkap='LAGI'"_s);
    msgs.clear();
    msgs.answerYes();
    pickInPicker(u"K_1042024"_s);
    form->bt_restore_point->click();
    EXPECT_EQ(msgs.lines(), (QStringList{kConfirmPoint, kDone}));
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_individu WHERE nama_lengkap='KOREKSI'"_s), u"2"_s);
}

TEST_F(Restore, ASegmentTheMonthsArchiveLacksIsNamedAndNothingIsRestored)
{
    // April's guarantors never reached the archive; the working table holds May's.
    db.exec(u"DELETE FROM tavo_p01_arsip WHERE tgl_laporan='2024-04-30'"_s);
    db.exec(u"UPDATE tavo_penjamin SET nama_lengkap='PENJAMIN MEI'"_s);
    ASSERT_NE(db.value(u"SELECT COUNT(*) FROM tavo_penjamin"_s), u"0"_s);
    editWorkingRows();
    const QStringList before = untouched();
    msgs.answerYes();
    pickInPicker(u"042024"_s);
    form->bt_restore_data->click();

    // Named before anything changed, without a retry question: there is nothing to retry.
    EXPECT_EQ(msgs.lines(), (QStringList{kConfirmData, notRestored(u"P01 (tidak ada di arsip)"_s, false)}));
    EXPECT_EQ(untouched(), before);
    for (const char *code : kCodes)
        EXPECT_FALSE(exists(db, u"tavo_"_s + str(code) + u"_042024"_s)) << code;
    EXPECT_EQ(form->period(), kPeriod);
    EXPECT_TRUE(form->bt_restore_data->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());

    // With no guarantor in the working table either, the month is whole without them; so is
    // the summary segment, which the demo bank never fills.
    db.exec(u"DELETE FROM tavo_penjamin"_s);
    ASSERT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_s01_arsip"_s), u"0"_s);
    msgs.clear();
    msgs.answerYes();
    pickInPicker(u"042024"_s);
    form->bt_restore_data->click();
    EXPECT_EQ(msgs.lines(), (QStringList{kConfirmData, kDone}));
    EXPECT_EQ(period(), u"2024-04-30"_s);
}

TEST_F(Restore, DecliningOrClosingThePickerChangesNothing)
{
    struct Case
    {
        QPushButton *button;
        QString question;
        bool yes;
    };
    editWorkingRows();
    const QString before = content(u"tavo_kredit"_s, u"tavo_kredit"_s);
    for (const Case &c : {Case{form->bt_restore_data, kConfirmData, false}, Case{form->bt_restore_data, kConfirmData, true},
                          Case{form->bt_restore_point, kConfirmPoint, false},
                          Case{form->bt_restore_point, kConfirmPoint, true}}) {
        msgs.clear();
        if (c.yes) {
            msgs.answerYes();
            pickInPicker(QString());
        }
        const int shown = int(modal.shown().size());
        c.button->click();
        EXPECT_EQ(msgs.lines(), QStringList{c.question});
        EXPECT_EQ(modal.shown().size(), shown + (c.yes ? 1 : 0));
        EXPECT_TRUE(c.button->isEnabled());
        EXPECT_EQ(content(u"tavo_kredit"_s, u"tavo_kredit"_s), before);
        EXPECT_EQ(period(), u"2024-05-31"_s);
        EXPECT_EQ(form->period(), kPeriod);
        EXPECT_FALSE(exists(db, u"tavo_D01_042024"_s));
    }
}

TEST_F(Restore, ARestorePointThatCannotBeMadeIsRetriedOnRequestAndThenNothingIsRestored)
{
    db.exec(u"RENAME TABLE tavo_k01_arsip TO hilang_k01_arsip"_s);
    editWorkingRows();
    const QStringList before = untouched();
    ArchiveScript.clear();
    msgs.answerYes(2);
    msgs.answerNo();
    pickInPicker(u"042024"_s);
    form->bt_restore_data->click();
    db.exec(u"RENAME TABLE hilang_k01_arsip TO tavo_k01_arsip"_s);

    const QString missing = u"Table '"_s + db.name() + u".tavo_k01_arsip' doesn't exist"_s;
    EXPECT_EQ(msgs.lines(), (QStringList{kConfirmData, retry(0, missing), retry(1, missing),
                                          notRestored(u"K01 ("_s + missing + u")"_s)}));
    // Every working table keeps its rows and the period stays: the month is not restored
    // as long as a segment is missing from it.
    EXPECT_EQ(untouched(), before);
    EXPECT_EQ(form->period(), kPeriod);
    EXPECT_EQ(ArchiveScript, QStringList{}) << "the window was not started again";
    EXPECT_TRUE(form->bt_restore_data->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());
    // The restore points of the segments before it were made; K01's is not left standing, and
    // none is made after it.
    EXPECT_TRUE(exists(db, u"tavo_M01_042024"_s));
    EXPECT_FALSE(exists(db, u"tavo_K01_042024"_s));
    EXPECT_FALSE(exists(db, u"tavo_S01_042024"_s));

    // The restore point comes first, in a script of its own.
    const QString k01 = db.name() + u".tavo_laporan_keuangan_debitur"_s;
    const QString arch = db.name() + u".tavo_K01_arsip WHERE tgl_laporan='2024-04-30' AND koreksi_ke=0"_s;
    const QString rp = db.name() + u".tavo_K01_042024"_s;
    const QString script = u"DROP TABLE IF EXISTS "_s + rp + u";\n"_s + u"CREATE TABLE "_s + rp + u" LIKE "_s + k01
                         + u";\n"_s + u"INSERT INTO "_s + rp + u" SELECT "_s
                         + db.value(u"SELECT GROUP_CONCAT(column_name ORDER BY ordinal_position SEPARATOR ', ') "
                                    u"FROM information_schema.columns WHERE table_schema=DATABASE() "
                                    u"AND table_name='tavo_laporan_keuangan_debitur'"_s)
                         + u" FROM "_s + arch + u";"_s;
    const QString log = dir.read(u"logbin.txt"_s);
    EXPECT_TRUE(log.startsWith(u"/* staf :: fr_TAVO :: \r\n"_s)) << log.left(200).toStdString();
    EXPECT_TRUE(log.contains(script)) << log.toStdString();
    EXPECT_FALSE(log.contains(u"DELETE FROM "_s + k01)) << "no working row is touched in the restore point's script";
    EXPECT_EQ(log.count(u"/* staf :: fr_TAVO"_s), 2);
}

TEST_F(Restore, ALateStatementThatFailsLeavesEveryWorkingTableAndThePeriodAsTheyWere)
{
    // Where a restore can fail once the earlier segments' statements have run: K01's restore
    // point cannot be made (its name is taken by a view), K01's working table refuses the
    // rows half-way (its trigger lets the first rows in), or the period will not move.
    struct Case
    {
        const char *name;
        QPushButton *Tfr_TAVO::*button;
        QString block, unblock;
        QString cause;  // the server's words, in the retry question and the warning
        QString failed; // what the warning names
    };
    const QString halfWay =
        u"CREATE TRIGGER k01_tolak BEFORE INSERT ON tavo_laporan_keuangan_debitur FOR EACH ROW "
        u"IF (SELECT COUNT(*) FROM tavo_laporan_keuangan_debitur) >= 3 THEN "
        u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='ditolak'; END IF"_s;
    const QString periodLocked = u"CREATE TRIGGER sistem_terkunci BEFORE UPDATE ON sistem FOR EACH ROW "
                                 u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='terkunci'"_s;
    const Case cases[] = {
        {"restore point", &Tfr_TAVO::bt_restore_data, u"CREATE VIEW tavo_K01_042024 AS SELECT 1 AS x"_s,
         u"DROP VIEW tavo_K01_042024"_s, u"Table 'tavo_k01_042024' already exists"_s, u"K01"_s},
        {"working rows of Restore Data", &Tfr_TAVO::bt_restore_data, halfWay, u"DROP TRIGGER k01_tolak"_s,
         u"ditolak"_s, u"K01"_s},
        {"working rows of Restore Point", &Tfr_TAVO::bt_restore_point, halfWay, u"DROP TRIGGER k01_tolak"_s,
         u"ditolak"_s, u"K01"_s},
        {"period of Restore Data", &Tfr_TAVO::bt_restore_data, periodLocked, u"DROP TRIGGER sistem_terkunci"_s,
         u"terkunci"_s, u"Periode Laporan"_s},
        {"period of Restore Point", &Tfr_TAVO::bt_restore_point, periodLocked, u"DROP TRIGGER sistem_terkunci"_s,
         u"terkunci"_s, u"Periode Laporan"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetData();
        form->FormCreate();
        const bool restorePoint = c.button == &Tfr_TAVO::bt_restore_point;
        if (restorePoint) {
            // Restore Data keeps the copies Restore Point reloads.
            msgs.answerYes();
            pickInPicker(u"042024"_s);
            form->bt_restore_data->click();
            ASSERT_EQ(msgs.lines().last(), kDone);
            db.exec(u"UPDATE sistem SET tanggal='2024-05-31' WHERE jenis='TGL_TAVO'"_s);
            form->FormCreate();
        }
        editWorkingRows();
        ASSERT_NE(content(u"tavo_laporan_keuangan_debitur"_s, u"tavo_laporan_keuangan_debitur"_s),
                  archived("tavo_laporan_keuangan_debitur", "tavo_k01_arsip"));
        const QStringList before = untouched();
        db.exec(c.block);
        msgs.clear();
        msgs.answerYes();
        msgs.answerNo();
        pickInPicker(u"042024"_s);
        (form.get()->*c.button)->click();
        db.exec(c.unblock);

        const QString run = restorePoint ? u"Restore Point"_s : u"Restore Data"_s;
        EXPECT_EQ(msgs.lines(), (QStringList{restorePoint ? kConfirmPoint : kConfirmData, retry(0, c.cause),
                                              notRestored(c.failed + u" ("_s + c.cause + u")"_s, true, run)}));
        EXPECT_EQ(untouched(), before);
        EXPECT_EQ(form->period(), kPeriod);
        EXPECT_TRUE((form.get()->*c.button)->isEnabled());
    }
}

TEST_F(Restore, RestorePointReloadsTheCopiesRestoreDataKept)
{
    msgs.answerYes();
    pickInPicker(u"042024"_s);
    form->bt_restore_data->click();

    // Back in May with edited rows; one segment's copy has gone.
    db.exec(u"UPDATE sistem SET tanggal='2024-05-31' WHERE jenis='TGL_TAVO'"_s);
    form->FormCreate();
    editWorkingRows();
    db.exec(u"DROP TABLE tavo_A01_042024"_s);
    // An emptied copy would leave May's guarantors beside April's loans.
    db.exec(u"DELETE FROM tavo_P01_042024"_s);
    const QStringList before = untouched();
    msgs.clear();
    msgs.answerYes();
    pickInPicker(u"042024"_s);
    form->bt_restore_point->click();

    // Both are named before anything changes; F02 and F06, which never have a copy, are passed
    // over.
    EXPECT_EQ(msgs.lines(),
              (QStringList{kConfirmPoint, notRestored(u"A01 (Restore Point tidak ditemukan), P01 (Restore Point kosong)"_s,
                                                      false, u"Restore Point"_s)}));
    EXPECT_EQ(untouched(), before);
    EXPECT_EQ(form->period(), kPeriod);
    EXPECT_TRUE(form->bt_restore_point->isEnabled());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());

    // With every copy there, the working rows come back, the period moves and the window
    // follows it.
    db.exec(u"CREATE TABLE tavo_A01_042024 AS SELECT * FROM tavo_a01_arsip WHERE tgl_laporan='2024-04-30'"_s);
    db.exec(u"ALTER TABLE tavo_A01_042024 DROP COLUMN tgl_laporan, DROP COLUMN koreksi_ke"_s);
    db.exec(u"INSERT INTO tavo_P01_042024 SELECT * FROM orig_tavo_penjamin"_s);
    msgs.clear();
    msgs.answerYes();
    pickInPicker(u"042024"_s);
    form->bt_restore_point->click();
    EXPECT_EQ(msgs.lines(), (QStringList{kConfirmPoint, kDone}));
    expectWorkingTablesAsArchived();
    EXPECT_EQ(period(), u"2024-04-30"_s);
    EXPECT_EQ(form->period(), kApril) << "the window follows the restored period";
}

TEST_F(Restore, TheSelectionFollowsTheRestoredMonth)
{
    // A loan disbursed in May belongs to May's collections, not to April's.
    const QString mayLoan = db.value(u"SELECT MIN(no_rekening) FROM kredit WHERE verifikasi=1 "
                                     u"AND tgl_realisasi BETWEEN '2024-05-01' AND '2024-05-31' AND pokok_saldo_akhir>0"_s);
    ASSERT_FALSE(mayLoan.isEmpty());
    form->FormShow();
    ASSERT_TRUE(form->MyQKreditTAVO->locate(u"no_rekening"_s, mayLoan));

    struct Case
    {
        QPushButton *button;
        QString question;
    };
    for (const Case &c : {Case{form->bt_restore_data, kConfirmData}, Case{form->bt_restore_point, kConfirmPoint}}) {
        SCOPED_TRACE(c.question.toStdString());
        db.exec(u"UPDATE sistem SET tanggal='2024-05-31' WHERE jenis='TGL_TAVO'"_s);
        form->startOnStoredPeriod();
        ASSERT_TRUE(form->MyQKreditTAVO->locate(u"no_rekening"_s, mayLoan));
        msgs.clear();
        msgs.answerYes();
        pickInPicker(u"042024"_s);
        c.button->click();
        ASSERT_EQ(msgs.lines(), (QStringList{c.question, kDone}));
        EXPECT_EQ(form->period(), kApril);
        EXPECT_EQ(form->MyQKreditTAVO->macro(u"WHERE"_s),
                  report::creditSelectionWhere(report::SelectionBuilder::FormShow, {kApril, false, false}, db.name()));
        EXPECT_FALSE(form->MyQKreditTAVO->locate(u"no_rekening"_s, mayLoan));
    }
}

TEST_F(Restore, RestorePointNeedsTheFirstSegmentsCopyInTheReportDatabase)
{
    // Save Point's copies of May lie in the restore-point database, not in the report's.
    db.exec(u"INSERT INTO tavo_backup_log (kode_arsip, tgl_laporan, created_by) VALUES ('052024', '2024-05-31', 1)"_s);
    for (size_t i = 0; i < std::size(kSegments); ++i)
        temp->exec(u"CREATE TABLE tavo_"_s + str(kCodes[i]) + u"_052024 AS SELECT * FROM "_s + db.name() + u"."_s
                   + str(kSegments[i].first));
    // A later segment's copy alone does not do.
    db.exec(u"CREATE TABLE tavo_D02_052024 AS SELECT * FROM tavo_debitur_badan_usaha"_s);
    editWorkingRows();
    const QString before = content(u"tavo_debitur_individu"_s, u"tavo_debitur_individu"_s);
    msgs.answerYes();
    pickInPicker(u"052024"_s);
    form->bt_restore_point->click();

    EXPECT_EQ(msgs.lines(), (QStringList{kConfirmPoint, u"Perhatian: Table Restore Point tidak ditemukan...!"_s}));
    EXPECT_EQ(content(u"tavo_debitur_individu"_s, u"tavo_debitur_individu"_s), before);
    EXPECT_EQ(period(), u"2024-05-31"_s);
    EXPECT_TRUE(form->bt_restore_point->isEnabled());
}

TEST_F(Restore, TheRestoredMonthOpensAsANewLoginWouldForTheAnswersGiven)
{
    struct Case
    {
        const char *name;
        bool admin; // the answer to "Masuk dalam Mode : Admin ?" after the restore
    };
    for (const Case c : {Case{"admin mode left", false}, Case{"admin mode again", true}}) {
        SCOPED_TRACE(c.name);
        resetData();
        // An administrator at work in admin mode on June's supplement, the archive chain under way.
        LoginUser = u"admin"_s;
        msgs.clear();
        msgs.answerYes();
        msgs.answerNo();
        form = std::make_unique<Tfr_TAVO>();
        form->FormShow();
        form->FormActivate();
        ASSERT_TRUE(form->per_tgl->isEnabled());
        ASSERT_TRUE(form->chk_DTL->isChecked());
        form->bt_save->setEnabled(true);
        form->bt_D01->setEnabled(true);

        msgs.clear();
        msgs.answerYes();
        pickInPicker(u"042024"_s);
        c.admin ? msgs.answerYes() : msgs.answerNo();
        if (c.admin)
            msgs.answerNo();
        form->bt_restore_data->click();
        ASSERT_EQ(msgs.lines().value(0), kConfirmData);
        ASSERT_EQ(msgs.lines().last(), kDone);
        EXPECT_EQ(form->per_tgl->isEnabled(), c.admin);
        EXPECT_EQ(form->chk_DTL->isHidden(), !c.admin);
        EXPECT_EQ(form->period(), c.admin ? QDate(2024, 6, 30) : kApril);

        if (!c.admin) {
            // The credit list shows the restored month's facilities.
            int listed = -1;
            modal.then([&](QDialog &d) {
                auto &list = dynamic_cast<Tfr_FormTAVO &>(d);
                list.FormActivate(); // as the window's activation does
                listed = int(list.jml_rec->value());
            });
            form->bt_F01->click();
            const QString expected =
                db.value(u"SELECT COUNT(*) FROM tavo_kredit WHERE tanggal_akad_awal <= '2024-04-30' AND no_rekening IN "
                         u"(SELECT no_rekening FROM kredit "_s
                         + form->MyQKreditTAVO->macro(u"WHERE"_s) + u")"_s);
            EXPECT_GT(expected.toInt(), 0);
            EXPECT_EQ(listed, expected.toInt());
        }

        // Everything the next step depends on is what a new login on the restored month gives.
        const QStringList restored = testsupport::mainWindowState(*form);
        form.reset();
        msgs.clear();
        c.admin ? msgs.answerYes() : msgs.answerNo();
        if (c.admin)
            msgs.answerNo();
        form = std::make_unique<Tfr_TAVO>();
        form->FormShow();
        form->FormActivate();
        EXPECT_EQ(restored, testsupport::mainWindowState(*form));
    }
}
