/*
 * Tests for the D01 and D02 debtor collections. Each test clicks a segment list's Import against a
 * scratch database, then checks the rows written into tavo_debitur_individu and
 * tavo_debitur_badan_usaha. The Debtors fixture empties the customer, address, working and archive
 * tables, sets both last-collection dates to 2024-04-30 and registers the real collection steps;
 * its destructor unregisters them. Helpers add customers with one loan each, open a fresh main
 * form with the segment's list, confirm the Import with Yes, and read columns or marks back as
 * pipe- or comma-joined strings. DebtorsOnTheDemoBank installs a demo database once and checks the
 * marks against April's archive by counting.
 */
#include "CollectionFixture.h"

#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "segments/DebtorCollections.h"
#include "segments/SegmentActions.h"
#include "segments/SegmentList.h"

#include <QPushButton>

#include <utility>

using namespace collectiontest;
using report::Segment;

namespace {

// Maps D01 to the individuals' working table and any other segment to the business table, so only
// D01 and D02 give a meaningful name.
const char *tableOf(Segment s)
{
    return s == Segment::D01 ? "tavo_debitur_individu" : "tavo_debitur_badan_usaha";
}

// Lists the segment's columns in the list's own order, joined by single blanks because debtor()
// splits its column argument on blanks; an all-columns case then compares the whole row as one
// string.
QString allColumns(Segment s)
{
    QStringList names;
    for (const char *c : segments::segmentList(s).columns)
        names << QString::fromLatin1(c);
    return names.join(u' ');
}

// Collection fixture for these tests; db, msgs, loan(), chooseOffice(), sistem() and kPeriod are
// used as inherited from Collection, and construction and destruction bracket every test with
// empty working tables and freshly registered collections.
class Debtors : public Collection
{
protected:
    Debtors()
    {
        // Empties the addresses, both working tables and both archives so each test sees only the
        // rows it inserts; in nasabah only customer N1 survives.
        for (const char *t : {"nasabah_alamat", "tavo_debitur_individu", "tavo_debitur_badan_usaha", "tavo_d01_arsip",
                              "tavo_d02_arsip"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        db.exec(u"DELETE FROM nasabah WHERE nasabah_id <> 'N1'"_s);
        // Pins both last-collection dates to 2024-04-30 whether or not the keys exist yet, so the
        // office tests can tell a recorded date (2024-05-31) from an unrecorded one, and the
        // archive copies dated 2024-04-30 are the ones marking compares against.
        db.exec(u"INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_TAVO_D01', '2024-04-30'), "
                u"('TGL_TAVO_D02', '2024-04-30') ON DUPLICATE KEY UPDATE tanggal = VALUES(tanggal)"_s);
        // Registers the real D01 and D02 steps for every test; a test that wraps a step registers
        // its own over these.
        segments::registerCollection(Segment::D01, segments::d01Collection());
        segments::registerCollection(Segment::D02, segments::d02Collection());
    }
    ~Debtors() override
    {
        // Resets both segments' registered actions so steps registered by one test, including
        // wrappers whose lambdas capture that test's locals, do not reach the next test.
        segments::segmentActions(Segment::D01) = {};
        segments::segmentActions(Segment::D02) = {};
    }

    // A customer of the core ("0" individual, "1" business) with the columns `assignments` set
    // (everything else NULL) and one loan L-<id> of office `kantor`.
    void customer(const QString &id, const char *jenis, const QString &assignments = {}, const char *kantor = "01")
    {
        // The id and the caller's assignments are spliced in as SQL text, so text values in
        // `assignments` carry their own quotes with inner quotes doubled, as in 'BUDI O''NEIL';
        // with no assignments only nasabah_id and jenis_debitur are set.
        db.exec(u"INSERT INTO nasabah SET nasabah_id='"_s + id + u"', jenis_debitur='"_s + QString::fromLatin1(jenis)
                + u"'"_s + (assignments.isEmpty() ? QString() : u", "_s + assignments));
        // Each customer gets exactly this one loan here; tests that need more loans for a debtor
        // add them with loan() directly.
        loan(u"L-"_s + id, u"nasabah_id='"_s + id + u"', kode_kantor='"_s + QString::fromLatin1(kantor) + u'\'');
    }
    void address(const QString &id, const QString &assignments)
    {
        // Adds the customer's address row; D01 reads its identity-card columns (ktp_*) and falls
        // back to the customer row where they are blank, while D02 does not read it at all.
        db.exec(u"INSERT INTO nasabah_alamat SET nasabah_id='"_s + id + u"', "_s + assignments);
    }

    // The main form after the login and the segment's list opened on it.
    Tfr_FormTAVO &open(Segment s)
    {
        // The list is destroyed before the main form it was built over is replaced, so a list
        // never outlives its main form; every call then starts from a newly shown and activated
        // main form.
        form.reset();
        main = std::make_unique<Tfr_TAVO>();
        main->FormShow();
        main->FormActivate();
        if (s == Segment::D01)
            form = std::make_unique<Tfr_FormTAVOD01>(*main);
        else
            form = std::make_unique<Tfr_FormTAVOD02>(*main);
        form->FormActivate();
        return *form;
    }
    void import(Tfr_FormTAVO &list)
    {
        // Queues a Yes for the confirmation Import asks first; a confirmed run leaves that
        // question plus a completion message, so two imports leave four texts.
        msgs.answerYes();
        list.bt_import->click();
    }

    // Columns (blank-separated) of a working row joined by "|", NULL shown as "null".
    QString debtor(Segment s, const QString &cif, const QString &columns)
    {
        // Each column is wrapped in IFNULL because CONCAT_WS skips NULL arguments, which would
        // shift every later field; an empty string still shows as an empty field, so npwp giving
        // "" (case C-05) is told apart from "null".
        QStringList shown;
        for (const QString &c : columns.split(u' ', Qt::SkipEmptyParts))
            shown << u"IFNULL("_s + c + u",'null')"_s;
        return db.value(u"SELECT CONCAT_WS('|',"_s + shown.join(u',') + u") FROM "_s + QString::fromLatin1(tableOf(s))
                        + u" WHERE cif='"_s + cif + u'\'');
    }
    QString marks(Segment s)
    {
        // Reads every row's mark as cif=operasi_data, ordered by cif and comma-joined, e.g.
        // "C-1=N,C-2=U".
        return db.value(u"SELECT GROUP_CONCAT(cif, '=', operasi_data ORDER BY cif) FROM "_s
                        + QString::fromLatin1(tableOf(s)));
    }
    // Counts the rows of zeph_logbin, where failed writes are logged (a refused save in the
    // entry-dialog tests leaves one); "0" means the run met no failure.
    QString logged() { return db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s); }
};

TEST_F(Debtors, D01DerivesEachColumnFromTheCustomerViewAndTheIdentityCardAddress)
{
    // One individual debtor per case: its customer columns, an optional address row, the columns
    // to compare and their expected values joined by "|"; one run collects all cases.
    struct Case
    {
        const char *id;
        const char *customer; // nasabah columns
        const char *address;  // nasabah_alamat columns; nullptr: no address row
        const char *columns;  // nullptr: all
        const char *expected;
    };
    // C-01 shows the transformations on a full row: no_id and npwp keep only digits
    // (32.01.123456-7890 gives 32011234567890), the identity-card address wins over alamat, and
    // office '03' is written as 002. The other cases vary a few columns and compare only those,
    // e.g. C-11 cuts 60 D's to 50 and a 20-digit hp to 15, and C-14 and C-15 show office '00'
    // giving 001 and '77' giving an empty code.
    const Case cases[] = {
        {"C-01",
         "nama_nasabah='BUDI O''NEIL', nama_nasabah_sid='BUDI O''NEIL, S.E.', jenis_id='1', no_id='32.01.123456-7890', "
         "npwp='01.234.567.8-901.000', jenis_kelamin='L', tempat_lahir='BOGOR', tgl_lahir='1980-02-03', "
         "alamat='JL. MAWAR NO. 1', desa='CIBADAK', kecamatan='CIAWI', kota_kab='0102', kodepos='16720', "
         "telpon='8312345', hp='081298765432', email='budi@mail.co.id', kode_gelar='04', kode_pekerjaan='005', "
         "tempat_bekerja='PT SUMBER MAKMUR', kode_bidang_usaha='009000', penghasilan_utama=4500000.50, "
         "kode_sumber_penghasilan='1', jumlah_tanggungan=2, kode_hub_ljk='9900', kode_gol_debitur='9000', "
         "kode_negara='MY', status_marital='Menikah', no_identitas_suami_atau_istri='3201-123456.654321', "
         "nama_suami_atau_istri='ANI SUMARNI', tgl_lahir_suami_atau_istri='1982-07-08', janji_pisah_harta='Y', "
         "langgar_bmpk='N', lampaui_bmpk='Y', nama_ibu_kandung='OMAH', kode_kantor='03'",
         "ktp_alamat='KP. BOJONG NO. 5', ktp_desa='BOJONG', ktp_kecamatan='TAMANSARI', ktp_kota_kab='0103', "
         "ktp_kodepos='16610', ktp_telpon='0251-8612345', ktp_hp='0812-12345678', kerja_alamat='JL. INDUSTRI NO. 4', "
         "surat_alamat='JL. SURAT', lain_kode_pos='99999'",
         nullptr,
         "D|C-01|1|32011234567890|BUDI O'NEIL|BUDI O'NEIL, S.E.|04|L|BOGOR|1980-02-03|012345678901000|"
         "KP. BOJONG NO. 5|BOJONG|TAMANSARI|0103|16610|0251-8612345|0812-12345678|budi@mail.co.id|ID|005|"
         "PT SUMBER MAKMUR|009000|JL. INDUSTRI NO. 4|4500000.50|1|2|9900|9000|1|3201123456654321|ANI SUMARNI|"
         "1982-07-08|Y|N|Y|OMAH|002|C"},
        // Nothing filled in: the report's defaults, the zero date, empty texts, never NULL.
        {"C-02", "nama_nasabah='MINIM'", nullptr, nullptr,
         "D|C-02|1||MINIM|MINIM||P||1899-12-30||||||||||ID||NA|||0.00||0|N|S14|3|||1900-01-01|T|T|T|||C"},
        {"C-03", "jenis_id='2', no_id='3201-99'", nullptr, "jenis_identitas nik_passport", "2|"},
        {"C-04", "jenis_id=' ', no_id='3201-99'", nullptr, "jenis_identitas nik_passport", "1|"},
        {"C-05", "npwp='12.345.678.9.123.456'", nullptr, "npwp", ""},
        {"C-06", "npwp='01.234.567.8-901.000/12'", nullptr, "npwp", "012345678901000"},
        {"C-07", "jenis_kelamin='l', status_marital='menikah'", nullptr, "jenis_kelamin status_perkawinan", "P|3"},
        {"C-08", "jenis_kelamin='W', status_marital='Single'", nullptr, "jenis_kelamin status_perkawinan", "P|2"},
        {"C-09", "status_marital='Janda', nama_suami_atau_istri=' ', tgl_lahir_suami_atau_istri='1970-01-01'", nullptr,
         "status_perkawinan tanggal_lahir_pasangan", "3|1900-01-01"},
        {"C-10", "nama_suami_atau_istri='ANI'", nullptr, "nama_pasangan tanggal_lahir_pasangan", "ANI|1899-12-30"},
        // Blank parts of the identity card's address are taken from the customer row.
        {"C-11",
         "alamat='JL. VIEW', desa='DESA VIEW', kecamatan='CIAWI', kota_kab='0192', kodepos='16111', "
         "telpon='8312345', hp='08123456789012345678'",
         "ktp_alamat='KP. KTP', ktp_desa=REPEAT('D', 60), ktp_kecamatan='  ', ktp_kodepos='', ktp_hp=''",
         "alamat kelurahan kecamatan kode_kab_kota kode_pos telepon no_hp alamat_perkerjaan",
         "KP. KTP|DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD|CIAWI|0192|16111|8312345|081234567890123|"},
        {"C-12", "desa=REPEAT('V', 55), telpon='0251-8312345-99'", nullptr, "kelurahan telepon",
         "VVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVV|0251-8312345-99"},
        {"C-13",
         "kode_hub_ljk=' ', kode_gol_debitur='  ', tempat_bekerja=' ', janji_pisah_harta='', langgar_bmpk='Y', "
         "lampaui_bmpk=' '",
         nullptr, "kode_hub_ljk kode_golongan_debitur tempat_bekerja perjanjian_pisah_harta melanggar_bmpk melampaui_bmpk",
         "N|S14|NA|T|Y|T"},
        {"C-14", "kode_kantor='00'", nullptr, "kode_kantor_cabang", "001"},
        {"C-15", "kode_kantor='77'", nullptr, "kode_kantor_cabang", ""},
    };
    // All customers are inserted before the single import, so one run collects every case and a
    // value carried over between debtors would show in the comparisons.
    for (const Case &c : cases) {
        const QString id = QString::fromLatin1(c.id);
        customer(id, "0", QString::fromLatin1(c.customer));
        if (c.address)
            address(id, QString::fromLatin1(c.address));
    }
    import(open(Segment::D01));

    for (const Case &c : cases) {
        // Labels any failure below with the case id, since all cases share one expectation line.
        SCOPED_TRACE(c.id);
        // A case without a column list compares the whole row in the segment list's order, as C-01
        // and C-02 do.
        const QString columns = c.columns ? QString::fromLatin1(c.columns) : allColumns(Segment::D01);
        EXPECT_EQ(debtor(Segment::D01, QString::fromLatin1(c.id), columns), QString::fromUtf8(c.expected));
    }
    // A run that wrote every debtor without error logs nothing.
    EXPECT_EQ(logged(), u"0"_s);
}

TEST_F(Debtors, D02CopiesTheCustomerViewAsItStands)
{
    // B-01 covers what D02 does transform: kode_area '0251' and telpon '8312345' join into
    // 02518312345, alamat and alamat2 join into 'JL. RAYA NO. 1 RT 001/RW 002', npwp keeps only
    // its digits, and office '03' becomes 002; hp is never copied, so telp_seluler stays NULL.
    customer(u"B-01"_s, "1",
             u"nama_nasabah='PT MAJU JAYA', npwp='12.345.678.9.123.456', status_gelar='18', "
             u"tempat_badan_usaha='BOGOR', no_akte_awal='AKTA NO. 5', tgl_akte_awal='2005-06-07', "
             u"no_akte_perubahan_terakhir='AKTA PERUBAHAN NO. 2', tgl_akte_perubahan_terakhir='2019-01-02', "
             u"kode_area='0251', telpon='8312345', hp='08129999', email='info@maju.co.id', alamat='JL. RAYA NO. 1', "
             u"alamat2=' RT 001/RW 002', desa='CIBADAK', kecamatan='CIAWI', kota_kab='0102', kodepos='16720', "
             u"kode_negara='ID', kode_bidang_usaha='047190', kode_hub_ljk='9900', langgar_bmpk='N', lampaui_bmpk='T', "
             u"go_public='Y', kode_gol_debitur='S23', rating_debitur='idA', lembaga_rating='13', "
             u"tgl_pemeringkat='2024-01-15', group_debitur='0001', kode_kantor='03'"_s);
    // No defaults: blank codes stay blank, missing dates are the zero date.
    customer(u"B-02"_s, "1", u"nama_nasabah='CV KOSONG', kode_hub_ljk=' '"_s);
    address(u"B-01"_s, u"ktp_alamat='KP. KTP'"_s); // D02 reads no address row
    import(open(Segment::D02));

    EXPECT_EQ(debtor(Segment::D02, u"B-01"_s, allColumns(Segment::D02)),
              u"D|B-01|123456789123456|PT MAJU JAYA|18|BOGOR|AKTA NO. 5|2005-06-07|AKTA PERUBAHAN NO. 2|2019-01-02|"
              u"02518312345|null|info@maju.co.id|JL. RAYA NO. 1 RT 001/RW 002|CIBADAK|CIAWI|0102|16720|ID|047190|"
              u"9900|N|T|Y|S23|idA|13|2024-01-15|0001|002|C"_s);
    // B-02 shows blanks staying blank, the blank kode_hub_ljk included, and all three missing
    // dates reading 1899-12-30, with none of D01's defaults.
    EXPECT_EQ(debtor(Segment::D02, u"B-02"_s, allColumns(Segment::D02)),
              u"D|B-02||CV KOSONG||||1899-12-30||1899-12-30||null||||||||||||||||1899-12-30|||C"_s);
    EXPECT_EQ(logged(), u"0"_s);
}

TEST_F(Debtors, EachCollectsOnlyItsKindOfCustomer)
{
    // One customer of each kind plus a loan whose customer is missing; each segment must pick only
    // its own kind and pass the orphan loan without a message.
    customer(u"C-1"_s, "0", u"nama_nasabah='ORANG'"_s);
    customer(u"B-1"_s, "1", u"nama_nasabah='PT BADAN'"_s);
    loan(u"L-GONE"_s, u"nasabah_id='GONE'"_s); // its customer is not in the core any more

    import(open(Segment::D01));
    // After the D01 run only the individual is written and the business table is still empty.
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(cif) FROM tavo_debitur_individu"_s), u"C-1"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_badan_usaha"_s), u"0"_s);

