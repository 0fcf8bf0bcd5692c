/*
 * Tests the F01 segment collection, which derives one tavo_kredit row per selected loan from the
 * loan master, its transactions and its arrears. Each test seeds loans through the fixture's loan
 * helper, opens the F01 list, presses Import with the confirmation answered Yes, and compares
 * chosen columns of the written row against a '|'-joined string. The F01 fixture registers the
 * standard collection steps when constructed and clears the segment's actions when destroyed. Some
 * tests instead register altered steps, watch the SQL on the connection, or add triggers that
 * refuse writes. F01OnTheDemoBank installs a demo database once per suite and runs the whole
 * import against it.
 */
#include "CollectionFixture.h"

#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "segments/CollectionRun.h"
#include "segments/EntryEdits.h"
#include "segments/F01Collection.h"
#include "segments/SegmentActions.h"
#include "segments/Tfr_EntryFormTAVO.h"

#include <QPushButton>

using namespace collectiontest;
using report::Segment;

namespace {

// The derived columns the cases look at.
const QStringList kDerived{u"kode_kondisi"_s,        u"tanggal_kondisi"_s, u"baki_debet"_s,
                           u"denda"_s,               u"kode_kolektibilitas"_s, u"tunggakan_pokok"_s,
                           u"tunggakan_bunga"_s,     u"jumlah_hari_tunggakan"_s, u"tanggal_macet"_s,
                           u"kode_sebab_macet"_s};

// Transactions of a loan of 1,200,000 disbursed on 2024-01-10.
const Trans kDisbursed{"2024-01-10", "100", 100, 1200000};
// Code 600 transaction on 2024-04-11 whose last value, 5000, appears as denda only while the loan
// stays outstanding; the cases that are paid off in the month show 0.00 instead.
const Trans kPenalty{"2024-04-11", "600", 600, 0, 0, 5000};

// Fixture for the tests against a seeded database. It fills the collection registry on
// construction and empties it again on destruction, so a test that registers its own altered steps
// does not leak them into the next test.
class F01 : public Collection
{
protected:
    // Registers the standard F01 steps before each test body runs; tests that need other behaviour
    // overwrite this registration.
    F01() { segments::registerCollection(Segment::F01, segments::f01Collection()); }
    // Resets the segment's actions to an empty value so that no collection steps survive the test.
    ~F01() override { segments::segmentActions(Segment::F01) = {}; }

