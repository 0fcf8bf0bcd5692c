/*
 * Exercises the archiving workflow of the Tfr_TAVO form against a scratch database that is seeded
 * once with a demo bank for May 2024. Save Point copies each segment into restore-point tables in
 * a second database, and Update Status moves those copies into the segments' archive tables and
 * logs the month in tavo_backup_log. Month change moves the period on only once the month is
 * logged. The fixture undoes each test's changes to archive rows, logs, stored periods and restore
 * points, and builds the form only when first asked, so a test can alter the database or globals
 * first. Dialog answers are queued with answerYes/answerNo before each click, and the clock is
 * fixed so log text is predictable.
 */
#include "FrameSupport.h"
#include "MainWindowState.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/MessageBox.h"
#include "report/CreditSelection.h"
#include "report/Tfr_TAVO.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The period the demo bank is installed for; restore points and log codes use its month and year,
// as in "052024".
const QDate kPeriod(2024, 5, 31);

// The archive tables by segment code.
const QStringList kArchived{u"D01"_s, u"D02"_s, u"F01"_s, u"A01"_s, u"P01"_s, u"M01"_s, u"K01"_s, u"S01"_s};
// Every segment Save Point makes a restore point for, in alphabetical order to match
// restorePoints(); F02 and F06 appear only here because they have no archive table in kArchived.
const QStringList kAll{u"A01"_s, u"D01"_s, u"D02"_s, u"F01"_s, u"F02"_s, u"F06"_s, u"K01"_s, u"M01"_s, u"P01"_s, u"S01"_s};

class ArchiveOperations : public ::testing::Test
{
protected:
    // The demo bank is installed once per suite; each test's constructor then removes only what
    // the tests change, so all tests start from the same seed data.
    static void SetUpTestSuite()
    {
        // Restore-point tables are named by period alone, so a private scratch database keeps them
        // apart from other programs.
        shared = std::make_unique<testsupport::ScratchDatabase>(u"archiveops"_s);
        testsupport::installDemoBank(*shared, 40, 1, kPeriod);
        // Restore points go to a database of this program's own: the shared default is used by
        // every test program at once, and the names depend on the period alone.
        sharedTemp = std::make_unique<testsupport::ScratchDatabase>(u"archivetmp"_s);
    }
    // Released in reverse order of creation.
    static void TearDownTestSuite()
    {
        sharedTemp.reset();
        shared.reset();
    }

    // Puts the databases back as they were after the install. It removes May archive and log rows
    // and empties zeph_logbin. It then sets each segment date to April and the main period to May.
    ArchiveOperations()
    {
        for (const QString &kf : kArchived)
            db.exec(u"DELETE FROM tavo_"_s + kf + u"_arsip WHERE tgl_laporan >= '2024-05-31'"_s);
        db.exec(u"DELETE FROM tavo_backup_log WHERE tgl_laporan >= '2024-05-31'"_s);
        db.exec(u"DELETE FROM zeph_logbin"_s);
        // The underscore is a LIKE wildcard, but the pattern still needs a character after
        // TGL_TAVO, so the main TGL_TAVO row is not matched and setPeriod sets it.
        db.exec(u"UPDATE sistem SET tanggal='2024-04-30' WHERE jenis LIKE 'TGL_TAVO_%'"_s);
        setPeriod(u"2024-05-31"_s);
        // All base tables of the restore-point database go in one DROP TABLE with a comma list; an
        // empty result is skipped because DROP TABLE needs at least one name.
        const QString tables = temp.value(u"SELECT GROUP_CONCAT(table_name) FROM information_schema.tables "
                                          u"WHERE table_schema=DATABASE() AND table_type='BASE TABLE'"_s);
        if (!tables.isEmpty())
            temp.exec(u"DROP TABLE "_s + tables);
        // The view is not in the base-table list above, so it is dropped by name; one test plants
        // it to block F01's restore point.
        temp.exec(u"DROP VIEW IF EXISTS tavo_f01_052024"_s);
    }

    // Builds the data module logged in as 'staf', and points DatabaseTemp and LoginUserId at this
    // suite's data, before the form is built and shown. Messages from FormShow are then cleared so
    // tests see only those of their own clicks.
    Tfr_TAVO &form()
    {
        if (!m_form) {
            module = std::make_unique<testsupport::ScratchDataModule>(db, u"staf"_s);
            DatabaseTemp = temp.name();
            LoginUserId = db.value(u"SELECT user_id FROM `user` WHERE `user`='staf'"_s);
            m_form = std::make_unique<Tfr_TAVO>();
            m_form->FormShow();
            msgs.clear();
        }
        return *m_form;
    }
    // The form is destroyed before its data module; the next form() call builds both anew, as a
    // fresh login would.
    void closeForm()
    {
        m_form.reset();
        module.reset();
    }