    import(open(Segment::D02));
    // The D02 run adds the business debtor and leaves the earlier D01 row as it was.
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(cif) FROM tavo_debitur_badan_usaha"_s), u"B-1"_s);
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(cif) FROM tavo_debitur_individu"_s), u"C-1"_s);
    EXPECT_EQ(logged(), u"0"_s);
    EXPECT_EQ(msgs.texts().size(), 4); // no message for the skipped loans
}

TEST_F(Debtors, ADebtorWithSeveralLoansIsWrittenOncePerLoanAndTheLastWriteWins)
{
    // Both segments run in one test; each iteration registers a wrapped copy of its segment's
    // steps over the fixture's registration.
    for (Segment s : {Segment::D01, Segment::D02}) {
        SCOPED_TRACE(report::segmentCode(s).toStdString());
        const QString id = s == Segment::D01 ? u"C-1"_s : u"B-1"_s;
        customer(id, s == Segment::D01 ? "0" : "1", u"nama_nasabah='NAMA 0'"_s);
        loan(u"L-"_s + id + u"-2"_s, u"nasabah_id='"_s + id + u'\'');
        loan(u"L-"_s + id + u"-3"_s, u"nasabah_id='"_s + id + u'\'');
        // The core renames the debtor before each of its loans is collected.
        segments::CollectionSteps steps = s == Segment::D01 ? segments::d01Collection() : segments::d02Collection();
        // Counts calls of the collect step, one per loan of the selection.
        int loans = 0;
        // The original step is captured by value before steps.collect is replaced, so the wrapper
        // first renames the debtor in the core (NAMA 1, NAMA 2, NAMA 3) and then runs the real
        // step for that loan.
        steps.collect = [&, collect = steps.collect](segments::CollectionRun &run) {
            db.exec(u"UPDATE nasabah SET nama_nasabah='NAMA %1' WHERE nasabah_id='%2'"_s.arg(++loans).arg(id));
            collect(run);
        };
        segments::registerCollection(s, steps);
        int upserts = 0;
        // The hook receives each statement's text on MyCon2; only statements inserting into this
        // segment's working table are counted.
        dm_bpr1->MyCon2.monitor = [&upserts, s](const QString &sql) {
            if (sql.contains(u"INSERT INTO "_s) && sql.contains(QString::fromLatin1(tableOf(s))))
                ++upserts;
        };
        import(open(s));
        // Unhooked right after the import because the hook refers to `upserts`, a local of this
        // loop iteration.
        dm_bpr1->MyCon2.monitor = nullptr;

        // Three loans, L-<id> from customer() plus -2 and -3, give three collect calls and three
        // writes; the last one carries NAMA 3 and the debtor still has a single row.
        EXPECT_EQ(loans, 3);
        EXPECT_EQ(upserts, 3);
        const QString name = s == Segment::D01 ? u"nama"_s : u"nama_badan_usaha"_s;
        EXPECT_EQ(debtor(s, id, name + u" operasi_data"_s), u"NAMA 3|C"_s);
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(tableOf(s))), u"1"_s);
    }
}