    // Import on the F01 list, answered Yes; the list stays open.
    void import(Tfr_FormTAVO &f01)
    {
        // The answer is queued before the click because the confirmation is asked while the click
        // is being handled, not afterwards.
        msgs.answerYes();
        f01.bt_import->click();
    }
};

// Dtl ticks chk_DTL on the main form before the list opens. InitialReport sets the main form's
// InitialReportMode before the import. Ordinary does neither.
enum class Variant { Ordinary, Dtl, InitialReport };

// Each case starts from empty tables, imports one loan K-1 and checks its derived columns. It then
// saves the loan through the F01 edit form and checks that the save changes nothing.
TEST_F(F01, EachLoanIsDerivedByTheRulesOfItsState)
{
    struct Case
    {
        const char *name;
        const char *kredit; // the loan master as the selection reads it
        std::initializer_list<Trans> trans;
        // Four arrears values. Judging by the "collectibility 5" case, the first three reach
        // tunggakan_pokok, tunggakan_bunga and jumlah_hari_tunggakan, after the sign and zero
        // rules the other cases exercise.
        Arrears arrears;
        Variant variant;
        // The values of kDerived in that order, joined by '|', with null written for an empty
        // column.
        const char *expected; // kDerived
    };
    // Worked example, "written off before the report date": 1,000,000 was written off on
    // 2024-03-15 and 150,000 was recovered by code 900 on 2024-04-20. That leaves baki_debet
    // 850,000, condition 03 dated the write-off, collectibility 5, and the loss columns 1900-01-01
    // and 99.
    const Case cases[] = {
        {"outstanding", "", {kDisbursed}, {}, Variant::Ordinary,
         "00|null|1200000.00|0.00|1|0.00|0.00|0|null|null"},
        {"paid off in the month: its last principal repayment, no penalty, collectibility 1",
         "pokok_saldo_akhir=0, tgl_lunas='2024-05-20'",
         {kDisbursed, {"2024-03-10", "300", 300, 600000}, {"2024-05-20", "300", 300, 600000}, kPenalty},
         {0, 0, 100, 0}, Variant::Ordinary, "02|2024-05-20|0.00|0.00|1|0.00|0.00|0|null|null"},
        {"paid off with interest still owed keeps the core's collectibility",
         "pokok_saldo_akhir=0, tgl_lunas='2024-05-20'",
         {kDisbursed, {"2024-03-10", "300", 300, 600000}, {"2024-05-20", "300", 300, 600000}},
         {0, 15000, 100, 0}, Variant::Ordinary, "02|2024-05-20|0.00|0.00|3|0.00|15000.00|100|null|null"},
        {"type 500 repaid before its maturity month", "type_kredit='500', tgl_jatuh_tempo='2024-07-10', "
                                                      "pokok_saldo_akhir=0, tgl_lunas='2024-05-15'",
         {kDisbursed, {"2024-05-15", "300", 300, 1200000}, kPenalty}, {}, Variant::Ordinary,
         "00|null|0.00|5000.00|1|0.00|0.00|0|null|null"},
        {"type 500 repaid in its maturity month", "type_kredit='500', tgl_jatuh_tempo='2024-05-31', "
                                                  "pokok_saldo_akhir=0, tgl_lunas='2024-05-15'",
         {kDisbursed, {"2024-05-15", "300", 300, 1200000}, kPenalty}, {}, Variant::Ordinary,
         "02|2024-05-15|0.00|0.00|1|0.00|0.00|0|null|null"},
        {"written off before the report date: what is left of it, a loss",
         "debius=1, tgl_debius='2024-03-15', saldo_akhir_debius=1000000, pokok_saldo_akhir=0",
         {kDisbursed, {"2024-02-10", "300", 300, 200000}, {"2024-03-15", "800", 800, 1000000},
          {"2024-04-20", "900", 900, 150000}},
         {300000, 50000, 120, 3}, Variant::Ordinary, "03|2024-03-15|850000.00|0.00|5|300000.00|50000.00|120|1900-01-01|99"},
        {"written off after the report date", "debius=1, tgl_debius='2024-06-05', saldo_akhir_debius=1000000",
         {kDisbursed, {"2024-02-10", "300", 300, 200000}, {"2024-06-05", "800", 800, 1000000}}, {},
         Variant::Ordinary, "00|null|1000000.00|0.00|1|0.00|0.00|0|null|null"},
        {"written off after the report date, initial report",
         "debius=1, tgl_debius='2024-06-05', saldo_akhir_debius=1000000",
         {kDisbursed, {"2024-02-10", "300", 300, 200000}, {"2024-06-05", "800", 800, 1000000}}, {},
         Variant::InitialReport, "00|null|1000000.00|0.00|1|0.00|0.00|0|null|null"},
        {"written off after the report date, Filter DTL", "debius=1, tgl_debius='2024-06-05', saldo_akhir_debius=1000000",
         {kDisbursed, {"2024-02-10", "300", 300, 200000}, {"2024-06-05", "800", 800, 1000000}}, {},
         Variant::Dtl, "03|2024-06-05|0.00|0.00|5|0.00|0.00|0|1900-01-01|99"},
        {"written off with a zero balance is never paid off", "debius=1, tgl_debius='2024-03-15', "
                                                              "saldo_akhir_debius=1000000, pokok_saldo_akhir=0",
         {kDisbursed, {"2024-02-10", "300", 300, 200000}, {"2024-03-15", "800", 800, 1000000},
          {"2024-04-20", "900", 900, 1000000}},
         {}, Variant::Ordinary, "03|2024-03-15|0.00|0.00|5|0.00|0.00|0|1900-01-01|99"},
        {"foreclosed before the report date: nothing owed, dated the report date",
         "ayda=1, tgl_ayda='2024-04-10', saldo_akhir_ayda_pokok=900000, pokok_saldo_akhir=300000",
         {kDisbursed, {"2024-04-10", "385", 700, 900000}, kPenalty},
         {100000, 20000, 40, 2}, Variant::Ordinary, "05|2024-05-31|0.00|0.00|1|0.00|0.00|0|null|null"},
        {"foreclosed after the report date: an ordinary facility without a condition date",
         "ayda=1, tgl_ayda='2024-06-03', saldo_akhir_ayda_pokok=900000",
         {kDisbursed, {"2024-06-03", "385", 700, 900000}, kPenalty}, {100000, 20000, 40, 2}, Variant::Ordinary,
         "00|null|0.00|0.00|1|0.00|0.00|0|null|null"},
        {"foreclosed after the report date, Filter DTL", "ayda=1, tgl_ayda='2024-06-03', saldo_akhir_ayda_pokok=900000",
         {kDisbursed, {"2024-06-03", "385", 700, 900000}}, {}, Variant::Dtl,
         "05|2024-05-31|0.00|0.00|1|0.00|0.00|0|null|null"},
        {"written off and foreclosed ends foreclosed",
         "debius=1, tgl_debius='2024-03-15', saldo_akhir_debius=500000, ayda=1, tgl_ayda='2024-04-10', "
         "saldo_akhir_ayda_pokok=700000, pokok_saldo_akhir=0",
         {kDisbursed, {"2024-03-15", "800", 800, 500000}, {"2024-04-10", "385", 700, 700000}}, {100000, 0, 40, 1},
         Variant::Ordinary, "05|2024-05-31|0.00|0.00|1|0.00|0.00|0|null|null"},
        {"negative arrears are written as 0, their days stay", "", {kDisbursed}, {-50000, -3000, 15, 1},
         Variant::Ordinary, "00|null|1200000.00|0.00|2|0.00|0.00|15|null|null"},
        {"arrears summing to exactly 0 have no days", "", {kDisbursed}, {40000, -40000, 35, 1}, Variant::Ordinary,
         "00|null|1200000.00|0.00|2|0.00|0.00|0|null|null"},
        {"type 300 arrears below 0 are none", "type_kredit='300'", {kDisbursed}, {-100000, 20000, 12, 1},
         Variant::Ordinary, "00|null|1200000.00|0.00|2|0.00|0.00|0|null|null"},
        {"type 100 with the same arrears keeps the interest", "", {kDisbursed}, {-100000, 20000, 12, 1},
         Variant::Ordinary, "00|null|1200000.00|0.00|2|0.00|20000.00|12|null|null"},
        {"arrears without days are one day late", "", {kDisbursed}, {100000, 0, 0, 1}, Variant::Ordinary,
         "00|null|1200000.00|0.00|1|100000.00|0.00|1|null|null"},
        {"collectibility 5 from the core", "", {kDisbursed, kPenalty}, {400000, 60000, 200, 5}, Variant::Ordinary,
         "00|null|1200000.00|5000.00|5|400000.00|60000.00|200|1900-01-01|99"},
    };
    // Counts the cases that reach the edit check; one case is expected to drop out of the list
    // before it.
    int edited = 0;
    QStringList recordColumns;
    // Compares every column of the F01 list except last_update, so that a change to that column
    // alone does not fail the save comparison.
    for (const char *column : segments::segmentList(Segment::F01).columns)
        if (QLatin1StringView(column) != "last_update"_L1)
            recordColumns << QString::fromLatin1(column);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All four source and target tables are cleared each round, so no transactions, arrears or
        // earlier tavo_kredit row from the previous case can influence this derivation.
        db.exec(u"DELETE FROM kredit; DELETE FROM kretrans; DELETE FROM tavo_kredit; DELETE FROM test_arrears"_s);
        // The kredit string holds column assignments that override the fixture's default loan
        // master for K-1.
        loan(u"K-1"_s, QString::fromLatin1(c.kredit), c.trans, c.arrears);
        // The lambda configures the main form before the F01 list opens. The DTL filter therefore
        // applies to the selection that the list reads.
        Tfr_FormTAVO &f01 = openF01([&](Tfr_TAVO &m) { m.chk_DTL->setChecked(c.variant == Variant::Dtl); });
        // Set after opening but before Import, because only the import run needs the mode.
        main->InitialReportMode = c.variant == Variant::InitialReport;
        import(f01);
        EXPECT_EQ(row(u"K-1"_s, kDerived), QString::fromLatin1(c.expected));
        // An empty zeph_logbin means the run logged no failed statement.
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);

