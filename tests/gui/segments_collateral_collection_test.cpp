/*
 * Drives the A01 collateral and P01 guarantor collections through their list forms against a test
 * database. It checks the rows written to tavo_agunan and tavo_penjamin, the operasi_data flag
 * each row ends with, the clean-up job queued in sys_jobtodo, the last-collected date in sistem
 * and the messages shown. CollateralTest empties the collateral and guarantor tables and their
 * archives, sets the recorded dates, and registers the two collections for each test; its helpers
 * add F01 rows, move a recorded date and read back account=flag lists. Each test seeds loans, F01
 * rows and archive copies, then presses import with a yes answer queued. The demo-bank suite runs
 * F01, A01 and P01 in turn on an installed data set and checks rules with SQL instead of fixed
 * rows.
 */
#include "CollectionFixture.h"

#include "platform/db/Query.h"
#include "segments/A01Collection.h"
#include "segments/CollectionRun.h"
#include "segments/F01Collection.h"
#include "segments/P01Collection.h"
#include "segments/SegmentActions.h"

#include <QPushButton>

using namespace collectiontest;
using report::Segment;

namespace {

// A hand-made bank with collateral and guarantors; F01 was collected for May, A01 and P01 were
// last collected for April.
class CollateralTest : public Collection
{
protected:
    // The deletes run before every test so rows left by an earlier test cannot change flags or
    // counts. The upsert records F01 as collected for May and A01 and P01 for April, so by default
    // a run reports a later period than the recorded one. A test that wants the same month moves
    // the date with recorded(). Registration makes the A01 and P01 lists find their collection
    // actions.
    CollateralTest()
    {
        for (const char *t : {"kre_agunan", "kre_kode_ikatan_hukum_agunan", "tavo_agunan", "tavo_a01_arsip",
                              "tavo_penjamin", "tavo_p01_arsip", "sys_jobtodo"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        db.exec(u"INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_TAVO_F01', '2024-05-31'), "
                u"('TGL_TAVO_A01', '2024-04-30'), ('TGL_TAVO_P01', '2024-04-30') "
                u"ON DUPLICATE KEY UPDATE tanggal = VALUES(tanggal)"_s);
        segments::registerCollection(Segment::A01, segments::a01Collection());
        segments::registerCollection(Segment::P01, segments::p01Collection());
    }
    // Clearing the action slots undoes the registration in the constructor, so other suites start
    // without these collections.
    ~CollateralTest() override
    {
        segments::segmentActions(Segment::A01) = {};
        segments::segmentActions(Segment::P01) = {};
    }

    // The yes is queued before the click because the run asks for confirmation first; the
    // assertions read the results right after the click.
    void import(Tfr_FormTAVO &list)
    {
        msgs.answerYes();
        list.bt_import->click();
    }
    // The loan's F01 row: "baki_debet, kode_kondisi, operasi_data".
    void f01(const QString &acct, const QString &values)
    {
        // values is spliced into the SQL as it stands, so callers pass quoted literals. For
        // example, "900000, '00', 'U'" gives baki_debet 900000, kode_kondisi '00' and operasi_data
        // 'U'. Every row gets cif N1, branch 002 and the same start date, which is why the
        // expected A01 rows show N1, 002 and that date.
        db.exec(u"INSERT INTO tavo_kredit (flag_detail, no_rekening, cif, tanggal_akad_awal, kode_kantor_cabang, "
                u"baki_debet, kode_kondisi, operasi_data) VALUES ('D', '"_s
                + acct + u"', 'N1', '2024-01-10', '002', "_s + values + u')');
    }
    void recorded(const char *jenis, const char *date)
    {
        // This only updates, so it relies on the row the constructor upserted for that jenis.
        db.exec(u"UPDATE sistem SET tanggal='"_s + QString::fromLatin1(date) + u"' WHERE jenis='"_s
                + QString::fromLatin1(jenis) + u'\'');
    }
    QString marks(const QString &table)
    {
        // Gives text such as "A-01=N,A-02=U", sorted by account. GROUP_CONCAT's default comma
        // separator is what the tests match with join(',').
        return db.value(u"SELECT GROUP_CONCAT(no_rekening, '=', operasi_data ORDER BY no_rekening) FROM "_s + table);
    }
};

TEST_F(CollateralTest, EachCollateralItemOfASelectedLoanIsWrittenWithItsDerivedColumns)
{
    // These are the valuation rules keyed by kind and binding. AG1 (01/01) takes
    // nilai_pasar_detail, 2000000. AG2 (03/04) takes nilai_taksasi_detail, 700000. AG5 (02/03) has
    // a NULL column and so gets 0.00. AG6 (09/09) has no rule and also gets 0.00.
    db.exec(u"INSERT INTO kre_kode_ikatan_hukum_agunan (jenis_agunan, kode_ikatan_hukum, nilai_acuan) VALUES "
            u"('01', '01', 'harga_pasar'), ('03', '04', 'nilai_taksasi_agunan'), ('02', '03', NULL)"_s);
    // K-1 names three items (and a blank id); K-2, of the head office and without F01 row, is
    // only named by its item; K-3 has no collateral.
    loan(u"K-1"_s, u"agunan_id1='AG1', agunan_id2='AG2', agunan_id3='  ', agunan_id5='AG5'"_s);
    // K-2 has no F01 row, yet its item AG8 is still written. The expected row carries branch 001
    // and an empty flag.
    loan(u"K-2"_s, u"kode_kantor='00'"_s);
    loan(u"K-3"_s);
    // K-1's items take its F01 flag U and its branch 002. K-3's row only proves that a loan
    // without collateral yields no row.
    f01(u"K-1"_s, u"900000, '00', 'U'"_s);
    f01(u"K-3"_s, u"900000, '00', 'C'"_s);
    // AG7 names an account outside the selection and the item with a blank id names K-1; neither
    // appears in the expected output. Neither does K-1's blank agunan_id3.
    for (const char *item : {
             // land with an SHM and an SHGB number and a vehicle: the land proves ownership, the
             // vehicle's owner owns it; market price by the rule
             "agunan_id='AG1', jenis_agunan='', jenis_pengikatan=NULL, tanah_no_shm='123', tanah_no_shgb='456', "
             "tanah_nama_pemilik='PEMILIK TANAH', kend_no_bpkb='B-1', kend_atas_nama='PEMILIK KENDARAAN', "
             "alamat_agunan='JL. SATU', dati2_lokasi_agunan=NULL, nilai_agunan_bank=1000000, "
             "nilai_agunan_penilai=1500000, penilai_independen='KJPP X', tgl_penilaian='2024-02-01', "
             "jenis_agunan_detail='01', ikatan_agunan_detail='01', nilai_pasar_detail=2000000, "
             "nilai_taksasi_detail=900000",
             // a vehicle only; an appraiser without an appraised value is none; day zero
             "agunan_id='AG2', jenis_agunan=NULL, jenis_pengikatan='03', kend_no_bpkb='B-2', kend_atas_nama='SITI', "
             "tanah_nama_pemilik='TIDAK DIPAKAI', dati2_lokasi_agunan='0193', nilai_agunan_bank=300000, "
             "nilai_agunan_penilai=0, penilai_independen='KJPP Y', tgl_penilaian='1899-12-30', "
             "jenis_agunan_detail='03', ikatan_agunan_detail='04', nilai_taksasi_detail=700000",
             // a sale deed, a long owner's name, a rule without a value
             "agunan_id='AG5', jenis_agunan='176', jenis_pengikatan='04', tanah_no_ajb='AJB-9', "
             "tanah_nama_pemilik=REPEAT('A', 200), alamat_agunan='JL. LIMA', dati2_lokasi_agunan='0192', "
             "nilai_agunan_bank=400000, nilai_agunan_penilai=500, penilai_independen=NULL, tgl_penilaian=NULL, "
             "jenis_agunan_detail='02', ikatan_agunan_detail='03', nilai_taksasi_detail=1",
             // named by its loan only; no rule for its kind
             "agunan_id='AG6', no_rekening_agunan='K-1', jenis_agunan='', tanah_no_shgb='77/HGB', "
             "tanah_nama_pemilik='BUDI', jenis_agunan_detail='09', ikatan_agunan_detail='09', nilai_pasar_detail=5",
             "agunan_id='AG7', no_rekening_agunan='K-9'",
             "agunan_id='', no_rekening_agunan='K-1'",
             "agunan_id='AG8', no_rekening_agunan='K-2'",
         })
        db.exec(u"INSERT INTO kre_agunan SET "_s + QString::fromLatin1(item));
    // The month was collected already: no clean-up, which would remove K-2's row.
    recorded("TGL_TAVO_A01", "2024-05-31");

    // The list is opened only after all seeding, so the selection it builds sees every loan above.
    Tfr_FormTAVO &a01 = openList<Segment::A01>();
    import(a01);

    // The 200-character owner of AG5 is expected cut to 150 characters.
    const QString owner(150, u'A');
    // These are the derived columns. A blank or NULL kind becomes AN02010301 or AN020203, while
    // 176 is kept. A NULL binding becomes 99. A vehicle owner wins over the land owner. SHM is
    // preferred over SHGB, with BPKB and AJB as other proofs. A NULL location becomes 0102. A zero
    // or missing appraised value, or a missing appraiser, gives NA with 1900-01-01, and day zero
    // also reads as 1900-01-01.
    EXPECT_EQ(workingRows(db, Segment::A01, u"no_rekening, kode_register_agunan"_s),
              u"D|AG1|K-1|N1|F01|1|AN02010301|||99|2024-01-10|PEMILIK KENDARAAN|SHM No. 123|JL. SATU|0102|"
              u"2000000.00|1000000.00|2024-01-10|1500000.00|KJPP X|2024-02-01|T|null|T|T||002|U\n"
              u"D|AG2|K-1|N1|F01|1|AN020203|||03|2024-01-10|SITI|BPKB No. B-2||0193|"
              u"700000.00|300000.00|2024-01-10|0.00|NA|1900-01-01|T|null|T|T||002|U\n"
              u"D|AG5|K-1|N1|F01|1|176|||04|2024-01-10|"_s
                  + owner
                  + u"|AJB No. AJB-9|JL. LIMA|0192|0.00|400000.00|2024-01-10|500.00|NA|1900-01-01|T|null|T|T||002|U\n"
                    u"D|AG6|K-1|N1|F01|1|AN02010301|||99|2024-01-10|BUDI|SHGB No. 77/HGB||0102|"
                    u"0.00|0.00|2024-01-10|0.00|NA|1900-01-01|T|null|T|T||002|U\n"
                    u"D|AG8|K-2|N1|F01|1|AN020203|||99|2024-01-10||||0102|"
                    u"0.00|0.00|2024-01-10|0.00|NA|1900-01-01|T|null|T|T||001|"_s);
    // No error may be logged in zeph_logbin during the run.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
    // The month was already recorded, so the date stays May and no clean-up job is queued.
    EXPECT_EQ(sistem(u"TGL_TAVO_A01"_s), u"2024-05-31"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM sys_jobtodo"_s), u"0"_s);
}

TEST_F(CollateralTest, CollectingAgainRefreshesOnlyTheValueAndTheLoansFlag)
{
    // The rule names nilai_apht_agunan, so AG1's value is expected from nilai_apht_detail,
    // 2500000.
    db.exec(u"INSERT INTO kre_kode_ikatan_hukum_agunan (jenis_agunan, kode_ikatan_hukum, nilai_acuan) VALUES "
            u"('01', '01', 'nilai_apht_agunan')"_s);
    loan(u"K-1"_s, u"agunan_id1='AG1'"_s);
    f01(u"K-1"_s, u"900000, '00', 'U'"_s);
    db.exec(u"INSERT INTO kre_agunan SET agunan_id='AG1', jenis_agunan='187', tanah_no_shm='1', "
            u"tanah_nama_pemilik='BARU', nilai_agunan_bank=9, jenis_agunan_detail='01', ikatan_agunan_detail='01', "
            u"nilai_apht_detail=2500000"_s);
    // This pre-existing working row for the same key carries stale values in every column the
    // assertion reads.
    db.exec(u"INSERT INTO tavo_agunan (flag_detail, kode_register_agunan, no_rekening, cif, kode_jenis_agunan, "
            u"nama_pemilik_agunan, nilai_agunan, nilai_agunan_menurut_ljk, kode_kantor_cabang, operasi_data) VALUES "
            u"('X', 'AG1', 'K-1', 'N1', 'LAMA', 'LAMA', 5, 6, '009', 'N')"_s);

    Tfr_FormTAVO &a01 = openList<Segment::A01>();
    import(a01);

    // Only nilai_agunan is refreshed, to 2500000, and the flag becomes the loan's U. The kind,
    // owner, bank value, branch and flag_detail keep the old values.
    EXPECT_EQ(db.value(u"SELECT CONCAT_WS('|', flag_detail, kode_jenis_agunan, nama_pemilik_agunan, nilai_agunan, "
                       u"nilai_agunan_menurut_ljk, kode_kantor_cabang, operasi_data) FROM tavo_agunan"_s),
              u"X|LAMA|LAMA|2500000.00|6.00|009|U"_s);
}

TEST_F(CollateralTest, MarkingComparesWithTheArchiveAndMarksTheRowsOfSettledLoansD)
{
    // copy archives the working row as April's correction 0, correction archives it as correction
    // 1, and changed alters the archived value so the two no longer match.
    const QString copy = u"INSERT INTO tavo_a01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_agunan t "
                         u"WHERE no_rekening='%1';"_s;
    const QString correction = u"INSERT INTO tavo_a01_arsip SELECT '2024-04-30', 1, t.* FROM tavo_agunan t "
                               u"WHERE no_rekening='%1';"_s;
    const QString changed = u"UPDATE tavo_a01_arsip SET nilai_agunan=2000 WHERE no_rekening='%1'"_s;
    struct Case
    {
        const char *acct;
        const char *f01;    // baki_debet, kode_kondisi, operasi_data; none without F01 row
        const char *kredit; // the core loan's dates
        QString archive;    // statements run after the working row was written
        // The flag tavo_agunan is expected to hold after import; every working row starts as C.
        const char *expected;
    };
    // A row keeps C without an April copy. It becomes D when F01 shows a zero balance or condition
    // 07, U when any field other than operasi_data differs from the latest correction, and N
    // otherwise. NULL and '' count as equal. A loan outside F01 becomes D only when it fell due or
    // was paid off in May.
    const Case cases[] = {
        {"A-01", "500000, '00', 'U'", "", copy + u"UPDATE tavo_a01_arsip SET operasi_data='U' WHERE no_rekening='%1'"_s,
         "N"}, // only the flag differs
        {"A-02", "500000, '00', 'U'", "", copy + changed, "U"},
        {"A-03", "0, '02', 'U'", "", copy, "D"},       // paid off: D even though nothing differs
        {"A-04", "500000, '07', 'U'", "", copy, "D"},  // migrated
        {"A-05", "500000, '00', 'U'", "", QString(), "C"}, // no archived copy: keeps its flag
        {"A-06", "500000, '00', 'U'", "",
         u"UPDATE tavo_agunan SET keterangan=NULL WHERE no_rekening='%1';"_s + copy
             + u"UPDATE tavo_a01_arsip SET keterangan='' WHERE no_rekening='%1'"_s,
         "N"}, // NULL and '' are the same text
        {"A-07", "500000, '00', 'U'", "",
         copy + correction + u"UPDATE tavo_a01_arsip SET nilai_agunan=2000 WHERE koreksi_ke=0 AND no_rekening='%1'"_s,
         "N"}, // the latest correction decides
        {"A-08", "500000, '00', 'U'", "",
         copy + correction + u"UPDATE tavo_a01_arsip SET nilai_agunan=2000 WHERE koreksi_ke=1 AND no_rekening='%1'"_s,
         "U"},
        {"A-09", "500000, '00', 'U'", "",
         u"INSERT INTO tavo_a01_arsip SELECT '2024-03-31', 0, t.* FROM tavo_agunan t WHERE no_rekening='%1';"_s
             + changed,
         "C"}, // only the month before the period is compared
        {"A-10", nullptr, "tgl_jatuh_tempo='2024-04-10'", copy + changed, "C"}, // outside F01, settled before May
        {"A-11", nullptr, "tgl_jatuh_tempo='2024-05-20'", copy, "D"},           // fell due in May
        {"A-12", nullptr, "tgl_jatuh_tempo='2024-04-10', tgl_lunas='2024-05-03'", copy, "D"}, // paid off in May
        {"A-13", "-100, '00', 'U'", "", copy, "N"}, // below 0 is no zero balance
    };
    // Each account gets its loan, an optional F01 row and a working row, and only then the archive
    // statements. This order lets copy capture the working row as it stands.
    for (const Case &c : cases) {
        const QString acct = QString::fromLatin1(c.acct);
        loan(acct, QString::fromLatin1(c.kredit));
        if (c.f01)
            f01(acct, QString::fromLatin1(c.f01));
        db.exec(u"INSERT INTO tavo_agunan (flag_detail, kode_register_agunan, no_rekening, cif, nilai_agunan, "
                u"keterangan, kode_kantor_cabang, operasi_data) VALUES ('D', 'AG', '"_s
                + acct + u"', 'N1', 1000, '', '002', 'C')"_s);
        // The archive text is copied before replace(), which changes the string in place while c
        // is const.
        if (!c.archive.isEmpty())
            db.exec(QString(c.archive).replace(u"%1"_s, acct));
    }
    // Not in the selection: not listed, so not marked.
    db.exec(u"INSERT INTO tavo_agunan (kode_register_agunan, no_rekening, cif, operasi_data) VALUES "
            u"('AG', 'X-1', 'N1', 'C');"_s
            + QString(copy + changed).replace(u"%1"_s, u"X-1"_s));
    // The same month is recorded so the clean-up does not remove the rows of loans outside F01.
    recorded("TGL_TAVO_A01", "2024-05-31"); // no clean-up

    Tfr_FormTAVO &a01 = openList<Segment::A01>();
    import(a01);
    // The expected list is built in case order, which matches the account sort that marks()
    // applies, with X-1 last.
    QStringList expected;
    for (const Case &c : cases)
        expected << QString::fromLatin1(c.acct) + u'=' + QString::fromLatin1(c.expected);
    expected << u"X-1=C"_s;
    EXPECT_EQ(marks(u"tavo_agunan"_s), expected.join(u','));
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

    // The initial report has no month to compare with: no row is marked.
    db.exec(u"UPDATE tavo_agunan SET operasi_data='C'"_s);
    // In initial-report mode there is no previous month, so every row is expected to keep C after
    // a second import.
    main->InitialReportMode = true;
    import(a01);
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(DISTINCT operasi_data) FROM tavo_agunan"_s), u"C"_s);
}

TEST_F(CollateralTest, AConsolidatedRunForALaterPeriodCleansUpQueuesTheJobAndRecordsTheDate)
{
    loan(u"K-1"_s);
    loan(u"K-2"_s);
    loan(u"K-3"_s); // no F01 row
    f01(u"K-1"_s, u"500000, '00', 'U'"_s);
    f01(u"K-2"_s, u"0, '02', 'U'"_s);
    f01(u"K-5"_s, u"0, '02', 'U'"_s); // not selected
    // The rows vary the debtor number: NULL, '0', '' and '00123' all test what counts as zero.
    // They also cover a row without an account, a loan without an F01 row, and AG10 of K-5, which
    // is in F01 but not selected.
    db.exec(u"INSERT INTO tavo_agunan (kode_register_agunan, no_rekening, cif, operasi_data) VALUES "
            u"('AG1', 'K-1', 'N1', 'C'), ('AG2', 'K-2', 'N1', 'C'), ('AG3', 'K-3', 'N1', 'C'), "
            u"('AG4', '', 'N1', 'C'), ('AG5', 'K-1', NULL, 'C'), ('AG6', 'K-1', '0', 'C'), ('AG7', 'K-1', '', 'C'), "
            u"('AG8', 'K-1', 'B1', 'C'), ('AG9', 'K-1', '00123', 'C'), ('AG10', 'K-5', 'N2', 'N')"_s);
    // The snapshot lets the single-office run be checked as leaving tavo_agunan exactly as it was.
    const QString before = db.value(u"SELECT GROUP_CONCAT(kode_register_agunan, '=', operasi_data "
                                    u"ORDER BY kode_register_agunan) FROM tavo_agunan"_s);

    // A run for one branch leaves the clean-up, the job and the date undone.
    Tfr_FormTAVO &a01 = openList<Segment::A01>();
    // Choosing one office makes the run non-consolidated.
    chooseOffice(u"01"_s);
    import(a01);
    EXPECT_EQ(msgs.texts().last(), u"Proses Segment A01 002 - CABANG SATU telah selesai...!"_s);
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(kode_register_agunan, '=', operasi_data ORDER BY kode_register_agunan) "
                       u"FROM tavo_agunan"_s),
              before);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM sys_jobtodo"_s), u"0"_s);
    // The recorded date stays April after the single-office run.
    EXPECT_EQ(sistem(u"TGL_TAVO_A01"_s), u"2024-04-30"_s);

    // "*" selects the consolidated run, which alone cleans up, queues the job and records the
    // date.
    chooseOffice(u"*"_s);
    msgs.clear();
    import(a01);
    // The consolidated run shows exactly two messages: the confirmation naming the period and
    // office 000, then the completion notice.
    EXPECT_EQ(msgs.lines(),
              (QStringList{u"Konfirmasi: Jalankan Proses Pengumpulan Data TAVO pada segment A01, Per 31 Mei 2024 "
                           u"000 - Konsolidasi  ?"_s,
                           u"Informasi: Proses Segment A01 000 - Konsolidasi telah selesai...!"_s}));
    // Debtor numbers that read as 0 go, and so do rows without account and rows of loans outside
    // F01; a debtor number starting with a letter stays.
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(kode_register_agunan, '=', operasi_data ORDER BY kode_register_agunan) "
                       u"FROM tavo_agunan"_s),
              u"AG1=C,AG10=D,AG2=D,AG8=C,AG9=C"_s);
    // A single job row is queued; it calls the delete procedure and has a created time set.
    EXPECT_EQ(db.value(u"SELECT CONCAT_WS('|', modul, job_todo, created IS NOT NULL) FROM sys_jobtodo"_s),
              u"KRE|CALL sp_delete_tavo_agunan();|1"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_A01"_s), u"2024-05-31"_s);
    // Besides sistem, the main form's own record of the last A01 date is expected to equal
    // kPeriod.
    EXPECT_EQ(main->lastCollectionDate(Segment::A01), kPeriod);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

    // The same month again: no second clean-up or job.
    db.exec(u"INSERT INTO tavo_agunan (kode_register_agunan, no_rekening, cif, operasi_data) VALUES "
            u"('AG11', 'K-3', 'N1', 'C')"_s);
    import(a01);
    // With May now recorded, a second run queues no second job and leaves the newly added AG11 in
    // place.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM sys_jobtodo"_s), u"1"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_agunan WHERE kode_register_agunan='AG11'"_s), u"1"_s);

    // The job the server runs removes the rows marked for deletion.
    db.exec(u"CALL sp_delete_tavo_agunan()"_s);
    // The server-side procedure the job calls removes every row marked D.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_agunan WHERE operasi_data='D'"_s), u"0"_s);
}

TEST_F(CollateralTest, ACleanUpTheServerRefusesIsNamedInTheClosingWarningAndTheDateIsStillRecorded)
{
    loan(u"K-1"_s);
    f01(u"K-1"_s, u"500000, '00', 'U'"_s);
    // The trigger makes every insert into sys_jobtodo fail, so the clean-up job cannot be queued.
    db.exec(u"CREATE TRIGGER tolak_job BEFORE INSERT ON sys_jobtodo FOR EACH ROW "
            u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"_s);
    Tfr_FormTAVO &a01 = openList<Segment::A01>();
    import(a01);
    // The trigger is dropped right after the run because it stays in the schema and the
    // constructor does not remove it.
    db.exec(u"DROP TRIGGER tolak_job"_s);

    // The failure is reported as a partial result that names the failed clean-up and zeph_logbin,
    // instead of the completion notice.
    EXPECT_EQ(msgs.lines().last(), u"Perhatian: Maaf, Proses Segment A01 000 - Konsolidasi belum berhasil seluruhnya...! "
                                   u"pembersihan data gagal. Kesalahannya tercatat di zeph_logbin"_s);
    // Exactly one logged error mentions sys_jobtodo, and the date is recorded regardless.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin WHERE source_bin LIKE '%sys_jobtodo%'"_s), u"1"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_A01"_s), u"2024-05-31"_s);
}

TEST_F(CollateralTest, GuarantorsOfLoansInF01AreMarkedWithoutACollectingPass)
{
    // The archive helpers mirror the A01 ones; changed alters the guarantor's address in the April
    // copy.
    const QString copy = u"INSERT INTO tavo_p01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_penjamin t "
                         u"WHERE no_rekening='%1';"_s;
    const QString changed = u"UPDATE tavo_p01_arsip SET alamat_penjamin='JL. LAMA' WHERE no_rekening='%1'"_s;
    struct Case
    {
        const char *acct;
        const char *f01;
        QString archive;
        // P01 keeps this flag when no archived copy exists, as P-6 shows with U.
        const char *arrived; // the flag the row came with
        const char *expected;
    };
    // The P01 rules differ from A01 in two ways. A loan outside F01 is never marked (P-5).
    // Correction 2, the latest, decides over correction 0 (P-8). P-9 shows that a NULL identity
    // number is still compared against its copy.
    const Case cases[] = {
        {"P-1", "500000, '00', 'U'", copy, "C", "N"},
        {"P-2", "500000, '00', 'U'", copy + changed, "C", "U"},
        {"P-3", "0, '02', 'U'", copy, "C", "D"},
        {"P-4", "500000, '07', 'U'", copy, "C", "D"},
        {"P-5", nullptr, copy + changed, "C", "C"}, // loan outside F01: never marked
        {"P-6", "500000, '00', 'U'", QString(), "U", "U"}, // no archived copy: keeps what it came with
        {"P-7", "500000, '00', 'U'",
         u"UPDATE tavo_penjamin SET keterangan=NULL WHERE no_rekening='%1';"_s + copy
             + u"UPDATE tavo_p01_arsip SET keterangan='' WHERE no_rekening='%1'"_s,
         "C", "N"},
        {"P-8", "500000, '00', 'U'",
         copy + u"INSERT INTO tavo_p01_arsip SELECT '2024-04-30', 2, t.* FROM tavo_penjamin t WHERE no_rekening='%1';"_s
             + u"UPDATE tavo_p01_arsip SET prosentase_penjamin=50 WHERE koreksi_ke=2 AND no_rekening='%1'"_s,
         "C", "U"},
        // Reported without an identity number: its key holds NULL, and it is still compared.
        {"P-9", "500000, '00', 'U'",
         u"UPDATE tavo_penjamin SET no_identitas_penjamin=NULL WHERE no_rekening='%1';"_s + copy + changed, "C", "U"},
    };
    for (const Case &c : cases) {
        const QString acct = QString::fromLatin1(c.acct);
        loan(acct);
        if (c.f01)
            f01(acct, QString::fromLatin1(c.f01));
        // The insert lists no columns, so it depends on tavo_penjamin's column order. Every
        // guarantor shares the same identity number and differs only by account.
        db.exec(u"INSERT INTO tavo_penjamin VALUES ('D', '3201000011112222', '"_s + acct
                + u"', 'N1', 'F01', '1', 'DARSONO', 'DARSONO BIN SUKMA', '9000', 'JL. SEMPUR', 100, '', '002', '"_s
                + QString::fromLatin1(c.arrived) + u"')"_s);
        if (!c.archive.isEmpty())
            db.exec(QString(c.archive).replace(u"%1"_s, acct));
    }

    // P01 always runs for every office and reads nothing of the selection.
    Tfr_FormTAVO &p01 = openList<Segment::P01>();
    // Choosing one office has no effect on P01; the office box is later expected back at "*".
    chooseOffice(u"01"_s);
    // This records each begin() as "label total" and ignores steps, so the test can see which
    // stages the run reports.
    struct : report::Progress
    {
        QStringList events;
        void begin(int total, const QString &label) override { events << u"%1 %2"_s.arg(label).arg(total); }
        void step() override {}
    } progress;
    msgs.answerYes();
    // The run is started directly, not through the button, so the recording progress can be passed
    // in; it returns true on success.
    EXPECT_TRUE(segments::CollectionRun(p01, segments::p01Collection(), progress).run());

    // A single stage over tavo_penjamin with total 9, one per case, shows that no collecting pass
    // runs before the marking.
    EXPECT_EQ(progress.events, QStringList{u"tavo_penjamin 9"_s});
    QStringList expected;
    for (const Case &c : cases)
        expected << QString::fromLatin1(c.acct) + u'=' + QString::fromLatin1(c.expected);
    EXPECT_EQ(marks(u"tavo_penjamin"_s), expected.join(u','));
    // The P01 messages name no office, unlike A01's.
    EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Jalankan Proses Pengumpulan Data TAVO pada segment P01, Per 31 "
                                         u"Mei 2024 ?"_s,
                                         u"Informasi: Proses Segment P01 telah selesai...!"_s}));
    EXPECT_EQ(p01.cb_kantor->keyValue(), u"*"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_P01"_s), u"2024-05-31"_s);
    EXPECT_EQ(main->lastCollectionDate(Segment::P01), kPeriod);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

    // The initial report marks nothing.
    db.exec(u"UPDATE tavo_penjamin SET operasi_data='C'"_s);
    // In initial-report mode, as with A01, every guarantor row stays C.
    main->InitialReportMode = true;
    import(p01);
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(DISTINCT operasi_data) FROM tavo_penjamin"_s), u"C"_s);
}

