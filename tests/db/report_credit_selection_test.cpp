/*
 * Checks the loan selection that report::buildCreditSelection puts on the kredit table for each
 * SelectionBuilder. The suite builds one scratch database holding a demo bank plus hand-made
 * loans. accounts() fills a query from creditSelectionSql for the period and flags, then keeps
 * only "T-" accounts, so demo rows never change the expected sets. The last two tests check the
 * WHERE2 macro and the exact WHERE text each builder writes.
 */
#include "Schema.h"
#include "TestDb.h"

#include "platform/db/Query.h"
#include "report/CreditSelection.h"

#include <gtest/gtest.h>

#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;
using report::SelectionBuilder;

namespace {

// Month end used by every test. T-LAST, disbursed that day, is taken and T-AFTER, disbursed on
// 2024-06-01, is not. T-FIRST, paid off on 2024-05-01, is taken and T-BEFORE, paid off on
// 2024-04-30, is not.
const QDate kPeriod(2024, 5, 31);

// Hand-made loans on top of the demo bank, one per rule of the selection; their account
// numbers start with "T-" so the demo's own loans can be told apart.
class CreditSelection : public ::testing::Test
{
protected:
    // Runs once for the whole suite, and the tests only read, so they share these rows. T-UNVER
    // has verifikasi '0' and is expected in no set.
    static void SetUpTestSuite()
    {
        db = std::make_unique<testsupport::ScratchDatabase>(u"sel"_s);
        testsupport::installDemoBank(*db, 40, 1, kPeriod);
        db->exec(u"INSERT INTO kredit (no_rekening, nasabah_id, kode_kantor, tgl_realisasi, verifikasi, "
                 u"pokok_saldo_akhir, tgl_lunas, debius, saldo_akhir_debius, ayda, saldo_akhir_ayda_pokok, "
                 u"hapus_tagih, saldo_hapus_tagih) VALUES "
                 u"('T-OUT',    'X1', '00', '2024-01-10', '1', 5000000, NULL,         0, 0,       0, 0,       0, 0),"
                 u"('T-LAST',   'X1', '00', '2024-05-31', '1', 5000000, NULL,         0, 0,       0, 0,       0, 0),"
                 u"('T-AFTER',  'X1', '00', '2024-06-01', '1', 5000000, NULL,         0, 0,       0, 0,       0, 0),"
                 u"('T-UNVER',  'X1', '00', '2024-01-10', '0', 5000000, NULL,         0, 0,       0, 0,       0, 0),"
                 u"('T-NULL',   'X2', '01', '2023-01-10', '1', 0,       NULL,         0, 0,       0, 0,       0, 0),"
                 u"('T-FIRST',  'X2', '01', '2023-01-10', '1', 0,       '2024-05-01', 0, 0,       0, 0,       0, 0),"
                 u"('T-BEFORE', 'X2', '01', '2023-01-10', '1', 0,       '2024-04-30', 0, 0,       0, 0,       0, 0),"
                 u"('T-WO',     'X3', '02', '2022-01-10', '1', 0,       NULL,         1, 2000000, 0, 0,       0, 0),"
                 u"('T-AYDA',   'X3', '02', '2022-01-10', '1', 0,       NULL,         0, 0,       1, 3000000, 0, 0),"
                 u"('T-HT',     'X3', '02', '2022-01-10', '1', 0,       NULL,         0, 0,       0, 0,       1, 900),"
                 u"('T-WOARC',  'X3', '02', '2022-01-10', '1', 0,       NULL,         1, 2000000, 0, 0,       0, 0)"_s);
        // Already reported in the month: a supplement leaves it out.
        db->exec(u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES "
                 u"('2024-05-31', 0, 'T-WOARC'), ('2024-04-30', 0, 'T-WO')"_s);
    }
    static void TearDownTestSuite() { db.reset(); }

