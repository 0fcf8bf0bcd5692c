/*
 * Tests the segment list forms, each of which opens over the main report form and lists the
 * working rows tied to that form's loan selection, with office choice, search, delete, import and
 * edit. A scratch database with the demo bank and the fixed loans is built once per suite. Each
 * test empties the working, archive and log tables, reloads the fixed working rows, and then
 * creates and shows a fresh main form. Forms are built through the registered segment factory, so
 * registerSegmentForms must run first. The helpers read a list by walking its grid query.
 * Plugged-in import and edit actions are reset after every test.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"
#include "WindowChecks.h"

#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/LookupCombo.h"
#include "report/SegmentForms.h"
#include "report/Tfr_TAVO.h"
#include "segments/SegmentActions.h"
#include "segments/SegmentForms.h"
#include "segments/Tfr_FormTAVO.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using report::Segment;

namespace {

// Report period the demo bank is installed for. A working row contracted after it (TL-004) stays
// out of the F01 list even though its loan is verified.
const QDate kPeriod(2024, 5, 31);

// Loans of the selection: TL-001 (office 01), TL-002 (office 03, of branch 01), TL-003 (office
// 00), TL-004 (contracted after the period in its working row); TL-009 is not verified, so it
// is not selected.
const QString kLoans =
    u"INSERT INTO nasabah (nasabah_id, jenis_debitur, nama_nasabah) VALUES "
    u"('TA-001', '0', 'BUDI SETIAWAN'), ('TA-002', '0', 'SITI RAHAYU'), ('TB-003', '1', 'PT MAJU JAYA'), "
    u"('TA-009', '0', 'AGUS HIDAYAT'), ('TA-010', '0', 'DEWI LESTARI'), ('TB-011', '1', 'CV SINAR ABADI');"
    u"INSERT INTO kredit (no_rekening, nasabah_id, kode_kantor, tgl_realisasi, verifikasi, pokok_saldo_akhir) VALUES "
    u"('TL-001', 'TA-001', '01', '2024-01-10', '1', 5000000), ('TL-002', 'TA-002', '03', '2024-02-10', '1', 7000000), "
    u"('TL-003', 'TB-003', '00', '2023-11-10', '1', 90000000), ('TL-004', 'TA-001', '01', '2024-05-20', '1', 1000000), "
    u"('TL-009', 'TA-009', '02', '2024-01-10', '0', 3000000)"_s;

// Working rows: those tied to the selection and some that are not.
const QString kWorkingRows =
    u"INSERT INTO tavo_debitur_individu (flag_detail, cif, nik_passport, nama_lengkap, npwp, kode_kantor_cabang, "
    u"operasi_data) VALUES ('D', 'TA-001', '3201010101800001', 'BUDI SETIAWAN', '', '002', 'C'), "
    u"('D', 'TA-002', '3201010101800002', 'SITI RAHAYU', '', '001', 'C'), "
    u"('D', 'TA-009', '3201010101800009', 'AGUS HIDAYAT', '', '003', 'C'), "
    u"('D', 'TA-010', '3201010101800010', 'DEWI LESTARI', '', '002', 'C');"
    u"INSERT INTO tavo_debitur_badan_usaha (flag_detail, cif, no_identitas_badan_usaha, nama_badan_usaha, "
    u"kode_kantor_cabang, operasi_data) VALUES ('D', 'TB-003', 'AHU-003', 'PT MAJU JAYA', '001', 'C'), "
    u"('D', 'TB-011', 'AHU-011', 'CV SINAR ABADI', '003', 'C');"
    u"INSERT INTO tavo_kredit (flag_detail, no_rekening, cif, tanggal_akad_awal, tanggal_mulai, plafon, baki_debet, "
    u"kode_kantor_cabang, operasi_data) VALUES "
    u"('D', 'TL-001', 'TA-001', '2024-01-10', '2024-01-10', 5000000, 4000000, '002', 'C'), "
    u"('D', 'TL-002', 'TA-002', '2024-02-10', '2024-02-10', 7000000, 6500000, '002', 'C'), "
    u"('D', 'TL-003', 'TB-003', '2023-11-10', '2023-11-10', 90000000, 80000000, '001', 'C'), "
    u"('D', 'TL-004', 'TA-001', '2024-06-05', '2024-06-05', 1000000, 1000000, '002', 'C'), "
    u"('D', 'TL-009', 'TA-009', '2024-01-10', '2024-01-10', 3000000, 2000000, '003', 'C');"
    u"INSERT INTO tavo_agunan (flag_detail, kode_register_agunan, no_rekening, cif, nama_pemilik_agunan, "
    u"alamat_agunan, kode_kantor_cabang, operasi_data) VALUES "
    u"('D', 'AG-1', 'TL-001', 'TA-001', 'BUDI SETIAWAN', 'JL. MAWAR 1', '002', 'C'), "
    u"('D', 'AG-3', 'TL-003', 'TB-003', 'PT MAJU JAYA', 'JL. RAYA 3', '001', 'C'), "
    u"('D', 'AG-9', 'TL-009', 'TA-009', 'AGUS HIDAYAT', 'JL. MELATI 9', '003', 'C');"
    u"INSERT INTO tavo_penjamin (flag_detail, no_identitas_penjamin, no_rekening, cif, nama_lengkap, "
    u"alamat_penjamin, kode_kantor_cabang, operasi_data) VALUES "
    u"('D', 'P1', 'TL-001', 'TA-001', 'ASEP', 'JL. MAWAR 1', '002', 'C'), "
    u"('D', 'P2', 'TL-001', 'TA-001', 'NENG', 'JL. MAWAR 1', '002', 'C'), "
    u"('D', 'P3', 'TL-003', 'TB-003', 'UJANG', 'JL. RAYA 3', '001', 'C'), "
    u"('D', 'P9', 'TL-009', 'TA-009', 'IIS', 'JL. MELATI 9', '003', 'C');"
    u"INSERT INTO tavo_pengurus (flag_detail, nomor_identitas, cif, nama_pengurus, kode_kantor_cabang, operasi_data) "
    u"VALUES ('D', 'M1', 'TB-003', 'HENDRA', '001', 'C'), ('D', 'M9', 'TB-011', 'RINA', '003', 'C');"
    u"INSERT INTO tavo_laporan_keuangan_debitur (flag_detail, cif, posisi_laporan_keuangan_tahunan, "
    u"kode_kantor_cabang, operasi_data) VALUES ('D', 'TB-003', '202312', '001', 'C'), "
    u"('D', 'TB-011', '202312', '003', 'C')"_s;

// Every working table a test may change. The fixture empties each one before reloading
// kWorkingRows, so one test's deletions never reach the next.
const char *const kWorkingTables[] = {"tavo_debitur_individu", "tavo_debitur_badan_usaha", "tavo_kredit",
                                      "tavo_agunan",          "tavo_penjamin",           "tavo_pengurus",
                                      "tavo_laporan_keuangan_debitur"};

// The field that tells a segment's rows apart.
QString identity(Segment s)
{
    // D01, D02 and K01 fall to the default and are told apart by cif. The others need a field of
    // their own because several rows share a cif: P1 and P2 both belong to TA-001.
    switch (s) {
    case Segment::F01: return u"no_rekening"_s;
    case Segment::A01: return u"kode_register_agunan"_s;
    case Segment::P01: return u"no_identitas_penjamin"_s;
    case Segment::M01: return u"nomor_identitas"_s;
    default: return u"cif"_s;
    }
}

class ListForms : public ::testing::Test
{
protected:
    // Runs once for the suite. The database, demo bank and loans are shared because only the
    // working tables change between tests. Registering the forms here lets segmentFormFactory find
    // a factory for every segment.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"lists"_s);
        testsupport::installDemoBank(*shared, 40, 1, kPeriod);
        shared->exec(kLoans);
        segments::registerSegmentForms();
    }
    static void TearDownTestSuite() { shared.reset(); }

    // Members are built before this body runs, so db already refers to the shared database. The
    // tables are emptied before kWorkingRows is inserted again, and only then is a new main form
    // created and shown over the fresh rows.
    ListForms()
    {
        for (const char *t : kWorkingTables)
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        db.exec(u"DELETE FROM tavo_f01_arsip"_s);
        db.exec(u"DELETE FROM user_log"_s);
        db.exec(u"DELETE FROM zeph_logbin"_s);
        db.exec(kWorkingRows);
        main = std::make_unique<Tfr_TAVO>();
        main->FormShow();
    }
    // Segments plug their import and edit actions into a shared registry. Resetting each one stops
    // lambdas that capture a finished test's locals from running in a later test.
    ~ListForms() override
    {
        for (Segment s : segments::listSegments())
            segments::segmentActions(s) = {};
    }

    // Builds a list form over the main form through the segment's registered factory. The template
    // pointer is released only after the cast, so the same object ends up owned by a pointer of
    // the derived type. Passing activate as false lets a test inspect the form as created, before
    // FormActivate loads its list.
    std::unique_ptr<Tfr_FormTAVO> open(Segment s, bool activate = true)
    {
        std::unique_ptr<Tfr_template> w(report::segmentFormFactory(s)(*main, nullptr));
        auto *form = qobject_cast<Tfr_FormTAVO *>(w.get());
        EXPECT_NE(form, nullptr);
        w.release();
        if (activate)
            form->FormActivate();
        return std::unique_ptr<Tfr_FormTAVO>(form);
    }
    // Collects the identity field of every row in the list's grid query, then returns the cursor
    // to the record it was on. This lets a test read a list between a search or locate and a later
    // check of the current row.
    static QStringList listed(const Tfr_FormTAVO &form)
    {
        QStringList out;
        platform::db::Query &q = *form.gridQuery;
        const int recNo = q.recNo();
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(identity(form.list().segment)).asString();
        q.setRecNo(recNo);
        return out;
    }
    // Only TL- accounts are kept, which drops the demo bank's own loans from the selection.
    // Sorting makes the result independent of the query's order.
    QStringList selectedLoans()
    {
        QStringList out;
        platform::db::Query &q = *main->MyQKreditTAVO;
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(u"no_rekening"_s).asString().startsWith(u"TL-"_s))
                out << q.fieldByName(u"no_rekening"_s).asString();
        out.sort();
        return out;
    }
    // Sets the combo's key and then runs the click handler, as a user's choice would. "*" stands
    // for all offices.
    void chooseOffice(Tfr_FormTAVO &form, const QString &kodeKantor)
    {
        form.cb_kantor->setKeyValue(kodeKantor);
        form.cb_kantorClick();
    }

    // Created in SetUpTestSuite and reset in TearDownTestSuite; every test's db reference binds to
    // it.
    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 12), QTime(8, 0))};
    testsupport::ScratchDataModule module{db, u"staf"_s};
    // Declared last, so it is destroyed first, before the module, message recorder and clock it
    // runs against.
    std::unique_ptr<Tfr_TAVO> main;
};

TEST_F(ListForms, EachListShowsTheWorkingRowsTiedToTheSelection)
{
    struct Case
    {
        Segment segment;
        const char *name, *caption, *gridQuery;
        QStringList rows;
        QStringList titles;
        bool edit;
        // 'I' and 'B' pick the individual or business clause below; an empty string means WHERE2
        // must be cleared.
        const char *where2; // the selection's WHERE2 set on creation
    };
    // WHERE2 clauses the debtor lists put on the selection. They qualify nasabah with the database
    // name and keep loans of debtors whose jenis_debitur is "0" or "1".
    const QString individual = u"  AND nasabah_id IN (SELECT nasabah_id FROM "_s + db.name()
                             + u".nasabah WHERE jenis_debitur=\"0\")"_s;
    const QString business = u"  AND nasabah_id IN (SELECT nasabah_id FROM "_s + db.name()
                           + u".nasabah WHERE jenis_debitur=\"1\")"_s;
    const Case cases[] = {
        {Segment::D01, "fr_FormTAVOD01", "Segmen D01 - Debitur Perorangan", "MyQNasabah", {u"TA-001"_s, u"TA-002"_s},
         {u"Sandi Kantor"_s, u"No. CIF"_s, u"No. Identitas"_s, u"Nama Lengkap"_s, u"NPWP"_s}, true, "I"},
        {Segment::D02, "fr_FormTAVOD02", "Segmen D02 - Debitur Badan Usaha", "MyQNasabah", {u"TB-003"_s},
         {u"Sandi Kantor"_s, u"No. CIF"_s, u"No. Identitas"_s, u"Nama Badan Usaha"_s}, true, "B"},
        {Segment::F01, "fr_FormTAVOF01", "Segmen F01 - Data Kredit", "MyQKredit",
         {u"TL-001"_s, u"TL-002"_s, u"TL-003"_s},
         {u"Sandi Kantor"_s, u"No. CIF"_s, u"No Rekening"_s, u"Tanggal Mulai"_s, u"Plafon"_s, u"Baki Debet"_s}, true,
         ""},
        {Segment::A01, "fr_FormTAVOA01", "Segmen A01 - Data Agunan", "MyQAgunan", {u"AG-1"_s, u"AG-3"_s},
         {u"Sandi Kantor"_s, u"No. CIF"_s, u"No Rekening"_s, u"Agunan ID"_s, u"Nama Pemilik"_s, u"Alamat Agunan"_s},
         false, ""},
        {Segment::P01, "fr_FormTAVOP01", "Segmen P01 - Data Penjamin", "MyQPenjamin", {u"P1"_s, u"P2"_s, u"P3"_s},
         {u"Sandi Kantor"_s, u"No. CIF"_s, u"No Rekening"_s, u"Nama Penjamin"_s, u"Alamat Penjamin"_s}, false, ""},
        {Segment::M01, "fr_FormTAVOM01", "Segmen M01 - Data Pengurus", "MyQNasabah", {u"M1"_s},
         {u"Sandi Kantor"_s, u"No. CIF"_s, u"No. Identitas"_s, u"Nama Pengurus"_s}, false, "B"},
        // Outside the initial report: the statements of every debtor in the D02 working table.
        {Segment::K01, "fr_FormTAVOK01", "Segmen K01 - Data Laporan Keuangan", "MyQNasabah", {u"TB-003"_s, u"TB-011"_s},
         {u"Sandi Kantor"_s, u"No. CIF"_s, u"Posisis Laporan Keuangan Tahunan"_s}, false, "B"},
    };
    ASSERT_FALSE(main->InitialReportMode);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // WHERE2 is set to an impossible clause before each open. This proves the form itself
        // writes the macro on creation, including clearing it for F01, A01 and P01.
        main->MyQKreditTAVO->setMacro(u"WHERE2"_s, u" AND 1=0"_s);
        auto form = open(c.segment, false);
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(form->gridQuery->objectName(), QString::fromLatin1(c.gridQuery));
        const QString where2 = *c.where2 == 'I' ? individual : *c.where2 == 'B' ? business : QString();
        EXPECT_EQ(main->MyQKreditTAVO->macro(u"WHERE2"_s), where2);
        // Only the F01 list carries the nominal totals.
        EXPECT_EQ(form->jml_nominatif != nullptr, c.segment == Segment::F01);

        form->FormActivate();
        EXPECT_EQ(form->cb_kantor->currentText(), u"000 - Konsolidasi"_s);
        EXPECT_EQ(form->cb_kantor->count(), 4); // Konsolidasi and the three branches
        // TA-009, TL-009, AG-9 and P9 drop out because TL-009 is not verified. TA-010, TB-011 and
        // M9 drop out because their debtors have no loan, and TL-004 because it starts after the
        // period. K01 alone still lists TB-011, because it draws from the D02 working table.
        EXPECT_EQ(listed(*form), c.rows);
        EXPECT_EQ(form->jml_rec->value(), c.rows.size());
        QStringList titles;
        for (const auto &col : form->DBGrid1->columns())
            titles << col.title;
        EXPECT_EQ(titles, c.titles);
        // Edit is offered only for D01, D02 and F01, and adding is never offered on these lists.
        EXPECT_EQ(form->bt_edit->isEnabled(), c.edit);
        EXPECT_FALSE(form->bt_tambah->isEnabled());
        EXPECT_TRUE(form->sGaugeform1->isHidden());
        EXPECT_EQ(form->bt_import->text(), u"Import"_s);
        EXPECT_EQ(form->bt_delete->text(), u"&Delete"_s);
        EXPECT_EQ(form->bt_close->text(), u"&Close"_s);
    }
}

TEST_F(ListForms, InTheInitialReportK01FollowsTheSelection)
{
    // In the initial report, K01 narrows to debtors of the selection. TB-011 has no loan, so only
    // TB-003 remains.
    main->InitialReportMode = true;
    auto form = open(Segment::K01);
    EXPECT_EQ(listed(*form), QStringList{u"TB-003"_s});
}

// The manager and statement collections write a debtor's number without its separators, while
// the core, the selection and D02 hold it with them: the lists show those rows all the same and
// find them by the number as the core writes it.
TEST_F(ListForms, ManagersAndStatementsHeldUnderTheNumberWithoutSeparatorsAreListedAndFound)
{
    // The M01 and K01 rows are reloaded with the cif written without its dash. TB099 has no D02
    // working row at all.
    db.exec(u"DELETE FROM tavo_pengurus; DELETE FROM tavo_laporan_keuangan_debitur;"
            u"INSERT INTO tavo_pengurus (flag_detail, nomor_identitas, cif, nama_pengurus, kode_kantor_cabang, "
            u"operasi_data) VALUES ('D', 'M1', 'TB003', 'HENDRA', '001', 'C'), ('D', 'M9', 'TB011', 'RINA', '003', 'C');"
            u"INSERT INTO tavo_laporan_keuangan_debitur (flag_detail, cif, posisi_laporan_keuangan_tahunan, "
            u"kode_kantor_cabang, operasi_data) VALUES ('D', 'TB003', '202312', '001', 'C'), "
            u"('D', 'TB011', '202312', '003', 'C'), ('D', 'TB099', '202312', '003', 'C')"_s);
    auto m01 = open(Segment::M01);
    // M9 belongs to TB011, a debtor with no selected loan, so only M1 shows.
    EXPECT_EQ(listed(*m01), QStringList{u"M1"_s});
    EXPECT_EQ(m01->jml_rec->value(), 1);
    auto k01 = open(Segment::K01);
    // TB099 stays out because K01 lists only debtors present in the D02 working table.
    EXPECT_EQ(listed(*k01), (QStringList{u"TB003"_s, u"TB011"_s}));
    main->InitialReportMode = true;
    EXPECT_EQ(listed(*open(Segment::K01)), QStringList{u"TB003"_s});
    main->InitialReportMode = false;

    // The dashed key, a lower-case prefix and the undashed key must all land on TB011. Moving to
    // the first row beforehand makes every search start from the same place.
    for (const char *typed : {"TB-011", "tb-01", "TB011"}) {
        SCOPED_TRACE(typed);
        k01->gridQuery->first();
        k01->Edit1->setText(QString::fromLatin1(typed));
        k01->bt_searchClick();
        EXPECT_EQ(k01->gridQuery->fieldByName(u"cif"_s).asString(), u"TB011"_s);
    }
    EXPECT_TRUE(msgs.messages().isEmpty());
}

TEST_F(ListForms, ChoosingAnOfficeNarrowsTheListAndForBranchCollectionsTheSelection)
{
    // The selection clause expected after choosing office 01; it takes every office whose
    // kode_cabang is 01.
    const QString branch01 = u" AND kode_kantor IN (SELECT kode_kantor FROM app_kode_kantor WHERE kode_cabang ='01')"_s;
    struct Case
    {
        Segment segment;
        QStringList office01;
        // Whether choosing an office also narrows the main form's selection, rather than only the
        // list.
        bool narrows;
    };
    const Case cases[] = {
        {Segment::D01, {u"TA-001"_s}, true},
        {Segment::F01, {u"TL-001"_s, u"TL-002"_s}, true},
        {Segment::A01, {u"AG-1"_s}, true},
        {Segment::P01, {u"P1"_s, u"P2"_s}, false},
        {Segment::D02, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(report::segmentCode(c.segment).toStdString());
        auto form = open(c.segment);
        const QStringList all = listed(*form);
        const QString before = main->MyQKreditTAVO->macro(u"WHERE2"_s);
        // Office 01 maps to sandi cabang 002, and the list keeps only working rows whose
        // kode_kantor_cabang is 002. That gives TA-001, then TL-001 and TL-002 (TL-004 is out,
        // being after the period), then AG-1, then P1 and P2; D02 has none.
        chooseOffice(*form, u"01"_s);
        EXPECT_EQ(form->chosenOffice().sandiCabang, u"002"_s);
        EXPECT_EQ(listed(*form), c.office01);
        EXPECT_EQ(form->jml_rec->value(), c.office01.size());
        // For D01, F01 and A01 the choice also narrows the selection to the branch's offices,
        // which brings TL-004 in. P01 and D02 leave WHERE2 as they found it.
        if (c.narrows) {
            // Every office of the branch: 01 itself and its cash office 03.
            EXPECT_EQ(main->MyQKreditTAVO->macro(u"WHERE2"_s), branch01);
            EXPECT_EQ(selectedLoans(), (QStringList{u"TL-001"_s, u"TL-002"_s, u"TL-004"_s}));
        } else {
            EXPECT_EQ(main->MyQKreditTAVO->macro(u"WHERE2"_s), before);
        }

        // Choosing all offices brings back the full list. For the narrowing lists it clears WHERE2
        // to empty rather than restoring the debtor-type clause.
        chooseOffice(*form, u"*"_s);
        EXPECT_EQ(listed(*form), all);
        if (c.narrows) {
            EXPECT_EQ(main->MyQKreditTAVO->macro(u"WHERE2"_s), QString());
        }
    }
}

TEST_F(ListForms, ActivationBringsBackAllOffices)
{
    auto form = open(Segment::F01);
    // Office 00 holds only TL-003, whose working row carries kode_kantor_cabang 001.
    chooseOffice(*form, u"00"_s);
    EXPECT_EQ(listed(*form), QStringList{u"TL-003"_s});
    // Activating again resets the combo to all offices and reloads the full list.
    form->FormActivate();
    EXPECT_EQ(form->cb_kantor->keyValue(), u"*"_s);
    EXPECT_EQ(listed(*form), (QStringList{u"TL-001"_s, u"TL-002"_s, u"TL-003"_s}));
}

TEST_F(ListForms, FilterDtlLeavesOutAccountsAlreadyInTheMonthsArchive)
{
    // TL-002 is archived for the report period, while TL-001 is archived only for an earlier
    // month.
    db.exec(u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES "
            u"('2024-05-31', 0, 'TL-002'), ('2024-04-30', 0, 'TL-001')"_s);
    main->chk_DTL->setChecked(true);
    // With chk_DTL checked, F01 drops only TL-002. A01 is unchanged because TL-002 has no
    // collateral row.
    EXPECT_EQ(listed(*open(Segment::F01)), (QStringList{u"TL-001"_s, u"TL-003"_s}));
    EXPECT_EQ(listed(*open(Segment::A01)), (QStringList{u"AG-1"_s, u"AG-3"_s}));
    // Archiving TL-001 for the period removes its collateral AG-1 and its guarantors P1 and P2
    // from their lists, leaving only the TL-003 rows.
    db.exec(u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES ('2024-05-31', 0, 'TL-001')"_s);
    EXPECT_EQ(listed(*open(Segment::A01)), QStringList{u"AG-3"_s});
    EXPECT_EQ(listed(*open(Segment::P01)), QStringList{u"P3"_s});
    // The debtor lists have no such filter.
    EXPECT_EQ(listed(*open(Segment::D01)), (QStringList{u"TA-001"_s, u"TA-002"_s}));
}

TEST_F(ListForms, SearchFindsAPrefixInAnyCaseAndAKeyTypedWithoutDashes)
{
    auto d01 = open(Segment::D01);
    // Reads the current row's list key. For P01 this yields the account number, as the TL003 case
    // shows.
    const auto current = [](Tfr_FormTAVO &f) { return f.gridQuery->fieldByName(QString::fromLatin1(f.list().key)).asString(); };
    struct Case
    {
        Segment segment;
        const char *typed;
        const char *found;
    };
    // Leading spaces are ignored and a prefix stops at the first match, so "  ta-00" finds TA-001.
    // Keys typed without dashes, such as TA002, find the dashed key.
    const Case cases[] = {
        {Segment::D01, "ta-002", "TA-002"},  {Segment::D01, "  ta-00", "TA-001"}, {Segment::D01, "TA002", "TA-002"},
        {Segment::F01, "tl-003", "TL-003"},  {Segment::F01, "TL002", "TL-002"},   {Segment::P01, "TL003", "TL-003"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        auto form = open(c.segment);
        // Each search starts from the last row.
        form->gridQuery->last();
        form->Edit1->setText(QString::fromLatin1(c.typed));
        form->bt_searchClick();
        EXPECT_EQ(current(*form), QString::fromLatin1(c.found));
    }

    // A row outside the selection cannot be reached, and the fallback looks in its own table:
    // TL-009 is only a loan, never a debtor.
    for (const char *typed : {"TA009", "TL009"}) {
        // Record 2 is TA-002. Neither search moves the cursor: TA-009 is outside the selection,
        // and TL009 is not a debtor key.
        d01->gridQuery->setRecNo(2);
        d01->Edit1->setText(QString::fromLatin1(typed));
        d01->bt_searchClick();
        EXPECT_EQ(current(*d01), u"TA-002"_s);
    }
    EXPECT_TRUE(msgs.messages().isEmpty());
}

TEST_F(ListForms, DeleteRemovesOnlyTheChosenRowsAndLogsEach)
{
    // Counts the rows of a table that match a WHERE clause; passing "1" counts them all.
    const auto count = [&](const QString &table, const QString &where) {
        return db.value(u"SELECT COUNT(*) FROM "_s + table + u" WHERE "_s + where).toInt();
    };
    auto p01 = open(Segment::P01);
    ASSERT_TRUE(p01->gridQuery->locate(u"no_identitas_penjamin"_s, u"P2"_s));

    // Answering No to the confirmation leaves all four guarantors and writes no log row.
    msgs.answerNo();
    p01->bt_deleteClick();
    EXPECT_EQ(count(u"tavo_penjamin"_s, u"1"_s), 4);
    EXPECT_EQ(count(u"user_log"_s, u"1"_s), 0);

    // The chosen guarantor goes; the other guarantor of the same account and debtor stays.
    msgs.answerYes();
    p01->bt_deleteClick();
    // The confirmation is the last recorded message line.
    EXPECT_EQ(msgs.lines().last(), u"Konfirmasi: Anda sudah yakin menghapus data ini ?"_s);
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(no_identitas_penjamin ORDER BY no_identitas_penjamin) "
                       u"FROM tavo_penjamin"_s),
              u"P1,P3,P9"_s);
    // P9 remains in the table but is not listed, since TL-009 is outside the selection.
    EXPECT_EQ(listed(*p01), (QStringList{u"P1"_s, u"P3"_s}));
    EXPECT_EQ(p01->jml_rec->value(), 2);
    // The log row records the user, the form's object name as the menu code, and a description
    // built from the deleted row's fields.
    EXPECT_EQ(db.value(u"SELECT CONCAT(user, '|', kd_menu, '|', ket) FROM user_log"_s),
              u"staf|fr_FormTAVOP01|Hapus No CIF=TA-001 No Rekening=TL-001 Nama Penjamin=NENG No Identitas Penjamin=P2"_s);

    struct Case
    {
        Segment segment;
        const char *row;
        const char *log;
        const char *table;
        const char *remaining;
    };
    // Each case deletes one listed row. The remaining lists still hold rows outside the selection,
    // which shows that only the chosen row goes.
    const Case cases[] = {
        {Segment::D01, "TA-002", "Hapus No CIF=TA-002 Nama Nasabah=SITI RAHAYU No Identitas=3201010101800002",
         "tavo_debitur_individu", "TA-001,TA-009,TA-010"},
        {Segment::F01, "TL-002", "Hapus No CIF=TA-002 No Rekening=TL-002", "tavo_kredit",
         "TL-001,TL-003,TL-004,TL-009"},
        {Segment::A01, "AG-3", "Hapus No CIF=TB-003 No Rekening=TL-003 Agunan ID =AG-3", "tavo_agunan", "AG-1,AG-9"},
        {Segment::M01, "M1", "Hapus No CIF=TB-003 Nama Pengurus=HENDRA No Identitas=M1", "tavo_pengurus", "M9"},
        {Segment::K01, "TB-003", "Hapus No CIF=TB-003 Posis Laporan Keuangan Tahun=202312",
         "tavo_laporan_keuangan_debitur", "TB-011"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        auto form = open(c.segment);
        ASSERT_TRUE(form->gridQuery->locate(identity(c.segment), QString::fromLatin1(c.row)));
        msgs.answerYes();
        form->bt_deleteClick();
        // Reads the newest log row by log_id, since earlier cases have already logged their own
        // deletes.
        EXPECT_EQ(db.value(u"SELECT ket FROM user_log ORDER BY log_id DESC LIMIT 1"_s), QString::fromLatin1(c.log));
        const QString idField = c.segment == Segment::K01 ? u"cif"_s : identity(c.segment);
        EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT("_s + idField + u" ORDER BY "_s + idField + u") FROM "_s
                           + QString::fromLatin1(c.table)),
                  QString::fromLatin1(c.remaining));
    }
}

TEST_F(ListForms, AGuarantorWithoutIdentityNumberIsDeletedAndARowGoneMeanwhileIsTold)
{
    // A guarantor with a NULL identity on TL-001, alongside ASEP and NENG.
    db.exec(u"INSERT INTO tavo_penjamin (flag_detail, no_identitas_penjamin, no_rekening, cif, nama_lengkap, "
            u"kode_kantor_cabang, operasi_data) VALUES ('D', NULL, 'TL-001', 'TA-001', 'ENTIN', '002', 'C')"_s);
    auto p01 = open(Segment::P01);
    ASSERT_TRUE(p01->gridQuery->locate(u"nama_lengkap"_s, u"ENTIN"_s));
    msgs.answerYes();
    p01->bt_deleteClick();
    // ASEP and NENG remain, so the NULL identity did not widen the delete to the account's other
    // guarantors.
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(nama_lengkap ORDER BY nama_lengkap) FROM tavo_penjamin "
                       u"WHERE no_rekening='TL-001'"_s),
              u"ASEP,NENG"_s);
    EXPECT_EQ(db.value(u"SELECT ket FROM user_log"_s),
              u"Hapus No CIF=TA-001 No Rekening=TL-001 Nama Penjamin=ENTIN No Identitas Penjamin="_s);
    // Only one message was shown: the confirmation.
    EXPECT_EQ(msgs.messages().size(), 1);

    // Deleted by someone else while the list showed it: nothing is deleted, and nothing logged.
    ASSERT_TRUE(p01->gridQuery->locate(u"no_identitas_penjamin"_s, u"P1"_s));
    // P1 is removed behind the list's back while the list still shows it.
    db.exec(u"DELETE FROM tavo_penjamin WHERE no_identitas_penjamin='P1'"_s);
    msgs.clear();
    msgs.answerYes();
    p01->bt_deleteClick();
    // The warning follows the confirmation as the second line.
    EXPECT_EQ(msgs.lines().value(1), u"Perhatian: Maaf, Data No CIF=TA-001 No Rekening=TL-001 Nama Penjamin=ASEP "
                                     u"No Identitas Penjamin=P1 sudah tidak ada, tidak ada yang dihapus...!"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM user_log"_s), u"1"_s);
    // The list is reloaded afterwards, so P1 no longer shows.
    EXPECT_EQ(listed(*p01), (QStringList{u"P2"_s, u"P3"_s}));
}

TEST_F(ListForms, DeleteOnAnEmptyListWarnsAndAFailedDeleteIsToldAndLeavesNoUserLogRow)
{
    // With the list empty, delete warns without asking for confirmation and logs nothing.
    db.exec(u"DELETE FROM tavo_pengurus"_s);
    auto m01 = open(Segment::M01);
    m01->bt_deleteClick();
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, Tdak ada data...!"_s});
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM user_log"_s), u"0"_s);

    // M1 is inserted without a name, which is why "Nama Pengurus=" is empty in the warnings below.
    db.exec(u"INSERT INTO tavo_pengurus (cif, nomor_identitas, kode_kantor_cabang) VALUES ('TB-003', 'M1', '001')"_s);
    struct Case
    {
        const char *name;
        const char *refused; // tables whose changes the server refuses
        const char *warning;
        const char *logged;  // zeph_logbin rows
    };
    const Case cases[] = {
        {"the delete refused", "tavo_pengurus",
         "Perhatian: Maaf, Data No CIF=TB-003 Nama Pengurus= No Identitas=M1 gagal dihapus...! Kesalahannya "
         "tercatat di zeph_logbin",
         "1"},
        {"its log refused too", "tavo_pengurus zeph_logbin",
         "Perhatian: Maaf, Data No CIF=TB-003 Nama Pengurus= No Identitas=M1 gagal dihapus...! ditolak", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(u"DELETE FROM zeph_logbin"_s);
        const QStringList tables = QString::fromLatin1(c.refused).split(u' ');
        for (const QString &t : tables)
            db.exec(u"CREATE TRIGGER tolak_%1 BEFORE %2 ON %1 FOR EACH ROW "
                    u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"_s.arg(t, t == u"zeph_logbin"_s ? u"INSERT"_s
                                                                                                       : u"DELETE"_s));
        // Reloads the list so M1 is the current row before deleting.
        m01->cb_kantorClick();
        msgs.clear();
        msgs.answerYes();
        m01->bt_deleteClick();
        // The triggers are dropped before the checks, so the next case and the next test never
        // meet them.
        for (const QString &t : tables)
            db.exec(u"DROP TRIGGER tolak_"_s + t);

        // When only the delete is refused, the warning points to zeph_logbin, where the error was
        // recorded. When that insert is refused too, the warning carries the server's message and
        // zeph_logbin stays empty. In both cases nothing reaches user_log and M1 is still listed.
        EXPECT_EQ(msgs.lines().value(1), QString::fromLatin1(c.warning));
        EXPECT_EQ(msgs.messages().size(), 2);
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM user_log"_s), u"0"_s);
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), QString::fromLatin1(c.logged));
        EXPECT_EQ(listed(*m01), QStringList{u"M1"_s});
    }
}

TEST_F(ListForms, ImportAndEditRunWhatTheirSegmentsPlugIn)
{
    QStringList calls;
    for (Segment s : segments::listSegments()) {
        // Recorders are plugged into every segment, so each list's import and edit show up in
        // calls.
        segments::segmentActions(s).import = [&calls](Tfr_FormTAVO &f) { calls << u"import "_s + f.objectName(); };
        segments::segmentActions(s).edit = [&calls](Tfr_FormTAVO &f) {
            calls << u"edit "_s + f.gridQuery->fieldByName(QString::fromLatin1(f.list().key)).asString();
        };
    }
    auto f01 = open(Segment::F01);
    f01->bt_import->click();
    // Record 2 of the F01 list is TL-002.
    f01->gridQuery->setRecNo(2);
    f01->bt_edit->click();
    // A double-click runs the plugged edit just as the edit button does.
    f01->DBGrid1DblClick();
    auto a01 = open(Segment::A01);
    a01->bt_import->click();
    // A01 offers no edit, so neither a double-click nor calling bt_editClick directly records
    // anything.
    a01->DBGrid1DblClick();
    a01->bt_editClick();
    EXPECT_EQ(calls, (QStringList{u"import fr_FormTAVOF01"_s, u"edit TL-002"_s, u"edit TL-002"_s,
                                  u"import fr_FormTAVOA01"_s}));

    // Nothing plugged in: nothing happens.
    segments::segmentActions(Segment::D01) = {};
    auto d01 = open(Segment::D01);
    d01->bt_import->click();
    d01->bt_edit->click();
    EXPECT_EQ(calls.size(), 4);
}

TEST_F(ListForms, RowsAreBandedByTheColourSettings)
{
    struct Case
    {
        const char *interval;
        int expected;
    };
    // "dua" is not a number, so it reads as an interval of 0.
    for (const Case c : {Case{"2", 2}, Case{"3", 3}, Case{"1", 1}, Case{"0", 0}, Case{"dua", 0}}) {
        // The setting is written before the form is opened, so each open reads the new value.
        IniWriteString(dir.iniFile(), u"Configuration"_s, u"ColorGridRow"_s, QString::fromLatin1(c.interval));
        auto form = open(Segment::P01);
        EXPECT_EQ(form->DBGrid1->colours().rowInterval, c.expected) << c.interval;
        const QVariant bg = form->DBGrid1->model()->data(form->DBGrid1->model()->index(0, 0), Qt::BackgroundRole);
        // Only an interval of 1 sets a background on the first cell.
        EXPECT_EQ(bg.isValid(), c.expected == 1) << c.interval;
    }
}

TEST_F(ListForms, EveryListShowsItsTitlesLabelsAndTotalsWhole)
{
    for (Segment s : segments::listSegments()) {
        auto form = open(s);
        SCOPED_TRACE(form->objectName().toStdString());
        // Only F01 has the totals. Filling them with a very large amount tests that their width
        // holds such values.
        if (form->jml_nominatif) {
            // A bank's balances run into the hundreds of billions.
            for (platform::ui::CurrencyEdit *total :
                 {form->jml_nominatif, form->jml_nominatif_debius, form->jml_nominatif_ayda})
                total->setValue(987654321098.76);
        }
        form->show();
        testsupport::settle();
        EXPECT_GT(form->jml_rec->value(), 0);
        // An empty result means no title, label or total on the shown form is cut off.
        EXPECT_EQ(testsupport::cutTexts(*form), QStringList());
    }
}

TEST_F(ListForms, TheMainFormOpensTheRealListAndFreesIt)
{
    // The script runs the callback on the modal dialog that the main form shows.
    testsupport::ModalScript modal;
    QPointer<QDialog> shown;
    modal.then([&](QDialog &d) {
        shown = &d;
        auto *form = qobject_cast<Tfr_FormTAVO *>(&d);
        ASSERT_NE(form, nullptr);
        form->FormActivate();
        EXPECT_EQ(form->windowTitle(), u"Segmen F01 - Data Kredit"_s);
        EXPECT_EQ(form->jml_rec->value(), 3);
    });
    // The main form's button opens the F01 list as a modal dialog.
    main->bt_F01Click();
    EXPECT_EQ(modal.shown(), QStringList{u"fr_FormTAVOF01"_s});
    // The guarded pointer is null after the call returns, so the list was freed once closed.
    EXPECT_TRUE(shown.isNull());
}

} // namespace