TEST_F(CollateralTest, AnEmptyGuarantorListStillEndsAndRecordsTheDate)
{
    // A loan with no guarantor rows still lets the run end normally and record May.
    loan(u"K-1"_s);
    Tfr_FormTAVO &p01 = openList<Segment::P01>();
    import(p01);
    EXPECT_EQ(msgs.texts().last(), u"Proses Segment P01 telah selesai...!"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_P01"_s), u"2024-05-31"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_penjamin"_s), u"0"_s);
}

class CollateralOnTheDemoBank : public DemoBank
{
protected:
    // The demo data is installed once for the whole suite, not before each test.
    static void SetUpTestSuite() { installDemo(u"a01demo"_s); }
    CollateralOnTheDemoBank()
    {
        // The system date falls in June, the month after the May period the runs are expected to
        // record.
        SystemDate = QDate(2024, 6, 12);
        // F01 is registered as well, since this suite runs it before A01 and P01.
        segments::registerCollection(Segment::F01, segments::f01Collection());
        segments::registerCollection(Segment::A01, segments::a01Collection());
        segments::registerCollection(Segment::P01, segments::p01Collection());
    }
    ~CollateralOnTheDemoBank() override
    {
        // All three action slots are cleared so other suites do not see these registrations.
        for (Segment s : {Segment::F01, Segment::A01, Segment::P01})
            segments::segmentActions(s) = {};
    }
};