TEST_F(Debtors, ACollectionOverwritesCorrectionsButKeepsTheFlagTheMobileNumberAndTheMark)
{
    customer(u"C-1"_s, "0", u"nama_nasabah='BUDI', npwp='01.234.567.8-901.000'"_s);
    customer(u"B-1"_s, "1", u"nama_nasabah='PT BADAN', npwp='02.111.222.3-444.000'"_s);
    // Rows as hand corrections left them: flag 'X', a corrected name and npwp, and for the
    // business a mobile number and the mark 'U'. The runs must rewrite name and npwp from the core
    // yet keep flag_detail, telp_seluler and operasi_data.
    db.exec(u"INSERT INTO tavo_debitur_individu (flag_detail, cif, nama, nama_lengkap, npwp, operasi_data) "
            u"VALUES ('X', 'C-1', 'DIKOREKSI', 'DIKOREKSI', '999', 'N');"
            u"INSERT INTO tavo_debitur_badan_usaha (flag_detail, cif, nama_badan_usaha, telp_seluler, operasi_data) "
            u"VALUES ('X', 'B-1', 'DIKOREKSI', '081299990000', 'U')"_s);
    import(open(Segment::D01));
    import(open(Segment::D02));

    EXPECT_EQ(debtor(Segment::D01, u"C-1"_s, u"flag_detail nama nama_lengkap npwp operasi_data"_s),
              u"X|BUDI|BUDI|012345678901000|N"_s);
    EXPECT_EQ(debtor(Segment::D02, u"B-1"_s, u"flag_detail nama_badan_usaha no_identitas_badan_usaha telp_seluler "
                                             u"operasi_data"_s),
              u"X|PT BADAN|021112223444000|081299990000|U"_s);
}