    // Returns the T- accounts that a fresh query on the admin connection selects for the given
    // builder and flags.
    QSet<QString> accounts(SelectionBuilder builder, bool initialReport = false, bool dtl = false)
    {
        platform::db::Query q(&db->admin());
        q.setSql(report::creditSelectionSql());
        report::buildCreditSelection(q, builder, {kPeriod, initialReport, dtl}, db->name());
        QSet<QString> out;
        for (q.first(); !q.eof(); q.next()) {
            const QString account = q.fieldByName(u"no_rekening"_s).asString();
            if (account.startsWith(u"T-"_s))
                out << account;
        }
        return out;
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> db;
};

using Set = QSet<QString>;

TEST_F(CreditSelection, EachBuilderTakesItsPaidOffLoans)
{
    // Outstanding, written off, foreclosed and claim-cancelled loans disbursed by the end of the
    // period are always taken; a zero-balance loan without a payoff date only by Save Point and
    // the spreadsheet export.
    const Set always{u"T-OUT"_s, u"T-LAST"_s, u"T-FIRST"_s, u"T-WO"_s, u"T-AYDA"_s, u"T-HT"_s, u"T-WOARC"_s};
    // T-NULL has pokok_saldo_akhir 0 and no tgl_lunas, so only the builders whose payoff test also
    // accepts a NULL date take it.
    EXPECT_EQ(accounts(SelectionBuilder::FormShow), always);
    EXPECT_EQ(accounts(SelectionBuilder::ExportAll), always);
    EXPECT_EQ(accounts(SelectionBuilder::SavePoint), always + Set{u"T-NULL"_s});
    EXPECT_EQ(accounts(SelectionBuilder::ExportExcel), always + Set{u"T-NULL"_s});
}

TEST_F(CreditSelection, InitialReportReachesBackToEveryLoanPaidOffSinceReportingBegan)
{
    // With initialReport, the payoff bound reaches back before the month, so T-BEFORE joins the
    // set. For all three builders, including SavePoint, T-NULL stays out.
    const Set expected{u"T-OUT"_s, u"T-LAST"_s,  u"T-FIRST"_s, u"T-BEFORE"_s,
                       u"T-WO"_s,  u"T-AYDA"_s, u"T-HT"_s,    u"T-WOARC"_s};
    for (SelectionBuilder b : {SelectionBuilder::FormShow, SelectionBuilder::SavePoint, SelectionBuilder::ExportAll})
        EXPECT_EQ(accounts(b, true), expected);
}

TEST_F(CreditSelection, DtlTakesWrittenOffAndForeclosedLoansNotYetInTheMonthsArchive)
{
    // With dtl, only the ayda and debius conditions remain, so T-HT and the live loans drop out.
    // Accounts archived in tavo_f01_arsip at the period's month end are excluded: T-WOARC,
    // archived 2024-05-31, leaves, while T-WO, archived 2024-04-30, stays. The result is the same
    // with and without initialReport.
    for (bool initial : {false, true}) {
        EXPECT_EQ(accounts(SelectionBuilder::FormShow, initial, true), (Set{u"T-WO"_s, u"T-AYDA"_s}));
        EXPECT_EQ(accounts(SelectionBuilder::SavePoint, initial, true), (Set{u"T-WO"_s, u"T-AYDA"_s}));
    }
}

// WHERE2 narrows the selection to T-OUT. FormShow and SavePoint keep the narrowing and get one
// row. The exports reset it to an empty string and get every selected loan, which is why the macro
// is set again before each call.
TEST_F(CreditSelection, ExportsEmptyTheSegmentNarrowingOthersKeepIt)
{
    platform::db::Query q(&db->admin());
    q.setSql(report::creditSelectionSql());
    const QString narrowing = u" AND no_rekening='T-OUT'"_s;
    for (SelectionBuilder b : {SelectionBuilder::FormShow, SelectionBuilder::SavePoint}) {
        q.setMacro(u"WHERE2"_s, narrowing);
        report::buildCreditSelection(q, b, {kPeriod, false, false}, db->name());
        EXPECT_EQ(q.macro(u"WHERE2"_s), narrowing);
        EXPECT_EQ(q.recordCount(), 1);
    }
    for (SelectionBuilder b : {SelectionBuilder::ExportAll, SelectionBuilder::ExportExcel}) {
        q.setMacro(u"WHERE2"_s, narrowing);
        report::buildCreditSelection(q, b, {kPeriod, false, false}, db->name());
        EXPECT_EQ(q.macro(u"WHERE2"_s), QString());
        EXPECT_GT(q.recordCount(), 1);
    }
}

TEST_F(CreditSelection, TextsAsTheBuildersWriteThem)
{
    // 2024-02-10 checks the month bounds in a leap year: disbursement up to the last day,
    // 2024-02-29, and payoff from the first day, 2024-02-01.
    const report::SelectionState state{QDate(2024, 2, 10), false, false};
    const QString head =
        u"WHERE (     ((ayda=1) AND (saldo_akhir_ayda_pokok > 0))     OR     ((debius=1) AND (saldo_akhir_debius > 0))"
        u"     OR     ((hapus_tagih=1) AND (saldo_hapus_tagih > 0))     OR     (pokok_saldo_akhir > 0)     OR     "
        u"((pokok_saldo_akhir = 0) AND (saldo_akhir_debius=0) AND (saldo_akhir_ayda_pokok=0) AND "_s;
    const QString tail = u") AND verifikasi = 1   AND tgl_realisasi <= '2024-02-29'"_s;
    EXPECT_EQ(report::creditSelectionWhere(SelectionBuilder::FormShow, state, u"bpr"_s),
              head + u"(tgl_lunas >= '2024-02-01')) "_s + tail);
    EXPECT_EQ(report::creditSelectionWhere(SelectionBuilder::ExportAll, state, u"bpr"_s),
              head + u"((tgl_lunas >= '2024-02-01') )) "_s + tail);
    for (SelectionBuilder b : {SelectionBuilder::SavePoint, SelectionBuilder::ExportExcel})
        EXPECT_EQ(report::creditSelectionWhere(b, state, u"bpr"_s),
                  head + u"((tgl_lunas >= '2024-02-01') OR tgl_lunas IS NULL)) "_s + tail);
    // With initialReport, the payoff bound becomes the fixed date shown, written in double quotes.
    EXPECT_EQ(report::creditSelectionWhere(SelectionBuilder::ExportAll, {state.period, true, false}, u"bpr"_s),
              head + u"(tgl_lunas >= \"2016-04-01\")) "_s + tail);
    // With dtl, the month-end archive of the named database, here bpr, is left out by a NOT IN
    // subquery.
    EXPECT_EQ(report::creditSelectionWhere(SelectionBuilder::SavePoint, {state.period, true, true}, u"bpr"_s),
              u"WHERE (     ((ayda=1) AND (saldo_akhir_ayda_pokok > 0))     OR     ((debius=1) AND "
              u"(saldo_akhir_debius > 0)) ) AND verifikasi = 1   AND tgl_realisasi <= '2024-02-29'  AND no_rekening "
              u"NOT IN (  SELECT DISTINCT no_rekening   FROM bpr.`tavo_f01_arsip`   WHERE tgl_laporan='2024-02-29')"_s);
}

} // namespace