        // The F01 edit's Save derives the loan as the collection does: saved untouched, the row
        // stays as collected. (A written-off loan whose recoveries cover it leaves the selection
        // once recomputed, and with it the list.)
        if (!f01.gridQuery->locate(u"no_rekening"_s, u"K-1"_s))
            continue;
        // The row as the collection left it, captured before the edit so the save can be compared
        // against it.
        const QString collected = row(u"K-1"_s, recordColumns);
        testsupport::ModalScript modal;
        // The scripted step presses Save in the entry form as soon as it is shown, without
        // changing any field.
        modal.then([](QDialog &d) { dynamic_cast<Tfr_EntryFormTAVO &>(d).bt_saveClick(); });
        segments::editF01(f01);
        // Exactly one modal, the F01 entry form, must have opened during the edit.
        EXPECT_EQ(modal.shown(), QStringList{u"fr_EntryFormTAVOF01"_s});
        EXPECT_EQ(row(u"K-1"_s, recordColumns), collected);
        ++edited;
    }
    // Every case except the one that leaves the list must have passed through the edit.
    EXPECT_EQ(edited, int(std::size(cases)) - 1);
}

// A brand-new loan is collected with no earlier tavo_kredit row and with the TAVO_KODE_LJK
// parameter missing. The whole row is checked, including the default codes.
TEST_F(F01, ANewFacilityIsWrittenFromTheFreshLoanMasterWithTheDefaultCodes)
{
    // Removing the parameter shows that the run writes it back (checked at the end); the same
    // value also fills sumber_dana.
    db.exec(u"DELETE FROM parameter WHERE id='TAVO_KODE_LJK'"_s);
    // Example traces: restruktur_ke=2 becomes frekuensi_restrukturisasi 2, suku_bunga_per_tahun
    // 18.5 becomes 18.5000, and kode_kantor '03' is reported as branch 002.
    loan(u"K-2"_s, u"tgl_realisasi='2024-05-06', tgl_jatuh_tempo='2025-05-06', jml_pinjaman=2500000, "
                   u"suku_bunga_per_tahun=18.5, kode_kantor='03', restruktur_ke=2, tgl_restruktur='2024-05-20'"_s,
         {{"2024-05-06", "100", 100, 2500000}}, {0, 0, 0, 0});
    Tfr_FormTAVO &f01 = openF01();
    import(f01);

    const QStringList all{u"flag_detail"_s, u"no_rekening"_s, u"cif"_s, u"kode_sifat_kredit"_s, u"kode_jenis_kredit"_s,
                          u"kode_skim"_s, u"no_akad_awal"_s, u"tanggal_akad_awal"_s, u"no_akad_akhir"_s,
                          u"tanggal_akad_akhir"_s, u"baru_perpanjangan"_s, u"tanggal_awal_kredit"_s,
                          u"tanggal_mulai"_s, u"tanggal_jatuh_tempo"_s, u"kode_kategori_debitur"_s,
                          u"kode_jenis_penggunaan"_s, u"kode_orientasi_penggunaan"_s, u"kode_sektor_ekonomi"_s,
                          u"kode_kab_kota"_s, u"nilai_proyek"_s, u"kode_valuta"_s, u"prosentase_suku_bunga"_s,
                          u"jenis_suku_bunga"_s, u"kredit_program_pemerintah"_s, u"takeover_dari"_s,
                          u"sumber_dana"_s, u"plafon_awal"_s, u"plafon"_s,
                          u"realisasi_atau_pencairan_bulan_berjalan"_s, u"nilai_dalam_mata_uang_asal"_s,
                          u"frekuensi_tunggakan"_s, u"frekuensi_restrukturisasi"_s,
                          u"tanggal_restrukturisasi_awal"_s, u"tanggal_restrukturisasi_akhir"_s,
                          u"kode_cara_restrukturisasi_awal"_s, u"keterangan"_s, u"kode_kantor_cabang"_s,
                          u"operasi_data"_s};
    EXPECT_EQ(row(u"K-2"_s, all),
              u"D|K-2|N1|9|05|00|K-2|2024-05-06|K-2|2024-05-06|0|2024-05-06|2024-05-06|2025-05-06|99|1|3|009000|0102|"
              u"2500000.00|IDR|18.5000|9|001||718305|2500000.00|2500000.00|2500000.00|0.00|0|2|2024-05-06|2024-05-06|"
              u"null||002|C"_s);
    EXPECT_EQ(db.value(u"SELECT value FROM parameter WHERE id='TAVO_KODE_LJK'"_s), u"718305"_s);
    // The core's loan master was brought up to date first.
    EXPECT_EQ(db.value(u"SELECT pokok_saldo_akhir FROM kredit WHERE no_rekening='K-2'"_s), u"2500000.00"_s);
}