// Working and archived A01 row of the same key differ in one of the record fields (the flag
// aside), compared as text with NULL as empty.
QString a01Differs()
{
    // One IFNULL inequality is built per A01 column except operasi_data, joined with OR. For a
    // column c this gives IFNULL(t.`c`,'')<>IFNULL(a.`c`,''). The surrounding parentheses let the
    // result sit inside IF(...) as a single condition.
    QStringList differs;
    for (const char *c : segments::segmentList(Segment::A01).columns)
        if (qstrcmp(c, "operasi_data") != 0)
            differs << u"IFNULL(t.`%1`,'')<>IFNULL(a.`%1`,'')"_s.arg(QLatin1StringView(c));
    return u'(' + differs.join(u" OR "_s) + u')';
}

// Some collateral was valued again since April.
TEST_F(CollateralOnTheDemoBank, AfterF01TheCollateralAndGuarantorsOfTheMonthAreCollectedAndMarked)
{
    // The main form is shown and activated first because each segment form is built on it.
    Tfr_TAVO main;
    main.FormShow();
    main.FormActivate();
    {
        // The F01 form lives in its own block, so it is gone before A01 opens; its run must enable
        // the A01 button.
        Tfr_FormTAVOF01 f01(main);
        f01.FormActivate();
        msgs.answerYes();
        f01.bt_import->click();
    }
    ASSERT_TRUE(main.bt_A01->isEnabled());

    Tfr_FormTAVOA01 a01(main);
    a01.FormActivate();
    QStringList selected;
    // The selected accounts are read from the main form's loan query and quoted for the IN lists
    // below.
    platform::db::Query &sel = *main.MyQKreditTAVO;
    for (sel.first(); !sel.eof(); sel.next())
        selected << u'\'' + sel.fieldByName(u"no_rekening"_s).asString() + u'\'';
    const QString accounts = selected.join(u',');
    msgs.answerYes();
    a01.bt_import->click();
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
    EXPECT_EQ(db.value(u"SELECT tanggal FROM sistem WHERE jenis='TGL_TAVO_A01'"_s), u"2024-05-31"_s);
    // A01 reports a later period here, so the delete job is queued and May is recorded.
    EXPECT_EQ(db.value(u"SELECT job_todo FROM sys_jobtodo"_s), u"CALL sp_delete_tavo_agunan();"_s);

    // One row per selected loan and item it names or that names it.
    const QString items = u"SELECT k.no_rekening, g.agunan_id FROM kredit k JOIN kre_agunan g ON g.agunan_id<>'' AND "
                          u"(g.agunan_id IN (k.agunan_id1, k.agunan_id2, k.agunan_id3, k.agunan_id4, k.agunan_id5) "
                          u"OR g.no_rekening_agunan=k.no_rekening) WHERE k.no_rekening IN ("_s
                          + accounts + u')';
    // This guards the check below, which counts missing rows and would pass trivially if no item
    // matched.
    ASSERT_NE(db.value(u"SELECT COUNT(*) FROM ("_s + items + u") i"_s), u"0"_s);
    // Each selected loan and item pair, whether named by the loan or naming it, has a working row
    // with the same account and register code.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM ("_s + items + u") i LEFT JOIN tavo_agunan t ON "
                       u"t.no_rekening=i.no_rekening AND t.kode_register_agunan=i.agunan_id "
                       u"WHERE t.no_rekening IS NULL"_s),
              u"0"_s);
    // Rows of loans with a zero F01 balance are marked for deletion; the others reported in
    // April are "U" exactly when they changed, and the collateral valued again did change.
    const QString archived = u"FROM tavo_agunan t JOIN tavo_a01_arsip a ON a.no_rekening=t.no_rekening AND "
                             u"a.kode_register_agunan=t.kode_register_agunan AND a.cif=t.cif "
                             u"JOIN tavo_kredit f ON f.no_rekening=t.no_rekening "_s;
    // A zero F01 balance means D for every row of that loan.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_agunan t JOIN tavo_kredit f ON f.no_rekening=t.no_rekening "
                       u"WHERE f.baki_debet=0 AND t.operasi_data<>'D'"_s),
              u"0"_s);
    // live keeps selected loans that still have a balance and are not in condition 07; only these
    // are compared with April.
    const QString live = u"WHERE f.baki_debet>0 AND f.kode_kondisi<>'07' AND t.no_rekening IN ("_s + accounts + u") "_s;
    // For live archived rows, the flag must be U exactly when a01Differs() holds, and N otherwise.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) "_s + archived + live + u"AND t.operasi_data<>IF("_s + a01Differs()
                       + u",'U','N')"_s),
              u"0"_s);
    // Both U and N must occur, so the demo data exercises both outcomes of the comparison.
    EXPECT_NE(db.value(u"SELECT COUNT(*) "_s + archived + live + u"AND t.operasi_data='U'"_s), u"0"_s);
    EXPECT_NE(db.value(u"SELECT COUNT(*) "_s + archived + live + u"AND t.operasi_data='N'"_s), u"0"_s);
    // New loans' items carry their loan's flag.
    EXPECT_NE(db.value(u"SELECT COUNT(*) FROM tavo_agunan t JOIN tavo_kredit f ON f.no_rekening=t.no_rekening "
                       u"WHERE t.operasi_data='C' AND f.operasi_data='C'"_s),
              u"0"_s);

    Tfr_FormTAVOP01 p01(main);
    p01.FormActivate();
    msgs.answerYes();
    // P01 runs after A01 on the same form and data.
    p01.bt_import->click();
    // The guarantors did not change since April: "N", or "D" for a settled loan.
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(DISTINCT t.operasi_data ORDER BY t.operasi_data) FROM tavo_penjamin t "
                       u"JOIN tavo_kredit f ON f.no_rekening=t.no_rekening JOIN tavo_p01_arsip a ON "
                       u"a.no_rekening=t.no_rekening AND a.no_identitas_penjamin=t.no_identitas_penjamin "
                       u"WHERE t.no_rekening IN ("_s
                       + accounts + u") AND f.baki_debet > 0"_s),
              u"N"_s);
    // Guarantors of zero-balance loans with an April copy are all D.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_penjamin t JOIN tavo_kredit f ON f.no_rekening=t.no_rekening "
                       u"JOIN tavo_p01_arsip a ON a.no_rekening=t.no_rekening AND "
                       u"a.no_identitas_penjamin=t.no_identitas_penjamin "
                       u"WHERE t.no_rekening IN ("_s
                       + accounts + u") AND f.baki_debet=0 AND t.operasi_data<>'D'"_s),
              u"0"_s);
    // The P01 date is recorded as May and nothing is logged as an error.
    EXPECT_EQ(db.value(u"SELECT tanggal FROM sistem WHERE jenis='TGL_TAVO_P01'"_s), u"2024-05-31"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

} // namespace