    // Writes the main period row only; segment dates stay as the constructor left them.
    void setPeriod(const QString &date)
    {
        db.exec(u"UPDATE sistem SET tanggal='"_s + date + u"' WHERE jenis='TGL_TAVO'"_s);
    }

    QString storedPeriod() { return db.value(u"SELECT tanggal FROM sistem WHERE jenis='TGL_TAVO'"_s); }

    // Base tables of the restore-point database, "tavo_a01_052024,...".
    QString restorePoints()
    {
        // ORDER BY makes the list comparable with names(); an empty database gives an empty
        // string.
        return temp.value(u"SELECT GROUP_CONCAT(table_name ORDER BY table_name) FROM information_schema.tables "
                          u"WHERE table_schema=DATABASE() AND table_type='BASE TABLE'"_s);
    }
    // Builds the comma list restorePoints() returns. For example, names({"A01","D01"}, "_052024")
    // gives "tavo_a01_052024,tavo_d01_052024", so the codes must be passed in alphabetical order
    // to match.
    static QString names(const QStringList &codes, const QString &suffix)
    {
        QStringList out;
        for (const QString &kf : codes)
            out << u"tavo_"_s + kf.toLower() + suffix;
        return out.join(u',');
    }
    // Counts rows of a table in either database; an empty where counts the whole table.
    int rows(testsupport::ScratchDatabase &in, const QString &table, const QString &where = QString())
    {
        return in.value(u"SELECT COUNT(*) FROM "_s + table + (where.isEmpty() ? QString() : u" WHERE "_s + where))
            .toInt();
    }
    // Archive rows of the segment for May and the correction number.
    int archived(const QString &kf, int koreksiKe)
    {
        // Counts one segment's archive rows for 31 May with the given correction number, where 0
        // is the regular month.
        return rows(db, u"tavo_"_s + kf + u"_arsip"_s,
                    u"tgl_laporan='2024-05-31' AND koreksi_ke="_s + QString::number(koreksiKe));
    }
    // A May copy of every segment's archive, taken from April's.
    void archiveAprilAsMay()
    {
        // Each segment's April rows are copied through a temporary table and re-dated. This gives
        // May an earlier archive copy whose counts show whether a later step changed it.
        for (const QString &kf : kArchived) {
            const QString table = u"tavo_"_s + kf + u"_arsip"_s;
            db.exec(u"CREATE TEMPORARY TABLE kopi SELECT * FROM "_s + table + u" WHERE tgl_laporan='2024-04-30'"_s);
            db.exec(u"UPDATE kopi SET tgl_laporan='2024-05-31'"_s);
            db.exec(u"INSERT INTO "_s + table + u" SELECT * FROM kopi"_s);
            // Dropped each round so the next segment can reuse the name.
            db.exec(u"DROP TEMPORARY TABLE kopi"_s);
        }
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    static inline std::unique_ptr<testsupport::ScratchDatabase> sharedTemp;
    // Bound at construction; gtest runs SetUpTestSuite before any fixture is built, so the static
    // pointers are already set.
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ScratchDatabase &temp = *sharedTemp;
    // The program directory; failed scripts are written to logbin.txt here.
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    // This instant appears in log headers as "03 Juni 2024 09:00:05".
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(9, 0, 5))};
    std::unique_ptr<testsupport::ScratchDataModule> module;
    // Both stay null until form() is first called.
    std::unique_ptr<Tfr_TAVO> m_form;
};

const QString kSaveQuestion = u"Konfirmasi: Data Hasil Export akan diarsipkan, lanjutkan ?"_s;
const QString kUpdateQuestion = u"Konfirmasi: Data Hasil Pengiriman akan dibackup, lanjutkan ?"_s;
const QString kArchivedMessage = u"Informasi: Data Hasil Export sudah berhasil diarsipkan..."_s;

// The retry question, and the server's words for why the script failed.
QString retry(int n, const QString &cause)
{
    // Builds the retry question: n is the retry count shown in brackets, and the server's error
    // follows on its own line.
    return u"Konfirmasi: Proses Simpan Gagal...!, Coba lagi (Retry "_s + QString::number(n) + u") ?\n"_s + cause;
}

} // namespace