// K-3 already has a corrected tavo_kredit row; K-4 has none. The import must keep the user's codes
// on K-3 while still recomputing the derived ones.
TEST_F(F01, ACollectionKeepsTheCodesTheUserCorrected)
{
    // K-3 was collected last month and corrected since; K-4 is new with use code 3.
    loan(u"K-3"_s, u"bi_jenis_penggunaan='3'"_s);
    loan(u"K-4"_s, u"bi_jenis_penggunaan='3'"_s);
    // Two extension rows, numbered 1 and 2, give K-3 an extension count of 2.
    db.exec(u"INSERT INTO kre_perpanjangan_ptab (no_rekening, perpanjangan_ke) VALUES ('K-3', 1), ('K-3', 2)"_s);
    // The seeded row mixes user-corrected codes with derived values that are deliberately wrong,
    // for example flag 'X', cif 'OLD', nilai_proyek 777, sumber_dana '000000', baru_perpanjangan 4
    // and branch '009'. All of these must be replaced.
    db.exec(u"INSERT INTO tavo_kredit (flag_detail, no_rekening, cif, kode_sifat_kredit, kode_jenis_kredit, kode_skim, "
            u"kode_kategori_debitur, kode_jenis_penggunaan, kode_orientasi_penggunaan, kode_sektor_ekonomi, "
            u"kode_kab_kota, nilai_proyek, kode_valuta, jenis_suku_bunga, kredit_program_pemerintah, takeover_dari, "
            u"sumber_dana, baru_perpanjangan, baki_debet, kode_cara_restrukturisasi_awal, keterangan, "
            u"kode_kantor_cabang, operasi_data) VALUES ('X', 'K-3', 'OLD', '1', '20', '010', '20', '3', '1', "
            u"'011130', '0191', 777, 'USD', '1', '002', '600001', '000000', 4, 1, '02', 'DIKOREKSI', '009', 'N')"_s);
    Tfr_FormTAVO &f01 = openF01();
    import(f01);

    const QStringList users{u"kode_sifat_kredit"_s,         u"kode_jenis_kredit"_s,       u"kode_skim"_s,
                            u"kode_kategori_debitur"_s,     u"kode_orientasi_penggunaan"_s, u"kode_sektor_ekonomi"_s,
                            u"kode_kab_kota"_s,             u"kode_valuta"_s,             u"jenis_suku_bunga"_s,
                            u"kredit_program_pemerintah"_s, u"takeover_dari"_s,           u"keterangan"_s,
                            u"kode_cara_restrukturisasi_awal"_s, u"operasi_data"_s};
    // The user's codes come through unchanged, including operasi_data 'N'.
    EXPECT_EQ(row(u"K-3"_s, users), u"1|20|010|20|1|011130|0191|USD|1|002|600001|DIKOREKSI|02|N"_s);
    const QStringList computed{u"flag_detail"_s, u"cif"_s,         u"kode_jenis_penggunaan"_s, u"nilai_proyek"_s,
                               u"sumber_dana"_s, u"baru_perpanjangan"_s, u"baki_debet"_s,   u"kode_kantor_cabang"_s};
    // Use code 3 has no project value, from the first collection on; the extension count is the
    // number of the loan's last extension.
    EXPECT_EQ(row(u"K-3"_s, computed), u"D|N1|3|0.00|718305|2|1200000.00|002"_s);
    // K-4 has no extension rows, so its baru_perpanjangan is 0; its other derived values match
    // K-3's.
    EXPECT_EQ(row(u"K-4"_s, computed), u"D|N1|3|0.00|718305|0|1200000.00|002"_s);
    // Never restructured: both restructuring dates are 1 January 1900.
    EXPECT_EQ(row(u"K-4"_s, {u"frekuensi_restrukturisasi"_s, u"tanggal_restrukturisasi_awal"_s,
                             u"tanggal_restrukturisasi_akhir"_s}),
              u"0|1900-01-01|1900-01-01"_s);
    import(f01);
    // A second collection leaves the method of restructuring as it was: no method stays NULL.
    EXPECT_EQ(row(u"K-4"_s, {u"nilai_proyek"_s, u"kode_cara_restrukturisasi_awal"_s, u"operasi_data"_s}),
              u"0.00|null|C"_s);
}

