/*
 * Checks the schema that testsupport::installSchema creates. It covers every expected object with
 * its columns, the archive tables' column layout, the segment list, table-name case, the default
 * reference codes, a second install over existing data, and the restore point database. Each test
 * gets its own ScratchDatabase member and installs the schema in SetUp. The helpers read the
 * results back through information_schema.
 */
#include "DbSetup.h"
#include "Schema.h"
#include "TestDb.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Returns the table's column names in ordinal order, lowercased so comparisons ignore case. An
// unknown table gives an empty list.
QStringList columnsOf(testsupport::ScratchDatabase &db, const QString &table)
{
    const auto r = db.admin().execute(u"SELECT column_name FROM information_schema.columns WHERE table_schema = '"_s
                                      + db.name() + u"' AND table_name = '"_s + table + u"' ORDER BY ordinal_position"_s);
    QStringList names;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        names.append(QString::fromUtf8(r.rows.raw(i, 0)).toLower());
    return names;
}

// Returns routine_type for the named routine in this scratch database only.
QString routineType(testsupport::ScratchDatabase &db, const QString &name)
{
    return db.value(u"SELECT routine_type FROM information_schema.routines WHERE routine_schema = '"_s + db.name()
                    + u"' AND routine_name = '"_s + name + u'\'');
}

class Schema : public ::testing::Test
{
protected:
    // A new scratch database for each test, so rows inserted by one test never reach another.
    void SetUp() override { testsupport::installSchema(db); }
    testsupport::ScratchDatabase db{u"schema"_s};
};

} // namespace

TEST_F(Schema, EveryNamedObjectExistsWithItsColumns)
{
    const QList<dbsetup::ExpectedObject> objects = dbsetup::expectedObjects();
    // The count guard fails the test if the list comes back short, instead of quietly checking too
    // little.
    ASSERT_GT(objects.size(), 60);
    for (const dbsetup::ExpectedObject &o : objects) {
        SCOPED_TRACE(o.name.toStdString());
        // Functions and procedures continue past the column check. Views and tables break out of
        // the switch and fall into it.
        switch (o.kind) {
        case dbsetup::ExpectedObject::Kind::Function:
            EXPECT_EQ(routineType(db, o.name), u"FUNCTION"_s);
            continue;
        case dbsetup::ExpectedObject::Kind::Procedure:
            EXPECT_EQ(routineType(db, o.name), u"PROCEDURE"_s);
            continue;
        case dbsetup::ExpectedObject::Kind::View:
            EXPECT_EQ(db.value(u"SELECT table_type FROM information_schema.tables WHERE table_schema = '"_s + db.name()
                               + u"' AND table_name = '"_s + o.name + u'\''),
                      u"VIEW"_s);
            break;
        case dbsetup::ExpectedObject::Kind::Table:
            EXPECT_EQ(db.value(u"SELECT table_type FROM information_schema.tables WHERE table_schema = '"_s + db.name()
                               + u"' AND table_name = '"_s + o.name + u'\''),
                      u"BASE TABLE"_s);
            break;
        }
        const QStringList actual = columnsOf(db, o.name);
        QStringList expected;
        for (const QString &c : o.columns)
            expected.append(c.toLower());
        // exactColumns demands the same names in the same order. Otherwise each expected column
        // need only be present somewhere.
        if (o.exactColumns) {
            EXPECT_EQ(actual, expected);
        } else {
            for (const QString &c : expected)
                EXPECT_TRUE(actual.contains(c)) << "missing column " << c.toStdString();
        }
    }
}