// Walks a full month: Save Point, Update Status, then correction 2 of the same month, checking
// restore points, archive rows, the log and button states after each step.
TEST_F(ArchiveOperations, SavePointAndUpdateStatusArchiveTheMonthAndItsCorrections)
{
    // A loan outside the period's selection, and a guarantor of it.
    db.exec(u"INSERT INTO tavo_kredit (flag_detail, no_rekening, cif, tanggal_akad_awal) "
            u"VALUES ('D', 'ZZ-LUAR', 'ZZ', '2024-01-01')"_s);
    // The guarantor row belongs to the outside loan, so it shows whether guarantors follow the
    // credit selection.
    db.exec(u"INSERT INTO tavo_penjamin (flag_detail, no_identitas_penjamin, no_rekening, cif) "
            u"VALUES ('D', '1', 'ZZ-LUAR', 'ZZ')"_s);
    // The guard deletes the outside rows when the test leaves, even if it leaves early.
    const auto removeOutsider = qScopeGuard([this] {
        db.exec(u"DELETE FROM tavo_kredit WHERE no_rekening='ZZ-LUAR'"_s);
        db.exec(u"DELETE FROM tavo_penjamin WHERE no_rekening='ZZ-LUAR'"_s);
    });
    Tfr_TAVO &f = form();
    // Enabled by hand; the check below shows that a successful Save Point disables it again and
    // opens Update Status.
    f.bt_save->setEnabled(true);
    msgs.answerYes();
    f.bt_saveClick();
    EXPECT_EQ(msgs.lines(), (QStringList{kSaveQuestion, kArchivedMessage}));
    EXPECT_TRUE(ArchiveScript.isEmpty());
    // The credit query's WHERE is the Save Point selection for the period, built for the same
    // database name.
    EXPECT_EQ(f.MyQKreditTAVO->macro(u"WHERE"_s),
              report::creditSelectionWhere(report::SelectionBuilder::SavePoint, {kPeriod, false, false}, db.name()));
    // Every segment of the list has its restore point, S01, F02 and F06 included.
    EXPECT_EQ(restorePoints(), names(kAll, u"_052024"_s));
    EXPECT_FALSE(f.bt_save->isEnabled());
    EXPECT_TRUE(f.bt_update_status->isEnabled());
    EXPECT_TRUE(f.sGaugeJenisLaporan->isHidden());

    std::map<QString, int> saved;
    for (const QString &kf : kArchived)
        saved[kf] = rows(temp, u"tavo_"_s + kf + u"_052024"_s);
    // The loans and their debtors follow the selection; guarantors, managers and statements are
    // saved whole.
    EXPECT_GT(saved[u"F01"_s], 0);
    // The outside loan is not in F01's restore point, but its guarantor is in P01's, because P01
    // is copied whole.
    EXPECT_EQ(rows(temp, u"tavo_F01_052024"_s, u"no_rekening='ZZ-LUAR'"_s), 0);
    EXPECT_EQ(rows(temp, u"tavo_P01_052024"_s, u"no_rekening='ZZ-LUAR'"_s), 1);
    EXPECT_GT(saved[u"D01"_s], 0);
    EXPECT_EQ(saved[u"P01"_s], rows(db, u"tavo_penjamin"_s));
    EXPECT_EQ(saved[u"M01"_s], rows(db, u"tavo_pengurus"_s));
    EXPECT_EQ(saved[u"K01"_s], rows(db, u"tavo_laporan_keuangan_debitur"_s));

    msgs.clear();
    msgs.answerYes();
    f.bt_update_statusClick();
    EXPECT_EQ(msgs.lines(), (QStringList{kUpdateQuestion, kArchivedMessage}));
    // A successful Update Status removes every restore point of the month.
    EXPECT_EQ(restorePoints(), QString());
    for (const QString &kf : kArchived)
        EXPECT_EQ(archived(kf, 0), saved[kf]) << kf.toStdString();
    // The month's log row has code "052024", the period date, the logged-in user's id, and a
    // creation time set.
    EXPECT_EQ(db.value(u"SELECT CONCAT_WS(' ', kode_arsip, tgl_laporan, created_by, last_created IS NOT NULL) "
                       u"FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s),
              u"052024 2024-05-31 "_s + LoginUserId + u" 1"_s);
    EXPECT_FALSE(f.bt_update_status->isEnabled());
    EXPECT_TRUE(f.bt_ganti_bulan->isEnabled());
    EXPECT_TRUE(f.sGaugeJenisLaporan->isHidden());

    // Correction 2 of the month: its own restore points, archive copy and code.
    f.flg_koreksi->setChecked(true);
    f.koreksi_ke->setValue(2);
    msgs.answerYes();
    f.bt_saveClick();
    EXPECT_EQ(restorePoints(), names(kAll, u"_k_2052024"_s));
    msgs.answerYes();
    f.bt_update_statusClick();
    EXPECT_EQ(restorePoints(), QString());
    // Correction 2 is archived next to the regular month, and the regular month's rows are left as
    // they were.
    for (const QString &kf : kArchived) {
        EXPECT_EQ(archived(kf, 2), saved[kf]) << kf.toStdString();
        EXPECT_EQ(archived(kf, 0), saved[kf]) << kf.toStdString();
    }
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(kode_arsip ORDER BY kode_arsip) FROM tavo_backup_log "
                       u"WHERE tgl_laporan='2024-05-31'"_s),
              u"052024,K_2052024"_s);
}

