/*
 * Drives the working-date dialog Tfr_GetSystemDate against a scratch database. Each test seeds the
 * parameter, sistem and hari_libur tables, then picks a day and presses OK. It then checks the Tag
 * the dialog returns, the global SystemDate, the recorded message boxes and the rows written to
 * user_log. One database is built with its schema once for the suite, and the fixture constructor
 * empties and reseeds the touched tables so no test sees another's rows. In the cases below, Tag 2
 * marks an accepted day and 0 a refused one.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"
#include "WindowChecks.h"

#include "frame/GetSystemDate.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Branch 01 closed its last day on Sunday 2 June 2024 and its last month on 31 May 2024; the
// server's business date is Monday 3 June 2024, the workstation's clock too.
class WorkingDate : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Built once for the whole suite. Every fixture binds db to it, so it must stay alive
        // until TearDownTestSuite releases it.
        shared = std::make_unique<testsupport::ScratchDatabase>(u"sysdate"_s);
        testsupport::installSchema(*shared);
    }
    static void TearDownTestSuite() { shared.reset(); }

    WorkingDate()
    {
        // Emptying these tables instead of recreating the database keeps tests independent while
        // reusing the schema; any table a test writes to has to be listed here or its rows reach
        // later tests.
        for (const char *table : {"parameter", "user_log", "hari_libur", "sistem", "zeph_logbin"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(table));
        // These parameters hold dd/MM/yyyy text, and their ids end in 01, the same code given to
        // BranchCode below.
        db.exec(u"INSERT INTO parameter VALUES ('SYS_TANGGAL_TUTUP_TRANSAKSI01','02/06/2024'),"
                u"('SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN01','31/05/2024')"_s);
        // The server date is stored as yyyy-MM-dd, unlike the parameters.
        setServerDate(u"2024-06-03"_s);
        BranchCode = u"01"_s;
        SystemDate = QDate(2024, 6, 3);
    }

    void setServerDate(const QString &date)
    {
        // REPLACE overwrites the TGL_SERVER row instead of adding a second one; the date is
        // spliced into the SQL text, so it must hold no quote.
        db.exec(u"REPLACE INTO sistem VALUES ('TGL_SERVER', '"_s + date + u"')"_s);
    }
    void setParameter(const char *id, const char *value)
    {
        // REPLACE lets a test override a seeded row or add a new key such as SYS_TRANSAKSI_SABTU.
        db.exec(u"REPLACE INTO parameter VALUES ('"_s + QString::fromLatin1(id) + u"', '"_s + QString::fromLatin1(value)
                + u"')"_s);
    }

    // Picks the day and presses OK; gives the dialog's Tag.
    int pick(const QDate &day)
    {
        // A fresh dialog per call reads the parameters as they stand at that moment; the
        // description is copied out before the dialog is destroyed on return.
        Tfr_GetSystemDate dialog;
        dialog.tgl->setDate(day);
        dialog.bt_ok->click();
        description = dialog.ket_tgl->text();
        return dialog.Tag;
    }

    QStringList userLog()
    {
        QStringList rows;
        // CONCAT with '|' flattens each log row into one comparable string, and ordering by log_id
        // keeps the order rows were written, which the server-ahead test relies on.
        const platform::db::ExecResult r =
            db.admin().execute(u"SELECT CONCAT(`user`,'|',kd_menu,'|',ket) FROM user_log ORDER BY log_id"_s);
        for (int i = 0; i < r.rows.rowCount(); ++i)
            rows << QString::fromUtf8(r.rows.raw(i, 0).toByteArray());
        return rows;
    }
    static QString success(const QString &date)
    {
        // The IP and upper-cased OS user come from the machine running the test, so the expected
        // row follows the host.
        return u"tester|fr_GetSystemDate|Login Tgl System Sukses : tester Tgl System : "_s + date + u" IP : "_s
             + GetLocalIP() + u" OS User : "_s + GetOSUserName().toUpper();
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    // Members initialise in declaration order, so module, which is built from db, must stay
    // declared after it.
    testsupport::ScratchDataModule module{db};
    testsupport::MessageRecorder msgs;
    // Fixed at 07:45 on 3 June 2024, the same day as the seeded server date.
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(7, 45, 0))};
    QString description;
};

} // namespace

TEST_F(WorkingDate, OpensOnTheWorkstationsDayAndStoresTheWeekendDefaults)
{
    // SystemDate is set to 1 June, yet the date edit opens on 3 June, the clock's day.
    SystemDate = QDate(2024, 6, 1);
    Tfr_GetSystemDate dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Tanggal System"_s);
    EXPECT_EQ(dialog.tgl->date(), QDate(2024, 6, 3));
    EXPECT_EQ(dialog.tgl->displayFormat(), u"dd/MM/yyyy"_s);
    EXPECT_EQ(dialog.ket_tgl->text(), u"Senin\n03 Juni 2024"_s);
    // Constructing the dialog stores the weekend defaults: no work on Sunday, work on Saturday.
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(CONCAT(id,'=',`value`) ORDER BY id) FROM parameter WHERE id LIKE 'SYS_TRANSAKSI%'"_s),
              u"SYS_TRANSAKSI_MINGGU=TIDAK,SYS_TRANSAKSI_SABTU=YA"_s);

    dialog.tgl->setDate(QDate(2024, 6, 2));
    EXPECT_EQ(dialog.ket_tgl->text(), u"Minggu\n02 Juni 2024\nHARI MINGGU LIBUR KERJA"_s);
    dialog.tgl->setDate(QDate(2024, 6, 1));
    EXPECT_EQ(dialog.ket_tgl->text(), u"Sabtu\n01 Juni 2024"_s);
    setParameter("SYS_TRANSAKSI_SABTU", "TIDAK");
    db.exec(u"INSERT INTO hari_libur VALUES ('2024-06-01', 'Hari Lahir Pancasila')"_s);
    // The parameter and holiday changes do not refresh the text themselves, and setting the same 1
    // June again would not emit a date change, so tglChange is called directly.
    dialog.tglChange();
    // Four lines: day name, date, the Saturday-off note, then the holiday name upper-cased.
    EXPECT_EQ(dialog.ket_tgl->text(), u"Sabtu\n01 Juni 2024\nHARI SABTU LIBUR KERJA\nHARI LAHIR PANCASILA"_s);
}

TEST_F(WorkingDate, TheDescriptionShowsWholeAndNothingMovesAsTheDayChanges)
{
    SystemDate = QDate(2024, 6, 1);
    setParameter("SYS_TRANSAKSI_SABTU", "TIDAK");
    db.exec(u"INSERT INTO hari_libur VALUES ('2024-06-01', 'Cuti Bersama Hari Raya Idul Fitri 1445 Hijriah')"_s);
    Tfr_GetSystemDate dialog;
    dialog.show();
    testsupport::settle();
    EXPECT_EQ(testsupport::cutTexts(dialog), QStringList());
    // Captured while the two-line text for 3 June shows; the loop grows it to three and four lines
    // and back, and the size and button places must not change throughout.
    const QSize size = dialog.size();
    const testsupport::Places places = testsupport::buttonPlaces(dialog);
    // Two lines, three (a Sunday), four (a Saturday off that is a holiday too).
    for (const QDate day : {QDate(2024, 6, 2), QDate(2024, 6, 1), QDate(2024, 6, 3)}) {
        dialog.tgl->setDate(day);
        testsupport::settle();
        // Streaming the text shows which description was cut.
        EXPECT_EQ(testsupport::cutTexts(dialog), QStringList()) << dialog.ket_tgl->text().toStdString();
        EXPECT_EQ(dialog.size(), size);
        EXPECT_EQ(testsupport::buttonPlaces(dialog), places);
    }
}

TEST_F(WorkingDate, DaysOffAndHolidaysAreRefused)
{
    db.exec(u"INSERT INTO hari_libur VALUES ('2024-06-04', 'Hari Raya Contoh')"_s);
    // Each case pairs a refused day with the Saturday setting in force; 4 June is a Tuesday,
    // refused only through its hari_libur row.
    const struct
    {
        QDate day;
        const char *saturday;
        QString message;
    } cases[] = {
        {QDate(2024, 6, 2), "YA", u"Tanggal 02 Juni 2024 merupakan hari minggu...!"_s},
        {QDate(2024, 6, 1), "TIDAK", u"Tanggal 01 Juni 2024 merupakan hari sabtu...!"_s},
        {QDate(2024, 6, 4), "YA", u"Tanggal 04 Juni 2024 merupakan hari libur Hari Raya Contoh...!"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        msgs.clear();
        setParameter("SYS_TRANSAKSI_SABTU", c.saturday);
        // A refused day gives Tag 0 and leaves SystemDate at 3 June, as set by the constructor.
        EXPECT_EQ(pick(c.day), 0);
        EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: "_s + c.message});
        EXPECT_EQ(SystemDate, QDate(2024, 6, 3));
    }
    // description keeps the last case's text, with the holiday name as its third line.
    EXPECT_EQ(description, u"Selasa\n04 Juni 2024\nHARI RAYA CONTOH"_s);
    EXPECT_TRUE(userLog().isEmpty());
}

TEST_F(WorkingDate, WithoutTheClosingCheckAnyWorkingDayIsAccepted)
{
    // The closing check is off unless set, so 10 July, weeks past the 2 June closing, is accepted
    // and becomes SystemDate.
    EXPECT_EQ(pick(QDate(2024, 7, 10)), 2);
    EXPECT_EQ(SystemDate, QDate(2024, 7, 10));
    EXPECT_TRUE(msgs.lines().isEmpty());
    EXPECT_EQ(userLog(), QStringList{success(u"10 Juli 2024"_s)});

    setParameter("SYS_AKTIF_TUTUP_TRANSAKSI", "TIDAK");
    // An explicit TIDAK behaves like the absent key: 10 May, before both closings, passes
    // silently.
    EXPECT_EQ(pick(QDate(2024, 5, 10)), 2);
    EXPECT_TRUE(msgs.lines().isEmpty());
}

TEST_F(WorkingDate, TheClosingCheckAllowsOnlyTheDayAfterTheLastClosing)
{
    // The spaces around YA still switch the check on.
    setParameter("SYS_AKTIF_TUTUP_TRANSAKSI", " YA ");
    const QString closings = u"\nTanggal EOD Terakhir Tanggal 02 Juni 2024\nTanggal EOM Terakhir Tanggal 31 Mei 2024"_s;

    EXPECT_EQ(pick(QDate(2024, 6, 3)), 2); // EOD + 1
    EXPECT_TRUE(msgs.lines().isEmpty());
    EXPECT_EQ(userLog(), QStringList{success(u"03 Juni 2024"_s)});

    db.exec(u"DELETE FROM user_log"_s);
    // Starting from 1 June shows that a refusal leaves SystemDate as it was rather than resetting
    // it.
    SystemDate = QDate(2024, 6, 1);
    EXPECT_EQ(pick(QDate(2024, 6, 4)), 0); // EOD + 2
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Tanggal melebihi periode akuntansi...!"_s + closings});
    EXPECT_EQ(SystemDate, QDate(2024, 6, 1));
    EXPECT_TRUE(userLog().isEmpty());

    // An earlier day is let in with a warning and a backdate row, and no success row.
    msgs.clear();
    // 31 May lies before EOD + 1, so it is accepted with a warning instead of refused.
    EXPECT_EQ(pick(QDate(2024, 5, 31)), 2);
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Tanggal diluar periode akuntansi...!"_s + closings});
    EXPECT_EQ(SystemDate, QDate(2024, 5, 31));
    EXPECT_EQ(userLog(), QStringList{u"tester|fr_GetSystemDate|Login Otorisasi Backdate Tgl System 31 Mei 2024User ID Otorisator "_s});
}

TEST_F(WorkingDate, AServerAheadOfTheDayAfterTheClosingIsWarnedAbout)
{
    setParameter("SYS_AKTIF_TUTUP_TRANSAKSI", "YA");
    // Two days past EOD + 1, which is 3 June.
    setServerDate(u"2024-06-05"_s);
    EXPECT_EQ(pick(QDate(2024, 6, 3)), 2);
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Tanggal berbeda dengan Tanggal SERVER (05 Juni 2024)...!\n"
                                        u"Jika anda User TELLER, HARAP tidak melakukan transaksi sebelum proses EOD selesai...!"_s});
    // The Before EOD row is written before the success row, both for the same pick.
    EXPECT_EQ(userLog(), (QStringList{u"tester|fr_GetSystemDate|Login Before EOD 03 Juni 2024 Tanggal Server 05 Juni 2024"_s,
                                      success(u"03 Juni 2024"_s)}));

    // With the check off the server date says nothing.
    msgs.clear();
    setParameter("SYS_AKTIF_TUTUP_TRANSAKSI", "TIDAK");
    EXPECT_EQ(pick(QDate(2024, 6, 3)), 2);
    EXPECT_TRUE(msgs.lines().isEmpty());
}

TEST_F(WorkingDate, AnOutstandingMonthEndClosingNamesTheMonthBeforeThePickedDay)
{
    // Only January is closed now.
    setParameter("SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN01", "31/01/2024");
    // With SYS_AKTIF_EOM_OTOMATIS absent, 5 March passes; its log row is cleared so the next check
    // sees only the refusal row.
    EXPECT_EQ(pick(QDate(2024, 3, 5)), 2); // the month-end check is off by default
    db.exec(u"DELETE FROM user_log"_s);

    setParameter("SYS_AKTIF_EOM_OTOMATIS", "YA");
    // With the check on, 5 March needs February closed; the last closing is 31 January, so it is
    // refused, and the log names 29 February, the leap year's last day of that month.
    EXPECT_EQ(pick(QDate(2024, 3, 5)), 0);
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, System belum melakukan Proses EOM Periode : Pebruari-2024...!\n"
                                        u"HARAP tunggu notifikasi selanjutnya...!"_s});
    EXPECT_EQ(userLog(), QStringList{u"tester|fr_GetSystemDate|Login Before EOM 29 Pebruari 2024 Tanggal Server 03 Juni 2024"_s});

    // The closing of January is enough for a day in February.
    msgs.clear();
    // 14 February's previous month is January, closed on 31 January, so it passes.
    EXPECT_EQ(pick(QDate(2024, 2, 14)), 2);
    EXPECT_TRUE(msgs.lines().isEmpty());
}

TEST_F(WorkingDate, AServerDateThatIsNoDateGoesToTheErrorHandler)
{
    // With the TGL_SERVER row NULL and get_tgl returning an empty string, the server date cannot
    // be read.
    db.exec(u"REPLACE INTO sistem VALUES ('TGL_SERVER', NULL)"_s);
    db.exec(u"CREATE OR REPLACE FUNCTION get_tgl() RETURNS VARCHAR(10) NO SQL RETURN ''"_s);
    EXPECT_EQ(pick(QDate(2024, 6, 3)), 0);
    ASSERT_EQ(msgs.messages().size(), 1);
    EXPECT_EQ(msgs.messages()[0].icon, platform::ui::MessageIcon::Error);
    EXPECT_EQ(msgs.messages()[0].text, u"Tanggal server (fungsi "_s + db.name()
                                           + u".get_tgl): '' bukan tanggal yang sah (tahun-bulan-tanggal). Harap "
                                             u"hubungi Administrator untuk memeriksa tanggal server."_s);
    EXPECT_TRUE(userLog().isEmpty());
    // get_tgl lives in the shared database, so it is restored for later tests: it reads TGL_SERVER
    // and falls back to CURDATE.
    db.exec(u"CREATE OR REPLACE FUNCTION get_tgl() RETURNS VARCHAR(10) NOT DETERMINISTIC READS SQL DATA "
            u"RETURN DATE_FORMAT(COALESCE((SELECT tanggal FROM sistem WHERE jenis = 'TGL_SERVER' LIMIT 1), CURDATE()), '%Y-%m-%d')"_s);
}
