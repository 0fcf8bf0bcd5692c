#include "Schema.h"
#include "TestDb.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Hand-made loans whose balances and arrears are worked out below by hand.
//   01.HAND  1,200,000 over 12 monthly instalments from 2024-01-15 at 12% flat: 100,000
//            principal and 12,000 interest a month, due on the 15th. Paid on time in February,
//            five days late in March, then nothing; a penalty is charged the day after each
//            missed instalment. Restructured on 2024-05-01.
//   01.BUL   type 300: 1,000,000 repaid whole with the third instalment (2024-04-10), 24%:
//            20,000 interest a month; the interest is paid, the principal is not.
//   01.WO    600,000 written off on 2024-01-31, 100,000 recovered on 2024-04-10.
//   01.AYDA  500,000; 100,000 repaid, the collateral taken over for the other 400,000 on
//            2024-03-05 and 150,000 of it sold on 2024-05-20.
class CoreFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db = new testsupport::ScratchDatabase(u"core"_s);
        testsupport::installSchema(*db);
        db->exec(u"INSERT INTO kredit (no_rekening, nasabah_id, type_kredit, tgl_realisasi, tgl_jatuh_tempo, jml_pinjaman, "
                 u"jml_angsuran, suku_bunga_per_tahun, bi_jenis_penggunaan, restruktur_ke, tgl_restruktur) VALUES "
                 u"('01.HAND', 'C1', '100', '2024-01-15', '2025-01-15', 1200000, 12, 12, '2', 1, '2024-05-01'),"
                 u"('01.BUL', 'C2', '300', '2024-01-10', '2024-04-10', 1000000, 3, 24, '1', 0, NULL),"
                 u"('01.WO', 'C3', '100', '2023-06-10', '2023-12-10', 600000, 6, 18, '3', 0, NULL),"
                 u"('01.AYDA', 'C4', '100', '2023-01-05', '2024-01-05', 500000, 12, 18, '', 0, NULL)"_s);
        db->exec(u"INSERT INTO kretrans (no_rekening, tgl_trans, kode_trans, my_kode_trans, pokok, bunga, denda) VALUES "
                 u"('01.HAND', '2024-01-15', '100', 100, 1200000, 0, 0),"
                 u"('01.HAND', '2024-02-15', '300', 300, 100000, 12000, 0),"
                 u"('01.HAND', '2024-03-16', '600', 600, 0, 0, 1500),"
                 u"('01.HAND', '2024-03-20', '300', 300, 100000, 12000, 1500),"
                 u"('01.HAND', '2024-04-16', '600', 600, 0, 0, 5000),"
                 u"('01.HAND', '2024-05-16', '600', 600, 0, 0, 5000),"
                 u"('01.HAND', '2024-06-16', '600', 600, 0, 0, 5000),"
                 u"('01.BUL', '2024-01-10', '100', 100, 1000000, 0, 0),"
                 u"('01.BUL', '2024-02-10', '300', 300, 0, 20000, 0),"
                 u"('01.BUL', '2024-03-10', '300', 300, 0, 20000, 0),"
                 u"('01.BUL', '2024-04-10', '300', 300, 0, 20000, 0),"
                 u"('01.WO', '2023-06-10', '100', 100, 600000, 0, 0),"
                 u"('01.WO', '2024-01-31', '800', 800, 600000, 0, 0),"
                 u"('01.WO', '2024-04-10', '900', 900, 100000, 0, 0),"
                 u"('01.AYDA', '2023-01-05', '100', 100, 500000, 0, 0),"
                 u"('01.AYDA', '2023-02-05', '300', 300, 100000, 7500, 0),"
                 u"('01.AYDA', '2024-03-05', '385', 700, 400000, 30000, 0),"
                 u"('01.AYDA', '2024-05-20', '710', 700, 150000, 0, 0)"_s);
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static testsupport::ScratchDatabase *db;
};

testsupport::ScratchDatabase *CoreFixture::db = nullptr;

struct Case
{
    const char *function;
    const char *account;
    const char *date;
    const char *expected;
};

} // namespace