TEST_F(ArchiveOperations, TheUserNameCannotEndTheArchiveScriptsCommentLine)
{
    Tfr_TAVO &f = form();
    const int managers = rows(db, u"tavo_pengurus"_s);
    ASSERT_GT(managers, 0);
    // A login name with CR, LF and a statement in it; FormCreate rebuilds the script's '#' comment
    // line from this name.
    LoginUser = u"staf\r\nDELETE FROM tavo_pengurus;\n"_s;
    f.FormCreate();
    // Each CR and LF became a space, so the whole name stays on the one comment line.
    EXPECT_EQ(ArchiveScript, QStringList{u"#staf  DELETE FROM tavo_pengurus; "_s});
    msgs.answerYes();
    f.bt_saveClick();
    EXPECT_EQ(msgs.lines(), (QStringList{kSaveQuestion, kArchivedMessage}));
    // The manager rows are unchanged, so the text after the name never ran as a statement.
    EXPECT_EQ(rows(db, u"tavo_pengurus"_s), managers);
    EXPECT_EQ(restorePoints(), names(kAll, u"_052024"_s));
}

// With chk_DTL checked, Save Point leaves out accounts already in the month's F01 archive,
// together with their rows in the other segments.
TEST_F(ArchiveOperations, ASupplementSavesOnlyWhatTheMonthsArchiveLacks)
{
    // One guaranteed loan has already been sent this month.
    const QString sent = db.value(u"SELECT MIN(no_rekening) FROM tavo_penjamin"_s);
    ASSERT_FALSE(sent.isEmpty());
    // A bare F01 archive row is enough to mark this account as sent for May, regular month.
    db.exec(u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES ('2024-05-31', 0, '"_s + sent
            + u"')"_s);
    Tfr_TAVO &f = form();
    f.chk_DTL->setChecked(true);
    msgs.answerYes();
    f.bt_saveClick();
    EXPECT_EQ(msgs.lines(), (QStringList{kSaveQuestion, kArchivedMessage}));
    EXPECT_EQ(restorePoints(), names(kAll, u"_052024"_s));
    // P01 holds every guarantor except those of the sent account.
    EXPECT_EQ(rows(temp, u"tavo_P01_052024"_s), rows(db, u"tavo_penjamin"_s, u"no_rekening<>'"_s + sent + u"'"_s));
    EXPECT_EQ(rows(temp, u"tavo_F01_052024"_s, u"no_rekening='"_s + sent + u"'"_s), 0);
    EXPECT_EQ(rows(temp, u"tavo_A01_052024"_s, u"no_rekening='"_s + sent + u"'"_s), 0);
}

// Archives May twice, with one manager's name changed between runs, and checks that the second run
// replaces the first copy.
TEST_F(ArchiveOperations, ArchivingTheSameMonthAgainReplacesItsCopy)
{
    const QString firstManager = db.value(u"SELECT cif FROM tavo_pengurus ORDER BY cif, nomor_identitas LIMIT 1"_s);
    std::map<QString, int> first;
    QString userId;
    for (int run = 0; run < 2; ++run) {
        // The second time round one manager's name has been corrected.
        if (run == 1) {
            // The second run changes one name and spoils the log row's creator and time, so a
            // rewrite of both can be seen.
            db.exec(u"UPDATE tavo_pengurus SET nama_pengurus='NAMA BARU' WHERE cif='"_s + firstManager + u"'"_s);
            db.exec(u"UPDATE tavo_backup_log SET created_by=0, last_created='2000-01-01' WHERE kode_arsip='052024'"_s);
        }
        Tfr_TAVO &f = form();
        userId = LoginUserId;
        msgs.answerYes();
        f.bt_saveClick();
        msgs.answerYes();
        f.bt_update_statusClick();
        // The month's log row is written anew, and the month may move on.
        EXPECT_EQ(msgs.lines(), (QStringList{kSaveQuestion, kArchivedMessage, kUpdateQuestion, kArchivedMessage}));
        EXPECT_TRUE(f.sGaugeJenisLaporan->isHidden());
        EXPECT_TRUE(f.bt_ganti_bulan->isEnabled());
        EXPECT_FALSE(f.bt_update_status->isEnabled());
        if (run == 0) {
            for (const QString &kf : kArchived)
                first[kf] = archived(kf, 0);
        }
        // Each run ends with the form closed, so the second run starts from a fresh form and data
        // module.
        closeForm();
        msgs.clear();
    }
    // The row counts are the same as after the first run, so the second archive replaced the copy
    // instead of adding to it.
    for (const QString &kf : kArchived)
        EXPECT_EQ(archived(kf, 0), first[kf]) << kf.toStdString();
    EXPECT_EQ(rows(db, u"tavo_m01_arsip"_s, u"tgl_laporan='2024-05-31' AND nama_pengurus='NAMA BARU'"_s),
              rows(db, u"tavo_pengurus"_s, u"nama_pengurus='NAMA BARU'"_s));
    // Still one log row for the month, now with the current user and a time later than the spoiled
    // one.
    EXPECT_EQ(db.value(u"SELECT CONCAT_WS(' ', COUNT(*), MAX(created_by), MAX(last_created) > '2000-01-01') "
                       u"FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s),
              u"1 "_s + userId + u" 1"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

TEST_F(ArchiveOperations, ASegmentLeftOutOfSavePointKeepsTheMonthFromBeingArchived)
{
    // F01's restore point cannot be created: a view holds its name.
    temp.exec(u"CREATE TABLE dasar (a INT)"_s);
    temp.exec(u"CREATE VIEW tavo_f01_052024 AS SELECT a FROM dasar"_s);
    Tfr_TAVO &f = form();
    f.bt_save->setEnabled(true);
    // Enabled as if by an earlier Save Point of the month; a failed Save Point must turn it off.
    f.bt_update_status->setEnabled(true); // from an earlier Save Point of the month
    msgs.answerYes();
    // The first answer accepts the save question, and the second declines the retry.
    msgs.answerNo();
    f.bt_saveClick();
    EXPECT_EQ(msgs.lines(),
              (QStringList{kSaveQuestion, retry(0, u"Table 'tavo_f01_052024' already exists"_s),
                           u"Perhatian: Maaf, Save Point belum berhasil seluruhnya...! Segment yang gagal disimpan : F01 "_s
                          u"(Table 'tavo_f01_052024' already exists). "_s
                          u"Kesalahannya tercatat di logbin.txt"_s}));
    // Every restore point but F01's was still created.
    QStringList others = kAll;
    others.removeOne(u"F01"_s);
    EXPECT_EQ(restorePoints(), u"dasar,"_s + names(others, u"_052024"_s));
    // Save Point may be run again; Update Status waits for a whole one.
    EXPECT_TRUE(f.bt_save->isEnabled());
    EXPECT_FALSE(f.bt_update_status->isEnabled());
    EXPECT_TRUE(f.sGaugeJenisLaporan->isHidden());

    // The log block: who, which window, the server's error, when, the attempt, then the script
    // (F01's script is not the first of the window, so it has no comment line).
    const QString log = dir.read(u"logbin.txt"_s);
    const QString rp = temp.name() + u".tavo_F01_052024"_s;
    EXPECT_TRUE(log.startsWith(u"/* staf :: fr_TAVO :: \r\nTable 'tavo_f01_052024' already exists"
                               u"03 Juni 2024 09:00:05 :: Retry Time = 0 */\r\n"
                               u"DROP TABLE IF EXISTS "_s
                               + rp + u";\nCREATE TABLE "_s + rp + u" SELECT aa.* FROM tavo_kredit aa LEFT JOIN"_s))
        << log.toStdString();
    EXPECT_TRUE(log.contains(f.MyQKreditTAVO->macro(u"WHERE"_s)));
    EXPECT_TRUE(log.endsWith(u"ORDER BY aa.no_rekening;\r\n"_s)) << log.toStdString();
    // One header, so the single attempt was logged once.
    EXPECT_EQ(log.count(u"/* "_s), 1);

    // Update Status refuses before it touches anything: F01's earlier copy of the month and the
    // other segments' restore points stay, and the month is not logged as sent.
    temp.exec(u"DROP VIEW tavo_f01_052024"_s);
    archiveAprilAsMay();
    std::map<QString, int> before;
    for (const QString &kf : kArchived)
        before[kf] = archived(kf, 0);
    msgs.clear();
    msgs.answerYes();
    f.bt_update_statusClick();
    EXPECT_EQ(msgs.lines(), (QStringList{kUpdateQuestion, u"Perhatian: Maaf, Restore Point segment F01 Bulan=Mei "_s
                                                         u"Tahun=2024 tidak ditemukan...!, Jalankan Save Point terlebih "
                                                         u"dahulu"_s}));
    for (const QString &kf : kArchived)
        EXPECT_EQ(archived(kf, 0), before[kf]) << kf.toStdString();
    // Refusing removed nothing: the other segments' restore points are still there.
    EXPECT_EQ(restorePoints(), u"dasar,"_s + names(others, u"_052024"_s));
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s), u"0"_s);
    EXPECT_FALSE(f.bt_ganti_bulan->isEnabled());

    // A whole Save Point, and the month is archived.
    msgs.clear();
    msgs.answerYes();
    f.bt_saveClick();
    const int savedF01 = rows(temp, u"tavo_F01_052024"_s);
    EXPECT_GT(savedF01, 0);
    msgs.answerYes();
    f.bt_update_statusClick();
    EXPECT_EQ(msgs.lines(), (QStringList{kSaveQuestion, kArchivedMessage, kUpdateQuestion, kArchivedMessage}));
    EXPECT_EQ(archived(u"F01"_s, 0), savedF01);
    EXPECT_TRUE(f.bt_ganti_bulan->isEnabled());
}

TEST_F(ArchiveOperations, ASegmentLeftOutOfUpdateStatusKeepsTheMonthUnsent)
{
    // Gives K01 an earlier May copy, so it can be seen whether the failed segment keeps it.
    archiveAprilAsMay();
    const int earlierK01 = archived(u"K01"_s, 0);
    Tfr_TAVO &f = form();
    msgs.answerYes();
    f.bt_saveClick();
    // K01's archive table is out of reach while the month is archived.
    db.exec(u"RENAME TABLE tavo_k01_arsip TO hilang_k01_arsip"_s);
    msgs.clear();
    msgs.answerYes();
    // Accepts Update Status, and then declines the retry K01's failure asks for.
    msgs.answerNo();
    f.bt_update_statusClick();
    // Renamed back at once, since the fixture's constructor deletes from tavo_k01_arsip before
    // each later test.
    db.exec(u"RENAME TABLE hilang_k01_arsip TO tavo_k01_arsip"_s);

    EXPECT_EQ(msgs.lines(), (QStringList{kUpdateQuestion, retry(0, u"Table '"_s + db.name() + u".tavo_k01_arsip' doesn't exist"_s),
                                         u"Perhatian: Maaf, Update Status belum berhasil seluruhnya...! Segment yang "_s
                                         u"gagal diarsipkan : K01 (Table '"_s + db.name()
                                             + u".tavo_k01_arsip' doesn't exist). Kesalahannya tercatat di logbin.txt"_s}));
    // The segments that committed stay archived; K01 keeps its earlier copy and its restore
    // point, and the month is not logged as sent.
    EXPECT_EQ(archived(u"M01"_s, 0), rows(db, u"tavo_pengurus"_s));
    EXPECT_EQ(archived(u"K01"_s, 0), earlierK01);
    EXPECT_EQ(restorePoints(), u"tavo_k01_052024"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s), u"0"_s);
    // Update Status stays open so the month can be archived again.
    EXPECT_TRUE(f.bt_update_status->isEnabled());
    EXPECT_FALSE(f.bt_ganti_bulan->isEnabled());
    EXPECT_TRUE(f.sGaugeJenisLaporan->isHidden());
}

TEST_F(ArchiveOperations, AnUnloggedMonthIsNotReportedAsArchived)
{
    // The trigger rejects every insert into the log, so only the final logging step fails.
    db.exec(u"CREATE TRIGGER backup_log_terkunci BEFORE INSERT ON tavo_backup_log FOR EACH ROW "
            u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='terkunci'"_s);
    // The guard drops the trigger when the test leaves, so later tests can log months.
    const auto unlock = qScopeGuard([this] { db.exec(u"DROP TRIGGER backup_log_terkunci"_s); });
    Tfr_TAVO &f = form();
    msgs.answerYes();
    f.bt_saveClick();
    msgs.clear();
    msgs.answerYes();
    f.bt_update_statusClick();
    EXPECT_EQ(msgs.lines(), (QStringList{kUpdateQuestion, u"Perhatian: Maaf, Status Kirim Data Pelaporan Bulan=Mei "_s
                                                         u"Tahun=2024 gagal disimpan...! Kesalahannya tercatat di zeph_logbin"_s}));
    // The failed log insert is recorded once in zeph_logbin, with the table name in its source
    // text.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin WHERE source_bin LIKE '%tavo_backup_log%'"_s), u"1"_s);
    EXPECT_TRUE(f.bt_update_status->isEnabled());
    EXPECT_FALSE(f.bt_ganti_bulan->isEnabled());
    EXPECT_TRUE(f.sGaugeJenisLaporan->isHidden());
}

// Makes tavo_ref_kode_form unreachable during each action, and checks that the error leaves the
// clicked button enabled and month change closed.
TEST_F(ArchiveOperations, AnErrorOnTheWayGivesTheButtonBack)
{
    Tfr_TAVO &f = form();
    struct Case
    {
        QPushButton *button;
        QString question;
    };
    for (const Case &c : {Case{f.bt_save, kSaveQuestion}, Case{f.bt_update_status, kUpdateQuestion}}) {
        SCOPED_TRACE(c.question.toStdString());
        c.button->setEnabled(true);
        db.exec(u"RENAME TABLE tavo_ref_kode_form TO hilang_ref_kode_form"_s);
        msgs.clear();
        msgs.answerYes();
        // click() goes through the button's signal, not a direct call to the handler.
        c.button->click();
        // Renamed back before the ASSERT below, which would end the test and leave the table
        // missing for later tests.
        db.exec(u"RENAME TABLE hilang_ref_kode_form TO tavo_ref_kode_form"_s);
        ASSERT_EQ(msgs.messages().size(), 2);
        EXPECT_EQ(msgs.messages()[1].icon, platform::ui::MessageIcon::Error);
        EXPECT_TRUE(c.button->isEnabled());
        EXPECT_FALSE(f.bt_ganti_bulan->isEnabled());
        EXPECT_TRUE(f.sGaugeJenisLaporan->isHidden());
        if (c.button == f.bt_save) {
            // A Save Point cut short must not open Update Status.
            EXPECT_FALSE(f.bt_update_status->isEnabled()) << "no Update Status for a Save Point cut short";
        }
    }
}

// Update Status must change nothing when the restore points it needs are missing: either none was
// taken, or they belong to the regular month while a correction is chosen.
TEST_F(ArchiveOperations, UpdateStatusWithoutTheMonthsRestorePointsChangesNothing)
{
    struct Case
    {
        const char *what;
        bool savePoint;  // Save Point run for the regular month first
        bool correction; // the form then shows correction 1
        const char *month;
    };
    const Case cases[] = {
        {"Save Point not run", false, false, "Bulan=Mei Tahun=2024"},
        {"correction chosen since Save Point", true, true, "Bulan=Mei Tahun=2024 Koreksi Ke=1"},
    };
    archiveAprilAsMay();
    std::map<QString, int> before;
    for (const QString &kf : kArchived)
        before[kf] = archived(kf, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tfr_TAVO &f = form();
        if (c.savePoint) {
            msgs.answerYes();
            f.bt_saveClick();
        }
        // In the second case this holds the regular month's restore points, which must survive the
        // refused Update Status.
        const QString kept = restorePoints();
        f.flg_koreksi->setChecked(c.correction);
        f.bt_update_status->setEnabled(true);
        msgs.clear();
        msgs.answerYes();
        f.bt_update_statusClick();

        // The message names each missing segment in D01-to-S01 order, which differs from kAll's
        // alphabetical order, then the month and any correction number.
        EXPECT_EQ(msgs.lines(), (QStringList{kUpdateQuestion, u"Perhatian: Maaf, Restore Point segment D01, D02, F01, "_s
                                                             u"F02, F06, A01, P01, M01, K01, S01 "_s
                                                             + QString::fromLatin1(c.month)
                                                             + u" tidak ditemukan...!, Jalankan Save Point terlebih "_s
                                                               u"dahulu"_s}));
        for (const QString &kf : kArchived) {
            EXPECT_EQ(archived(kf, 0), before[kf]) << kf.toStdString();
            EXPECT_EQ(archived(kf, 1), 0) << kf.toStdString();
        }
        EXPECT_EQ(restorePoints(), kept);
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_backup_log WHERE tgl_laporan='2024-05-31'"_s), u"0"_s);
        // An empty logbin.txt shows that the refusal came before any script ran.
        EXPECT_EQ(dir.read(u"logbin.txt"_s), QString());
        EXPECT_TRUE(f.bt_update_status->isEnabled());
        EXPECT_FALSE(f.bt_ganti_bulan->isEnabled());
        closeForm();
    }
}

// Month change is refused until the month is logged, and it asks first once a correction is
// logged.
TEST_F(ArchiveOperations, MonthChangeNeedsTheMonthArchived)
{
    Tfr_TAVO &f = form();
    f.bt_ganti_bulanClick();
    EXPECT_EQ(msgs.lines(),
              QStringList{u"Perhatian: Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan Bulan=Mei "
                          u"Tahun=2024...!\r\n Step-Step untuk Update Status Kirim Data\r\n 1. Klik Button Export ALL "
                          u"\r\n 2. Klik Button Save Point \r\n 3. Klik Button Update Status"_s});
    EXPECT_EQ(f.period(), kPeriod);
    EXPECT_EQ(storedPeriod(), u"2024-05-31"_s);

    // Only a correction archived: allowed; declined first.
    db.exec(u"INSERT INTO tavo_backup_log (kode_arsip, tgl_laporan) VALUES ('K_1052024', '2024-05-31')"_s);
    msgs.clear();
    msgs.answerNo();
    f.bt_ganti_bulanClick();
    EXPECT_EQ(msgs.lines(), QStringList{u"Konfirmasi: Jalankan Proses Ganti Bulan Data manjadi Juni-2024 ?"_s});
    EXPECT_EQ(storedPeriod(), u"2024-05-31"_s);

}

// Month change moves the stored period and the form to the next month end. With a correction
// logged, May 2024 goes to 30 June. December 2024 goes to 31 January 2025.
TEST_F(ArchiveOperations, MonthChangeMovesThePeriodToTheNextMonthEnd)
{
    struct Case
    {
        const char *period, *kodeArsip, *question, *next;
    };
    // A correction alone lets the month go; December goes to January of the next year.
    for (const Case c : {Case{"2024-05-31", "K_1052024", "Juni-2024", "2024-06-30"},
                         Case{"2024-12-31", "122024", "Januari-2025", "2025-01-31"}}) {
        SCOPED_TRACE(c.period);
        setPeriod(QString::fromLatin1(c.period));
        db.exec(u"INSERT INTO tavo_backup_log (kode_arsip, tgl_laporan) VALUES ('"_s + QString::fromLatin1(c.kodeArsip)
                + u"', '"_s + QString::fromLatin1(c.period) + u"')"_s);
        // The month's segments were all collected and the month sent: every button is open.
        db.exec(u"UPDATE sistem SET tanggal='"_s + QString::fromLatin1(c.period)
                + u"' WHERE jenis IN ('TGL_TAVO_F01', 'TGL_TAVO_D02')"_s);
        Tfr_TAVO &f = form();
        f.FormActivate();
        f.bt_ganti_bulan->setEnabled(true);
        ASSERT_TRUE(f.bt_D01->isEnabled() && f.bt_K01->isEnabled());
        const QDate next = QDate::fromString(QString::fromLatin1(c.next), Qt::ISODate);
        msgs.answerYes();
        // Cleared so the check below sees only what the month change wrote to the script.
        ArchiveScript.clear();
        f.bt_ganti_bulan->click();
        EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Jalankan Proses Ganti Bulan Data manjadi "_s
                                                 + QString::fromLatin1(c.question) + u" ?"_s,
                                             u"Informasi: Proses Ganti Bulan sudah dijalankan..."_s}));
        EXPECT_EQ(storedPeriod(), QString::fromLatin1(c.next));
        EXPECT_EQ(f.period(), next);
        EXPECT_EQ(ArchiveScript, QStringList{u"#staf"_s});
        // The next month's collections walk the next month's accounts.
        EXPECT_EQ(f.MyQKreditTAVO->macro(u"WHERE"_s),
                  report::creditSelectionWhere(report::SelectionBuilder::FormShow, {next, false, false}, db.name()));

        // The new month starts with F01 alone, and the next month change waits for it to be sent.
        for (QPushButton *b : {f.bt_D01, f.bt_D02, f.bt_A01, f.bt_P01, f.bt_M01, f.bt_K01, f.bt_ganti_bulan})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(f.bt_F01->isEnabled());
        msgs.clear();
        // Month change is refused again at once, because the new month is not yet logged.
        f.bt_ganti_bulanClick();
        ASSERT_EQ(msgs.messages().size(), 1);
        EXPECT_TRUE(msgs.texts()[0].startsWith(u"Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan"_s));

        // As a new login on the new month finds it.
        const QStringList moved = testsupport::mainWindowState(f);
        closeForm();
        Tfr_TAVO &fresh = form();
        fresh.FormActivate();
        EXPECT_EQ(testsupport::mainWindowState(fresh), moved);
        closeForm();
        msgs.clear();
    }
}