TEST_F(Debtors, MarkingComparesEveryRecordColumnWithTheLatestCorrection)
{
    // One D01 debtor per case with an April archive copy and an optional later correction, each
    // altered as described; `mark` is the operasi_data the second run must leave.
    struct Case
    {
        const char *cif;
        const char *archived;  // how the April copy differs from the collected row; nullptr: none archived
        const char *corrected; // how a second correction (koreksi_ke 1) differs; nullptr: none
        const char *mark;
    };
    const Case cases[] = {
        {"C-1", "operasi_data='U'", nullptr, "N"},
        {"C-2", "nama_pasangan=NULL", nullptr, "N"}, // NULL and '' are the same text
        {"C-3", "kode_kantor_cabang='009'", nullptr, "U"},
        {"C-4", "flag_detail='X'", nullptr, "U"},
        {"C-5", "penghasilan_kotor=1", nullptr, "U"},
        {"C-6", "tanggal_lahir='1980-01-02'", nullptr, "U"},
        {"C-7", "npwp='1'", "operasi_data='C'", "N"}, // the correction decides
        {"C-8", "operasi_data='C'", "npwp='1'", "U"},
        {"C-9", nullptr, nullptr, "C"},
    };
    // All case customers get the same name and birth date, so the first run gives rows that differ
    // only in cif.
    for (const Case &c : cases)
        customer(QString::fromLatin1(c.cif), "0", u"nama_nasabah='ORANG', tgl_lahir='1980-01-01'"_s);
    // A debtor whose loan is no longer selected is not listed, so it is not marked.
    db.exec(u"INSERT INTO tavo_debitur_individu (flag_detail, cif, nama, operasi_data) VALUES ('D', 'C-X', 'LAMA', 'C')"_s);
    // The first run finds no archive at all, so every listed debtor is new and marked C, and C-X
    // keeps the C it was inserted with.
    Tfr_FormTAVO &d01 = open(Segment::D01);
    import(d01);
    ASSERT_EQ(marks(Segment::D01), u"C-1=C,C-2=C,C-3=C,C-4=C,C-5=C,C-6=C,C-7=C,C-8=C,C-9=C,C-X=C"_s);

    // Archive rows are the report date, the correction number koreksi_ke, then every working
    // column (t.*). C-X's copy is made and renamed before the loop, while it is the only archived
    // row, so the unqualified UPDATE touches only it; C-X still stays C because it is not listed.
    db.exec(u"INSERT INTO tavo_d01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_debitur_individu t WHERE cif='C-X'; "
            u"UPDATE tavo_d01_arsip SET nama='BARU'"_s);
    for (const Case &c : cases) {
        const QString where = u" WHERE cif='"_s + QString::fromLatin1(c.cif) + u'\'';
        // Copies each case's freshly collected row as correction 0, and as correction 1 where
        // given, then alters only that copy; with both present the higher koreksi_ke decides, as
        // C-7 and C-8 show.
        for (auto [koreksi, change] : {std::pair{0, c.archived}, std::pair{1, c.corrected}}) {
            if (!change)
                continue;
            db.exec(u"INSERT INTO tavo_d01_arsip SELECT '2024-04-30', %1, t.* FROM tavo_debitur_individu t"_s.arg(koreksi)
                    + where);
            db.exec(u"UPDATE tavo_d01_arsip SET "_s + QString::fromLatin1(change) + where
                    + u" AND koreksi_ke=%1"_s.arg(koreksi));
        }
    }
    // March's copies do not count.
    db.exec(u"INSERT INTO tavo_d01_arsip SELECT '2024-03-31', 0, t.* FROM tavo_debitur_individu t WHERE cif='C-9'; "
            u"UPDATE tavo_d01_arsip SET nama='MARET' WHERE cif='C-9'"_s);
    import(d01);

    // C-1 shows operasi_data is not compared, C-2 that NULL equals '', C-3 to C-6 that an office,
    // flag, number or date difference gives U, and C-9 that a March copy alone leaves a debtor
    // new.
    EXPECT_EQ(marks(Segment::D01), u"C-1=N,C-2=N,C-3=U,C-4=U,C-5=U,C-6=U,C-7=N,C-8=U,C-9=C,C-X=C"_s);
    EXPECT_EQ(logged(), u"0"_s);
}

