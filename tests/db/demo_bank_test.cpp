/*
 * Checks the demo bank that the test support installs from a seed, for the period ending
 * 2024-05-31. The suite builds one database with seed 7, and each test reads it through SQL. The
 * tests check that seeding is repeatable and that every loan state and customer kind the reports
 * need is present. They also check that the loan master agrees with the core functions, that users
 * exist for each login outcome, that last month's report rows are archived and drawn from the code
 * lists, and that reinstalling the schema changes nothing; checksums gives the row-for-row
 * fingerprint these comparisons rely on.
 */
#include "Schema.h"
#include "TestDb.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDate kPeriod(2024, 5, 31);

// Every table's checksum, so two databases can be compared row for row. The offices name their
// own database, which differs by design.
QStringList checksums(testsupport::ScratchDatabase &db)
{
    // Only base tables of this database's own schema are listed, in name order, so two databases
    // list their tables in the same order and the lists compare position by position.
    const auto tables = db.admin().execute(u"SELECT table_name FROM information_schema.tables WHERE table_schema = '"_s
                                           + db.name() + u"' AND table_type = 'BASE TABLE' ORDER BY table_name"_s);
    QStringList out;
    for (int i = 0; i < tables.rows.rowCount(); ++i) {
        const QString table = QString::fromUtf8(tables.rows.raw(i, 0));
        // app_kode_kantor is fingerprinted below from four chosen columns instead, leaving out
        // whatever names the database.
        if (table == u"app_kode_kantor")
            continue;
        // CHECKSUM TABLE answers one row, and column 1 of it is the checksum; it is paired with
        // the table name so a mismatch shows which table differs.
        const auto r = db.admin().execute(u"CHECKSUM TABLE `"_s + table + u'`');
        out.append(table + u' ' + QString::fromUtf8(r.rows.raw(0, 1)));
    }
    // Ordering inside GROUP_CONCAT by kode_kantor keeps the hash independent of the order rows
    // come back in.
    out.append(db.value(u"SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', kode_kantor, kode_cabang, sandi_cabang, nama_kantor) "
                        u"ORDER BY kode_kantor)) FROM app_kode_kantor"_s));
    return out;
}

class DemoBank : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db = new testsupport::ScratchDatabase(u"demo"_s);
        // Built once per suite and shared by every test below; the second argument is the seed, as
        // the next test varies it.
        testsupport::installDemoBank(*db, 60, 7, kPeriod);
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    // The condition is pasted after WHERE as raw SQL, so it may call the core's functions, e.g.
    // get_tunggakan_hari(no_rekening, '2024-05-31') > 0.
    static int count(const QString &where)
    {
        return db->value(u"SELECT COUNT(*) FROM kredit WHERE "_s + where).toInt();
    }
    static testsupport::ScratchDatabase *db;
};

testsupport::ScratchDatabase *DemoBank::db = nullptr;

} // namespace

TEST_F(DemoBank, SameSeedGivesTheSameRowsAndAnotherSeedOthers)
{
    // A second database built with the same arguments must give identical checksums, table for
    // table.
    testsupport::ScratchDatabase again(u"demo2"_s);
    testsupport::installDemoBank(again, 60, 7, kPeriod);
    EXPECT_EQ(checksums(again), checksums(*db));

    testsupport::ScratchDatabase other(u"demo3"_s);
    // Only the seed changes, from 7 to 8.
    testsupport::installDemoBank(other, 60, 8, kPeriod);
    // Requires that the other database answers for its kredit table, so the inequality below
    // compares real fingerprints.
    EXPECT_NE(other.value(u"CHECKSUM TABLE kredit"_s), QString());
    EXPECT_NE(checksums(other), checksums(*db));
}