// Update path for the loss columns. A row whose core collectibility is 5 gets the default loss
// date and cause. A row whose collectibility has fallen back to 1 loses the loss date and cause it
// had stored.
TEST_F(F01, TheLossColumnsFollowCollectibilityFiveOnUpdate)
{
    // K-5 arrears: 400,000 principal, 60,000 interest, 200 days, collectibility 5.
    loan(u"K-5"_s, {}, {kDisbursed}, {400000, 60000, 200, 5});
    loan(u"K-6"_s);
    db.exec(u"INSERT INTO tavo_kredit (no_rekening, tanggal_macet, kode_sebab_macet, operasi_data) VALUES "
            u"('K-5', NULL, NULL, 'C'), ('K-6', '2023-02-01', '01', 'C')"_s);
    Tfr_FormTAVO &f01 = openF01();
    import(f01);
    const QStringList loss{u"kode_kolektibilitas"_s, u"tanggal_macet"_s, u"kode_sebab_macet"_s};
    EXPECT_EQ(row(u"K-5"_s, loss), u"5|1900-01-01|99"_s);
    EXPECT_EQ(row(u"K-6"_s, loss), u"1|null|null"_s);
}

// Simulates a loan that is deleted from kredit between reading the selection and collecting it. No
// row may be written for that loan, and no error may be logged.
TEST_F(F01, ASelectedLoanThatLeftTheLoanMasterLeavesNoRow)
{
    loan(u"K-7"_s);
    loan(u"K-8"_s);
    segments::CollectionSteps steps = segments::f01Collection();
    // The core removes K-8 after the selection was read.
    steps.collect = [this, collect = steps.collect](segments::CollectionRun &run) {
        if (run.selection().fieldByName(u"no_rekening"_s).asString() == u"K-8"_s)
            db.exec(u"DELETE FROM kredit WHERE no_rekening='K-8'"_s);
        collect(run);
    };
    // Overwrites the registration from the fixture constructor, so the wrapped step is the one the
    // list runs.
    segments::registerCollection(Segment::F01, steps);
    QStringList upserts;
    // Records the second value inside VALUES(...) of every INSERT into tavo_kredit, which
    // identifies the loan each insert carries.
    dm_bpr1->MyCon2.monitor = [&upserts](const QString &sql) {
        if (sql.contains(u"INSERT INTO "_s) && sql.contains(u"`tavo_kredit`"_s))
            upserts << sql.section(u"VALUES ("_s, 1, 1).section(u", "_s, 1, 1);
    };
    Tfr_FormTAVO &f01 = openF01();
    import(f01);
    // The lambda holds upserts by reference, so it is removed before that local list goes out of
    // scope and before any later SQL.
    dm_bpr1->MyCon2.monitor = nullptr;

    // Sorted so the comparison does not depend on the order in which the run visits loans.
    upserts.sort();
    // An insert carrying '' is still issued for the vanished loan, yet only K-7 remains in the
    // table.
    EXPECT_EQ(upserts, (QStringList{u"''"_s, u"'K-7'"_s}));
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(no_rekening) FROM tavo_kredit"_s), u"K-7"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

// The three totals of the list are summed over one run. They must not grow when a second Import
// runs in the same open list, and they restart when the list is opened again.
TEST_F(F01, TheTotalsAddUpOverTheLoansOfOneRun)
{
    loan(u"K-1"_s);
    loan(u"K-2"_s, u"debius=1, tgl_debius='2024-03-15', saldo_akhir_debius=1000000, pokok_saldo_akhir=0"_s,
         {kDisbursed, {"2024-02-10", "300", 300, 200000}, {"2024-03-15", "800", 800, 1000000},
          {"2024-04-20", "900", 900, 150000}});
    // 900,000 of K-3's 1,200,000 is taken over as foreclosed collateral on 2024-04-10, leaving a
    // loan balance of 300,000.
    loan(u"K-3"_s, u"ayda=1, tgl_ayda='2024-04-10', saldo_akhir_ayda_pokok=900000"_s,
         {kDisbursed, {"2024-04-10", "385", 700, 900000}});
    Tfr_FormTAVO &f01 = openF01();
    import(f01);
    // Loan balances 1,200,000 + 0 + 300,000; written off 850,000; the ordinary run counts the
    // foreclosed loan's loan balance.
    EXPECT_DOUBLE_EQ(f01.jml_nominatif->value(), 1500000);
    // Only K-2 contributes here: 1,000,000 written off less the 150,000 recovered.
    EXPECT_DOUBLE_EQ(f01.jml_nominatif_debius->value(), 850000);
    EXPECT_DOUBLE_EQ(f01.jml_nominatif_ayda->value(), 300000);
    // A second run in the same open list counts the same loans of the same month once.
    import(f01);
    EXPECT_DOUBLE_EQ(f01.jml_nominatif->value(), 1500000);
    EXPECT_DOUBLE_EQ(f01.jml_nominatif_debius->value(), 850000);
    EXPECT_DOUBLE_EQ(f01.jml_nominatif_ayda->value(), 300000);

    // Another opening of the list starts from 0; with Filter DTL the foreclosed collateral counts.
    Tfr_FormTAVO &dtl = openF01([](Tfr_TAVO &m) { m.chk_DTL->setChecked(true); });
    import(dtl);
    // With Filter DTL, K-3's 300,000 loan balance is the only amount in jml_nominatif, while
    // jml_nominatif_ayda now counts the 900,000 of collateral.
    EXPECT_DOUBLE_EQ(dtl.jml_nominatif->value(), 300000);
    EXPECT_DOUBLE_EQ(dtl.jml_nominatif_debius->value(), 850000);
    EXPECT_DOUBLE_EQ(dtl.jml_nominatif_ayda->value(), 900000);
}

// Tests only the marking step on rows seeded directly into tavo_kredit. Each case checks which
// rows end with operasi_data 'U' and whether denda keeps its 7000.
TEST_F(F01, MarkingSetsUOnSettledWrittenOffAndArchivedRowsOnly)
{
    struct Case
    {
        const char *acct;
        // Inserted verbatim as SQL values, so the text must keep the column order and quoting
        // given here.
        const char *working; // baki_debet, kode_kondisi, tanggal_jatuh_tempo, operasi_data
        const char *tglLunas;
        bool archived;
        const char *expected; // operasi_data|denda
    };
    const Case cases[] = {
        {"M-1", "500000, '00', '2025-01-10', 'C'", nullptr, true, "U|7000.00"},      // outstanding, archived
        {"M-2", "500000, '00', '2025-01-10', 'C'", nullptr, false, "C|7000.00"},     // outstanding, new
        {"M-3", "500000, '00', '2025-01-10', 'N'", nullptr, false, "N|7000.00"},     // keeps its flag
        {"M-4", "0, '02', '2025-01-10', 'C'", "2024-05-20", true, "U|0.00"},         // paid off this month
        {"M-5", "0, '00', '2025-01-10', 'C'", "2024-03-01", true, "U|7000.00"},      // paid off before
        {"M-6", "0, '00', '2024-04-10', 'C'", "2024-03-01", false, "U|7000.00"},     // settled, not archived
        {"M-7", "-100, '00', '2025-01-10', 'C'", nullptr, true, "C|7000.00"},        // below 0: never compared
        {"M-8", "900000, '03', '2025-01-10', 'C'", nullptr, false, "U|7000.00"},     // written off
        {"M-9", "900000, '07', '2025-01-10', 'C'", "2024-02-01", true, "U|0.00"},    // migrated on TGL_MIGRASI
        {"M-10", "900000, '05', '2025-01-10', 'C'", nullptr, true, "U|0.00"},        // collateral sold this month
    };
    for (const Case &c : cases) {
        const QString acct = QString::fromLatin1(c.acct);
        loan(acct, c.tglLunas ? u"tgl_lunas='"_s + QString::fromLatin1(c.tglLunas) + u'\'' : QString());
        db.exec(u"INSERT INTO tavo_kredit (flag_detail, no_rekening, baki_debet, kode_kondisi, tanggal_jatuh_tempo, "
                u"operasi_data, tanggal_akad_awal, denda, kode_kantor_cabang) VALUES ('D', '"_s
                + acct + u"', "_s + QString::fromLatin1(c.working) + u", '2024-01-10', 7000, '002')"_s);
        // The archived copy is dated 2024-04-30 with correction number 0, matching the previous
        // month's report.
        if (c.archived)
            db.exec(u"INSERT INTO tavo_f01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_kredit t WHERE no_rekening='"_s
                    + acct + u'\'');
    }
    // M-8 still has written-off principal; M-10's collateral was taken over and sold again by
    // the end of the month.
    db.exec(u"INSERT INTO kretrans (no_rekening, tgl_trans, kode_trans, my_kode_trans, pokok) VALUES "
            u"('M-8', '2024-03-01', '800', 800, 900000), ('M-10', '2024-02-01', '385', 700, 900000), "
            u"('M-10', '2024-05-05', '710', 700, 900000)"_s);
    // Paid off on 2024-05-05, the same date as the code 710 transaction added above for M-10.
    db.exec(u"UPDATE kredit SET tgl_lunas='2024-05-05' WHERE no_rekening='M-10'"_s);
    segments::CollectionSteps steps = segments::f01Collection();
    // Both steps are removed so that the seeded rows reach marking exactly as written, without
    // being re-derived.
    steps.collect = nullptr;
    steps.afterCollect = nullptr;
    segments::registerCollection(Segment::F01, steps);
    Tfr_FormTAVO &f01 = openF01();
    import(f01);

    for (const Case &c : cases)
        EXPECT_EQ(row(QString::fromLatin1(c.acct), {u"operasi_data"_s, u"denda"_s}), QString::fromLatin1(c.expected))
            << c.acct;
}

// A run restricted to office 01 collects the loans of that branch and its cash office, both
// reported as 002. The head-office loan is left out, and the report date is not advanced.
TEST_F(F01, ARunForOneBranchCollectsItsLoansButRecordsNoDate)
{
    loan(u"K-1"_s);                        // branch 01
    loan(u"K-2"_s, u"kode_kantor='03'"_s); // branch 01's cash office
    loan(u"K-3"_s, u"kode_kantor='00'"_s); // head office
    Tfr_FormTAVO &f01 = openF01();
    chooseOffice(u"01"_s);
    import(f01);
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(no_rekening, ':', kode_kantor_cabang ORDER BY no_rekening) FROM tavo_kredit"_s),
              u"K-1:002,K-2:002"_s);
    EXPECT_EQ(msgs.texts().last(), u"Proses Segment F01 002 - CABANG SATU telah selesai...!"_s);
    // The date stays at the previous month end, so the dependent segment D01 remains disabled.
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-04-30"_s);
    EXPECT_FALSE(main->bt_D01->isEnabled());

    // A run over all offices collects all three loans, records 2024-05-31 and enables D01, D02,
    // A01 and P01. M01 stays disabled.
    chooseOffice(u"*"_s);
    import(f01);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_kredit"_s), u"3"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-05-31"_s);
    for (QPushButton *b : {main->bt_D01, main->bt_D02, main->bt_A01, main->bt_P01})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(main->bt_M01->isEnabled());
}