TEST_F(Schema, ArchiveTablesHoldTheWorkingColumnsAfterPeriodAndCorrection)
{
    const struct {
        const char *archive;
        const char *working;
    } pairs[] = {{"tavo_d01_arsip", "tavo_debitur_individu"},   {"tavo_d02_arsip", "tavo_debitur_badan_usaha"},
                 {"tavo_f01_arsip", "tavo_kredit"},             {"tavo_a01_arsip", "tavo_agunan"},
                 {"tavo_p01_arsip", "tavo_penjamin"},           {"tavo_m01_arsip", "tavo_pengurus"},
                 {"tavo_k01_arsip", "tavo_laporan_keuangan_debitur"}, {"tavo_s01_arsip", "tavo_summary_fasilitas"}};
    for (const auto &p : pairs) {
        // Every archive must be tgl_laporan and koreksi_ke, followed by the working table's
        // columns in their own order.
        const QStringList expected = QStringList{u"tgl_laporan"_s, u"koreksi_ke"_s} + columnsOf(db, QString::fromLatin1(p.working));
        EXPECT_EQ(columnsOf(db, QString::fromLatin1(p.archive)), expected) << p.archive;
    }
    // Update Status copies a restore point into the archive by position.
    db.exec(u"INSERT INTO tavo_kredit (no_rekening, cif, baki_debet) VALUES ('01.0000001', 'C1', 1500)"_s);
    db.exec(u"CREATE TABLE rp SELECT aa.* FROM tavo_kredit aa"_s);
    db.exec(u"INSERT INTO tavo_f01_arsip SELECT '2024-05-31' AS tgl_laporan, 0 AS koreksi_ke, rp.* FROM rp"_s);
    // 1500 read back from baki_debet, as 1500.00, shows that the copy by position lands in the
    // column of the same name.
    EXPECT_EQ(db.value(u"SELECT baki_debet FROM tavo_f01_arsip WHERE no_rekening = '01.0000001'"_s), u"1500.00"_s);
}

TEST_F(Schema, SegmentListInLoopOrder)
{
    const auto r = db.admin().execute(u"SELECT `id`, `kode_form`, `nama_table` FROM tavo_ref_kode_form ORDER BY id"_s);
    QStringList rows;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        rows.append(QString::fromUtf8(r.rows.raw(i, 0)) + u' ' + QString::fromUtf8(r.rows.raw(i, 1)) + u' '
                    + QString::fromUtf8(r.rows.raw(i, 2)));
    // Ten segments in id order, with S01 last.
    EXPECT_EQ(rows, (QStringList{u"1 D01 tavo_debitur_individu"_s, u"2 D02 tavo_debitur_badan_usaha"_s,
                                 u"3 F01 tavo_kredit"_s, u"4 F02 tavo_kredit_join_account"_s,
                                 u"5 F06 tavo_fasilitas_lainnya"_s, u"6 A01 tavo_agunan"_s, u"7 P01 tavo_penjamin"_s,
                                 u"8 M01 tavo_pengurus"_s, u"9 K01 tavo_laporan_keuangan_debitur"_s,
                                 u"10 S01 tavo_summary_fasilitas"_s}));
}

TEST_F(Schema, TableNamesAnswerInUpperAndLowerCase)
{
    // The row is written under an upper-case name and counted under the lower-case one. The F01
    // query builds its name from an upper-case form code.
    db.exec(u"INSERT INTO TAVO_D01_ARSIP (tgl_laporan, koreksi_ke, cif) VALUES ('2024-04-30', 0, 'X')"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_d01_arsip"_s), u"1"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_"_s + u"F01"_s + u"_arsip"_s), u"0"_s);
}