TEST_F(DemoBank, HoldsEveryLoanStateTheCollectionsTellApart)
{
    const struct {
        const char *state;
        const char *where;
    } states[] = {
        {"outstanding, no arrears",
         "verifikasi = '1' AND debius = 0 AND ayda = 0 AND pokok_saldo_akhir > 0 AND tgl_realisasi <= '2024-05-31' "
         "AND get_tunggakan_hari(no_rekening, '2024-05-31') = 0"},
        {"outstanding in arrears",
         "verifikasi = '1' AND debius = 0 AND ayda = 0 AND pokok_saldo_akhir > 0 "
         "AND get_tunggakan_hari(no_rekening, '2024-05-31') > 0"},
        {"past maturity in arrears", "debius = 0 AND pokok_saldo_akhir > 0 AND tgl_jatuh_tempo < '2024-05-01'"},
        {"paid off in the month",
         "debius = 0 AND ayda = 0 AND pokok_saldo_akhir = 0 AND tgl_lunas BETWEEN '2024-05-01' AND '2024-05-31'"},
        {"paid off earlier", "pokok_saldo_akhir = 0 AND tgl_lunas < '2024-05-01'"},
        {"written off before the period", "debius = 1 AND tgl_debius <= '2024-05-31' AND saldo_akhir_debius > 0"},
        {"written off after the period", "debius = 1 AND tgl_debius > '2024-05-31'"},
        {"foreclosed", "ayda = 1 AND tgl_ayda <= '2024-05-31' AND saldo_akhir_ayda_pokok > 0"},
        {"foreclosed after the period", "ayda = 1 AND tgl_ayda > '2024-05-31'"},
        {"migrated", "tgl_lunas = (SELECT tanggal FROM sistem WHERE jenis = 'TGL_MIGRASI')"},
        {"restructured", "restruktur_ke > 0 AND tgl_restruktur <= '2024-05-31'"},
        {"extended", "no_rekening IN (SELECT no_rekening FROM kre_perpanjangan_ptab)"},
        {"type 300 outstanding", "type_kredit = '300' AND pokok_saldo_akhir > 0"},
        {"type 500 outstanding", "type_kredit = '500' AND pokok_saldo_akhir > 0"},
        {"type 500 repaid before maturity",
         "type_kredit = '500' AND pokok_saldo_akhir = 0 AND tgl_jatuh_tempo > '2024-05-31' AND tgl_lunas >= '2024-05-01'"},
        {"disbursed in the month", "tgl_realisasi BETWEEN '2024-05-01' AND '2024-05-31'"},
        {"disbursed after the period", "tgl_realisasi > '2024-05-31'"},
        {"not verified", "verifikasi <> '1'"},
        {"business debtor", "nasabah_id IN (SELECT nasabah_id FROM nasabah WHERE jenis_debitur = '1')"},
        {"with a guarantor", "no_rekening IN (SELECT no_rekening FROM tavo_penjamin)"},
        {"collateral with an independent valuation",
         "agunan_id1 IN (SELECT agunan_id FROM kre_agunan WHERE nilai_agunan_penilai > 0)"},
        {"collateral without one", "agunan_id1 IN (SELECT agunan_id FROM kre_agunan WHERE nilai_agunan_penilai = 0)"},
        {"collateral found only by its loan",
         "agunan_id1 IS NULL AND no_rekening IN (SELECT no_rekening_agunan FROM kre_agunan)"},
    };
    // Each state needs at least one loan; the streamed name tells which state is missing.
    for (const auto &s : states)
        EXPECT_GT(count(QString::fromLatin1(s.where)), 0) << s.state;
}

// The loan master holds what the core's own functions give at its last closing, so the loan
// recomputation finds it already consistent.
TEST_F(DemoBank, LoanMasterAgreesWithTheTransactions)
{
    // The closing date is stored as dd/mm/yyyy text; STR_TO_DATE turns it into a date the
    // functions take.
    const QString eod = u"STR_TO_DATE((SELECT value FROM parameter WHERE id = 'SYS_TANGGAL_TUTUP_TRANSAKSI00'), '%d/%m/%Y')"_s;
    // The last closing, 2024-06-15, falls after the period end, so balances are compared at the
    // closing and collectibility at 2024-05-31.
    EXPECT_EQ(db->value(u"SELECT "_s + eod), u"2024-06-15"_s);
    EXPECT_EQ(count(u"pokok_saldo_akhir <> KreGetSaldoAkhir(no_rekening, "_s + eod + u')'), 0);
    EXPECT_EQ(count(u"saldo_akhir_debius <> KreGetSaldoAkhirDebius(no_rekening, "_s + eod + u')'), 0);
    EXPECT_EQ(count(u"saldo_akhir_ayda_pokok <> KreGetSaldoAkhirAyda(no_rekening, "_s + eod + u')'), 0);
    EXPECT_EQ(count(u"saldo_akhir_denda <> get_total_denda(no_rekening, "_s + eod + u')'), 0);
    // Written-off and foreclosed loans are left out of the collectibility check.
    EXPECT_EQ(count(u"debius = 0 AND ayda = 0 AND kolektibilitas <> get_kolek_bi(no_rekening, '2024-05-31')"_s), 0);
    // The payoff date must be the latest repayment with principal; for example, my_kode_trans 300
    // gives 300 DIV 100 = 3. A loan with no such transaction gets NULL from the subquery, so the
    // comparison is NULL and the loan is not counted.
    EXPECT_EQ(count(u"tgl_lunas <> (SELECT MAX(tgl_trans) FROM kretrans t WHERE t.no_rekening = kredit.no_rekening "
                    u"AND t.my_kode_trans DIV 100 = 3 AND t.pokok > 0)"_s),
              0);
}

