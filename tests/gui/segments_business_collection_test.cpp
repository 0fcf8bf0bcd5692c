/*
 * Tests the M01 and K01 collections, which fill tavo_pengurus with business debtors' managers and
 * tavo_laporan_keuangan_debitur with their statements, and how both mark rows against April's
 * archives. BusinessTest builds a small bank over the Collection fixture and registers the M01 and
 * K01 collections. It runs each one through its list form's import button once msgs has answered
 * the confirmation, then reads results back as joined rows or as cif:key=flag strings.
 * BusinessOnTheDemoBank instead runs every collection on the demo bank and checks the lists and
 * marks for each form a customer number takes. Numbers are written without separators, so B-2.3
 * becomes B23.
 */
#include "CollectionFixture.h"

#include "frame/DbRoutines.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "segments/A01Collection.h"
#include "segments/CollectionRun.h"
#include "segments/K01Collection.h"
#include "segments/M01Collection.h"
#include "segments/P01Collection.h"
#include "segments/SegmentActions.h"
#include "segments/SegmentForms.h"

#include <QPushButton>

#include <map>
#include <set>

using namespace collectiontest;
using report::Segment;

namespace {

// Joins expected column values with '|' to match one row as workingRows returns it.
QString joined(std::initializer_list<const char *> fields)
{
    QStringList out;
    for (const char *f : fields)
        out << QString::fromLatin1(f);
    return out.join(u'|');
}

// The K01 amounts in record order, each `value(i)` for the i-th (1 first).
QString amounts(const std::function<QString(int)> &value)
{
    QStringList out;
    // 27 amounts, the same count of K01 amount columns that amountAssignments fills.
    for (int i = 1; i <= 27; ++i)
        out << value(i);
    return out.join(u'|');
}

// Builds "col=value" assignments for the 27 K01 amount columns starting at the fourth, the i-th
// getting base + i. With base 0.5 the first is 1.5 and the last 27.5, which amounts() expects as
// 1.50 to 27.50.
QString amountAssignments(const QString &prefix, double base)
{
    QStringList out;
    int i = 0;
    for (const char *c : segments::segmentList(Segment::K01).columns.subspan(3, 27))
        out << prefix + QString::fromLatin1(c) + u'=' + QString::number(base + ++i);
    return out.join(u", "_s);
}

// The hand-made bank with business debtors: B1 with two loans, B-2.3 (a number with
// separators), B3; N1 is an individual. D02, M01 and K01 were last collected for April.
class BusinessTest : public Collection
{
protected:
    BusinessTest()
    {
        // Clears the twelve tables these tests write, since rows left by another test would change
        // the expected rows and marks.
        for (const char *t : {"nasabah_pengurus_pemilik", "nasabah_laporan_keuangan", "tavo_pengurus", "tavo_m01_arsip",
                              "tavo_laporan_keuangan_debitur", "tavo_k01_arsip", "tavo_debitur_badan_usaha",
                              "kre_agunan", "tavo_agunan", "tavo_penjamin", "tavo_p01_arsip", "sys_jobtodo"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        // INSERT IGNORE keeps any of these customers the base fixture already holds.
        db.exec(u"INSERT IGNORE INTO nasabah (nasabah_id, jenis_debitur, nama_nasabah) VALUES "
                u"('B1', '1', 'PT SATU'), ('B-2.3', '1', 'CV DUA'), ('B3', '1', 'PT TIGA')"_s);
        // F01 and D02 were last collected for May, the other four for April; the upsert overwrites
        // dates the base fixture already set.
        db.exec(u"INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_TAVO_F01', '2024-05-31'), "
                u"('TGL_TAVO_D02', '2024-05-31'), ('TGL_TAVO_A01', '2024-04-30'), ('TGL_TAVO_P01', '2024-04-30'), "
                u"('TGL_TAVO_M01', '2024-04-30'), ('TGL_TAVO_K01', '2024-04-30') "
                u"ON DUPLICATE KEY UPDATE tanggal = VALUES(tanggal)"_s);
        // B1 has two loans, yet the expected rows still hold each of its managers and statements
        // once.
        loan(u"L-1"_s, u"nasabah_id='B1'"_s);
        loan(u"L-2"_s, u"nasabah_id='B1'"_s);
        loan(u"L-3"_s, u"nasabah_id='B-2.3'"_s);
        loan(u"L-4"_s); // N1
        loan(u"L-5"_s, u"nasabah_id='B3'"_s);
        segments::registerCollection(Segment::M01, segments::m01Collection());
        segments::registerCollection(Segment::K01, segments::k01Collection());
    }
    ~BusinessTest() override
    {
        // Collections registered here and in AnsweringNo are cleared so they do not stay
        // registered for later tests.
        for (Segment s : {Segment::A01, Segment::P01, Segment::M01, Segment::K01})
            segments::segmentActions(s) = {};
    }

    void import(Tfr_FormTAVO &list)
    {
        // Answers Yes to the confirmation the import asks for before it collects.
        msgs.answerYes();
        list.bt_import->click();
    }
    void inD02(const QString &cifs)
    {
        // Adds a D02 row for each named customer found in nasabah, under its cif exactly as
        // nasabah stores it, separators included.
        db.exec(u"INSERT INTO tavo_debitur_badan_usaha (flag_detail, cif, operasi_data) "
                u"SELECT 'D', nasabah_id, 'C' FROM nasabah WHERE nasabah_id IN ("_s
                + cifs + u')');
    }
    QString marks(const QString &table, const QString &key)
    {
        // Lists every row as cif:key=operasi_data, sorted by cif then key, so one string shows how
        // each row was marked.
        return db.value(u"SELECT GROUP_CONCAT(cif, ':', "_s + key + u", '=', operasi_data ORDER BY cif, "_s + key
                        + u") FROM "_s + table);
    }
};

TEST_F(BusinessTest, ManagersAreWrittenUnderTheirIdentityAndDebtorNumbersWithoutSeparators)
{
    const char *managers[] = {
        "nasabah_id='B1', nomor_identitas='3271.0001-02/03', jenis_identitas='1', nama_pengurus='H. SUTRISNO', "
        "jenis_kelamin='L', alamat='JL. PANDU', kelurahan='TEGAL', kecamatan='BOGOR UTARA', kode_sandi_kab='0192', "
        "kode_sandi_prov='32', kode_sandi_jabatan='01', pangsa_kepemilikan='60', status_pengurus='1', kode_kantor='01'",
        // the same number with other separators: the last one written wins
        "nasabah_id='B1', nomor_identitas='3271 0001 02 03', nama_pengurus='SUTRISNO', kode_kantor='03'",
        // without a number: the two share one row
        "nasabah_id='B1', nomor_identitas=NULL, nama_pengurus='TANPA NOMOR A', kode_kantor='99'",
        "nasabah_id='B1', nomor_identitas='', nama_pengurus='TANPA NOMOR B', kode_kantor='00'",
        "nasabah_id='B-2.3', nomor_identitas='3271000099998888', jenis_identitas='1', nama_pengurus='YUSUF', "
        "jenis_kelamin='L', alamat='JL. DEPOK', kelurahan='BANTARJATI', kecamatan='BOGOR TIMUR', "
        "kode_sandi_kab='0192', kode_sandi_jabatan='03', pangsa_kepemilikan='40', status_pengurus='2', "
        "kode_kantor='01'",
        // an individual debtor's: never reached
        "nasabah_id='N1', nomor_identitas='1111', nama_pengurus='BUDI'",
        // the same person manages B3 too
        "nasabah_id='B3', nomor_identitas='3271000099998888', jenis_identitas='1', nama_pengurus='YUSUF', "
        "kode_kantor='00'",
    };
    // Separators in identity numbers are dropped, so B1's first two managers share 327100010203
    // and the one written last, SUTRISNO, is kept; the NULL and empty numbers likewise share one
    // row, holding TANPA NOMOR B.
    for (const char *m : managers)
        db.exec(u"INSERT INTO nasabah_pengurus_pemilik SET "_s + QString::fromLatin1(m));
    // B3's row was collected before: the record kind and the flag stay.
    db.exec(u"INSERT INTO tavo_pengurus (flag_detail, nomor_identitas, cif, nama_pengurus, operasi_data) VALUES "
            u"('X', '3271000099998888', 'B3', 'LAMA', 'N')"_s);

    // Office 01 is chosen, yet B1's managers from other offices are collected too, and the choice
    // is back at * once the import ends.
    Tfr_FormTAVO &m01 = openList<Segment::M01>();
    chooseOffice(u"01"_s);
    import(m01);

    // Sorted by cif then number: B1's unnumbered row comes first, B-2.3 appears as B23, and B3's
    // earlier row keeps X and N while its name is refreshed from the source. N1's manager is
    // absent.
    const QStringList expected{
        joined({"D", "", "B1", "", "TANPA NOMOR B", "", "", "", "", "", "", "", "", "001", "C"}),
        joined({"D", "327100010203", "B1", "", "SUTRISNO", "", "", "", "", "", "", "", "", "002", "C"}),
        joined({"D", "3271000099998888", "B23", "1", "YUSUF", "L", "JL. DEPOK", "BANTARJATI", "BOGOR TIMUR", "0192",
                "03", "40", "2", "002", "C"}),
        joined({"X", "3271000099998888", "B3", "1", "YUSUF", "", "", "", "", "", "", "", "", "001", "N"}),
    };
    EXPECT_EQ(workingRows(db, Segment::M01, u"cif, nomor_identitas"_s), expected.join(u'\n'));
    EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Jalankan Proses Pengumpulan Data TAVO pada segment M01, Per 31 "
                                         u"Mei 2024 ?"_s,
                                         u"Informasi: Proses Segment M01 telah selesai...!"_s}));
    EXPECT_EQ(m01.cb_kantor->keyValue(), u"*"_s);
    // The M01 date moves from April to the period, and no row is added to zeph_logbin.
    EXPECT_EQ(sistem(u"TGL_TAVO_M01"_s), u"2024-05-31"_s);
    EXPECT_EQ(main->lastCollectionDate(Segment::M01), kPeriod);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

TEST_F(BusinessTest, ManagersOfD02DebtorsWithAnArchivedCopyAreMarkedUWhetherOrNotTheyChanged)
{
    inD02(u"'B1', 'B3'"_s);
    // Archived copies: I1 and I3 for April (I3 then changed), I5 for April under B-2.3, I6 only
    // for March and I7 for April under B9; I2 has none.
    db.exec(u"INSERT INTO tavo_pengurus (flag_detail, nomor_identitas, cif, nama_pengurus, operasi_data) VALUES "
            u"('D', 'I1', 'B1', 'SAMA', 'C'), ('D', 'I2', 'B1', 'BARU', 'C'), ('D', 'I3', 'B3', 'BEDA', 'C'), "
            u"('D', 'I5', 'B-2.3', 'BUKAN D02', 'C'), ('D', 'I6', 'B1', 'MARET', 'C'), ('D', 'I7', 'B9', 'LUAR', 'C');"
            u"INSERT INTO tavo_m01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_pengurus t "
            u"WHERE nomor_identitas IN ('I1', 'I3', 'I5', 'I7');"
            u"INSERT INTO tavo_m01_arsip SELECT '2024-03-31', 0, t.* FROM tavo_pengurus t WHERE nomor_identitas='I6';"
            u"UPDATE tavo_m01_arsip SET nama_pengurus='LAIN' WHERE nomor_identitas='I3'"_s);
    inD02(u"'B9'"_s); // B9 has no loan in the selection: its row is not listed

    Tfr_FormTAVO &m01 = openList<Segment::M01>();
    import(m01);
    // Only rows of D02 debtors with an April copy become U, I1 unchanged and I3 changed alike. I5
    // has no D02 debtor, I6's copy is from March and I2 has no copy, so they stay C, as does I7.
    EXPECT_EQ(marks(u"tavo_pengurus"_s, u"nomor_identitas"_s), u"B-2.3:I5=C,B1:I1=U,B1:I2=C,B1:I6=C,B3:I3=U,B9:I7=C"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

    // Once D02 holds B-2.3, its rows are marked whether they hold the number as the core writes
    // it or, as the collection writes it, without separators.
    inD02(u"'B-2.3'"_s);
    // I4 is held under B23 and gets an April copy; I8 is held under B23 without one.
    db.exec(u"INSERT INTO tavo_pengurus (flag_detail, nomor_identitas, cif, nama_pengurus, operasi_data) VALUES "
            u"('D', 'I4', 'B23', 'DUA', 'C'), ('D', 'I8', 'B23', 'DUA BARU', 'C');"
            u"INSERT INTO tavo_m01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_pengurus t WHERE nomor_identitas='I4'"_s);
    import(m01);
    // With B-2.3 in D02, I5 (under B-2.3) and I4 (under B23) both become U, while I8 stays C.
    EXPECT_EQ(marks(u"tavo_pengurus"_s, u"nomor_identitas"_s),
              u"B-2.3:I5=U,B1:I1=U,B1:I2=C,B1:I6=C,B23:I4=U,B23:I8=C,B3:I3=U,B9:I7=C"_s);

    // In the initial report no row is marked and none is copied.
    db.exec(u"UPDATE tavo_pengurus SET operasi_data='C'"_s);
    // In the initial report the same import leaves all eight rows at C.
    main->InitialReportMode = true;
    import(m01);
    EXPECT_EQ(db.value(u"SELECT CONCAT(COUNT(*), GROUP_CONCAT(DISTINCT operasi_data)) FROM tavo_pengurus"_s), u"8C"_s);
}

TEST_F(BusinessTest, EachDebtorGetsItsFirstStatementOncePositionZeroBeingTheMonthBefore)
{
    // Position 0 is read as the month before the May period, 202404; B1's second statement, 202312
    // with aset 7, is not listed, since each debtor gets one statement.
    db.exec(u"INSERT INTO nasabah_laporan_keuangan SET nasabah_id='B1', posisi_laporan_keuangan_tahunan='0', "
            u"kode_kantor='03', "_s
            + amountAssignments({}, 0.5));
    db.exec(u"INSERT INTO nasabah_laporan_keuangan SET nasabah_id='B1', posisi_laporan_keuangan_tahunan='202312', "
            u"kode_kantor='03', aset=7"_s);
    // B3's row keeps its X kind and N flag while its amounts come from this source as 101 to 127;
    // N1's statement has no D02 debtor and is not listed.
    db.exec(u"INSERT INTO nasabah_laporan_keuangan SET nasabah_id='B3', posisi_laporan_keuangan_tahunan='202312', "
            u"kode_kantor='99', "_s
            + amountAssignments({}, 100));
    db.exec(u"INSERT INTO nasabah_laporan_keuangan SET nasabah_id='N1', posisi_laporan_keuangan_tahunan='202312'"_s);
    // B3's statement was collected before: its record kind and flag stay.
    db.exec(u"INSERT INTO tavo_laporan_keuangan_debitur (flag_detail, cif, posisi_laporan_keuangan_tahunan, aset, "
            u"kode_kantor_cabang, operasi_data) VALUES ('X', 'B3', '202312', 9, '009', 'N')"_s);

    // The K01 list shows the statements of D02's debtors.
    inD02(u"'B1', 'B-2.3', 'B3'"_s);
    Tfr_FormTAVO &k01 = openList<Segment::K01>();
    import(k01);

    // Ordered by cif descending, so B3 comes first, then B23, then B1; the field before the flag
    // is empty for B3 and B23.
    const QStringList expected{
        u"X|B3|202312|"_s + amounts([](int i) { return QString::number(100 + i) + u".00"_s; }) + u"||N"_s,
        // B-2.3 has no statement: a row all the same, under the number without separators
        u"D|B23||"_s + amounts([](int) { return u"0.00"_s; }) + u"||C"_s,
        u"D|B1|202404|"_s + amounts([](int i) { return QString::number(i) + u".50"_s; }) + u"|002|C"_s,
    };
    EXPECT_EQ(workingRows(db, Segment::K01, u"cif DESC"_s), expected.join(u'\n'));
    EXPECT_EQ(msgs.texts().last(), u"Proses Segment K01 telah selesai...!"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_K01"_s), u"2024-05-31"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

TEST_F(BusinessTest, InJanuaryAPositionNeverFilledInIsDecemberOfTheYearBefore)
{
    // With the period in January 2024, position 0 becomes December 2023, so B1's statement is
    // written as 202312 and the K01 date moves to 2024-01-31.
    db.exec(u"UPDATE sistem SET tanggal='2024-01-31' WHERE jenis='TGL_TAVO';"
            u"UPDATE sistem SET tanggal='2023-12-31' WHERE jenis='TGL_TAVO_K01'"_s);
    db.exec(u"INSERT INTO nasabah_laporan_keuangan SET nasabah_id='B1', posisi_laporan_keuangan_tahunan='0'"_s);
    Tfr_FormTAVO &k01 = openList<Segment::K01>();
    import(k01);
    EXPECT_EQ(db.value(u"SELECT posisi_laporan_keuangan_tahunan FROM tavo_laporan_keuangan_debitur WHERE cif='B1'"_s),
              u"202312"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_K01"_s), u"2024-01-31"_s);
}

TEST_F(BusinessTest, EveryStatementOfAD02DebtorWithAnArchivedOneIsMarkedU)
{
    inD02(u"'B1', 'B3'"_s);
    // The archive's WHERE reads as (B1 or B-2.3 at 202404) or any B-2.3 row, so April holds B1
    // 202404 and B-2.3 202312; B3 is archived only for March.
    db.exec(u"INSERT INTO tavo_laporan_keuangan_debitur (flag_detail, cif, posisi_laporan_keuangan_tahunan, aset, "
            u"operasi_data) VALUES ('D', 'B1', '202404', 1, 'C'), ('D', 'B1', '202312', 1, 'C'), "
            u"('D', 'B3', '202312', 1, 'C'), ('D', 'B-2.3', '202312', 1, 'C');"
            u"INSERT INTO tavo_k01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_laporan_keuangan_debitur t "
            u"WHERE cif IN ('B1', 'B-2.3') AND posisi_laporan_keuangan_tahunan='202404' OR cif='B-2.3';"
            u"INSERT INTO tavo_k01_arsip SELECT '2024-03-31', 0, t.* FROM tavo_laporan_keuangan_debitur t "
            u"WHERE cif='B3'"_s);
    // The collection itself finds no statement: its rows are those of the debtors without one.
    Tfr_FormTAVO &k01 = openList<Segment::K01>();
    import(k01);
    // Every B1 row is U because B1 has an April copy of one statement; B3's copy is from March and
    // B-2.3 is not yet in D02, so their rows stay C.
    EXPECT_EQ(marks(u"tavo_laporan_keuangan_debitur"_s, u"posisi_laporan_keuangan_tahunan"_s),
              u"B-2.3:202312=C,B1:=U,B1:202312=U,B1:202404=U,B23:=C,B3:=C,B3:202312=C"_s);

    // Once D02 holds B-2.3, the statements of its number in either form are listed and marked.
    inD02(u"'B-2.3'"_s);
    // After B-2.3 joins D02, B23's row is also archived for April.
    db.exec(u"INSERT INTO tavo_k01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_laporan_keuangan_debitur t "
            u"WHERE cif='B23'"_s);
    import(k01);
    // B-2.3's row and B23's row are now both U.
    EXPECT_EQ(marks(u"tavo_laporan_keuangan_debitur"_s, u"posisi_laporan_keuangan_tahunan"_s),
              u"B-2.3:202312=U,B1:=U,B1:202312=U,B1:202404=U,B23:=U,B3:=C,B3:202312=C"_s);

    db.exec(u"UPDATE tavo_laporan_keuangan_debitur SET operasi_data='C'"_s);
    // In the initial report every row stays C.
    main->InitialReportMode = true;
    import(k01);
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(DISTINCT operasi_data) FROM tavo_laporan_keuangan_debitur"_s), u"C"_s);
}

TEST_F(BusinessTest, AnsweringNoLeavesEveryTableAsItWas)
{
    // A01 and P01 are registered only here; the fixture's destructor clears them again.
    segments::registerCollection(Segment::A01, segments::a01Collection());
    segments::registerCollection(Segment::P01, segments::p01Collection());
    inD02(u"'B1', 'B3'"_s);
    // Gives each of the four segments working rows and April archive copies, with B1 and B3 in
    // D02.
    db.exec(u"UPDATE kredit SET agunan_id1='AG1' WHERE no_rekening='L-1';"
            u"INSERT INTO kre_agunan SET agunan_id='AG1', tanah_no_shm='1';"
            u"INSERT INTO tavo_kredit (no_rekening, cif, baki_debet, operasi_data) VALUES ('L-1', 'B1', 0, 'U');"
            u"INSERT INTO tavo_agunan (kode_register_agunan, no_rekening, cif, operasi_data) VALUES "
            u"('AG1', 'L-1', 'B1', 'C'), ('AG2', 'L-1', '0', 'C');"
            u"INSERT INTO tavo_a01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_agunan t;"
            u"INSERT INTO tavo_penjamin (no_identitas_penjamin, no_rekening, cif, operasi_data) VALUES "
            u"('P1', 'L-1', 'B1', 'C');"
            u"INSERT INTO tavo_p01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_penjamin t;"
            u"INSERT INTO nasabah_pengurus_pemilik SET nasabah_id='B1', nomor_identitas='I1';"
            u"INSERT INTO tavo_pengurus (nomor_identitas, cif, operasi_data) VALUES ('I2', 'B1', 'C');"
            u"INSERT INTO tavo_m01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_pengurus t;"
            u"INSERT INTO nasabah_laporan_keuangan SET nasabah_id='B1', posisi_laporan_keuangan_tahunan='202312';"
            u"INSERT INTO tavo_laporan_keuangan_debitur (cif, posisi_laporan_keuangan_tahunan, operasi_data) VALUES "
            u"('B3', '202312', 'C');"
            u"INSERT INTO tavo_k01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_laporan_keuangan_debitur t"_s);
    // Returns the CHECKSUM TABLE value of seven tables, read from column 1 of each result row, so
    // a write to any of them between two calls shows up as a change.
    const auto state = [this] {
        platform::db::Query sums(&db.admin());
        sums.setSql(u"CHECKSUM TABLE tavo_agunan, tavo_penjamin, tavo_pengurus, tavo_laporan_keuangan_debitur, "
                    u"sistem, sys_jobtodo, zeph_logbin"_s);
        sums.open();
        QStringList out;
        for (sums.first(); !sums.eof(); sums.next())
            out << sums.field(1).asString();
        return out.join(u' ');
    };
    const QString before = state();

    struct Case
    {
        Segment segment;
        std::function<Tfr_FormTAVO &()> open;
    };
    // Each case opens one segment's list. Answering No must show only the confirmation, leave
    // every checksum as it was and keep the segment's last collection date at April 30.
    const Case cases[] = {
        {Segment::A01, [this]() -> Tfr_FormTAVO & { return openList<Segment::A01>(); }},
        {Segment::P01, [this]() -> Tfr_FormTAVO & { return openList<Segment::P01>(); }},
        {Segment::M01, [this]() -> Tfr_FormTAVO & { return openList<Segment::M01>(); }},
        {Segment::K01, [this]() -> Tfr_FormTAVO & { return openList<Segment::K01>(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(report::segmentCode(c.segment).toStdString());
        Tfr_FormTAVO &list = c.open();
        msgs.clear();
        msgs.answerNo();
        list.bt_import->click();
        EXPECT_EQ(msgs.messages().size(), 1);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(main->lastCollectionDate(c.segment), QDate(2024, 4, 30));
    }
}

// The demo bank's May after the seven collections. Its business customers' numbers carry two
// dots, a dash or no separator, as real cores write them.
class BusinessOnTheDemoBank : public DemoBank
{
protected:
    // Installs the demo database once for the suite.
    static void SetUpTestSuite() { installDemo(u"m01demo"_s); }
    BusinessOnTheDemoBank()
    {
        // The system date is in June while the collections run for May.
        SystemDate = QDate(2024, 6, 12);
        segments::registerSegmentForms();
        main = std::make_unique<Tfr_TAVO>();
        main->FormShow();
        main->FormActivate();
    }
    ~BusinessOnTheDemoBank() override
    {
        // Clears the actions of every listed segment so none stays registered for the next test.
        main.reset();
        for (Segment s : segments::listSegments())
            segments::segmentActions(s) = {};
    }

    // How the core writes a customer's number.
    static QString numberForm(const QString &nasabahId)
    {
        // Dots are checked first, so B-2.3, which carries both, counts as dots; a number with
        // neither separator is plain.
        return nasabahId.contains(u'.') ? u"dots"_s : nasabahId.contains(u'-') ? u"dash"_s : u"plain"_s;
    }
    // "a, b, c" quoted for an IN list.
    static QString inList(const QStringList &values)
    {
        QStringList quoted;
        for (const QString &v : values)
            quoted << u'\'' + v + u'\'';
        return quoted.join(u", "_s);
    }
    bool archived(const QString &archive, const QString &condition)
    {
        // True when the archive holds at least one April row meeting the condition.
        return db.value(u"SELECT COUNT(*) FROM "_s + archive + u" WHERE tgl_laporan='2024-04-30' AND "_s + condition)
                   .toInt()
               > 0;
    }

    std::unique_ptr<Tfr_TAVO> main;
};

TEST_F(BusinessOnTheDemoBank, EveryManagerAndStatementOfAListedDebtorIsListedAndMarkedWhateverItsNumberCarries)
{
    // Runs every collection; none may add a row to zeph_logbin.
    collectAll(*main);
    ASSERT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

    // The business debtors of the selection, by their number without separators, as the
    // manager and statement rows hold it.
    Tfr_FormTAVOM01 m01(*main);
    m01.FormActivate();
    // Keyed by the number without separators, so ids differing only in separators count as one
    // debtor, with the form of the last one read.
    std::map<QString, QString> debtors;
    platform::db::Query &sel = *main->MyQKreditTAVO;
    for (sel.first(); !sel.eof(); sel.next()) {
        const QString id = sel.fieldByName(u"nasabah_id"_s).asString();
        debtors[StripSeparators(id)] = numberForm(id);
    }
    QStringList cleaned;
    std::set<QString> forms;
    for (const auto &[number, form] : debtors) {
        cleaned << number;
        forms.insert(form);
    }
    // All three forms must occur, or the per-form checks below would prove nothing.
    ASSERT_EQ(forms, (std::set<QString>{u"dash"_s, u"dots"_s, u"plain"_s}));
    // Every manager of each of them was collected.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM nasabah_pengurus_pemilik m JOIN kredit k ON k.nasabah_id=m.nasabah_id "
                       u"WHERE k.no_rekening IN (SELECT no_rekening FROM kredit "_s
                       + main->MyQKreditTAVO->macro(u"WHERE"_s) + u") AND NOT EXISTS (SELECT 1 FROM tavo_pengurus t "
                       u"WHERE t.cif=REPLACE(REPLACE(m.nasabah_id, '.', ''), '-', '') AND t.nomor_identitas="
                       u"REPLACE(REPLACE(m.nomor_identitas, '.', ''), '-', ''))"_s),
              u"0"_s);

    // The rows of a working table that the condition picks, as "cif key".
    const auto rowsOf = [&](const QString &table, const QString &key, const QString &where) {
        platform::db::Query q(&db.admin());
        q.setSql(u"SELECT CONCAT(cif, ' ', "_s + key + u") FROM "_s + table + u" WHERE "_s + where + u" ORDER BY 1"_s);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    };
    // What a list shows: its rows ("cif key"), the rows whose mark is not what their copy in
    // April's archive calls for ("U" with one, "C" without), and by the form of the debtor's
    // number how many rows it lists and how many of them have an archived copy.
    struct Listed
    {
        QStringList rows, wronglyMarked;
        std::map<QString, int> listed, archived;
    };
    // Walks the list's grid query. A row's form comes from debtors by its cif, and rows whose cif
    // is not there count under "outside the selection". A row is wrongly marked when its flag is
    // not U with an archived copy or C without one.
    const auto walk = [&](Tfr_FormTAVO &list, const QString &key, const std::function<bool(const QString &)> &isArchived) {
        Listed l;
        platform::db::Query &grid = *list.gridQuery;
        for (grid.first(); !grid.eof(); grid.next()) {
            const QString cif = grid.fieldByName(u"cif"_s).asString();
            const QString row = cif + u' ' + grid.fieldByName(key).asString();
            const QString form = debtors.contains(cif) ? debtors.at(cif) : u"outside the selection"_s;
            const bool copy = isArchived(row);
            l.rows << row;
            ++l.listed[form];
            l.archived[form] += copy;
            if (grid.fieldByName(u"operasi_data"_s).asString() != (copy ? u"U"_s : u"C"_s))
                l.wronglyMarked << row;
        }
        l.rows.sort();
        // The record count the list shows must equal the number of rows walked.
        EXPECT_EQ(list.jml_rec->value(), l.rows.size());
        return l;
    };

    // M01 lists every manager row of these debtors and no other.
    const Listed managers = walk(m01, u"nomor_identitas"_s, [&](const QString &row) {
        // A manager row counts as archived when April's archive holds the same cif and number.
        return archived(u"tavo_m01_arsip"_s, u"CONCAT(cif, ' ', nomor_identitas)='"_s + row + u'\'');
    });
    EXPECT_EQ(managers.rows, rowsOf(u"tavo_pengurus"_s, u"nomor_identitas"_s, u"cif IN ("_s + inList(cleaned) + u')'));

    // K01 lists the statements of every debtor of D02, in whichever form the row holds the number.
    Tfr_FormTAVOK01 k01(*main);
    k01.FormActivate();
    QStringList inD02;
    // D02 holds cifs with separators, so each is added in both forms to match either way a
    // statement row holds it.
    for (const QString &cif : db.value(u"SELECT GROUP_CONCAT(cif) FROM tavo_debitur_badan_usaha"_s).split(u','))
        inD02 << cif << StripSeparators(cif);
    const Listed statements = walk(k01, u"posisi_laporan_keuangan_tahunan"_s, [&](const QString &row) {
        // A statement counts as archived when April's archive holds any row of its cif, whatever
        // the position.
        return archived(u"tavo_k01_arsip"_s, u"cif='"_s + row.section(u' ', 0, 0) + u'\'');
    });
    EXPECT_EQ(statements.rows, rowsOf(u"tavo_laporan_keuangan_debitur"_s, u"posisi_laporan_keuangan_tahunan"_s,
                                      u"cif IN ("_s + inList(inD02) + u')'));

    // A row whose debtor's number carries dots or a dash is listed and marked as one whose
    // number carries none: "U" against its archived copy, "C" without one.
    for (const Listed *l : {&managers, &statements}) {
        EXPECT_EQ(l->wronglyMarked, QStringList());
        for (const QString &form : {u"dash"_s, u"dots"_s, u"plain"_s})
            EXPECT_GT(l->listed.contains(form) ? l->listed.at(form) : 0, 0) << form.toStdString();
        for (const QString &form : {u"dots"_s, u"plain"_s})
            EXPECT_GT(l->archived.contains(form) ? l->archived.at(form) : 0, 0) << form.toStdString();
    }
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

} // namespace