// Every code a collection writes without asking the user passes the entry dialogs' check.
TEST_F(Schema, DefaultCodesOfTheCollectionsAreInTheirCodeLists)
{
    const struct {
        const char *table;
        const char *code;
    } defaults[] = {
        {"tavo_ref_sifat_kredit", "9"},          {"tavo_ref_jenis_kredit", "05"},
        {"tavo_ref_kode_skim", "00"},            {"tavo_ref_kategori_debitur", "99"},
        {"tavo_ref_jenis_penggunaan", "3"},      {"tavo_ref_kode_orientasi", "3"},
        {"tavo_ref_sektor_ekonomi", "009000"},   {"tavo_ref_dati", "0102"},
        {"tavo_ref_jenis_suku_bunga", "9"},      {"tavo_ref_kredit_pemeritah", "001"},
        {"tavo_ref_kode_ljk", "718305"},         {"tavo_ref_kode_sebab_macet", "99"},
        {"tavo_ref_kode_kondisi", "00"},         {"tavo_ref_kode_kondisi", "02"},
        {"tavo_ref_kode_kondisi", "03"},         {"tavo_ref_kode_kondisi", "05"},
        {"tavo_ref_kode_kondisi", "07"},         {"tavo_ref_gol_debitur", "S14"},
        {"tavo_ref_hubungan_ljk", "N"},          {"tavo_ref_sektor_ekonomi", "000001"},
        {"tavo_ref_negara", "ID"},
    };
    // Each default code must occur exactly once in its list. tavo_ref_kode_kondisi is listed
    // several times, once for each of its defaults.
    for (const auto &d : defaults)
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(d.table) + u" WHERE kode = '"_s
                           + QString::fromLatin1(d.code) + u'\''),
                  u"1"_s)
            << d.table << " " << d.code;
}

TEST_F(Schema, InstallingAgainKeepsEveryRow)
{
    // Before the second install, one row goes into settings, working, archive, user, loan, loan
    // transaction and form label tables, and the reference list's row count is noted.
    db.exec(u"INSERT INTO parameter (id, value) VALUES ('TAVO_KODE_LJK', '123456')"_s);
    db.exec(u"INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_TAVO', '2024-05-31')"_s);
    db.exec(u"INSERT INTO tavo_debitur_individu (flag_detail, cif, nama, operasi_data) VALUES ('D', 'C1', 'BUDI', 'U')"_s);
    db.exec(u"INSERT INTO tavo_d01_arsip (tgl_laporan, koreksi_ke, cif) VALUES ('2024-04-30', 0, 'C1')"_s);
    db.exec(u"INSERT INTO `user` (`user`, `password`, `level`) VALUES ('budi', MD5('x'), '1')"_s);
    db.exec(u"INSERT INTO kredit (no_rekening, nasabah_id, jml_pinjaman) VALUES ('01.1', 'C1', 1000)"_s);
    db.exec(u"INSERT INTO kretrans (no_rekening, tgl_trans, kode_trans, my_kode_trans, pokok) "
            u"VALUES ('01.1', '2024-01-05', '100', 100, 1000)"_s);
    db.exec(u"INSERT INTO label_form (nama_form, file_label) VALUES ('fr_TAVO', '[fr_TAVO]')"_s);
    const QString refCount = db.value(u"SELECT COUNT(*) FROM tavo_ref_kode_kondisi"_s);

    testsupport::installSchema(db);

    EXPECT_EQ(db.value(u"SELECT value FROM parameter WHERE id = 'TAVO_KODE_LJK'"_s), u"123456"_s);
    EXPECT_EQ(db.value(u"SELECT tanggal FROM sistem WHERE jenis = 'TGL_TAVO'"_s), u"2024-05-31"_s);
    EXPECT_EQ(db.value(u"SELECT CONCAT(nama, operasi_data) FROM tavo_debitur_individu"_s), u"BUDIU"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_d01_arsip"_s), u"1"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM `user`"_s), u"1"_s);
    // KreGetSaldoAkhir still returns 1000.00 from the loan rows that were kept. Neither reference
    // list has gained or lost rows.
    EXPECT_EQ(db.value(u"SELECT KreGetSaldoAkhir('01.1', '2024-02-01')"_s), u"1000.00"_s);
    EXPECT_EQ(db.value(u"SELECT file_label FROM label_form"_s), u"[fr_TAVO]"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_ref_kode_form"_s), u"10"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_ref_kode_kondisi"_s), refCount);
}

TEST_F(Schema, RestorePointDatabaseExists)
{
    // After installing, a schema named test exists on the server.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = 'test'"_s), u"1"_s);
}