// Each case installs triggers that refuse chosen writes. It then checks the wording of the closing
// message, which rows landed and how they were marked, whether the date moved, and that the
// failure was logged.
TEST_F(F01, WhatTheServerRefusedTurnsTheClosingMessageIntoAWarningThatCountsIt)
{
    struct Case
    {
        const char *name;
        std::initializer_list<const char *> refusals; // "table timing condition": the server refuses
        const char *closing;
        const char *rows; // no_rekening=operasi_data
        const char *date; // TGL_TAVO_F01 after the run
    };
    // Each string has the form table, timing and condition separated by single spaces. The
    // condition must therefore contain no space, because the string is split on ' '.
    const char *const row = "tavo_kredit INSERT NEW.no_rekening='K-2'";
    const char *const mark = "tavo_kredit UPDATE NEW.operasi_data='U'";
    const char *const recompute = "kredit UPDATE NEW.no_rekening='K-1'";
    const char *const date = "sistem INSERT NEW.jenis='TGL_TAVO_F01'";
    const char *const warning = "Perhatian: Maaf, Proses Segment F01 000 - Konsolidasi belum berhasil seluruhnya...! ";
    const char *const logged = ". Kesalahannya tercatat di zeph_logbin";
    const Case cases[] = {
        {"nothing refused", {}, "Informasi: Proses Segment F01 000 - Konsolidasi telah selesai...!",
         "K-1=U,K-2=U,K-3=U", "2024-05-31"},
        // The rows that landed are the month's: the date is recorded and a second run writes the rest.
        {"a row", {row}, "1 baris gagal disimpan", "K-1=U,K-3=U", "2024-05-31"},
        {"the marks", {mark}, "3 baris gagal ditandai", "K-1=C,K-2=C,K-3=C", "2024-05-31"},
        {"a loan's recomputation", {recompute}, "1 rekening gagal dihitung ulang", "K-1=U,K-2=U,K-3=U", "2024-05-31"},
        {"the date", {date}, "tanggal proses gagal dicatat", "K-1=U,K-2=U,K-3=U", "2024-04-30"},
        {"all of them", {row, mark, recompute, date},
         "1 rekening gagal dihitung ulang, 1 baris gagal disimpan, 2 baris gagal ditandai, tanggal proses gagal dicatat",
         "K-1=C,K-3=C", "2024-04-30"},
    };
    for (const char *acct : {"K-1", "K-2", "K-3"})
        loan(QString::fromLatin1(acct));
    // Archive copies for all three loans, so a fully successful run marks every row 'U'.
    db.exec(u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES "
            u"('2024-04-30', 0, 'K-1'), ('2024-04-30', 0, 'K-2'), ('2024-04-30', 0, 'K-3')"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the written rows, the log and the report date before each case, so one case's
        // failures do not carry into the next.
        db.exec(u"DELETE FROM tavo_kredit; DELETE FROM zeph_logbin; "
                u"UPDATE sistem SET tanggal='2024-04-30' WHERE jenis='TGL_TAVO_F01'"_s);
        QStringList triggers;
        for (const char *refusal : c.refusals) {
            const QStringList parts = QString::fromLatin1(refusal).split(u' ');
            // Example: the row refusal creates tolak_0 BEFORE INSERT ON tavo_kredit, which signals
            // when NEW.no_rekening='K-2'. Names are numbered within a case, and dropping them
            // below makes the names free again for the next case.
            triggers << u"tolak_"_s + QString::number(triggers.size());
            db.exec(u"CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW IF %4 THEN "
                    u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'; END IF"_s.arg(triggers.last(), parts[1],
                                                                                        parts[0], parts[2]));
        }
        Tfr_FormTAVO &f01 = openF01();
        msgs.clear();
        import(f01);
        // Dropped before the checks, so the assertions and the next case run without refusals.
        for (const QString &t : triggers)
            db.exec(u"DROP TRIGGER "_s + t);

        // With no refusals the closing message is the plain Informasi text. Otherwise the list of
        // failures sits between the warning prefix and the zeph_logbin note.
        const QString closing = c.refusals.size() == 0
                                    ? QString::fromLatin1(c.closing)
                                    : QString::fromLatin1(warning) + QString::fromLatin1(c.closing) + QString::fromLatin1(logged);
        // Compares the second line of the recorded output; exactly two messages are expected.
        EXPECT_EQ(msgs.lines().value(1), closing);
        EXPECT_EQ(msgs.messages().size(), 2);
        // In "all of them", K-2 is never saved, so only two rows are left to mark and both stay
        // 'C'. This matches the "2 baris gagal ditandai" in the closing message.
        EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(no_rekening, '=', operasi_data ORDER BY no_rekening) FROM tavo_kredit"_s),
                  QString::fromLatin1(c.rows));
        EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), QString::fromLatin1(c.date));
        EXPECT_EQ(db.value(u"SELECT COUNT(*) > 0 FROM zeph_logbin"_s), c.refusals.size() == 0 ? u"0"_s : u"1"_s);
    }
}