TEST_F(Debtors, D02MarkingIncludesTheMobileNumberItDoesNotWrite)
{
    for (const char *cif : {"B-1", "B-2", "B-3"})
        customer(QString::fromLatin1(cif), "1", u"nama_nasabah='PT BADAN'"_s);
    Tfr_FormTAVO &d02 = open(Segment::D02);
    import(d02);
    // Each April copy differs in one way: B-1 in the mobile number, which D02 never writes, B-2 in
    // the office, B-3 in the mark and in '' where the row holds NULL.
    db.exec(u"INSERT INTO tavo_d02_arsip SELECT '2024-04-30', 0, t.* FROM tavo_debitur_badan_usaha t;"
            u"UPDATE tavo_d02_arsip SET telp_seluler='0812' WHERE cif='B-1';"
            u"UPDATE tavo_d02_arsip SET kode_kantor_cabang='009' WHERE cif='B-2';"
            u"UPDATE tavo_d02_arsip SET operasi_data='N', telp_seluler='' WHERE cif='B-3'"_s);
    import(d02);
    // B-1 becomes U, so telp_seluler is compared though never collected; B-3 stays N because the
    // mark is ignored and NULL equals ''.
    EXPECT_EQ(marks(Segment::D02), u"B-1=U,B-2=U,B-3=N"_s);
}