TEST_F(CoreFixture, FunctionsGiveTheLoanAtThreeDates)
{
    const Case cases[] = {
        // On time after the first instalment.
        {"KreGetSaldoAkhir", "01.HAND", "2024-02-29", "1100000.00"},
        {"get_tunggakan_pokok_value", "01.HAND", "2024-02-29", "0.00"},
        {"get_tunggakan_bunga_value", "01.HAND", "2024-02-29", "0.00"},
        {"get_tunggakan_hari", "01.HAND", "2024-02-29", "0"},
        {"get_ft_tunggakan_bi", "01.HAND", "2024-02-29", "0"},
        {"get_total_denda", "01.HAND", "2024-02-29", "0.00"},
        {"get_kolek_bi", "01.HAND", "2024-02-29", "1"},
        // The March instalment came five days late: caught up, but one due date found it behind.
        {"KreGetSaldoAkhir", "01.HAND", "2024-03-31", "1000000.00"},
        {"get_tunggakan_pokok_value", "01.HAND", "2024-03-31", "0.00"},
        {"get_tunggakan_hari", "01.HAND", "2024-03-31", "0"},
        {"get_ft_tunggakan_bi", "01.HAND", "2024-03-31", "1"},
        {"get_total_denda", "01.HAND", "2024-03-31", "0.00"},
        {"get_kolek_bi", "01.HAND", "2024-03-31", "1"},
        // April, May and June unpaid: 76 days since 15 April.
        {"KreGetSaldoAkhir", "01.HAND", "2024-06-30", "1000000.00"},
        {"get_tunggakan_pokok_value", "01.HAND", "2024-06-30", "300000.00"},
        {"get_tunggakan_bunga_value", "01.HAND", "2024-06-30", "36000.00"},
        {"get_tunggakan_hari", "01.HAND", "2024-06-30", "76"},
        {"get_ft_tunggakan_bi", "01.HAND", "2024-06-30", "4"},
        {"get_total_denda", "01.HAND", "2024-06-30", "15000.00"},
        {"get_kolek_bi", "01.HAND", "2024-06-30", "2"},
        // Collectibility follows the days: 168 days on 30 September, 229 on 30 November.
        {"get_kolek_bi", "01.HAND", "2024-07-31", "3"},
        {"get_kolek_bi", "01.HAND", "2024-09-30", "4"},
        {"get_kolek_bi", "01.HAND", "2024-11-30", "5"},
        // Before disbursement nothing is due.
        {"KreGetSaldoAkhir", "01.HAND", "2024-01-14", "0.00"},
        {"get_tunggakan_hari", "01.HAND", "2024-01-14", "0"},
        // Type 300: the principal falls due whole with the last instalment.
        {"get_tunggakan_pokok_value", "01.BUL", "2024-03-31", "0.00"},
        {"get_tunggakan_pokok_value", "01.BUL", "2024-04-30", "1000000.00"},
        {"get_tunggakan_bunga_value", "01.BUL", "2024-04-30", "0.00"},
        {"get_tunggakan_hari", "01.BUL", "2024-04-30", "20"},
        // Written off: off the books, the written-off balance falls with the recovery.
        {"KreGetSaldoAkhir", "01.WO", "2024-01-30", "600000.00"},
        {"KreGetSaldoAkhir", "01.WO", "2024-02-29", "0.00"},
        {"KreGetSaldoAkhirDebius", "01.WO", "2024-01-30", "0.00"},
        {"KreGetSaldoAkhirDebius", "01.WO", "2024-02-29", "600000.00"},
        {"KreGetSaldoAkhirDebius", "01.WO", "2024-05-31", "500000.00"},
        // Foreclosed: the collateral's balance falls with the sale.
        {"KreGetSaldoAkhir", "01.AYDA", "2024-03-04", "400000.00"},
        {"KreGetSaldoAkhir", "01.AYDA", "2024-03-31", "0.00"},
        {"KreGetSaldoAkhirAyda", "01.AYDA", "2024-03-04", "0.00"},
        {"KreGetSaldoAkhirAyda", "01.AYDA", "2024-03-31", "400000.00"},
        {"KreGetSaldoAkhirAyda", "01.AYDA", "2024-05-31", "250000.00"},
        // An account the core does not know.
        {"KreGetSaldoAkhir", "99.NONE", "2024-05-31", "0.00"},
        {"get_kolek_bi", "99.NONE", "2024-05-31", ""},
        {"get_tunggakan_hari", "99.NONE", "2024-05-31", ""},
    };
    for (const Case &c : cases) {
        const QString sql = u"SELECT `%1`('%2', '%3')"_s.arg(QString::fromLatin1(c.function), QString::fromLatin1(c.account),
                                                            QString::fromLatin1(c.date));
        EXPECT_EQ(db->value(sql), QString::fromLatin1(c.expected)) << c.function << " " << c.account << " " << c.date;
    }
}

// The reader sets the date and reads the view in one text of two statements.
TEST_F(CoreFixture, NominativeViewAnswersForTheDateInTheUserVariable)
{
    const auto read = [](const char *date, const char *column) {
        return db->value(u"SELECT '%1' INTO @pv_per_tgl; SELECT %2 FROM kre_nominatif where no_rekening='01.HAND'"_s.arg(
            QString::fromLatin1(date), QString::fromLatin1(column)));
    };
    EXPECT_EQ(read("2024-03-31", "kolek_bi"), u"1"_s);
    EXPECT_EQ(read("2024-06-30", "kolek_bi"), u"2"_s);
    EXPECT_EQ(read("2024-11-30", "kolek_bi"), u"5"_s);
    EXPECT_EQ(read("2024-03-31", "restruktur_ke"), u"0"_s);
    EXPECT_EQ(read("2024-06-30", "restruktur_ke"), u"1"_s);
    EXPECT_EQ(read("2024-06-30", "LEFT(bi_jenis_penggunaan,1)"), u"2"_s);
    // Not yet disbursed at that date: no row.
    EXPECT_EQ(read("2024-01-01", "kolek_bi"), QString());
}

TEST_F(CoreFixture, BusinessDateAndTime)
{
    EXPECT_EQ(db->value(u"SELECT get_tgl() = DATE_FORMAT(CURDATE(), '%Y-%m-%d')"_s), u"1"_s);
    EXPECT_TRUE(QTime::fromString(db->value(u"SELECT get_jam()"_s), u"HH:mm:ss"_s).isValid());
    db->exec(u"INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_SERVER', '2024-06-03')"_s);
    EXPECT_EQ(db->value(u"SELECT CONCAT(get_tgl(), \" \", get_jam()) LIKE '2024-06-03 __:__:__'"_s), u"1"_s);
    db->exec(u"DELETE FROM sistem WHERE jenis = 'TGL_SERVER'"_s);
}

TEST_F(CoreFixture, CollateralJobDeletesTheRowsMarkedForDeletion)
{
    db->exec(u"INSERT INTO tavo_agunan (kode_register_agunan, no_rekening, cif, operasi_data) VALUES "
             u"('AG1', '01.HAND', 'C1', 'D'), ('AG2', '01.HAND', 'C1', 'U'), ('AG3', '01.WO', 'C3', 'D')"_s);
    db->exec(u"CALL sp_delete_tavo_agunan()"_s);
    EXPECT_EQ(db->value(u"SELECT GROUP_CONCAT(kode_register_agunan) FROM tavo_agunan"_s), u"AG2"_s);
}
