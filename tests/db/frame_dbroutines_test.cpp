/*
 * Tests the frame layer's database helpers against a scratch database that holds the program's
 * schema. The helpers covered are logged and user statement execution, single-value queries and
 * lookups, user log rows, parameters, holiday and closing-date rules, logging of lost connections,
 * and the data module's stored connection settings. The fixture builds the database and schema
 * once for the suite. Each test's constructor then empties the tables these tests write, and each
 * fixture instance gets its own program directory and a ScratchDataModule bound to that database.
 * Tests declared with TEST instead of TEST_F run without that module, and they expect dm_bpr1 to
 * be null.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/DbRoutines.h"
#include "frame/ErrorMessages.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/os/Convert.h"
#include "platform/ui/Instances.h"

#include <QRegularExpression>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One database with the schema for the whole program; each test starts from empty tables.
class DbRoutines : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so every fixture below shares this one database and
    // schema.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"frame"_s);
        testsupport::installSchema(*shared);
    }
    // Destroys the shared database after the suite's last test, so the db reference in a fixture
    // is only usable between these two calls.
    static void TearDownTestSuite() { shared.reset(); }

    DbRoutines()
    {
        // Clears every table these tests write, so each test sees only the rows it inserts itself.
        for (const char *table : {"parameter", "user_log", "zeph_logbin", "`user`", "hari_libur", "sistem"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(table));
    }

    // Shorthand for db.value, which the checks use to read results back.
    QString value(const QString &sql) { return db.value(sql); }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    // Members initialise in declaration order: db must be bound before module, which is built from
    // it.
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    // The tests rely on this module for dm_bpr1->MyCon2 and for a login name of tester.
    testsupport::ScratchDataModule module{db};
};

} // namespace

TEST_F(DbRoutines, ExecSqlLoggedSendsTheUserAsACommentLine)
{
    QStringList sent;
    // The monitor receives each statement as it is sent, including the comment line that
    // ExecSqlLogged adds in front of the caller's SQL.
    dm_bpr1->MyCon2.monitor = [&](const QString &sql) { sent << sql; };
    EXPECT_TRUE(ExecSqlLogged(u"INSERT INTO "_s + DatabaseName + u".parameter VALUES ('A','1')"_s));
    ASSERT_EQ(sent.size(), 1);
    // The login name comes first as a # comment ended by CR LF, followed by a space and then the
    // statement unchanged.
    EXPECT_EQ(sent[0], u"#tester\r\n INSERT INTO "_s + DatabaseName + u".parameter VALUES ('A','1')"_s);

    // A line break in the user name cannot end the comment and run the rest as SQL.
    LoginUser = u"x\nDELETE FROM parameter;"_s;
    // The newline inside the name must not end the comment. The parameter table still holds its
    // one row, so the DELETE after the break never ran.
    EXPECT_TRUE(ExecSqlLogged(u"SELECT 1"_s));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM parameter"_s), u"1"_s);
}

TEST_F(DbRoutines, AFailingStatementGivesFalseAndOneLogRowWithoutTheCommentLine)
{
    // The doubled quote inside the literal shows that source_bin keeps the statement text exactly
    // as passed.
    const QString bad = u"UPDATE "_s + DatabaseName + u".no_such_table SET x='it''s'"_s;
    // A server error is logged to zeph_logbin and turned into false instead of being thrown.
    EXPECT_FALSE(ExecSqlLogged(bad));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"1"_s);
    // source_bin holds the caller's statement without the # user comment line that was sent ahead
    // of it.
    EXPECT_EQ(value(u"SELECT source_bin FROM zeph_logbin"_s), bad);
    EXPECT_EQ(value(u"SELECT AppVer FROM zeph_logbin"_s), GetAppVersion());
    EXPECT_TRUE(value(u"SELECT error_msg FROM zeph_logbin"_s).contains(u"no_such_table"_s));
    // waktu is stored as text in the form YYYY-MM-DD HH:MM:SS.
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_s)
                    .match(value(u"SELECT waktu FROM zeph_logbin"_s))
                    .hasMatch());

    // When the log itself cannot be written, its error reaches the caller.
    db.exec(u"RENAME TABLE zeph_logbin TO zeph_logbin_away"_s);
    // With zeph_logbin renamed, the logging insert fails too, and that DbError reaches the caller
    // instead of false.
    EXPECT_THROW(ExecSqlLogged(bad), platform::db::DbError);
    // EXPECT_THROW does not return on failure, so the table is always renamed back for the tests
    // that follow.
    db.exec(u"RENAME TABLE zeph_logbin_away TO zeph_logbin"_s);
}

// What the user typed is written whole or refused naming the column, never cut or coerced; the
// rest of the program keeps the session's permissive mode.
TEST_F(DbRoutines, AUserStatementRunsStrictAndNamesTheValueItsColumnRefused)
{
    // Each column is chosen so that one case below trips a different check: CHAR(3) length, DOUBLE
    // number, DATE validity and SMALLINT range.
    db.exec(u"DROP TABLE IF EXISTS ketik; CREATE TABLE ketik (k VARCHAR(5) PRIMARY KEY, kode CHAR(3), jumlah DOUBLE, "
            u"tanggal DATE, kecil SMALLINT); INSERT INTO ketik VALUES ('a', 'x', 1, '2024-01-31', 1)"_s);
    const QString table = DatabaseName + u".ketik"_s;
    struct Case
    {
        const char *assignment;
        const char *column;
        const char *problem;
    };
    // Permissive mode would accept each assignment with a cut or coerced value. ExecUserSql must
    // instead report the column and the exact problem text. 70000 is above SMALLINT's upper limit
    // of 32767.
    const Case cases[] = {
        {"kode='ABCDEFGHIJ'", "kode", "terlalu panjang"},
        {"jumlah='3X'", "jumlah", "harus berupa angka"},
        {"jumlah=''", "jumlah", "harus berupa angka"},
        {"tanggal='2024-02-30'", "tanggal", "bukan tanggal yang benar"},
        {"kecil=70000", "kecil", "di luar batas nilai yang dapat disimpan"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.assignment);
        // The log is emptied for each case, so the count of one below belongs to this case alone.
        db.exec(u"DELETE FROM zeph_logbin"_s);
        const UserSqlResult r =
            ExecUserSql(u"UPDATE "_s + table + u" SET "_s + QString::fromLatin1(c.assignment) + u" WHERE k='a'"_s);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(r.refusedColumn, QString::fromLatin1(c.column));
        EXPECT_EQ(r.refusedProblem, QString::fromLatin1(c.problem));
        // The row still holds its original values, so the refused update left no partial change
        // behind.
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', kode, jumlah, tanggal, kecil) FROM ketik"_s), u"x|1|2024-01-31|1"_s);
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"1"_s);
        // The STRICT flags are gone again once ExecUserSql returns, even after a refusal.
        EXPECT_FALSE(QueryValue(u"SELECT @@SESSION.sql_mode"_s).contains(u"STRICT"_s));
    }

    // Another refusal names no column; rows found and rows changed are told apart.
    const UserSqlResult missing = ExecUserSql(u"UPDATE "_s + DatabaseName + u".no_such_table SET x=1"_s);
    EXPECT_FALSE(missing.done);
    // A refusal from an unknown table carries neither a column nor a problem text.
    EXPECT_TRUE(missing.refusedColumn.isEmpty() && missing.refusedProblem.isEmpty());
    const auto update = [&](const char *where) {
        return ExecUserSql(u"UPDATE "_s + table + u" SET kode='x' WHERE "_s + QString::fromLatin1(where));
    };
    // kode is already x, so the server reports 1 row matched and 0 rows changed; the two counts
    // come back separately.
    const UserSqlResult unchanged = update("k='a'");
    EXPECT_TRUE(unchanged.done);
    EXPECT_EQ(unchanged.changedRows, 0u);
    EXPECT_EQ(unchanged.matchedRows, 1u);
    EXPECT_EQ(update("k='b'").matchedRows, 0u);
    // <=> is MySQL's equality that treats two NULLs as equal. A DELETE counts its one row both as
    // matched and as changed.
    const UserSqlResult deleted = ExecUserSql(u"DELETE FROM "_s + table + u" WHERE k<=>'a'"_s);
    EXPECT_EQ(deleted.changedRows, 1u);
    EXPECT_EQ(deleted.matchedRows, 1u);
    // The session's permissive mode is still in force for the program's own statements.
    EXPECT_TRUE(ExecSqlLogged(u"INSERT INTO "_s + table + u" (k, kode) VALUES ('c', 'ABCDEF')"_s));
    EXPECT_EQ(value(u"SELECT kode FROM ketik WHERE k='c'"_s), u"ABC"_s);
    db.exec(u"DROP TABLE ketik"_s);
}

TEST_F(DbRoutines, QueryValueGivesTheFirstColumnAsText)
{
    db.exec(u"INSERT INTO sistem VALUES ('TGL_TAVO','2024-05-31'),('KOSONG',NULL)"_s);
    // When no row is found, the result is a null QString.
    EXPECT_EQ(QueryValue(u"SELECT jenis FROM "_s + DatabaseName + u".sistem WHERE jenis='NONE'"_s), QString());
    // A NULL column value also gives a null QString.
    EXPECT_EQ(QueryValue(u"SELECT tanggal FROM "_s + DatabaseName + u".sistem WHERE jenis='KOSONG'"_s), QString());
    // Only the first column is returned, and a DATE comes back as MM/DD/YYYY: 2024-05-31 becomes
    // 05/31/2024.
    EXPECT_EQ(QueryValue(u"SELECT tanggal, jenis FROM "_s + DatabaseName + u".sistem WHERE jenis='TGL_TAVO'"_s),
              u"05/31/2024"_s);
    // A counted value is returned as its text; the alias has no effect.
    EXPECT_EQ(QueryValue(u"SELECT COUNT(*) AS hasil FROM "_s + DatabaseName + u".sistem"_s), u"2"_s);
    // Unlike ExecSqlLogged, a failing query throws DbError.
    EXPECT_THROW(QueryValue(u"SELECT * FROM "_s + DatabaseName + u".no_such_table"_s), platform::db::DbError);

    // LookupText takes the table, the key column, the key value and the result column, and formats
    // a date as QueryValue does.
    EXPECT_EQ(LookupText(DatabaseName + u".sistem"_s, u"jenis"_s, u"TGL_TAVO"_s, u"tanggal"_s), u"05/31/2024"_s);
    EXPECT_EQ(LookupText(DatabaseName + u".sistem"_s, u"jenis"_s, u"NONE"_s, u"tanggal"_s), QString());
    EXPECT_EQ(LookupDate(u"sistem"_s, u"jenis"_s, u"TGL_TAVO"_s, u"tanggal"_s).date(), QDate(2024, 5, 31));
    // A NULL value and a missing row both give 30 December 1899 rather than an invalid date.
    EXPECT_EQ(LookupDate(u"sistem"_s, u"jenis"_s, u"KOSONG"_s, u"tanggal"_s).date(), QDate(1899, 12, 30));
    EXPECT_EQ(LookupDate(u"sistem"_s, u"jenis"_s, u"NONE"_s, u"tanggal"_s).date(), QDate(1899, 12, 30));
}

TEST_F(DbRoutines, UserLogRows)
{
    // A description of only spaces is stored as NULL in ket.
    EXPECT_TRUE(WriteUserLog(u"fr_LoginBPR"_s, true, u"  "_s));
    EXPECT_TRUE(WriteUserLog(u"fr_LoginBPR"_s, true, u"Login Sukses : tester"_s));
    EXPECT_TRUE(WriteUserLog(u"fr_D01"_s, true, u"hapus"_s));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM user_log WHERE ket IS NULL"_s), u"1"_s);
    // Each row records the login user, the menu code and GetAppVersion.
    EXPECT_EQ(value(u"SELECT CONCAT(`user`,'|',kd_menu,'|',AppVer) FROM user_log WHERE ket LIKE 'Login%'"_s),
              u"tester|fr_LoginBPR|"_s + GetAppVersion());
    // All three rows carry a waktu within the last minute of the server's clock.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM user_log WHERE waktu >= NOW() - INTERVAL 1 MINUTE"_s), u"3"_s);

    // Passing false with no text removes both fr_LoginBPR rows, leaving only fr_D01, and still
    // returns true.
    EXPECT_TRUE(WriteUserLog(u"fr_LoginBPR"_s, false, QString()));
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(kd_menu) FROM user_log"_s), u"fr_D01"_s);
}

TEST_F(DbRoutines, AdministratorsHaveLevelOne)
{
    // level is stored as text, and only the value 1 counts as administrator.
    db.exec(u"INSERT INTO `user` (`user`, `level`) VALUES ('admin','1'),('budi','2')"_s);
    EXPECT_TRUE(IsAdminUser(u"admin"_s));
    EXPECT_FALSE(IsAdminUser(u"budi"_s));
    // An unknown user is not an administrator; no error is raised.
    EXPECT_FALSE(IsAdminUser(u"nobody"_s));
    dm_bpr1->MyCon2.close();
    // With the program connection closed, the check gives false instead of throwing.
    EXPECT_FALSE(IsAdminUser(u"admin"_s));
}

TEST_F(DbRoutines, TheFirstReaderOfAMissingParameterFixesItsValue)
{
    // A missing id is inserted with the given default, so the first caller's default becomes the
    // stored value.
    EXPECT_EQ(ReadParameter(u"SYS_TRANSAKSI_MINGGU"_s, u"YA"_s), u"YA"_s);
    EXPECT_EQ(value(u"SELECT `value` FROM parameter WHERE id='SYS_TRANSAKSI_MINGGU'"_s), u"YA"_s);
    // GetParam also takes a group prefix. It returns the stored YA here, not its own default
    // TIDAK.
    EXPECT_EQ(GetParam(u"SYS"_s, u"SYS_TRANSAKSI_MINGGU"_s, u"TIDAK"_s), u"YA"_s);

    db.exec(u"INSERT INTO parameter VALUES ('KOSONG',''),('NUL',NULL)"_s);
    // A stored empty string or NULL comes back empty; the default only applies when the row is
    // absent.
    EXPECT_EQ(ReadParameter(u"KOSONG"_s, u"dflt"_s), QString());
    EXPECT_EQ(ReadParameter(u"NUL"_s, u"dflt"_s), QString());

    EXPECT_TRUE(WriteParameter(u"LOCK_SYSTEM"_s, u"YA"_s));
    EXPECT_TRUE(SetParam(u"KRE"_s, u"LOCK_SYSTEM"_s, u"TIDAK"_s));
    EXPECT_EQ(ReadParameter(u"LOCK_SYSTEM"_s, u"YA"_s), u"TIDAK"_s);
    // The four rows are SYS_TRANSAKSI_MINGGU, KOSONG, NUL and LOCK_SYSTEM, so SetParam updated
    // LOCK_SYSTEM in place instead of adding a row.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM parameter"_s), u"4"_s);

    // A value the server refuses is logged and said so; the setting keeps what it held.
    db.exec(u"CREATE TRIGGER tolak_parameter BEFORE UPDATE ON parameter FOR EACH ROW "
            u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"_s);
    // The trigger refuses updates only, and both calls update the existing LOCK_SYSTEM row. The
    // trigger is dropped before the checks, so a failed expectation cannot leave it in the schema.
    const bool written = WriteParameter(u"LOCK_SYSTEM"_s, u"YA"_s);
    const bool set = SetParam(u"KRE"_s, u"LOCK_SYSTEM"_s, u"YA"_s);
    db.exec(u"DROP TRIGGER tolak_parameter"_s);
    EXPECT_FALSE(written);
    EXPECT_FALSE(set);
    EXPECT_EQ(ReadParameter(u"LOCK_SYSTEM"_s, u"YA"_s), u"TIDAK"_s);
    // Each refused write adds one log row carrying the server's message text, two in all.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zeph_logbin WHERE error_msg='ditolak'"_s), u"2"_s);
}

TEST_F(DbRoutines, QuotesAndBackslashesStayInsideTheirString)
{
    // A single quote and a trailing backslash can each end a string literal early if they are
    // written without quoting.
    const QString tricky = u"a'b\\"_s;
    EXPECT_TRUE(WriteParameter(u"X"_s, tricky));
    EXPECT_EQ(ReadParameter(u"X"_s, QString()), tricky);
    // Both the id and the default go through quoting, so the default is stored as text and cannot
    // add a second assignment to the statement.
    EXPECT_EQ(ReadParameter(u"Y\\"_s, u"', `value`='pwned"_s), u"', `value`='pwned"_s);
    // The check writes the backslash unescaped inside quotes. It parses only because this
    // connection does not treat backslash as an escape.
    EXPECT_EQ(value(u"SELECT `value` FROM parameter WHERE id='Y\\'"_s), u"', `value`='pwned"_s);
    EXPECT_TRUE(WriteUserLog(u"k'\\"_s, true, u"\\"_s));
    EXPECT_EQ(value(u"SELECT CONCAT(kd_menu, ket) FROM user_log"_s), u"k'\\\\"_s);
    EXPECT_EQ(LookupText(u"parameter"_s, u"id"_s, u"X"_s, u"value"_s), tricky);
    // A malformed statement with an unclosed quote fails, and it is logged exactly as written.
    EXPECT_FALSE(ExecSqlLogged(u"SELEC '\\"_s));
    EXPECT_EQ(value(u"SELECT source_bin FROM zeph_logbin"_s), u"SELEC '\\"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM parameter"_s), u"2"_s);
}

TEST_F(DbRoutines, HolidaysByWeekendSettingAndList)
{
    // 1 June 2024 is a Saturday, 2 June a Sunday and 3 June a Monday.
    const QDate sunday(2024, 6, 2), saturday(2024, 6, 1), monday(2024, 6, 3);
    // Monday 3 June and Saturday 1 June are listed as holidays.
    db.exec(u"INSERT INTO hari_libur VALUES ('2024-06-03','Libur'),('2024-06-01','Libur sabtu')"_s);
    const struct {
        const char *minggu, *sabtu;
        QDate day;
        bool holiday;
    } cases[] = {
        {"TIDAK", "YA", sunday, true},      // a non-working Sunday, whatever hari_libur says
        {"YA", "YA", sunday, false},        // a working Sunday unless listed
        {"tidak", "YA", sunday, false},     // the setting is compared exactly
        {"YA", "TIDAK", saturday, true},
        {"YA", "YA", saturday, true},       // listed in hari_libur
        {"TIDAK", "TIDAK", monday, true},   // listed
        {"TIDAK", "TIDAK", monday.addDays(1), false},
    };
    for (const auto &c : cases) {
        // A weekend day is a holiday when its setting is exactly TIDAK. Any other value,
        // lower-case tidak included, leaves the day to the hari_libur list.
        WriteParameter(u"SYS_TRANSAKSI_MINGGU"_s, QString::fromLatin1(c.minggu));
        WriteParameter(u"SYS_TRANSAKSI_SABTU"_s, QString::fromLatin1(c.sabtu));
        EXPECT_EQ(IsHoliday(c.day), c.holiday) << c.minggu << " " << c.sabtu << " " << c.day.toString().toStdString();
    }
    db.exec(u"DELETE FROM parameter"_s);
    // With no parameter rows, SYS_TRANSAKSI_MINGGU is created as YA, so an unlisted Sunday is a
    // working day.
    EXPECT_FALSE(IsHoliday(sunday));
    EXPECT_EQ(value(u"SELECT `value` FROM parameter WHERE id='SYS_TRANSAKSI_MINGGU'"_s), u"YA"_s);
}

TEST_F(DbRoutines, ClosingDatesOfABranch)
{
    // A branch with no stored EOD date gets 30 September 2013. That value is stored as
    // day/month/year under an id ending in the branch code.
    EXPECT_EQ(LastEodDate(u"01"_s), QDate(2013, 9, 30));
    EXPECT_EQ(value(u"SELECT `value` FROM parameter WHERE id='SYS_TANGGAL_TUTUP_TRANSAKSI01'"_s), u"30/09/2013"_s);
    // The EOM date defaults to the same day and creates its own row.
    EXPECT_EQ(LastEomDate(u"01"_s), QDate(2013, 9, 30));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM parameter WHERE id='SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN01'"_s), u"1"_s);

    // Three stored forms: day first with dashes, year first, and the impossible date 31 February.
    db.exec(u"INSERT INTO parameter VALUES ('SYS_TANGGAL_TUTUP_TRANSAKSI02','15-01-2024'),"
            u"('SYS_TANGGAL_TUTUP_TRANSAKSI03','2024-01-15'),('SYS_TANGGAL_TUTUP_TRANSAKSI04','31/02/2024')"_s);
    EXPECT_EQ(LastEodDate(u"02"_s), QDate(2024, 1, 15)); // the separators are not looked at

    // A stored value that is no date is told with the parameter that holds it, the whole value
    // and the form it should have, not as a piece of it that is no number.
    db.exec(u"INSERT INTO parameter VALUES ('SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN03','3O/O9/2O13')"_s);
    // Each reader is paired with the whole message ErrorText must build. The message names the
    // branch, the parameter id, the stored value and the expected form.
    const struct
    {
        std::function<QDate()> read;
        QString text;
    } refused[] = {
        {[] { return LastEodDate(u"03"_s); },
         u"Tanggal EOD terakhir cabang 03 (parameter SYS_TANGGAL_TUTUP_TRANSAKSI03): '2024-01-15' bukan tanggal yang "
         u"sah (tanggal/bulan/tahun). Harap hubungi Administrator untuk memperbaikinya di tabel parameter, ditulis "
         u"tanggal/bulan/tahun, misalnya 30/09/2013"_s},
        {[] { return LastEodDate(u"04"_s); },
         u"Tanggal EOD terakhir cabang 04 (parameter SYS_TANGGAL_TUTUP_TRANSAKSI04): '31/02/2024' bukan tanggal yang "
         u"sah (tanggal/bulan/tahun). Harap hubungi Administrator untuk memperbaikinya di tabel parameter, ditulis "
         u"tanggal/bulan/tahun, misalnya 30/09/2013"_s},
        {[] { return LastEomDate(u"03"_s); },
         u"Tanggal EOM terakhir cabang 03 (parameter SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN03): '3O/O9/2O13' bukan "
         u"tanggal yang sah (tanggal/bulan/tahun). Harap hubungi Administrator untuk memperbaikinya di tabel "
         u"parameter, ditulis tanggal/bulan/tahun, misalnya 30/09/2013"_s},
    };
    // Every reader must throw ConversionError; a normal return is recorded as a failure by
    // ADD_FAILURE.
    for (const auto &c : refused) {
        try {
            c.read();
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const platform::os::ConversionError &e) {
            EXPECT_EQ(ErrorText(e), c.text);
        }
    }
}

TEST_F(DbRoutines, LostConnectionsAndErrorsAreLoggedBesideTheProgram)
{
    // FixedClock pins the time written into both files to 1 February 2024, 14:05:37.
    testsupport::FixedClock clock(QDateTime(QDate(2024, 2, 1), QTime(14, 5, 37)));
    // KILL ends the program connection's thread on the server.
    db.exec(u"KILL "_s + QString::number(dm_bpr1->MyCon2.threadId()));
    // The first query after the kill fails with DbError.
    EXPECT_THROW(QueryValue(u"SELECT 1"_s), platform::db::DbError);
    EXPECT_EQ(QueryValue(u"SELECT 2"_s), u"2"_s); // reconnected
    // SendariaOnline.err gets Connection Lost directly followed by the date with an Indonesian
    // month name and the time, ended by CR LF.
    EXPECT_EQ(dir.read(u"SendariaOnline.err"_s), u"Connection Lost01 Pebruari 2024 14:05:37\r\n"_s);
    // Mirel.err gets a line ending in the same timestamp; the start of that line is not checked.
    EXPECT_TRUE(dir.read(u"Mirel.err"_s).endsWith(u"01 Pebruari 2024 14:05:37\r\n"_s));
}

TEST(DbRoutinesWithoutDataModule, AdminCheckNeedsNoDatabase)
{
    // Outside the fixture no ScratchDataModule exists, so there is no data module.
    ASSERT_EQ(dm_bpr1, nullptr);
    EXPECT_FALSE(IsAdminUser(u"admin"_s));
    // Without a data module, ExecSqlLogged throws instead of returning false.
    EXPECT_THROW(ExecSqlLogged(u"SELECT 1"_s), platform::db::DbError);
}

TEST(DbRoutinesWithoutDataModule, StripSeparators)
{
    // Dots and the dash are removed, and the digits keep their order.
    EXPECT_EQ(StripSeparators(u"01.234.567.8-912.000"_s), u"012345678912000"_s);
    // Spaces, the slash, the comma, CR and LF are removed as well.
    EXPECT_EQ(StripSeparators(u" 0812-345 / 67,8\r\n"_s), u"0812345678"_s);
}

// The server cleans a column as StripSeparators does, so a statement finds a number in either form.
TEST_F(DbRoutines, StripSeparatorsSqlCleansAColumnAsStripSeparatorsDoes)
{
    // The values cover dots, dashes, mixed separators with CR LF, a number already clean, letters
    // with a quote, and a null QString.
    const QString numbers[] = {u"01.23.000045"_s, u"01-00000016"_s, u" 0812-345 / 67,8\r\n"_s, u"0123000045"_s,
                               u"A.b'c"_s, QString()};
    for (const QString &n : numbers) {
        SCOPED_TRACE(n.toStdString());
        // Each value is the only parameter row, inserted through quoted() so the quote in A.b'c
        // survives.
        db.exec(u"DELETE FROM parameter; INSERT INTO parameter (id, value) VALUES ('N', "_s
                + platform::db::quoted(n) + u')');
        // The SQL expression applied to the stored column must give the same text as the C++
        // function applied to the original value.
        EXPECT_EQ(value(u"SELECT "_s + StripSeparatorsSql(u"value"_s) + u" FROM parameter"_s), StripSeparators(n));
    }
}

TEST(DataModule, ConnectsWithTheChosenStoredConnection)
{
    testsupport::ProgramDirectory dir;
    // IniFileName is the global file that MyCon2BeforeConnect reads stored connections from.
    IniFileName = dir.iniFile();
    IniWriteString(IniFileName, u"KONEKSI_02"_s, u"Host"_s, u"db.bank"_s);
    IniWriteString(IniFileName, u"KONEKSI_02"_s, u"Port"_s, u"3307"_s);
    // UserName and Password are stored encrypted, and they must come out decrypted on the
    // connection.
    IniWriteString(IniFileName, u"KONEKSI_02"_s, u"UserName"_s, EncryptText(u"tavo"_s));
    IniWriteString(IniFileName, u"KONEKSI_02"_s, u"Password"_s, EncryptText(u"rahasia"_s));
    IniWriteString(IniFileName, u"KONEKSI_02"_s, u"DatabaseName"_s, u"zuv_online"_s);
    // KONEKSI_01 exists but holds only an empty UserName.
    IniWriteString(IniFileName, u"KONEKSI_01"_s, u"UserName"_s, QString());

    // Constructing Tdm_bpr1 sets dm_bpr1 and registers the module as the instance named DM_BPR1.
    auto dmOwner = std::make_unique<Tdm_bpr1>();
    Tdm_bpr1 &dm = *dmOwner;
    EXPECT_EQ(dm_bpr1, &dm);
    EXPECT_EQ(platform::ui::findInstance(u"DM_BPR1"_s), &dm);
    platform::db::Connection &c = dm.MyCon2;
    // Index 1 reads section KONEKSI_02, so the section number is the index plus one, written as
    // two digits.
    ConnectionIndex = 1;
    dm.MyCon2BeforeConnect(c);
    EXPECT_EQ(c.server, u"db.bank"_s);
    EXPECT_EQ(c.port, 3307u);
    EXPECT_EQ(c.username, u"tavo"_s);
    EXPECT_EQ(c.password, u"rahasia"_s);
    EXPECT_EQ(c.database, u"zuv_online"_s);

    // Index 0 reads KONEKSI_01, whose empty entries fall back to localhost, port 3306 and user
    // root.
    ConnectionIndex = 0; // an empty section: every default
    dm.MyCon2BeforeConnect(c);
    EXPECT_EQ(c.server, u"localhost"_s);
    EXPECT_EQ(c.port, 3306u);
    EXPECT_EQ(c.username, u"root"_s);
    EXPECT_EQ(c.password, QString());
    EXPECT_EQ(c.database, QString());

    // A negative index reads no section and leaves the connection's fields as they were.
    ConnectionIndex = -1;
    c.server = u"kept"_s;
    dm.MyCon2BeforeConnect(c);
    EXPECT_EQ(c.server, u"kept"_s);
    // Destroying the module clears dm_bpr1, and afterwards no instance is found under that name.
    dmOwner.reset();
    EXPECT_EQ(dm_bpr1, nullptr);
    EXPECT_EQ(platform::ui::findInstance(u"dm_bpr1"_s), nullptr);
    ResetLoginState();
}
