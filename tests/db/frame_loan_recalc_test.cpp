/*
 * Tests the loan recalculation routines: RecalcLoanAccount, RecalcWriteOff, RecalcForeclosed and
 * the balance-at-a-date getters, against a scratch database with the program's schema. The fixture
 * builds the database once per suite. Each test's constructor empties the loan, transaction, fee,
 * parameter and log tables and sets SystemDate to 31 May 2024, the working date against which
 * schedules and collectibility are judged. Helpers insert a loan row and its kretrans rows, then
 * read chosen kredit columns back as one pipe-joined string. Each expectation can then compare a
 * whole result in one line, for example 800000.00|0.00|1|null|12000.00|1.
 */
#include "DbSetup.h"
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/LoanRecalc.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/DbError.h"

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A transaction of the core: kode_trans, my_kode_trans (its class is the hundreds), amounts.
struct Trans
{
    // Transaction date as YYYY-MM-DD text, inserted as is.
    const char *date;
    const char *kode;
    // kode and myKode differ in several tests, such as 910 with 900 or 385 with 700. That
    // separates routines that filter on the code from those that filter on the class.
    int myKode;
    // Amounts default to zero, and trans() writes them with two decimals.
    double pokok = 0, bunga = 0, denda = 0;
};

// One database with the schema for the whole program; each test starts without loans.
class LoanRecalc : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so every fixture shares this database and schema.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"recalc"_s);
        testsupport::installSchema(*shared);
    }
    // Destroys the shared database after the last test; the db reference is only usable until
    // then.
    static void TearDownTestSuite() { shared.reset(); }

    LoanRecalc()
    {
        // zeph_logbin is emptied too, so counts of log rows start from zero in each test.
        for (const char *t : {"kredit", "kretrans", "provisi_trans", "adm_trans", "parameter", "zeph_logbin"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        // Every routine here measures schedules and collectibility against this working date.
        SystemDate = QDate(2024, 5, 31);
    }

    // A verified loan unless the extra assignments say otherwise.
    void loan(const QString &acct, const QString &assignments = {})
    {
        // The loan is inserted verified, with nasabah N1; every other column keeps its schema
        // default.
        db.exec(u"INSERT INTO kredit SET no_rekening='"_s + acct + u"', nasabah_id='N1', verifikasi='1'"_s);
        // The assignments are a raw SET list applied by a second statement, so they can override
        // verifikasi as well.
        if (!assignments.isEmpty())
            db.exec(u"UPDATE kredit SET "_s + assignments + u" WHERE no_rekening='"_s + acct + u'\'');
    }

    void trans(const QString &acct, std::initializer_list<Trans> rows)
    {
        // The first arg call fills %1 to %3 with the texts, and each later call fills the lowest
        // remaining placeholder. Amounts are formatted with 'f' and two decimals, so 1200000
        // becomes 1200000.00.
        for (const Trans &t : rows)
            db.exec(u"INSERT INTO kretrans (no_rekening, tgl_trans, kode_trans, my_kode_trans, pokok, bunga, denda) "
                    "VALUES ('%1','%2','%3',%4,%5,%6,%7)"_s.arg(acct, QLatin1StringView(t.date), QLatin1StringView(t.kode))
                        .arg(t.myKode)
                        .arg(t.pokok, 0, 'f', 2)
                        .arg(t.bunga, 0, 'f', 2)
                        .arg(t.denda, 0, 'f', 2));
    }

    // The only loan, with its transactions.
    void onlyLoan(const QString &acct, const QString &assignments, std::initializer_list<Trans> rows)
    {
        // Transactions and loans are both deleted, so each pass of a case loop starts from one
        // loan.
        db.exec(u"DELETE FROM kretrans"_s);
        db.exec(u"DELETE FROM kredit"_s);
        loan(acct, assignments);
        trans(acct, rows);
    }

    // The loan's columns joined by "|", NULL shown as "null".
    QString row(const QString &acct, const QStringList &columns)
    {
        QStringList shown;
        for (const QString &c : columns)
            shown << u"IFNULL("_s + c + u",'null')"_s;
        return db.value(u"SELECT CONCAT_WS('|',"_s + shown.join(u',') + u") FROM kredit WHERE no_rekening='"_s + acct
                        + u'\'');
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::ScratchDataModule module{db};
};

// Columns that RecalcLoanAccount writes for every loan.
const QStringList kMainColumns{u"pokok_saldo_akhir"_s, u"bunga_saldo_akhir"_s, u"status"_s, u"tgl_lunas"_s,
                               u"saldo_bunga_yad"_s, u"kolektibilitas"_s};
// Fee and special balances; the second test shows they keep their stored values when the loan has
// no class-100 row.
const QStringList kDisbursedColumns{u"saldo_akhir_provisi"_s,    u"saldo_akhir_adm"_s,
                                    u"saldo_akhir_debius"_s,     u"saldo_akhir_ayda_pokok"_s,
                                    u"saldo_akhir_ayda_bunga"_s, u"saldo_akhir_denda"_s};

} // namespace

TEST_F(LoanRecalc, AnOutstandingLoanGetsEveryBalance)
{
    // A loan of 1200000 over 12 instalments, disbursed on 15 January. The stored kolektibilitas,
    // tgl_lunas and special balances are set beforehand to show that they get overwritten.
    loan(u"B"_s, u"tgl_realisasi='2024-01-15', jml_pinjaman=1200000, jml_angsuran=12, suku_bunga_per_tahun=12, "
                 "provisi=24000, adm_lainnya=6000, kolektibilitas=5, tgl_lunas='2020-01-01', "
                 "saldo_akhir_debius=1, saldo_akhir_ayda_pokok=2, saldo_akhir_ayda_bunga=3"_s);
    // One class-100 row of 1200000 principal and 144000 interest, four class-300 rows of 100000
    // and 12000 (the last with 2000 denda), a class-600 row of 5000, three class-400 rows and two
    // class-500 rows of 12000 each.
    trans(u"B"_s, {{"2024-01-15", "100", 100, 1200000, 144000}, {"2024-02-15", "300", 300, 100000, 12000},
                   {"2024-03-15", "300", 300, 100000, 12000},   {"2024-04-15", "300", 300, 100000, 12000},
                   {"2024-05-15", "300", 300, 100000, 12000, 2000}, {"2024-04-20", "600", 600, 0, 0, 5000},
                   {"2024-03-31", "400", 400, 0, 12000},        {"2024-04-30", "400", 400, 0, 12000},
                   {"2024-05-31", "400", 400, 0, 12000},        {"2024-04-15", "500", 500, 0, 12000},
                   {"2024-05-15", "500", 500, 0, 12000}});
    // Only amortisations (class 2) reduce the fees.
    db.exec(u"INSERT INTO provisi_trans (no_rekening, my_kode_trans, amortisasi) "
            "VALUES ('B',200,2000),('B',201,2000),('B',100,24000)"_s);
    // As with provisi, only the class-2 row counts here, so the 100 row of 6000 is ignored.
    db.exec(u"INSERT INTO adm_trans (no_rekening, my_kode_trans, amortisasi_adm) VALUES ('B',200,500),('B',100,6000)"_s);

    // Principal is 1200000 − 4 × 100000 = 800000. saldo_bunga_yad is the class-400 total of 36000
    // less the class-500 total of 24000, giving 12000. A balance remains, so tgl_lunas becomes
    // null.
    EXPECT_TRUE(RecalcLoanAccount(u"B"_s));
    // Paid on schedule up to the working date: collectibility 1.
    EXPECT_EQ(row(u"B"_s, kMainColumns), u"800000.00|0.00|1|null|12000.00|1"_s);
    // Provisi 24000 − 2000 − 2000 = 20000; adm 6000 − 500 = 5500; denda 5000 − 2000 = 3000. There
    // are no 700 or 800 rows, so debius and ayda go to zero.
    EXPECT_EQ(row(u"B"_s, kDisbursedColumns), u"20000.00|5500.00|0.00|0.00|0.00|3000.00"_s);
    // No step failed, so nothing was logged.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

TEST_F(LoanRecalc, WithoutDisbursementTheFeeAndSpecialBalancesStay)
{
    loan(u"A"_s, u"kolektibilitas=3, provisi=50000, tgl_lunas='2020-01-01', saldo_akhir_provisi=11, "
                 "saldo_akhir_adm=12, saldo_akhir_debius=13, saldo_akhir_ayda_pokok=14, "
                 "saldo_akhir_ayda_bunga=15, saldo_akhir_denda=16"_s);
    // No class-100 row, one repayment of 100 principal, 500 of denda, 50 under class 400 and 15
    // under class 500.
    trans(u"A"_s, {{"2024-02-01", "300", 300, 100, 20}, {"2024-02-01", "600", 600, 0, 0, 500},
                   {"2024-03-01", "400", 400, 0, 50}, {"2024-04-01", "500", 500, 0, 15}});
    db.exec(u"INSERT INTO provisi_trans (no_rekening, my_kode_trans, amortisasi) VALUES ('A',200,1000)"_s);

    EXPECT_TRUE(RecalcLoanAccount(u"A"_s));
    // Principal is 0 − 100 = −100 and saldo_bunga_yad is 50 − 15 = 35. kolektibilitas changes from
    // 3 to 1, but tgl_lunas keeps its old date.
    EXPECT_EQ(row(u"A"_s, kMainColumns), u"-100.00|0.00|1|2020-01-01|35.00|1"_s);
    // The stored 11 to 16 stay, even though a provisi amortisation exists.
    EXPECT_EQ(row(u"A"_s, kDisbursedColumns), u"11.00|12.00|13.00|14.00|15.00|16.00"_s);
}

TEST_F(LoanRecalc, ARepaidLoanIsPaidOffOnlyWhenVerified)
{
    struct Case
    {
        const char *verifikasi;
        const char *expected;
    };
    // The payoff date is the last repayment that carried principal, not the later interest-only one.
    for (const Case &c : {Case{"1", "0.00|2|2024-03-10"}, Case{"0", "0.00|0|2020-01-01"}}) {
        SCOPED_TRACE(c.verifikasi);
        // Repayments of 400000 and 600000 clear the 1000000 on 10 March. If verified, the loan
        // gets status 2 and that date; if not, status 0 and the old tgl_lunas.
        onlyLoan(u"L"_s, u"verifikasi='"_s + QLatin1StringView(c.verifikasi) + u"', tgl_lunas='2020-01-01'"_s,
                 {{"2024-01-10", "100", 100, 1000000}, {"2024-02-10", "300", 300, 400000, 10000},
                  {"2024-03-10", "300", 300, 600000, 10000}, {"2024-04-10", "300", 300, 0, 10000}});
        RecalcLoanAccount(u"L"_s);
        EXPECT_EQ(row(u"L"_s, {u"pokok_saldo_akhir"_s, u"status"_s, u"tgl_lunas"_s}), QLatin1StringView(c.expected));
    }
}

TEST_F(LoanRecalc, TheInterestBalanceShowsOnlyWhenSwitchedOn)
{
    struct Case
    {
        const char *stored; // nullptr: no such setting yet
        const char *expected;
    };
    // Only the exact text YA switches the setting on. Lower case, a trailing space, TIDAK, an
    // empty value or no row all give 0.00.
    for (const Case &c : {Case{nullptr, "0.00"}, Case{"", "0.00"}, Case{"TIDAK", "0.00"}, Case{"ya", "0.00"},
                          Case{"YA ", "0.00"}, Case{"YA", "120000.00"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        db.exec(u"DELETE FROM parameter"_s);
        if (c.stored)
            db.exec(u"INSERT INTO parameter VALUES ('KRE_SETTING_MUNCUL_SALDO_AKHIR_BUNGA','"_s
                    + QLatin1StringView(c.stored) + u"')"_s);
        // Interest 144000 at disbursement less 24000 repaid leaves the 120000 that YA shows.
        onlyLoan(u"I"_s, {},
                 {{"2024-01-10", "100", 100, 1000000, 144000}, {"2024-02-10", "300", 300, 100000, 24000}});
        RecalcLoanAccount(u"I"_s);
        EXPECT_EQ(row(u"I"_s, {u"bunga_saldo_akhir"_s}), QLatin1StringView(c.expected));
    }
    // The first reader of the missing setting stored it empty.
    db.exec(u"DELETE FROM parameter"_s);
    RecalcLoanAccount(u"I"_s);
    // CONCAT returns NULL if the value is NULL, so getting [] shows the stored value is an empty
    // string.
    EXPECT_EQ(db.value(u"SELECT CONCAT('[',`value`,']') FROM parameter "
                       "WHERE id='KRE_SETTING_MUNCUL_SALDO_AKHIR_BUNGA'"_s),
              u"[]"_s);
}

TEST_F(LoanRecalc, WriteOffCoveredOrNotByRecoveries)
{
    struct Case
    {
        const char *name;
        std::initializer_list<Trans> rows;
        const char *expected; // saldo_debius|tgl_debius|debius|kolektibilitas|tgl_lunas|saldo_akhir_debius
    };
    // Two class-800 rows total 800000, and the earlier one, 2023-03-10, becomes tgl_debius
    // although it is listed second.
    const Trans writeOff1{"2023-04-01", "800", 800, 100000}, writeOff2{"2023-03-10", "800", 800, 700000};
    // Covered: 500000 + 300000 leaves 0, so kolektibilitas 1 and the last recovery's date. Balance
    // remains: 800000 − 300000 = 500000 with kolektibilitas 4. With no class-800 row, the stored 2
    // and 2020-01-01 stay.
    const Case cases[] = {
        // Every recovery counts here, 930 included.
        {"covered", {writeOff1, writeOff2, {"2023-06-01", "910", 900, 500000}, {"2023-08-15", "930", 900, 300000}},
         "800000.00|2023-03-10|1|1|2023-08-15|0.00"},
        {"balance remains", {writeOff1, writeOff2, {"2023-06-01", "910", 900, 300000}},
         "800000.00|2023-03-10|1|4|null|500000.00"},
        {"no recovery", {writeOff1, writeOff2}, "800000.00|2023-03-10|1|4|null|800000.00"},
        {"nothing written off", {{"2023-06-01", "910", 900, 300000}}, "0.00|null|0|2|2020-01-01|0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        onlyLoan(u"W"_s, u"kolektibilitas=2, tgl_lunas='2020-01-01'"_s, c.rows);
        // Each case expects true, because no step is refused here.
        EXPECT_TRUE(RecalcWriteOff(u"W"_s));
        EXPECT_EQ(row(u"W"_s, {u"saldo_debius"_s, u"tgl_debius"_s, u"debius"_s, u"kolektibilitas"_s, u"tgl_lunas"_s,
                               u"saldo_akhir_debius"_s}),
                  QLatin1StringView(c.expected));
    }
}

TEST_F(LoanRecalc, ForeclosureHeldOrSold)
{
    struct Case
    {
        const char *name;
        std::initializer_list<Trans> rows;
        // saldo_ayda_pokok|tgl_ayda|ayda|kolektibilitas|tgl_lunas|saldo_akhir_ayda_pokok|saldo_akhir_ayda_bunga
        const char *expected;
    };
    // The takeover row has kode 385, class 700, and amounts 400000 and 20000. The sale row (kode
    // 710) returns 150000 and 5000.
    const Trans taken{"2023-05-05", "385", 700, 400000, 20000}, sold{"2023-09-01", "710", 700, 150000, 5000};
    // Held: 400000 − 150000 = 250000 and 20000 − 5000 = 15000 remain, with kolektibilitas 4. A
    // further 250000 and 15000 clear both balances, giving 1 and tgl_lunas 2023-11-20. A sale row
    // alone changes nothing.
    const Case cases[] = {
        {"held", {taken, sold}, "400000.00|2023-05-05|1|4|null|250000.00|15000.00"},
        {"sold and redeemed", {taken, sold, {"2023-11-20", "711", 700, 250000, 15000}},
         "400000.00|2023-05-05|1|1|2023-11-20|0.00|0.00"},
        // The whole class counts, not only 700.
        {"other code of the class", {{"2023-05-05", "385", 701, 400000, 20000}},
         "400000.00|2023-05-05|1|4|null|400000.00|20000.00"},
        {"nothing taken over", {sold}, "0.00|null|0|2|2020-01-01|0.00|0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        onlyLoan(u"F"_s, u"kolektibilitas=2, tgl_lunas='2020-01-01'"_s, c.rows);
        // Each case expects true, because no step is refused here.
        EXPECT_TRUE(RecalcForeclosed(u"F"_s));
        EXPECT_EQ(row(u"F"_s, {u"saldo_ayda_pokok"_s, u"tgl_ayda"_s, u"ayda"_s, u"kolektibilitas"_s, u"tgl_lunas"_s,
                               u"saldo_akhir_ayda_pokok"_s, u"saldo_akhir_ayda_bunga"_s}),
                  QLatin1StringView(c.expected));
    }
}

TEST_F(LoanRecalc, ARepaidLoanWithWriteOffRowsIsHandedToTheWriteOff)
{
    // Far behind its ten-month schedule, so the core rates it 5.
    loan(u"W"_s, u"tgl_realisasi='2022-01-10', jml_pinjaman=1000000, jml_angsuran=10, tgl_lunas='2020-01-01'"_s);
    // One repayment of 300000 against ten monthly instalments from January 2022. The 700000
    // write-off is matched by recoveries of 100000 (910) and 600000 (930), which together cover
    // it. Without the 930 row, 700000 − 100000 = 600000 remains.
    trans(u"W"_s, {{"2022-01-10", "100", 100, 1000000}, {"2022-03-10", "300", 300, 300000},
                   {"2023-03-10", "800", 800, 700000}, {"2023-06-01", "910", 900, 100000},
                   {"2023-07-01", "930", 900, 600000}});

    RecalcLoanAccount(u"W"_s);
    // The write-off sees its recoveries covered (1, paid off 2023-07-01); the loan's own steps then
    // clear that payoff date, rate it from the core and count recoveries other than 930 only.
    EXPECT_EQ(row(u"W"_s, {u"debius"_s, u"saldo_debius"_s, u"tgl_debius"_s, u"tgl_lunas"_s, u"kolektibilitas"_s,
                           u"saldo_akhir_debius"_s, u"pokok_saldo_akhir"_s, u"status"_s}),
              u"1|700000.00|2023-03-10|null|5|600000.00|700000.00|1"_s);
}

TEST_F(LoanRecalc, ARepaidLoanWithForeclosureRowsIsHandedToTheForeclosure)
{
    loan(u"F"_s, u"kolektibilitas=3, tgl_lunas='2020-01-01'"_s);
    // Takeovers of 400000 under class 700 and 100000 under class 701, then a sale of 100000 and
    // 5000 under class 700.
    trans(u"F"_s, {{"2022-01-10", "100", 100, 1000000}, {"2022-03-10", "300", 300, 500000},
                   {"2023-05-05", "385", 700, 400000, 20000}, {"2023-05-06", "385", 701, 100000},
                   {"2023-09-01", "710", 700, 100000, 5000}});

    // saldo_ayda_pokok 500000 counts both takeovers, while the remaining balances count 700 only:
    // 400000 − 100000 = 300000 and 20000 − 5000 = 15000.
    RecalcLoanAccount(u"F"_s);
    // The loan's own foreclosed balance counts my_kode_trans 700 only.
    EXPECT_EQ(row(u"F"_s, {u"ayda"_s, u"saldo_ayda_pokok"_s, u"tgl_ayda"_s, u"tgl_lunas"_s, u"kolektibilitas"_s,
                           u"saldo_akhir_ayda_pokok"_s, u"saldo_akhir_ayda_bunga"_s}),
              u"1|500000.00|2023-05-05|null|1|300000.00|15000.00"_s);
}

TEST_F(LoanRecalc, WithoutRepaymentsNoWriteOffIsRecomputed)
{
    loan(u"W"_s, u"tgl_lunas='2020-01-01'"_s);
    // Without a class-300 row the write-off routine is not called, so debius and saldo_debius stay
    // 0. The loan's own step still gives saldo_akhir_debius 1000000.
    trans(u"W"_s, {{"2022-01-10", "100", 100, 1000000}, {"2023-03-10", "800", 800, 1000000}});
    RecalcLoanAccount(u"W"_s);
    EXPECT_EQ(row(u"W"_s, {u"debius"_s, u"saldo_debius"_s, u"saldo_akhir_debius"_s, u"tgl_lunas"_s}),
              u"0|0.00|1000000.00|null"_s);
}

TEST_F(LoanRecalc, AFailingUpdateIsLoggedTheNextStepsStillRunAndTheResultIsFalse)
{
    // The trigger refuses only an update that changes saldo_bunga_yad, so statements that leave
    // that column alone still go through.
    db.exec(u"CREATE TRIGGER kredit_tolak BEFORE UPDATE ON kredit FOR EACH ROW "
            "IF NEW.saldo_bunga_yad <> OLD.saldo_bunga_yad THEN "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'; END IF"_s);
    loan(u"T"_s, u"kolektibilitas=3"_s);
    trans(u"T"_s, {{"2024-01-10", "100", 100, 1000}, {"2024-02-10", "300", 300, 400}, {"2024-03-10", "400", 400, 0, 7},
                   {"2024-03-10", "600", 600, 0, 0, 9}});
    // The trigger is dropped right after the call, so it cannot remain in the shared schema if a
    // check fails.
    const bool done = RecalcLoanAccount(u"T"_s);
    db.exec(u"DROP TRIGGER kredit_tolak"_s);

    EXPECT_FALSE(done);
    EXPECT_EQ(db.value(u"SELECT error_msg FROM zeph_logbin"_s), u"ditolak"_s);
    // The logged statement carries the value it tried to write: 7, from the single class-400 row.
    EXPECT_TRUE(db.value(u"SELECT source_bin FROM zeph_logbin"_s).contains(u"saldo_bunga_yad=7"_s));
    // saldo_bunga_yad keeps 0, while the kolektibilitas of 1 and the denda of 9 from the class-600
    // row were still written.
    EXPECT_EQ(row(u"T"_s, {u"saldo_bunga_yad"_s, u"kolektibilitas"_s, u"saldo_akhir_denda"_s}), u"0.00|1|9.00"_s);
}

TEST_F(LoanRecalc, ARefusedWriteOffOrForeclosureChangeMakesTheRoutineFalse)
{
    struct Case
    {
        const char *name;
        // All three routines take only the account, so a plain function pointer can hold any of
        // them.
        bool (*routine)(const QString &);
        const char *refused; // the flag whose change the server refuses
    };
    const Case cases[] = {
        {"write-off", RecalcWriteOff, "debius"},
        {"foreclosure", RecalcForeclosed, "ayda"},
        {"write-off handed on by the loan's own", RecalcLoanAccount, "debius"},
        {"foreclosure handed on by the loan's own", RecalcLoanAccount, "ayda"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(u"DELETE FROM zeph_logbin"_s);
        // A repayment, a write-off and a takeover, so both debius and ayda would change from 0 to
        // 1.
        onlyLoan(u"X"_s, {}, {{"2022-01-10", "100", 100, 1000000}, {"2022-03-10", "300", 300, 100000},
                              {"2023-03-10", "800", 800, 400000}, {"2023-05-05", "385", 700, 200000}});
        const QString flag = QString::fromLatin1(c.refused);
        // <=> treats two NULLs as equal, so a change to or from NULL is refused as well.
        db.exec(u"CREATE TRIGGER kredit_tolak BEFORE UPDATE ON kredit FOR EACH ROW IF NOT (NEW.%1 <=> OLD.%1) THEN "
                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'; END IF"_s.arg(flag));
        const bool done = c.routine(u"X"_s);
        db.exec(u"DROP TRIGGER kredit_tolak"_s);

        EXPECT_FALSE(done);
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin WHERE error_msg='ditolak'"_s), u"1"_s);
        // The refused flag keeps its 0.
        EXPECT_EQ(row(u"X"_s, {flag}), u"0"_s);
    }
}

TEST_F(LoanRecalc, AnEmptyCollectibilityAnswerLeavesTheCodeAlone)
{
    // Replaces get_kolek_bi with a version whose answer depends on the account: NULL, a space, a
    // letter, or 3 only when asked for 2024-05-31.
    db.exec(u"CREATE OR REPLACE FUNCTION get_kolek_bi(p_rek VARCHAR(25), p_tgl DATE) RETURNS CHAR(5) "
            "RETURN CASE p_rek WHEN 'KOSONG' THEN NULL WHEN 'SPASI' THEN ' ' WHEN 'HURUF' THEN 'X' "
            "ELSE IF(p_tgl = '2024-05-31', '3', '4') END"_s);
    struct Restore
    {
        testsupport::ScratchDatabase &db;
        // Reruns core.sql when the test ends by any path, bringing back the schema's own
        // get_kolek_bi.
        ~Restore() { db.admin().execute(dbsetup::script(u"schema/core.sql"_s)); }
    } restore{db};

    for (const char *acct : {"KOSONG", "SPASI", "ISI", "HURUF"}) {
        loan(QLatin1StringView(acct), u"kolektibilitas=2"_s);
        trans(QLatin1StringView(acct), {{"2024-01-10", "100", 100, 1000}});
    }
    RecalcLoanAccount(u"KOSONG"_s);
    RecalcLoanAccount(u"SPASI"_s);
    RecalcLoanAccount(u"ISI"_s); // asked for the working date
    // In account order ISI, KOSONG, SPASI: ISI gets 3, while the NULL and blank answers keep the
    // stored 2.
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(kolektibilitas ORDER BY no_rekening) FROM kredit "
                       "WHERE no_rekening IN ('ISI','KOSONG','SPASI')"_s),
              u"3,2,2"_s);
    // A code that is no number stops the loan with the data-access layer's error.
    EXPECT_THROW(RecalcLoanAccount(u"HURUF"_s), platform::db::DbError);
}

TEST_F(LoanRecalc, BalancesAtADate)
{
    // W: 1000000 disbursed, 200000 repaid in June, 800000 written off in December and 100000
    // recovered in February.
    trans(u"W"_s, {{"2023-01-10", "100", 100, 1000000}, {"2023-06-10", "300", 300, 200000},
                   {"2023-12-01", "800", 800, 800000}, {"2024-02-01", "910", 900, 100000}});
    // F: 500000 disbursed, all of it taken over in August, and 200000 sold in March.
    trans(u"F"_s, {{"2023-01-10", "100", 100, 500000}, {"2023-08-01", "385", 700, 500000},
                   {"2024-03-01", "710", 700, 200000}});

    // The balance is 800000 after the June repayment, and the December write-off brings it to 0 by
    // year end.
    EXPECT_EQ(GetLoanBalance(u"W"_s, QDate(2023, 6, 30)), 800000);
    EXPECT_EQ(GetLoanBalance(u"W"_s, QDate(2023, 12, 31)), 0);
    // There is no write-off balance before December. By May 2024 it is 800000 − 100000 = 700000.
    EXPECT_EQ(GetWriteOffBalance(u"W"_s, QDate(2023, 11, 30)), 0);
    EXPECT_EQ(GetWriteOffBalance(u"W"_s, QDate(2024, 5, 31)), 700000);
    // 500000 is held at the end of 2023, and 300000 is left after the March sale.
    EXPECT_EQ(GetForeclosedBalance(u"F"_s, QDate(2023, 12, 31)), 500000);
    EXPECT_EQ(GetForeclosedBalance(u"F"_s, QDate(2024, 5, 31)), 300000);
    // An account with no rows gives 0 from all three getters.
    for (auto get : {GetLoanBalance, GetWriteOffBalance, GetForeclosedBalance})
        EXPECT_EQ(get(u"UNKNOWN"_s, QDate(2024, 5, 31)), 0);
}