TEST_F(Debtors, D01CollectsTheChosenOfficeAndRecordsTheDateOnlyForAllOffices)
{
    // Individuals at offices 01, 03 and 00, each with a loan of that office.
    customer(u"C-1"_s, "0", u"nama_nasabah='SATU', kode_kantor='01'"_s, "01");
    customer(u"C-2"_s, "0", u"nama_nasabah='KAS', kode_kantor='03'"_s, "03");
    customer(u"C-3"_s, "0", u"nama_nasabah='PUSAT', kode_kantor='00'"_s, "00");
    Tfr_FormTAVO &d01 = open(Segment::D01);
    // Collects for one office only; its question and completion message name the office as 002.
    chooseOffice(u"01"_s);
    import(d01);

    EXPECT_EQ(msgs.texts(),
              (QStringList{u"Jalankan Proses Pengumpulan Data TAVO pada segment D01, Per 31 Mei 2024 002 - CABANG SATU  ?"_s,
                           u"Proses Segment D01 002 - CABANG SATU telah selesai...!"_s}));
    // Choosing office 01 collected the customers of offices 01 and 03, both written with office
    // code 002, and left the office 00 customer out.
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(cif, ':', kode_kantor_cabang ORDER BY cif) FROM tavo_debitur_individu"_s),
              u"C-1:002,C-2:002"_s);
    // The list's record count shows the two rows written.
    EXPECT_EQ(d01.jml_rec->value(), 2);
    // A single-office run records no date: the key and the main form both keep 2024-04-30.
    EXPECT_EQ(sistem(u"TGL_TAVO_D01"_s), u"2024-04-30"_s);
    EXPECT_EQ(main->lastCollectionDate(Segment::D01), QDate(2024, 4, 30));

    // Choosing all offices ('*') collects all three customers and records the period's date in
    // sistem and on the main form.
    chooseOffice(u"*"_s);
    import(d01);
    EXPECT_EQ(msgs.texts().last(), u"Proses Segment D01 000 - Konsolidasi telah selesai...!"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_individu"_s), u"3"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_D01"_s), u"2024-05-31"_s);
    EXPECT_EQ(main->lastCollectionDate(Segment::D01), kPeriod);
}