TEST_F(DemoBank, CustomersOfBothKindsWithWhatTheirSegmentsRead)
{
    const struct {
        const char *what;
        const char *sql;
    } checks[] = {
        {"individual customers", "SELECT COUNT(*) FROM vsendaria_nasabah WHERE jenis_debitur = '0'"},
        {"business customers", "SELECT COUNT(*) FROM vsendaria_nasabah WHERE jenis_debitur = '1'"},
        {"addresses", "SELECT COUNT(*) FROM nasabah_alamat"},
        {"individuals without an address row",
         "SELECT COUNT(*) FROM nasabah WHERE jenis_debitur = '0' AND nasabah_id NOT IN (SELECT nasabah_id FROM nasabah_alamat)"},
        {"managers and owners", "SELECT COUNT(*) FROM nasabah_pengurus_pemilik"},
        {"financial statements", "SELECT COUNT(*) FROM nasabah_laporan_keuangan"},
        {"statement without a position", "SELECT COUNT(*) FROM nasabah_laporan_keuangan WHERE posisi_laporan_keuangan_tahunan = '0'"},
        {"placeholder tax number", "SELECT COUNT(*) FROM nasabah WHERE npwp = '12.345.678.9.123.456'"},
        {"valuation rules", "SELECT COUNT(*) FROM kre_kode_ikatan_hukum_agunan WHERE nilai_acuan = 'harga_pasar'"},
        {"holidays", "SELECT COUNT(*) FROM hari_libur"},
        {"branch offices", "SELECT COUNT(*) FROM app_kode_kantor WHERE kode_kantor = kode_cabang"},
        {"cash offices", "SELECT COUNT(*) FROM app_kode_kantor WHERE kode_kantor <> kode_cabang"},
    };
    // Each kind of row must exist at least once.
    for (const auto &c : checks)
        EXPECT_GT(db->value(QString::fromLatin1(c.sql)).toInt(), 0) << c.what;
    // The TGL_TAVO date equals the period the suite was built for.
    EXPECT_EQ(db->value(u"SELECT tanggal FROM sistem WHERE jenis = 'TGL_TAVO'"_s), u"2024-05-31"_s);
}

TEST_F(DemoBank, UsersForEveryLoginOutcome)
{
    const auto user = [](const char *name) {
        const QString n = QString::fromLatin1(name);
        // Four fields are joined by commas: whether the password is the MD5 of the user name plus
        // 123, the level, the block flag, and whether expiry falls after 2024-06-16, the day after
        // the closing; for admin that is 1,1,N,1.
        return db->value(u"SELECT CONCAT_WS(',', password = MD5('"_s + n + u"123'), level, flg_block, "_s
                         u"tgl_expired > '2024-06-16') FROM `user` WHERE `user` = '"_s + n + u'\'');
    };
    EXPECT_EQ(user("admin"), u"1,1,N,1"_s);
    EXPECT_EQ(user("staf"), u"1,2,N,1"_s);
    EXPECT_EQ(user("blokir"), u"1,2,Y,1"_s);
    // kadaluarsa differs from staf only in the last field, its expiry not falling after
    // 2024-06-16.
    EXPECT_EQ(user("kadaluarsa"), u"1,2,N,0"_s);
    // Pins admin's stored hash exactly, beyond the comparison inside the lambda.
    EXPECT_EQ(db->value(u"SELECT password FROM `user` WHERE `user` = 'admin'"_s), u"01aaacfa5159477ac1c6c3a1a7b2de18"_s);
}

// The bank reported last month: the working tables hold its rows and the archive their copies.
TEST_F(DemoBank, LastMonthIsReportedAndArchived)
{
    const struct {
        const char *working;
        const char *archive;
    } segments[] = {{"tavo_debitur_individu", "tavo_d01_arsip"}, {"tavo_debitur_badan_usaha", "tavo_d02_arsip"},
                    {"tavo_kredit", "tavo_f01_arsip"},           {"tavo_agunan", "tavo_a01_arsip"},
                    {"tavo_penjamin", "tavo_p01_arsip"},         {"tavo_pengurus", "tavo_m01_arsip"},
                    {"tavo_laporan_keuangan_debitur", "tavo_k01_arsip"}};
    // Every working table has rows, and its archive holds the same count for 2024-04-30 at
    // correction 0; the counts compare as text.
    for (const auto &s : segments) {
        const QString rows = db->value(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(s.working));
        EXPECT_GT(rows.toInt(), 0) << s.working;
        EXPECT_EQ(db->value(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(s.archive)
                            + u" WHERE tgl_laporan = '2024-04-30' AND koreksi_ke = 0"_s),
                  rows)
            << s.archive;
    }
    // One backup log row is expected, its archive code written as month then year of 2024-04-30.
    EXPECT_EQ(db->value(u"SELECT CONCAT(kode_arsip, ' ', tgl_laporan) FROM tavo_backup_log"_s), u"042024 2024-04-30"_s);
    // Expects seven TGL_TAVO_ dates, as many as the segments listed above; LEFT(jenis, 9) matches
    // the nine characters of the prefix.
    EXPECT_EQ(db->value(u"SELECT COUNT(*) FROM sistem WHERE LEFT(jenis, 9) = 'TGL_TAVO_' AND tanggal = '2024-04-30'"_s),
              u"7"_s);
    EXPECT_GT(db->value(u"SELECT COUNT(*) FROM tavo_kredit WHERE kode_kondisi = '07'"_s).toInt(), 0);
    EXPECT_GT(db->value(u"SELECT COUNT(*) FROM tavo_kredit WHERE kode_kondisi = '03'"_s).toInt(), 0);
    // kode_kolektibilitas is text, so > '1' compares as a string.
    EXPECT_GT(db->value(u"SELECT COUNT(*) FROM tavo_kredit WHERE kode_kolektibilitas > '1'"_s).toInt(), 0);
    EXPECT_EQ(db->value(u"SELECT value FROM parameter WHERE id = 'TAVO_LAP_INISIALISASI'"_s), u"TIDAK"_s);
}