// Fixture that installs the f01demo database once for the whole suite and registers the standard
// steps at the same level. Teardown clears the registration before handing over to DemoBank's own
// teardown.
class F01OnTheDemoBank : public DemoBank
{
protected:
    static void SetUpTestSuite()
    {
        installDemo(u"f01demo"_s);
        segments::registerCollection(Segment::F01, segments::f01Collection());
    }
    static void TearDownTestSuite()
    {
        segments::segmentActions(Segment::F01) = {};
        DemoBank::TearDownTestSuite();
    }
};

TEST_F(F01OnTheDemoBank, ImportWritesOneRowPerSelectedLoanAndEnablesTheDependentSegments)
{
    // A system date in June 2024 makes 2024-05-31 the report date that the run records.
    SystemDate = QDate(2024, 6, 12);
    // The main form and the F01 list are built directly here, so FormShow and FormActivate are
    // called by hand in the order the screens use.
    Tfr_TAVO main;
    main.FormShow();
    main.FormActivate();
    EXPECT_FALSE(main.bt_D01->isEnabled());
    Tfr_FormTAVOF01 f01(main);
    f01.FormActivate();
    QStringList selected;
    // Walks the main form's selection to collect the quoted account numbers the import is expected
    // to write.
    platform::db::Query &sel = *main.MyQKreditTAVO;
    for (sel.first(); !sel.eof(); sel.next())
        selected << u'\'' + sel.fieldByName(u"no_rekening"_s).asString() + u'\'';
    // The remaining checks need a selection of real size; ASSERT stops the test here if the demo
    // data provides less.
    ASSERT_GT(selected.size(), 30);

    msgs.answerYes();
    f01.bt_import->click();

    const QString accounts = u" no_rekening IN ("_s + selected.join(u',') + u')';
    const QString inSelection = u" WHERE"_s + accounts;
    // Together with the DISTINCT count below, this shows exactly one row per selected loan, with
    // no duplicates.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_kredit"_s + inSelection), QString::number(selected.size()));
    EXPECT_EQ(db.value(u"SELECT COUNT(DISTINCT no_rekening) FROM tavo_kredit"_s + inSelection),
              QString::number(selected.size()));
    EXPECT_EQ(msgs.texts().last(), u"Proses Segment F01 000 - Konsolidasi telah selesai...!"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
    EXPECT_EQ(db.value(u"SELECT tanggal FROM sistem WHERE jenis='TGL_TAVO_F01'"_s), u"2024-05-31"_s);
    for (QPushButton *b : {main.bt_D01, main.bt_D02, main.bt_A01, main.bt_P01})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Loans reported in April are marked against their copy; loans new this month stay "C".
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_kredit t JOIN tavo_f01_arsip a ON a.no_rekening=t.no_rekening"_s
                       + u" AND t.operasi_data<>'U' AND t."_s + accounts.trimmed()),
              u"0"_s);
    EXPECT_NE(db.value(u"SELECT COUNT(*) FROM tavo_kredit WHERE operasi_data='C'"_s), u"0"_s);
    // The record counter on the list must equal the number of loans in the selection.
    EXPECT_EQ(f01.jml_rec->value(), selected.size());
}

} // namespace