TEST_F(Debtors, D01RecordsTheDateForTheHeadOffice)
{
    // Office 00 alone also records the date, unlike office 01 above.
    customer(u"C-3"_s, "0", u"nama_nasabah='PUSAT', kode_kantor='00'"_s, "00");
    Tfr_FormTAVO &d01 = open(Segment::D01);
    chooseOffice(u"00"_s);
    import(d01);
    EXPECT_EQ(msgs.texts().last(), u"Proses Segment D01 001 - KANTOR PUSAT telah selesai...!"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_D01"_s), u"2024-05-31"_s);
}

TEST_F(Debtors, D02CollectsAllOfficesAndLetsTheMainFormEnableM01AndK01)
{
    // Business customers at offices 01 and 00 plus an individual that D02 must skip.
    customer(u"B-1"_s, "1", u"nama_nasabah='PT SATU', kode_kantor='01'"_s, "01");
    customer(u"B-3"_s, "1", u"nama_nasabah='PT PUSAT', kode_kantor='00'"_s, "00");
    customer(u"C-1"_s, "0", u"nama_nasabah='ORANG'"_s);
    Tfr_FormTAVO &d02 = open(Segment::D02);
    // The office chosen for D02 is overridden: the combo ends on '*' and both offices are
    // collected.
    chooseOffice(u"01"_s);
    // M01 starts disabled; the D02 run is what enables M01 and K01.
    EXPECT_FALSE(main->bt_M01->isEnabled());
    import(d02);

    EXPECT_EQ(msgs.texts(), (QStringList{u"Jalankan Proses Pengumpulan Data TAVO pada segment D02, Per 31 Mei 2024 ?"_s,
                                         u"Proses Segment D02 telah selesai...!"_s}));
    EXPECT_EQ(d02.cb_kantor->keyValue(), u"*"_s);
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(cif ORDER BY cif) FROM tavo_debitur_badan_usaha"_s), u"B-1,B-3"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_D02"_s), u"2024-05-31"_s);
    EXPECT_EQ(main->lastCollectionDate(Segment::D02), kPeriod);
    EXPECT_TRUE(main->bt_M01->isEnabled());
    EXPECT_TRUE(main->bt_K01->isEnabled());

    // Run again in the same month: nothing to record, but the main form still looks at its
    // buttons again; D01 never does.
    Tfr_FormTAVO &d01 = open(Segment::D01);
    // After a D01 run a disabled M01 stays disabled.
    main->bt_M01->setEnabled(false);
    import(d01);
    EXPECT_FALSE(main->bt_M01->isEnabled());
    Tfr_FormTAVO &again = open(Segment::D02);
    main->bt_M01->setEnabled(false);
    main->bt_K01->setEnabled(false);
    // D02 is set as already collected for the period, so this run has no new date to record, yet
    // it still enables both buttons.
    main->lastCollectionDate(Segment::D02) = kPeriod;
    import(again);
    EXPECT_EQ(sistem(u"TGL_TAVO_D02"_s), u"2024-05-31"_s);
    EXPECT_TRUE(main->bt_M01->isEnabled());
    EXPECT_TRUE(main->bt_K01->isEnabled());
}

TEST_F(Debtors, AnsweringNoLeavesEveryTableAsItWas)
{
    customer(u"C-1"_s, "0", u"nama_nasabah='ORANG'"_s);
    customer(u"B-1"_s, "1", u"nama_nasabah='PT BADAN'"_s);
    // Old rows marked C with April copies for both segments; answering No must leave them, both
    // dates and the buttons untouched.
    db.exec(u"INSERT INTO tavo_debitur_individu (flag_detail, cif, nama, operasi_data) VALUES ('D', 'C-1', 'LAMA', 'C');"
            u"INSERT INTO tavo_debitur_badan_usaha (flag_detail, cif, nama_badan_usaha, operasi_data) "
            u"VALUES ('D', 'B-1', 'LAMA', 'C');"
            u"INSERT INTO tavo_d01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_debitur_individu t;"
            u"INSERT INTO tavo_d02_arsip SELECT '2024-04-30', 0, t.* FROM tavo_debitur_badan_usaha t"_s);
    for (Segment s : {Segment::D01, Segment::D02}) {
        SCOPED_TRACE(report::segmentCode(s).toStdString());
        Tfr_FormTAVO &list = open(s);
        // Earlier messages are cleared so only this run's are counted.
        msgs.clear();
        msgs.answerNo();
        list.bt_import->click();
        // Only the question is shown: a run answered No says nothing more.
        EXPECT_EQ(msgs.messages().size(), 1);
        EXPECT_EQ(debtor(s, s == Segment::D01 ? u"C-1"_s : u"B-1"_s, u"flag_detail cif operasi_data"_s), u"D|"_s
                  + (s == Segment::D01 ? u"C-1"_s : u"B-1"_s) + u"|C"_s);
        EXPECT_EQ(sistem(u"TGL_TAVO_"_s + report::segmentCode(s)), u"2024-04-30"_s);
        EXPECT_FALSE(main->bt_M01->isEnabled());
    }
    // Both working rows keep the name LAMA that a run would have overwritten.
    EXPECT_EQ(db.value(u"SELECT CONCAT_WS('|', (SELECT nama FROM tavo_debitur_individu), "
                       u"(SELECT nama_badan_usaha FROM tavo_debitur_badan_usaha))"_s),
              u"LAMA|LAMA"_s);
}

// The demo bank's May 2024: April was reported and archived, and some customers have moved or
// changed their telephone since.
class DebtorsOnTheDemoBank : public DemoBank
{
protected:
    // The demo database is installed once for the suite and both tests import into it.
    static void SetUpTestSuite()
    {
        installDemo(u"debtordemo"_s);
        segments::registerCollection(Segment::D01, segments::d01Collection());
        segments::registerCollection(Segment::D02, segments::d02Collection());
    }
    // Unregisters both collections before the base class tears the demo down.
    static void TearDownTestSuite()
    {
        segments::segmentActions(Segment::D01) = {};
        segments::segmentActions(Segment::D02) = {};
        DemoBank::TearDownTestSuite();
    }