// Codes in the reported rows pass the entry dialogs' check against the code lists.
TEST_F(DemoBank, ReportedCodesAreInTheirCodeLists)
{
    const struct {
        const char *table;
        const char *column;
        const char *codes;
    } uses[] = {
        {"tavo_debitur_individu", "kode_status_gelar", "tavo_ref_gelar"},
        {"tavo_debitur_individu", "kode_pekerjaan", "tavo_ref_pekerjaan"},
        {"tavo_debitur_individu", "kode_hub_ljk", "tavo_ref_hubungan_ljk"},
        {"tavo_debitur_individu", "kode_golongan_debitur", "tavo_ref_gol_debitur"},
        {"tavo_debitur_individu", "kode_negara", "tavo_ref_negara"},
        {"tavo_debitur_individu", "kode_kab_kota", "tavo_ref_dati"},
        {"tavo_debitur_badan_usaha", "kode_jenis_badan_usaha", "tavo_ref_jenis_usaha"},
        {"tavo_debitur_badan_usaha", "nama_group_debitur", "tavo_ref_kode_grup_usaha_debitur"},
        {"tavo_debitur_badan_usaha", "kode_bidang_usaha", "tavo_ref_sektor_ekonomi"},
        {"tavo_debitur_badan_usaha", "kode_sandi_dati2", "tavo_ref_dati"},
        {"tavo_kredit", "kode_sifat_kredit", "tavo_ref_sifat_kredit"},
        {"tavo_kredit", "kode_jenis_kredit", "tavo_ref_jenis_kredit"},
        {"tavo_kredit", "kode_skim", "tavo_ref_kode_skim"},
        {"tavo_kredit", "kode_kategori_debitur", "tavo_ref_kategori_debitur"},
        {"tavo_kredit", "kode_jenis_penggunaan", "tavo_ref_jenis_penggunaan"},
        {"tavo_kredit", "kode_sektor_ekonomi", "tavo_ref_sektor_ekonomi"},
        {"tavo_kredit", "kode_kab_kota", "tavo_ref_dati"},
        {"tavo_kredit", "jenis_suku_bunga", "tavo_ref_jenis_suku_bunga"},
        {"tavo_kredit", "kredit_program_pemerintah", "tavo_ref_kredit_pemeritah"},
        {"tavo_kredit", "sumber_dana", "tavo_ref_kode_ljk"},
        {"tavo_kredit", "kode_sebab_macet", "tavo_ref_kode_sebab_macet"},
        {"tavo_kredit", "kode_cara_restrukturisasi_awal", "tavo_ref_kode_cara_restrukturisasi"},
        {"tavo_kredit", "kode_kondisi", "tavo_ref_kode_kondisi"},
    };
    // Each pair of reported column and code list is checked separately, so a failure names the
    // column.
    for (const auto &u : uses) {
        const QString column = QString::fromLatin1(u.column);
        // NULL and blank codes are skipped through TRIM(COALESCE(...)); any other value must be a
        // kode of the listed table, and the count of misses must be 0.
        EXPECT_EQ(db->value(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(u.table) + u" t WHERE TRIM(COALESCE(t."_s
                            + column + u", '')) <> '' AND t."_s + column + u" NOT IN (SELECT kode FROM "_s
                            + QString::fromLatin1(u.codes) + u')'),
                  u"0"_s)
            << u.table << "." << u.column;
    }
}

TEST_F(DemoBank, InstallingTheSchemaAgainKeepsTheBank)
{
    const QStringList before = checksums(*db);
    // installSchema runs a second time on the loaded bank; equal checksums show it leaves the rows
    // untouched.
    testsupport::installSchema(*db);
    EXPECT_EQ(checksums(*db), before);
}
