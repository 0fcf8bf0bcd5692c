/*
 * Tests the main report window Tfr_TAVO against a scratch database that is seeded once per suite
 * with a demo bank whose stored period is kPeriod. Most tests build the window through create(),
 * which first installs a data module for the given user and then checks captions, enabled states,
 * period handling, correction checks, the records-per-file setting, closing and the opening of
 * segment lists. Message boxes, input prompts, the clock and modal loops are scripted by
 * test-support objects, so answers must be queued before the action that asks. Segment form
 * registrations and report hooks are global, so the tests that set them put them back at the end.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"
#include "WindowChecks.h"

#include "frame/DbRoutines.h"
#include "frame/Form_Template.h"
#include "frame/MainReportHooks.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Instances.h"
#include "report/CreditSelection.h"
#include "report/MainReportSetup.h"
#include "report/SegmentForms.h"
#include "report/Tfr_TAVO.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using report::Segment;

namespace {

// The demo bank's stored report period, handed to installDemoBank. A window that is not in admin
// mode reports this as period().
const QDate kPeriod(2024, 5, 31);

class MainForm : public ::testing::Test
{
protected:
    // Runs once for the whole suite. Demo data survives across tests; the constructor removes only
    // the rows that tests write.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"main"_s);
        testsupport::installDemoBank(*shared, 40, 1, kPeriod);
    }
    static void TearDownTestSuite() { shared.reset(); }

    // Runs before every test. It clears the parameters, the TGL_TAVO_ collection dates and the F01
    // archive rows that tests write, so no test sees another's leftovers, whatever order they run
    // in.
    MainForm()
    {
        db.exec(u"DELETE FROM parameter WHERE id IN ('TAVO_LAP_INISIALISASI', 'TAVO_LEVEL_ADMIN', "
                u"'TAVO_JUMLAH_REC_PERFILE')"_s);
        db.exec(u"DELETE FROM sistem WHERE jenis LIKE 'TGL_TAVO_%'"_s);
        db.exec(u"DELETE FROM tavo_f01_arsip"_s);
    }

    // Assigning module destroys any previous data module before the new one exists. The module
    // must be in place before Tfr_TAVO is constructed, because the admin prompts and the period
    // are settled during construction: the admin test checks the messages straight after create().
    std::unique_ptr<Tfr_TAVO> create(const QString &user = u"staf"_s)
    {
        module = std::make_unique<testsupport::ScratchDataModule>(db, user);
        return std::make_unique<Tfr_TAVO>();
    }
    // An administrator's window in admin mode for a regular report, shown and activated: its
    // period picker holds the month after the stored period.
    std::unique_ptr<Tfr_TAVO> adminModeForm()
    {
        // Answers are consumed in the order the prompts appear: yes to "Mode : Admin", then no to
        // "Laporan Inisialisasi".
        msgs.answerYes();
        msgs.answerNo();
        auto form = create(u"admin"_s);
        form->FormShow();
        form->FormActivate();
        return form;
    }
    // Upserts the recorded collection date for one segment key. Calling it twice in a test
    // overwrites the date instead of failing on the duplicate key.
    void setDate(const QString &jenis, const QString &date)
    {
        db.exec(u"INSERT INTO sistem (jenis, tanggal) VALUES ('"_s + jenis + u"', '"_s + date
                + u"') ON DUPLICATE KEY UPDATE tanggal=VALUES(tanggal)"_s);
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    // Binds to the suite database when the fixture is constructed, which relies on SetUpTestSuite
    // having run first.
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::InputScript inputs;
    // Fixed at 12 June 2024, so admin mode, which starts from today's month, opens on 30 June
    // 2024.
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 12), QTime(8, 0))};
    // Declared last, so it is destroyed first among the fixture members. Tests that reset it do so
    // after the form that was built on it.
    std::unique_ptr<testsupport::ScratchDataModule> module;
};

TEST_F(MainForm, OpensOnThePeriodWithEveryControlInItsInitialState)
{
    setDate(u"TGL_TAVO_F01"_s, u"2024-04-30"_s);
    setDate(u"TGL_TAVO_K01"_s, u"2024-05-31"_s);
    auto form = create();
    EXPECT_EQ(form->objectName(), u"fr_TAVO"_s);
    EXPECT_EQ(fr_TAVO, form.get());
    EXPECT_EQ(platform::ui::findInstance(u"fr_TAVO"_s), form.get());
    EXPECT_EQ(form->period(), kPeriod);
    EXPECT_FALSE(form->per_tgl->isEnabled());
    EXPECT_EQ(form->per_tgl->displayFormat(), u"MMMM yyyy"_s);
    EXPECT_EQ(form->per_tgl->text(), u"Mei 2024"_s);
    EXPECT_EQ(form->kode_jenis_ljk->text(), u"0103"_s);
    EXPECT_EQ(form->kode_ljk->text(), u"718305"_s);
    EXPECT_TRUE(form->kode_ljk->isReadOnly());
    EXPECT_FALSE(form->flg_koreksi->isChecked());
    EXPECT_EQ(form->koreksi_ke->value(), 1);
    EXPECT_TRUE(form->chk_DTL->isHidden());
    EXPECT_FALSE(form->chk_DTL->isChecked());
    EXPECT_EQ(ArchiveScript, QStringList{u"#staf"_s});
    // F01 was recorded on 30 April and K01 on 31 May. D01 has no row in sistem, and then
    // 1899-12-30 is reported.
    EXPECT_EQ(form->lastCollectionDate(Segment::F01), QDate(2024, 4, 30));
    EXPECT_EQ(form->lastCollectionDate(Segment::K01), kPeriod);
    EXPECT_EQ(form->lastCollectionDate(Segment::D01), QDate(1899, 12, 30));
    // An ordinary user is not offered admin mode; the initial-report setting starts as "YA".
    EXPECT_TRUE(msgs.messages().isEmpty());
    // The constructor deleted TAVO_LAP_INISIALISASI, so this "YA" was written while the window was
    // being built.
    EXPECT_EQ(db.value(u"SELECT value FROM parameter WHERE id='TAVO_LAP_INISIALISASI'"_s), u"YA"_s);
    EXPECT_TRUE(form->isS01Visible());
    EXPECT_TRUE(form->sGaugeJenisLaporan->isHidden());
    EXPECT_TRUE(form->sGaugeStatus->isHidden());
    EXPECT_FALSE(form->TimerUpdater->isActive());
    EXPECT_EQ(form->TimerUpdater->interval(), 3000);

    struct Expected
    {
        QPushButton *button;
        const char *caption;
        bool enabled;
    };
    // State straight after construction, before FormShow or FormActivate. Among the segment
    // buttons only F01 starts enabled.
    const Expected buttons[] = {
        {form->bt_D01, "D01 : Debitur Perorangan", false},        {form->bt_D02, "D02 : Debitur Badan Usaha", false},
        {form->bt_F01, "F01 : Data Kredit", true},                {form->bt_F02, "F02 : Data Kredit Join Account", false},
        {form->bt_F06, "F06 : Fasilitas Lainnya", false},         {form->bt_A01, "A01 : Agunan", false},
        {form->bt_P01, "P01 : Penjamin", false},                  {form->bt_M01, "M01 : Pengurus / Pemilik", false},
        {form->bt_K01, "K01 : Laporan Keuangan Debitur", false},  {form->bt_S01, "S01 : Summary Fasilitas", false},
        {form->bt_setting, "Setting", true},                      {form->bt_ganti_bulan, "Ganti Bulan", false},
        {form->bt_restore_data, "Restore Data", true},            {form->bt_restore_point, "Restore Point", true},
        {form->bt_update_status, "Update Status", false},         {form->bt_export_excel, "Export All Excel", true},
        {form->bt_import_text_all, "Import All", true},           {form->bt_save, "Save Point", false},
        {form->bt_proses, "Export All", true},                    {form->bt_close, "Close", true},
    };
    for (const Expected &e : buttons) {
        EXPECT_EQ(e.button->text(), QString::fromLatin1(e.caption));
        EXPECT_EQ(e.button->isEnabled(), e.enabled) << e.caption;
        // Checks that each button's top-level window is the form itself, so none of them ends up
        // as a separate window.
        EXPECT_EQ(e.button->parentWidget()->window(), form.get());
    }
    for (QPushButton *b : {form->bt_proses, form->bt_export_excel, form->bt_import_text_all})
        EXPECT_TRUE(b->toolTip().startsWith(u":: PERHATIAN ::\n"_s)) << b->objectName().toStdString();
    // "Export All Excel" and "Export All" share one warning tooltip.
    EXPECT_EQ(form->bt_export_excel->toolTip(), form->bt_proses->toolTip());
    // The import tooltip, split on newlines, is exactly these five lines.
    EXPECT_EQ(form->bt_import_text_all->toolTip().split(u'\n'),
              (QStringList{u":: PERHATIAN ::"_s, u"Pastikan anda sudah melakukan :"_s, u"1. Save Point"_s,
                           u"2. Update Status"_s, u"Karena Proses ini akan mereplace semua data dari text file"_s}));
}

TEST_F(MainForm, AdministratorChoosesAdminModeAndTheInitialReport)
{
    struct Case
    {
        const char *inisialisasi;
        bool initialAnswer;
        bool s01Visible;
    };
    // With TIDAK stored, the answer to the initial-report question decides whether S01 is visible.
    // With YA stored, S01 is visible even though the answer is no.
    for (const Case c : {Case{"TIDAK", false, false}, Case{"TIDAK", true, true}, Case{"YA", false, true}}) {
        db.exec(u"REPLACE INTO parameter (id, value) VALUES ('TAVO_LAP_INISIALISASI', '"_s
                + QString::fromLatin1(c.inisialisasi) + u"')"_s);
        msgs.clear();
        // The first yes accepts admin mode. The second answer is for the initial-report question.
        msgs.answerYes();
        c.initialAnswer ? msgs.answerYes() : msgs.answerNo();
        auto form = create(u"admin"_s);
        EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Masuk dalam Mode : Admin ?"_s,
                                              u"Konfirmasi: Laporan Inisialisasi ?"_s}));
        EXPECT_EQ(form->isS01Visible(), c.s01Visible) << c.inisialisasi << c.initialAnswer;
        // Admin mode: any month from today's, and the supplement filter.
        EXPECT_TRUE(form->per_tgl->isEnabled());
        // The fixed clock is 12 June 2024, and its month end is 30 June.
        EXPECT_EQ(form->period(), QDate(2024, 6, 30));
        EXPECT_EQ(form->per_tgl->displayFormat(), u"dd MMMM yyyy"_s);
        EXPECT_FALSE(form->chk_DTL->isHidden());
        EXPECT_TRUE(form->chk_DTL->isChecked());
        form->FormShow();
        // Once the window is shown, InitialReportMode follows the S01 visibility that construction
        // decided.
        EXPECT_EQ(form->InitialReportMode, c.s01Visible);
        // The form is released before its data module, mirroring the order in which they were
        // created.
        form.reset();
        module.reset();
    }

    // Declined, or switched off by the parameter: the period stays the stored one.
    for (const char *levelAdmin : {"YA", "TIDAK"}) {
        db.exec(u"REPLACE INTO parameter (id, value) VALUES ('TAVO_LEVEL_ADMIN', '"_s + QString::fromLatin1(levelAdmin)
                + u"')"_s);
        msgs.clear();
        auto form = create(u"admin"_s);
        // Converting to std::string makes the comparison look at the text rather than the pointer.
        EXPECT_EQ(msgs.messages().size(), levelAdmin == std::string("YA") ? 1 : 0);
        EXPECT_FALSE(form->per_tgl->isEnabled());
        EXPECT_EQ(form->period(), kPeriod);
        EXPECT_TRUE(form->chk_DTL->isHidden());
        form.reset();
        module.reset();
    }
}

TEST_F(MainForm, EveryTextShowsWholeForAStaffMemberAndInAdminMode)
{
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "admin mode" : "ordinary user");
        if (admin) {
            // The longest day and month the period picker shows.
            clock.set(QDateTime(QDate(2024, 9, 12), QTime(8, 0)));
            // Two yes answers are queued: one for admin mode and one for the initial-report
            // question.
            msgs.answerYes(2);
        }
        auto form = create(admin ? u"admin"_s : u"staf"_s);
        form->show();
        // Lets layout and painting finish before cutTexts collects any text that does not fit its
        // widget. An empty list means nothing is cut off.
        testsupport::settle();
        EXPECT_EQ(testsupport::cutTexts(*form), QStringList());
        EXPECT_EQ(form->chk_DTL->isVisible(), admin);
        form.reset();
        module.reset();
    }
}

TEST_F(MainForm, ShowingBuildsTheSelectionOnce)
{
    auto form = create();
    form->FormShow();
    // True because construction stored TAVO_LAP_INISIALISASI as YA.
    EXPECT_TRUE(form->InitialReportMode);
    ASSERT_TRUE(form->MyQKreditTAVO->isOpen());
    // The WHERE macro must equal exactly what creditSelectionWhere builds for the FormShow
    // builder, the period and these flags.
    EXPECT_EQ(form->MyQKreditTAVO->macro(u"WHERE"_s),
              report::creditSelectionWhere(report::SelectionBuilder::FormShow, {kPeriod, true, false}, db.name()));

    // Another builder's text stays until one of the four runs again, even over a new showing.
    form->buildSelection(report::SelectionBuilder::SavePoint);
    form->FormShow();
    EXPECT_EQ(form->MyQKreditTAVO->macro(u"WHERE"_s),
              report::creditSelectionWhere(report::SelectionBuilder::SavePoint, {kPeriod, true, false}, db.name()));
}

TEST_F(MainForm, ActivationEnablesSegmentsFromTheRecordedCollectionDates)
{
    auto form = create();
    form->FormActivate();
    for (QPushButton *b : {form->bt_D01, form->bt_D02, form->bt_A01, form->bt_P01, form->bt_M01, form->bt_K01})
        EXPECT_FALSE(b->isEnabled());

    // F01 on the period, 31 May, enables D01, D02, A01 and P01. M01 and K01 also need D02 on the
    // period; an April D02 is not enough.
    setDate(u"TGL_TAVO_F01"_s, u"2024-05-31"_s);
    setDate(u"TGL_TAVO_D02"_s, u"2024-04-30"_s);
    form->FormActivate();
    for (QPushButton *b : {form->bt_D01, form->bt_D02, form->bt_A01, form->bt_P01})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(form->bt_M01->isEnabled());
    EXPECT_FALSE(form->bt_K01->isEnabled());

    // With D02 moved to the period as well, the next activation enables M01 and K01.
    setDate(u"TGL_TAVO_D02"_s, u"2024-05-31"_s);
    form->FormActivate();
    EXPECT_TRUE(form->bt_M01->isEnabled());
    EXPECT_TRUE(form->bt_K01->isEnabled());

    // Once enabled, a segment stays so.
    db.exec(u"DELETE FROM sistem WHERE jenis LIKE 'TGL_TAVO_%'"_s);
    form->FormActivate();
    for (QPushButton *b : {form->bt_D01, form->bt_D02, form->bt_A01, form->bt_P01, form->bt_M01, form->bt_K01})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(MainForm, ArchiveFilterComparesACorrectionWithItsOwnMonth)
{
    // Trace: the period is 31 May. Without a correction the filter points at the month before, 30
    // April. With a correction ticked it points at May itself, which this archive row makes
    // possible.
    db.exec(u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES ('2024-05-31', 0, 'A')"_s);
    auto form = create();
    form->FormActivate();
    EXPECT_EQ(ArchivePeriodFilter, u" AND tgl_laporan='2024-04-30'"_s);

    form->flg_koreksi->click();
    ASSERT_TRUE(form->flg_koreksi->isChecked());
    // Not before the next activation.
    EXPECT_EQ(ArchivePeriodFilter, u" AND tgl_laporan='2024-04-30'"_s);
    form->FormActivate();
    EXPECT_EQ(ArchivePeriodFilter, u" AND tgl_laporan='2024-05-31'"_s);
}

TEST_F(MainForm, CorrectionNeedsTheMonthsArchiveOfThePreviousCorrection)
{
    // Trace: May holds the archive of correction 1. So correction 1 passes because May has some
    // archive, correction 2 passes on May's correction 1, and correction 3 fails because May has
    // no correction 2. The failing case names 3 - 1 = 2 and resets the number to 1.
    db.exec(u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES "
            u"('2024-04-30', 0, 'A'), ('2024-05-31', 1, 'A')"_s);
    const QString noMay = u"Perhatian: Maaf, Tidak ada DATA KOREKSI ke-%1 yang telah di-KIRIM Bulan Mei-2024, "
                          u"Lakukan Update Status jika anda sudah melakukan Pengiriman DATA...!"_s;
    struct Case
    {
        int n;
        bool accepted;
    };
    auto form = create();
    // Correction 1 needs any archive of the month, correction n the archive of n - 1.
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        msgs.clear();
        // Unticked first, so that the click below is always an attempt to tick.
        form->flg_koreksi->setChecked(false);
        form->koreksi_ke->setValue(c.n);
        form->flg_koreksi->click();
        EXPECT_EQ(form->flg_koreksi->isChecked(), c.accepted) << c.n;
        EXPECT_EQ(form->koreksi_ke->value(), c.accepted ? c.n : 1);
        EXPECT_EQ(msgs.lines(), c.accepted ? QStringList() : QStringList{noMay.arg(c.n - 1)}) << c.n;
    }

    // Unticking puts the number back to 1.
    form->koreksi_ke->setValue(2);
    // Ticked first, so this click unticks it.
    form->flg_koreksi->setChecked(true);
    form->flg_koreksi->click();
    EXPECT_FALSE(form->flg_koreksi->isChecked());
    EXPECT_EQ(form->koreksi_ke->value(), 1);

    // Nothing archived for the month at all.
    db.exec(u"DELETE FROM tavo_f01_arsip"_s);
    msgs.clear();
    // The box is unticked and its number is 1 from the previous step. Ticking now finds no May
    // archive at all, and the message names correction 0.
    form->flg_koreksi->click();
    EXPECT_FALSE(form->flg_koreksi->isChecked());
    EXPECT_EQ(msgs.lines(), QStringList{noMay.arg(0)});
}

TEST_F(MainForm, LeavingThePeriodPickerKeepsAMonthEnd)
{
    setDate(u"TGL_TAVO_F01"_s, u"2024-04-30"_s);
    auto form = create();
    // 3 February 2024 becomes 29 February, because 2024 is a leap year. The recorded F01 date is
    // untouched.
    form->per_tgl->setDate(QDate(2024, 2, 3));
    form->per_tglExit();
    EXPECT_EQ(form->period(), QDate(2024, 2, 29));
    EXPECT_EQ(form->lastCollectionDate(Segment::F01), QDate(2024, 4, 30));
}

TEST_F(MainForm, AMonthChosenInAdminModeIsCollectedFromItsOwnAccountsAndComparedWithItsOwnArchive)
{
    setDate(u"TGL_TAVO_F01"_s, u"2024-04-30"_s);
    auto form = adminModeForm();
    ASSERT_EQ(form->period(), QDate(2024, 6, 30));
    // In admin mode chk_DTL starts ticked, so the selection's third flag is true here.
    const auto selectionOf = [&](const QDate &month) {
        return report::creditSelectionWhere(report::SelectionBuilder::FormShow,
                                            {month, form->InitialReportMode, true}, db.name());
    };
    ASSERT_EQ(form->MyQKreditTAVO->macro(u"WHERE"_s), selectionOf(QDate(2024, 6, 30)));

    // Leaving the picker on another month: the lists and collections walk that month's accounts
    // and compare with the month before it; the recorded collection dates stay as recorded.
    form->per_tgl->setDate(QDate(2024, 3, 10));
    form->per_tglExit();
    EXPECT_EQ(form->period(), QDate(2024, 3, 31));
    EXPECT_EQ(form->MyQKreditTAVO->macro(u"WHERE"_s), selectionOf(QDate(2024, 3, 31)));
    EXPECT_EQ(ArchivePeriodFilter, u" AND tgl_laporan='2024-02-29'"_s);
    EXPECT_EQ(form->lastCollectionDate(Segment::F01), QDate(2024, 4, 30));
    EXPECT_EQ(form->lastCollectionDate(Segment::D01), QDate(1899, 12, 30));

    // A segment list opened while the picker still holds an unsettled month reads that month.
    form->per_tgl->setDate(QDate(2024, 2, 10));
    // The click settles 10 February to 29 February before the list is opened. The archive filter
    // moves to 31 January.
    form->bt_F01Click();
    EXPECT_EQ(form->period(), QDate(2024, 2, 29));
    EXPECT_EQ(form->MyQKreditTAVO->macro(u"WHERE"_s), selectionOf(QDate(2024, 2, 29)));
    EXPECT_EQ(ArchivePeriodFilter, u" AND tgl_laporan='2024-01-31'"_s);

    // So does a list opened right after the filter or the correction changed.
    db.exec(u"INSERT INTO tavo_f01_arsip (tgl_laporan, koreksi_ke, no_rekening) VALUES ('2024-02-29', 0, 'A')"_s);
    // Unticking chk_DTL turns the third selection flag to false. The February archive row lets the
    // correction be ticked, which moves the filter onto February itself.
    form->chk_DTL->click();
    form->flg_koreksi->click();
    ASSERT_TRUE(form->flg_koreksi->isChecked());
    form->bt_F01Click();
    EXPECT_EQ(form->MyQKreditTAVO->macro(u"WHERE"_s),
              report::creditSelectionWhere(report::SelectionBuilder::FormShow,
                                           {QDate(2024, 2, 29), form->InitialReportMode, false}, db.name()));
    EXPECT_EQ(ArchivePeriodFilter, u" AND tgl_laporan='2024-02-29'"_s);
}

TEST_F(MainForm, RecordsPerFileIsWrittenOnlyWhenChangedAndARefusedWriteIsTold)
{
    auto form = create();
    // Reads the stored records-per-file parameter straight from the database, independent of the
    // window.
    const auto stored = [&] { return db.value(u"SELECT value FROM parameter WHERE id='TAVO_JUMLAH_REC_PERFILE'"_s); };

    inputs.answer(u"1000"_s);
    form->S1Click();
    ASSERT_EQ(inputs.prompts().size(), 1);
    EXPECT_EQ(inputs.prompts()[0].caption, u"Max Record Per File"_s);
    EXPECT_EQ(inputs.prompts()[0].prompt, u"Jumlah Max"_s);
    EXPECT_EQ(inputs.prompts()[0].value, u"1000"_s);
    EXPECT_EQ(stored(), u"1000"_s); // the reader's default, stored by the reading

    db.exec(u"UPDATE parameter SET value='250' WHERE id='TAVO_JUMLAH_REC_PERFILE'"_s);
    // Blanks, an empty answer and the value already stored all leave the setting at 250.
    for (const char *unchanged : {"   ", "", "250"}) {
        inputs.answer(QString::fromLatin1(unchanged));
        form->S1Click();
        EXPECT_EQ(stored(), u"250"_s);
    }
    // A cancelled prompt also keeps 250.
    inputs.cancel();
    form->S1Click();
    EXPECT_EQ(stored(), u"250"_s);

    inputs.answer(u"500"_s);
    form->S1Click();
    EXPECT_EQ(stored(), u"500"_s);
    EXPECT_TRUE(msgs.messages().isEmpty());

    // The trigger makes any UPDATE of parameter fail, which drives the refused-write path. It is
    // dropped right after the click because the database is shared by the whole suite.
    db.exec(u"CREATE TRIGGER tolak_parameter BEFORE UPDATE ON parameter FOR EACH ROW "
            u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"_s);
    inputs.answer(u"700"_s);
    form->S1Click();
    db.exec(u"DROP TRIGGER tolak_parameter"_s);
    // The failed write keeps 500, and the user is told about 700 in a single message.
    EXPECT_EQ(stored(), u"500"_s);
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, Max Record Per File 700 gagal disimpan...! Kesalahannya "
                                        u"tercatat di zeph_logbin"_s});
}

TEST_F(MainForm, RecordsPerFileTakesAPositiveWholeNumberOrRefusesIt)
{
    auto form = create();
    const auto stored = [&] { return db.value(u"SELECT value FROM parameter WHERE id='TAVO_JUMLAH_REC_PERFILE'"_s); };
    // Trace: zero, negatives, letters, dot or comma separators and the eleven-digit value are all
    // refused with the same message. " 0120 " is trimmed and its leading zero dropped, so 120 is
    // stored.
    const struct
    {
        QString typed;
        QString stored; // empty: refused, the setting keeps 250
    } cases[] = {
        {u"0"_s, QString()},   {u"-5"_s, QString()},    {u"abc"_s, QString()},
        {u"1.000"_s, QString()}, {u"1,000"_s, QString()}, {u"99999999999"_s, QString()},
        {u"100"_s, u"100"_s},  {u" 0120 "_s, u"120"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Reset to 250 on every pass, so that a refused value can be checked against a known
        // setting.
        db.exec(u"REPLACE INTO parameter (id, value) VALUES ('TAVO_JUMLAH_REC_PERFILE', '250')"_s);
        msgs.clear();
        inputs.answer(c.typed);
        form->S1Click();
        if (c.stored.isEmpty()) {
            EXPECT_EQ(stored(), u"250"_s);
            EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, Max Record Per File '"_s + c.typed
                                                + u"' tidak dapat disimpan...!\nIsi dengan bilangan bulat lebih dari 0, "
                                                  u"angka saja tanpa titik atau koma."_s});
        } else {
            EXPECT_EQ(stored(), c.stored);
            EXPECT_TRUE(msgs.lines().isEmpty());
        }
    }
}

TEST_F(MainForm, ClosingAsksFirst)
{
    auto form = create();
    form->show();
    // No answer is queued, so the question is declined and the window stays open.
    form->bt_close->click();
    EXPECT_EQ(msgs.lines(), QStringList{u"Konfirmasi: Keluar dan kembali ke menu utama ?"_s});
    EXPECT_TRUE(form->isVisible());

    // Now the close is confirmed and the window is hidden.
    msgs.answerYes();
    form->bt_close->click();
    EXPECT_FALSE(form->isVisible());
}

// A stand-in list window that records what the main form did with it.
class FakeList final : public Tfr_template
{
public:
    // The object name is set before FormCreate runs, as the main form's lookups and the
    // ModalScript records go by that name.
    FakeList(const QString &name, QWidget *parent) : Tfr_template(parent)
    {
        setObjectName(name);
        FormCreate();
    }
};

TEST_F(MainForm, SegmentButtonsOpenOneListWindowAtATime)
{
    auto form = create();
    QStringList created;
    QList<QPointer<Tfr_template>> windows;
    // Registers factories for segments 0 to SegmentCount - 2. Each factory checks that it was
    // handed this form, logs the list name and creates a FakeList parented as asked.
    for (int i = 0; i < report::SegmentCount - 1; ++i) {
        report::registerSegmentForm(Segment(i), [&, i](Tfr_TAVO &main, QWidget *parent) -> Tfr_template * {
            EXPECT_EQ(&main, form.get());
            created << report::segmentFormName(Segment(i));
            windows << new FakeList(report::segmentFormName(Segment(i)), parent);
            return windows.last();
        });
    }
    // Records the names of the windows run modally, in order, instead of blocking.
    testsupport::ModalScript modal;
    // As the month's collections leave them: every list may be opened.
    for (QPushButton *b : {form->bt_D01, form->bt_K01})
        b->setEnabled(true);
    form->bt_F01Click();
    form->bt_K01Click();
    EXPECT_EQ(modal.shown(), (QStringList{u"fr_FormTAVOF01"_s, u"fr_FormTAVOK01"_s}));
    EXPECT_EQ(created, (QStringList{u"fr_FormTAVOF01"_s, u"fr_FormTAVOK01"_s}));
    // QPointer becomes null once a window is deleted, which shows that each list is freed after
    // its modal run.
    for (const auto &w : windows)
        EXPECT_TRUE(w.isNull()); // freed after the modal loop

    // A window of that name that exists already is the one shown.
    auto *existing = new FakeList(u"fr_FormTAVOD01"_s, nullptr);
    QPointer<Tfr_template> guard = existing;
    // The factory is not called (created stays at 2). The existing window is shown and then freed,
    // so guard becomes null.
    form->bt_D01Click();
    EXPECT_EQ(modal.shown().last(), u"fr_FormTAVOD01"_s);
    EXPECT_EQ(created.size(), 2);
    EXPECT_TRUE(guard.isNull());

    // An empty factory unregisters the lambdas, which capture this test's locals.
    for (int i = 0; i < report::SegmentCount - 1; ++i)
        report::registerSegmentForm(Segment(i), {});
}

TEST_F(MainForm, AMonthChosenInAdminModeOpensOnlyTheSegmentsCollectedForIt)
{
    // F01 and D02 are both recorded for April. June, the admin period, has neither, so all six
    // dependent buttons start disabled.
    setDate(u"TGL_TAVO_F01"_s, u"2024-04-30"_s);
    setDate(u"TGL_TAVO_D02"_s, u"2024-04-30"_s);
    auto form = adminModeForm();
    ASSERT_EQ(form->period(), QDate(2024, 6, 30));
    const QList<QPushButton *> dependent{form->bt_D01, form->bt_D02, form->bt_A01,
                                         form->bt_P01, form->bt_M01, form->bt_K01};
    for (QPushButton *b : dependent)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // Settling on April enables all six, since both F01 and D02 exist for that month.
    form->per_tgl->setDate(QDate(2024, 4, 10));
    form->per_tglExit();
    for (QPushButton *b : dependent)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // Back on a month without its F01: April's buttons do not open June's lists.
    form->per_tgl->setDate(QDate(2024, 6, 10));
    form->per_tglExit();
    for (QPushButton *b : dependent)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // A click that reaches a list while the picker still holds an unsettled month is told.
    form->per_tgl->setDate(QDate(2024, 4, 10));
    form->per_tglExit();
    QStringList created;
    report::registerSegmentForm(Segment::D01, [&](Tfr_TAVO &, QWidget *parent) -> Tfr_template * {
        created << u"D01"_s;
        return new FakeList(report::segmentFormName(Segment::D01), parent);
    });
    testsupport::ModalScript modal;
    msgs.clear();
    form->per_tgl->setDate(QDate(2024, 6, 10));
    // The click settles the picker's 10 June to June, finds no F01 for June, and refuses: the
    // factory is not called, nothing is shown and one message names D01 and Juni-2024.
    form->bt_D01Click();
    EXPECT_TRUE(created.isEmpty());
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(msgs.lines(), (QStringList{u"Perhatian: Maaf, Segment D01 Bulan Juni-2024 belum dapat dibuka, proses "_s
                                         u"Segment F01 bulan tersebut terlebih dahulu...!"_s}));
    // The D01 factory is unregistered again, because it captures this test's locals.
    report::registerSegmentForm(Segment::D01, {});
}

TEST_F(MainForm, TheLoginOpensItThroughItsHooks)
{
    module = std::make_unique<testsupport::ScratchDataModule>(db, u"staf"_s);
    // Installs the report's hooks into the global mainReportHooks(), through which the window is
    // built for MainWindowUse::Work, as the login does.
    report::installMainReportHooks();
    std::unique_ptr<Tfr_template> created(mainReportHooks().create(MainWindowUse::Work));
    // The cast confirms that the hooks build a Tfr_TAVO and not just some Tfr_template.
    auto *form = qobject_cast<Tfr_TAVO *>(created.get());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->ExplicitUpdate);
    EXPECT_FALSE(form->TimerUpdater->isActive());
    // Puts back a default MainReportHooks, because the hooks are global and would otherwise
    // outlive this test.
    mainReportHooks() = MainReportHooks();
}

} // namespace