    // Runs the segment's Import over the demo bank; the debtors of the selection it walked.
    QStringList importOnDemo(Segment s)
    {
        // With the working date in June 2024, a run records 2024-05-31, which
        // expectMarksFollowTheChanges checks.
        SystemDate = QDate(2024, 6, 12);
        // The main form lives only for this call, so its selection is read before it goes out of
        // scope.
        Tfr_TAVO main;
        main.FormShow();
        main.FormActivate();
        std::unique_ptr<Tfr_FormTAVO> list;
        if (s == Segment::D01)
            list = std::make_unique<Tfr_FormTAVOD01>(main);
        else
            list = std::make_unique<Tfr_FormTAVOD02>(main);
        list->FormActivate();
        msgs.answerYes();
        list->bt_import->click();
        QStringList debtors;
        // Walks the loan selection the import used; each loan gives its customer id quoted for an
        // SQL IN list, and removeDuplicates leaves one entry per debtor with several loans.
        platform::db::Query &sel = *main.MyQKreditTAVO;
        for (sel.first(); !sel.eof(); sel.next())
            debtors << u'\'' + sel.fieldByName(u"nasabah_id"_s).asString() + u'\'';
        debtors.removeDuplicates();
        return debtors;
    }

    // The rows of the selection's debtors: one without an April copy stays "C", one whose
    // reported values changed since (`changed`, over the row t and its copy a) becomes "U", any
    // other "N"; nothing failed and the date of the run is recorded.
    void expectMarksFollowTheChanges(Segment s, const QString &debtors, const QString &changed)
    {
        // The archive name comes from the segment code, e.g. D01 gives tavo_d01_arsip.
        const QString table = QString::fromLatin1(tableOf(s));
        const QString archive = u"tavo_%1_arsip"_s.arg(report::segmentCode(s).toLower());
        // Joins each selected debtor's row to its April copy and counts three correct outcomes: no
        // copy and C, a copy differing under `changed` and U, a copy not differing and N.
        // QString::arg fills both %3 with the same condition; if the three counts sum to COUNT(*),
        // every row has the expected mark.
        const QStringList tally
            = db.value(u"SELECT CONCAT_WS('|', SUM(a.cif IS NULL AND t.operasi_data = 'C'), "
                       u"SUM(a.cif IS NOT NULL AND (%3) AND t.operasi_data = 'U'), "
                       u"SUM(a.cif IS NOT NULL AND NOT (%3) AND t.operasi_data = 'N'), COUNT(*)) "
                       u"FROM %1 t LEFT JOIN %2 a ON a.cif = t.cif AND a.tgl_laporan = '2024-04-30' "
                       u"WHERE t.cif IN (%4)"_s.arg(table, archive, changed, debtors))
                  .split(u'|');
        // Guards the indexing below against a result that is not four fields.
        ASSERT_EQ(tally.size(), 4);
        const std::string shown = "new, changed, unchanged, all: " + tally.join(u' ').toStdString();
        EXPECT_EQ(tally[0].toInt() + tally[1].toInt() + tally[2].toInt(), tally[3].toInt()) << shown;
        // Both changed and unchanged debtors must occur, or the sum above would pass without
        // testing one of the marks.
        EXPECT_GT(tally[1].toInt(), 0) << shown;
        EXPECT_GT(tally[2].toInt(), 0) << shown;
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
        EXPECT_EQ(db.value(u"SELECT tanggal FROM sistem WHERE jenis='"_s + report::collectionDateKey(s) + u'\''),
                  u"2024-05-31"_s);
    }
};

TEST_F(DebtorsOnTheDemoBank, D01FindsChangedAndUnchangedDebtors)
{
    const QStringList debtors = importOnDemo(Segment::D01);
    const QString in = debtors.join(u',');
    // Counts the individual customers among the walked debtors; D01 must write exactly one row for
    // each.
    const QString individuals = db.value(u"SELECT COUNT(*) FROM nasabah WHERE jenis_debitur='0' AND nasabah_id IN ("_s
                                         + in + u')');
    // Requires a sizeable sample of more than 20 individuals.
    ASSERT_GT(individuals.toInt(), 20);

    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_individu WHERE cif IN ("_s + in + u')'), individuals);
    // No business customer may be in the individuals' table.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_individu t JOIN nasabah n ON n.nasabah_id=t.cif "
                       u"WHERE n.jenis_debitur<>'0'"_s),
              u"0"_s);
    // A D01 row counts as changed when its mobile number or address differs from its April copy.
    expectMarksFollowTheChanges(Segment::D01, in, u"a.no_hp <> t.no_hp OR a.alamat <> t.alamat"_s);
}

TEST_F(DebtorsOnTheDemoBank, D02FindsChangedAndUnchangedDebtors)
{
    const QStringList debtors = importOnDemo(Segment::D02);
    const QString in = debtors.join(u',');
    ASSERT_GT(debtors.size(), 3);
    // The D02 selection holds only business customers, and each of them gets exactly one row.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM nasabah WHERE jenis_debitur<>'1' AND nasabah_id IN ("_s + in + u')'),
              u"0"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_badan_usaha WHERE cif IN ("_s + in + u')'),
              QString::number(debtors.size()));
    // For D02 only the address decides a change in this count.
    expectMarksFollowTheChanges(Segment::D02, in, u"a.alamat <> t.alamat"_s);
}

} // namespace
