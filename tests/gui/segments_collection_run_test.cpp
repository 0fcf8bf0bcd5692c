/*
 * Checks a segment collection on the F01 list: a CollectionRun takes the list form, a
 * CollectionSteps whose collect and mark callbacks it calls, and a Progress sink, and run()
 * returns whether it went ahead. After a Yes it calls collect once per selected loan, then mark
 * once per listed working row, reporting both passes to the progress. It then records the period
 * in sistem and on the main form when the case allows. Most cases build the run directly; others
 * register the steps with registerCollection so the list's Import button goes through them. The
 * last suite drives the program's own segment forms on a demo bank through logins as staf and
 * admin.
 */
#include "CollectionFixture.h"
#include "WindowChecks.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "platform/db/DbError.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Gauge.h"
#include "segments/CollectionRun.h"
#include "segments/SegmentActions.h"
#include "segments/SegmentForms.h"
#include "segments/Tfr_DaftarBackupTAVO.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

using namespace collectiontest;
using report::Segment;

namespace {

// Records what the run reports instead of moving a gauge.
struct RecordedProgress final : report::Progress
{
    // Each call as one line of text, in call order, so a case can compare the whole sequence of
    // both passes at once.
    QStringList events;
    // Records the pass size and label, for example three selected loans of tavo_kredit give "begin
    // 3 tavo_kredit".
    void begin(int total, const QString &label) override
    {
        events << u"begin %1 %2"_s.arg(total).arg(label);
    }
    void step() override { events << u"step"_s; }
    void end() override { events << u"end"_s; }
};

// Working rows of F01 as a collection leaves them.
void workingRow(testsupport::ScratchDatabase &db, const QString &acct, const QString &office = u"002"_s)
{
    // The working row starts with operasi_data 'C', so marking shows as a change of that column.
    // Its office is the three-digit branch code: the default "002" is listed under chosen office
    // 01, and "001" under head office 00.
    db.exec(u"INSERT INTO tavo_kredit (flag_detail, no_rekening, cif, tanggal_akad_awal, tanggal_jatuh_tempo, "
            u"baki_debet, kode_kondisi, keterangan, kode_kantor_cabang, operasi_data) VALUES ('D', '"_s
            + acct + u"', 'N1', '2024-01-10', '2025-01-10', 900000, '00', '', '"_s + office + u"', 'C')"_s);
}

// Each case here starts from a scratch database in which TGL_TAVO_F01 holds 2024-04-30, while the
// period being collected is 2024-05-31.
class CollectionRunTest : public Collection
{
protected:
    // Clears F01's registered actions so steps registered by one case cannot drive the Import
    // button of the next.
    ~CollectionRunTest() override { segments::segmentActions(Segment::F01) = {}; }

    // Steps that record the account of every row they are given.
    segments::CollectionSteps recordingSteps(segments::OfficeScope office = segments::OfficeScope::Chosen)
    {
        segments::CollectionSteps steps;
        steps.office = office;
        steps.collect = [this](segments::CollectionRun &run) {
            collected << run.selection().fieldByName(u"no_rekening"_s).asString();
        };
        steps.mark = [this](segments::CollectionRun &run) {
            marked << run.grid().fieldByName(u"no_rekening"_s).asString();
        };
        return steps;
    }

    // The F01 list shown over two loans of office 01, one of them with a working row.
    Tfr_FormTAVO &showF01OverTwoLoans()
    {
        loan(u"L1"_s);
        loan(u"L2"_s);
        // Only L1 gets a working row, so a run over these loans calls collect twice and mark once.
        workingRow(db, u"L1"_s);
        Tfr_FormTAVO &f01 = openF01();
        f01.show();
        return f01;
    }

    // Filled by the recordingSteps callbacks, in the order the run calls them.
    QStringList collected, marked;
};

// L1 and L3 are listed because each is a selected loan with a working row; the chosen office is
// Konsolidasi, so every office's rows are listed.
TEST_F(CollectionRunTest, WalksTheSelectionThenTheListedRowsAndRecordsTheDate)
{
    loan(u"L1"_s);
    loan(u"L2"_s, u"kode_kantor='03'"_s);
    loan(u"L3"_s, u"kode_kantor='00'"_s);
    workingRow(db, u"L1"_s);
    workingRow(db, u"L3"_s, u"001"_s);
    workingRow(db, u"LX"_s); // not in the selection: not listed, not marked
    Tfr_FormTAVO &f01 = openF01();
    // Queues the Yes that answers the run's confirmation; without it the run is declined.
    msgs.answerYes();
    RecordedProgress progress;
    const segments::CollectionSteps steps = recordingSteps();

    EXPECT_TRUE(segments::CollectionRun(f01, steps, progress).run());

    // Only the set of collected loans is checked, not the order the selection walks them in.
    collected.sort();
    EXPECT_EQ(collected, (QStringList{u"L1"_s, u"L2"_s, u"L3"_s}));
    EXPECT_EQ(marked, (QStringList{u"L1"_s, u"L3"_s}));
    // Each pass calls begin with its own total, while end comes once, after the marking pass.
    EXPECT_EQ(progress.events, (QStringList{u"begin 3 tavo_kredit"_s, u"step"_s, u"step"_s, u"step"_s,
                                            u"begin 2 tavo_kredit"_s, u"step"_s, u"step"_s, u"end"_s}));
    EXPECT_EQ(msgs.lines(),
              (QStringList{u"Konfirmasi: Jalankan Proses Pengumpulan Data TAVO pada segment F01, Per 31 Mei 2024 "
                           u"000 - Konsolidasi  ?"_s,
                           u"Informasi: Proses Segment F01 000 - Konsolidasi telah selesai...!"_s}));
    // The period 2024-05-31 replaces the 2024-04-30 held before the run, in sistem and on the main
    // form alike.
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-05-31"_s);
    EXPECT_EQ(main->lastCollectionDate(Segment::F01), kPeriod);
}

// Head office "00" holds no loan, so collect never runs. The marking pass and the date still
// follow.
TEST_F(CollectionRunTest, AnEmptySelectionStillMarksTheListAndRecordsTheDate)
{
    // The head office holds no loan, but the list of its office code shows L1's row.
    loan(u"L1"_s);
    workingRow(db, u"L1"_s, u"001"_s);
    Tfr_FormTAVO &f01 = openF01();
    f01.cb_kantor->setKeyValue(u"00"_s);
    msgs.answerYes();
    RecordedProgress progress;
    const segments::CollectionSteps steps = recordingSteps();

    EXPECT_TRUE(segments::CollectionRun(f01, steps, progress).run());
    EXPECT_TRUE(collected.isEmpty());
    EXPECT_EQ(marked, QStringList{u"L1"_s});
    // The collect pass still begins, with a total of zero.
    EXPECT_EQ(progress.events.first(), u"begin 0 tavo_kredit"_s);
    // The confirmation and the completion message.
    EXPECT_EQ(msgs.messages().size(), 2);
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-05-31"_s);
}

// No Yes is queued, so the confirmation is declined and run() returns false.
TEST_F(CollectionRunTest, DecliningLeavesEveryTableButTheOfficeIsApplied)
{
    loan(u"L1"_s);
    loan(u"L3"_s, u"kode_kantor='00'"_s);
    workingRow(db, u"L1"_s);
    workingRow(db, u"L3"_s, u"001"_s);
    Tfr_FormTAVO &f01 = openF01();
    f01.cb_kantor->setKeyValue(u"01"_s);
    RecordedProgress progress;
    const segments::CollectionSteps steps = recordingSteps();

    EXPECT_FALSE(segments::CollectionRun(f01, steps, progress).run());

    EXPECT_EQ(msgs.lines(), QStringList{u"Konfirmasi: Jalankan Proses Pengumpulan Data TAVO pada segment F01, Per 31 "
                                        u"Mei 2024 002 - CABANG SATU  ?"_s});
    // A declined run reports nothing to the progress and calls neither step.
    EXPECT_TRUE(collected.isEmpty() && marked.isEmpty() && progress.events.isEmpty());
    // Choosing office 01 refiltered the list before the question, so only L1's row with branch
    // "002" shows. The main form's query holds the same single row.
    EXPECT_EQ(f01.jml_rec->value(), 1); // the list shows branch 01 only
    EXPECT_EQ(main->MyQKreditTAVO->recordCount(), 1);
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-04-30"_s);
    EXPECT_TRUE(f01.bt_import->isEnabled());

    // A segment that always collects every office moves the list back to Konsolidasi first.
    const segments::CollectionSteps all = recordingSteps(segments::OfficeScope::All);
    // With OfficeScope::All the chosen office is set back to "*" before the question, so the
    // question names no office. The list shows both rows again even though this run is declined
    // too.
    EXPECT_FALSE(segments::CollectionRun(f01, all, progress).run());
    EXPECT_EQ(msgs.texts().last(), u"Jalankan Proses Pengumpulan Data TAVO pada segment F01, Per 31 Mei 2024 ?"_s);
    EXPECT_EQ(f01.cb_kantor->keyValue(), u"*"_s);
    EXPECT_EQ(f01.jml_rec->value(), 2);
}

// Each case sets the recorded date and the chosen office, then runs with a Yes. Example: "one
// branch" chooses 01 over a recorded 2024-04-30, so records is false and both sistem and the main
// form keep April 30th.
TEST_F(CollectionRunTest, TheDateIsRecordedForAnotherPeriodOfAllOfficesOrTheHeadOffice)
{
    struct Case
    {
        const char *name;
        segments::OfficeScope scope;
        const char *office;   // chosen in cb_kantor
        const char *recorded; // TGL_TAVO_F01 before the run
        bool records;
        const char *completion;
    };
    using segments::OfficeScope;
    // The date is written for Konsolidasi, for the head office and for an All run, over any
    // recorded date other than the period itself. A single branch never writes it.
    const Case cases[] = {
        {"Konsolidasi", OfficeScope::Chosen, "*", "2024-04-30", true,
         "Proses Segment F01 000 - Konsolidasi telah selesai...!"},
        {"head office", OfficeScope::Chosen, "00", "2024-04-30", true,
         "Proses Segment F01 001 - KANTOR PUSAT telah selesai...!"},
        {"one branch", OfficeScope::Chosen, "01", "2024-04-30", false,
         "Proses Segment F01 002 - CABANG SATU telah selesai...!"},
        {"all offices whatever was chosen", OfficeScope::All, "01", "2024-04-30", true,
         "Proses Segment F01 telah selesai...!"},
        {"same period again", OfficeScope::Chosen, "*", "2024-05-31", false,
         "Proses Segment F01 000 - Konsolidasi telah selesai...!"},
        // A restore or an admin-mode run of June moved the recorded date past the period.
        {"a later period recorded", OfficeScope::Chosen, "*", "2024-06-30", true,
         "Proses Segment F01 000 - Konsolidasi telah selesai...!"},
    };
    loan(u"L1"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the date the run compares against before the form is opened, so each case starts
        // from its own value.
        db.exec(u"UPDATE sistem SET tanggal='"_s + QString::fromLatin1(c.recorded) + u"' WHERE jenis='TGL_TAVO_F01'"_s);
        Tfr_FormTAVO &f01 = openF01();
        f01.cb_kantor->setKeyValue(QString::fromLatin1(c.office));
        // Clearing the messages makes texts().value(1) this case's completion message, right after
        // its question.
        msgs.clear();
        msgs.answerYes();
        RecordedProgress progress;
        const segments::CollectionSteps steps = recordingSteps(c.scope);
        EXPECT_TRUE(segments::CollectionRun(f01, steps, progress).run());
        EXPECT_EQ(msgs.texts().value(1), QString::fromLatin1(c.completion));
        const QString expected = c.records ? u"2024-05-31"_s : QString::fromLatin1(c.recorded);
        EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), expected);
        EXPECT_EQ(main->lastCollectionDate(Segment::F01), QDate::fromString(expected, Qt::ISODate));
    }
}

// The trigger makes any insert into sistem fail with 'sistem dikunci'. The run must still end,
// warn, log the error and keep the old date.
TEST_F(CollectionRunTest, ADateThatCannotBeRecordedIsLoggedToldAndLeavesTheMainFormsDate)
{
    loan(u"L1"_s);
    db.exec(u"CREATE TRIGGER sistem_locked BEFORE INSERT ON sistem FOR EACH ROW "
            u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sistem dikunci'"_s);
    Tfr_FormTAVO &f01 = openF01();
    msgs.answerYes();
    RecordedProgress progress;
    const segments::CollectionSteps steps = recordingSteps();
    // The result is kept and the trigger dropped right away, before any check, so sistem takes
    // inserts again whatever the checks find.
    const bool ran = segments::CollectionRun(f01, steps, progress).run();
    db.exec(u"DROP TRIGGER sistem_locked"_s);

    // A failed date still counts as a run that went ahead.
    EXPECT_TRUE(ran);
    EXPECT_EQ(msgs.lines().value(1), u"Perhatian: Maaf, Proses Segment F01 000 - Konsolidasi belum berhasil seluruhnya...! "
                                     u"tanggal proses gagal dicatat. Kesalahannya tercatat di zeph_logbin"_s);
    // The progress still ends after the failed write.
    EXPECT_EQ(progress.events.last(), u"end"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-04-30"_s);
    EXPECT_EQ(main->lastCollectionDate(Segment::F01), QDate(2024, 4, 30));
    // Exactly one logged error carries the trigger's message.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin WHERE error_msg LIKE '%sistem dikunci%'"_s), u"1"_s);
}

TEST_F(CollectionRunTest, ALostServerStopsTheRunWhichIsToldAsLeftUnfinished)
{
    // The list is shown so the run goes through the real Import button.
    Tfr_FormTAVO &f01 = showF01OverTwoLoans();
    chooseOffice(u"01"_s);
    // Id of the session the database work runs on, which the first collect then kills.
    const QString connection = QueryValue(u"SELECT CONNECTION_ID()"_s);
    bool killed = false;
    segments::CollectionSteps steps = recordingSteps();
    steps.collect = [&](segments::CollectionRun &) {
        // std::exchange returns the old flag and sets it, so the connection is killed only on the
        // first collect call.
        if (!std::exchange(killed, true))
            db.exec(u"KILL CONNECTION "_s + connection);
    };
    // Registered steps are what the Import button runs for F01.
    segments::registerCollection(Segment::F01, steps);
    msgs.answerYes();
    f01.bt_import->click();

    // The confirmation and the error, with no completion message after it.
    ASSERT_EQ(msgs.messages().size(), 2);
    const platform::ui::MessageRequest &told = msgs.messages()[1];
    EXPECT_EQ(told.icon, platform::ui::MessageIcon::Error);
    EXPECT_TRUE(told.text.startsWith(u"Proses Segment F01 terhenti dan belum selesai...!\n"
                                     u"Koneksi ke server database terputus: "_s))
        << told.text.toStdString();
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-04-30"_s);
    // After the stop the form leaves its collecting state and Import can be pressed again.
    EXPECT_FALSE(f01.isCollecting());
    EXPECT_TRUE(f01.bt_import->isEnabled());
}

// K1 to K7 are selected loans with working rows. K8 has a working row but no selected loan, so it
// is not listed. The archive holds April corrections 0 and 1 for some accounts and a March copy
// for K7.
TEST_F(CollectionRunTest, MarkingComparesTheRecordFieldsWithTheLatestCorrectionOfTheComparedMonth)
{
    for (const char *acct : {"K1", "K2", "K3", "K4", "K5", "K6", "K7"}) {
        loan(QString::fromLatin1(acct));
        workingRow(db, QString::fromLatin1(acct));
    }
    workingRow(db, u"K8"_s); // its loan is not selected
    // K3's remark becomes NULL in the working row while the archive copy keeps ''.
    db.exec(u"UPDATE tavo_kredit SET keterangan=NULL, last_update='2024-05-02 10:00:00' WHERE no_rekening='K3'"_s);
    // Each archived row is the month-end date, the correction number (koreksi_ke) and then every
    // column of the working row.
    db.exec(u"INSERT INTO tavo_f01_arsip SELECT '2024-04-30', 0, t.* FROM tavo_kredit t "
            u"WHERE no_rekening IN ('K1','K2','K3','K5','K6','K8');"
            u"INSERT INTO tavo_f01_arsip SELECT '2024-04-30', 1, t.* FROM tavo_kredit t "
            u"WHERE no_rekening IN ('K5','K6');"
            u"INSERT INTO tavo_f01_arsip SELECT '2024-03-31', 0, t.* FROM tavo_kredit t WHERE no_rekening='K7';"
            // Only operasi_data and last_update differ for K1; K3 archived '' where the row holds NULL.
            u"UPDATE tavo_f01_arsip SET operasi_data='U', last_update='2024-05-01 08:00:00' WHERE no_rekening='K1';"
            u"UPDATE tavo_f01_arsip SET keterangan='' WHERE no_rekening='K3';"
            u"UPDATE tavo_f01_arsip SET baki_debet=800000 WHERE no_rekening IN ('K2','K8','K7');"
            u"UPDATE tavo_f01_arsip SET baki_debet=800000 WHERE no_rekening='K5' AND koreksi_ke=0;"
            u"UPDATE tavo_f01_arsip SET baki_debet=800000 WHERE no_rekening='K6' AND koreksi_ke=1"_s);
    Tfr_FormTAVO &f01 = openF01();
    segments::CollectionSteps steps;
    // The comparison is narrowed to the current listed account; the account is quoted before it
    // enters the condition.
    steps.mark = [](segments::CollectionRun &run) {
        run.markByComparison(u"WHERE no_rekening="_s
                             + platform::db::quoted(run.grid().fieldByName(u"no_rekening"_s).asString()));
    };
    msgs.answerYes();
    RecordedProgress progress;
    segments::CollectionRun(f01, steps, progress).run();

    // Traced per account: K1 differs only in operasi_data and last_update and ends N, and K3's ''
    // against NULL also ends N. K2's balance differs and ends U. For K5 only correction 1 counts,
    // which matches, so N; K6's correction 1 differs, so U. K4 has no archive row and K7 only a
    // March one, so both stay C. K8 is not listed and stays C.
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(no_rekening, '=', operasi_data ORDER BY no_rekening) FROM tavo_kredit"_s),
              u"K1=N,K2=U,K3=N,K4=C,K5=N,K6=U,K7=C,K8=C"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

// While collect runs, every input of the list must be disabled and new runs and closing refused.
TEST_F(CollectionRunTest, TheListTakesNoInputWhileItsCollectionRuns)
{
    Tfr_FormTAVO &f01 = showF01OverTwoLoans();
    chooseOffice(u"01"_s);
    QList<QWidget *> controls{f01.Edit1,     f01.bt_search, f01.cb_kantor, f01.DBGrid1, f01.bt_import,
                              f01.bt_edit,   f01.bt_delete, f01.bt_close};
    int runs = 0;
    segments::CollectionSteps steps = recordingSteps();
    steps.collect = [&](segments::CollectionRun &) {
        // Only the first collect call checks. The rest only count, so a second run started by the
        // clicks inside would show as extra calls.
        if (runs++ > 0)
            return;
        for (QWidget *w : controls)
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(f01.isCollecting());
        // A second Import, by the button or by its handler, and a close are refused.
        f01.bt_import->click();
        // Calls the handler directly as well, since a disabled button's click alone would not
        // prove the handler refuses.
        f01.bt_importClick();
        EXPECT_FALSE(f01.close());
        EXPECT_TRUE(f01.isVisible());
        // Coming back to the window from another program keeps the office and the rows.
        f01.FormActivate();
        EXPECT_EQ(f01.cb_kantor->keyValue(), u"01"_s);
        EXPECT_FALSE(f01.sGaugeform1->isHidden());
    };
    segments::registerCollection(Segment::F01, steps);
    msgs.answerYes();
    f01.bt_import->click();

    // Two calls for the two loans of a single run; an accepted second Import would have added two
    // more.
    EXPECT_EQ(runs, 2); // one run over the two loans
    EXPECT_EQ(msgs.messages().size(), 2);
    EXPECT_FALSE(f01.isCollecting());
    for (QWidget *w : controls)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The run gives back each control's earlier state rather than enabling them all.
    EXPECT_FALSE(f01.bt_tambah->isEnabled()); // it was disabled before the run
    EXPECT_TRUE(f01.sGaugeform1->isHidden());
    // The gauge is hidden but keeps the total of the marking pass, the one listed row.
    EXPECT_EQ(f01.sGaugeform1->maxValue(), 1);
    EXPECT_TRUE(f01.close());
}

TEST_F(CollectionRunTest, NoButtonMovesAndTheWindowKeepsItsSizeWhileTheGaugeShows)
{
    Tfr_FormTAVO &f01 = showF01OverTwoLoans();
    // Lets pending layout and show events finish so the measured size and button places are final.
    testsupport::settle();
    const QSize size = f01.size();
    const testsupport::Places before = testsupport::buttonPlaces(f01);
    ASSERT_TRUE(before.count(u"bt_import"_s) && before.count(u"bt_close"_s));

    int seen = 0;
    const auto look = [&](segments::CollectionRun &) {
        // Runs pending layout requests first, so any resize or move the shown gauge causes has
        // happened before measuring.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_TRUE(f01.sGaugeform1->isVisible());
        EXPECT_EQ(f01.size(), size);
        EXPECT_EQ(testsupport::buttonPlaces(f01), before);
        ++seen;
    };
    segments::CollectionSteps steps = recordingSteps();
    steps.collect = look;
    steps.mark = look;
    segments::registerCollection(Segment::F01, steps);
    msgs.answerYes();
    f01.bt_import->click();

    // Two loans collected and one listed row marked.
    EXPECT_EQ(seen, 3); // two loans collected, one listed row marked
    testsupport::settle();
    EXPECT_TRUE(f01.sGaugeform1->isHidden());
    EXPECT_EQ(f01.size(), size);
    EXPECT_EQ(testsupport::buttonPlaces(f01), before);
}

// The read error thrown on the second loan ends the run there.
TEST_F(CollectionRunTest, AFailingReadEndsTheRunAtItsRow)
{
    loan(u"L1"_s);
    loan(u"L2"_s);
    workingRow(db, u"L1"_s);
    Tfr_FormTAVO &f01 = openF01();
    int rows = 0;
    segments::CollectionSteps steps = recordingSteps();
    steps.collect = [&](segments::CollectionRun &) {
        if (++rows == 2)
            throw platform::db::DbError(1146, u"Table 'kretrans' doesn't exist"_s);
    };
    segments::registerCollection(Segment::F01, steps);
    msgs.answerYes();
    f01.bt_import->click();

    EXPECT_EQ(rows, 2);
    // The marking pass never starts.
    EXPECT_TRUE(marked.isEmpty());
    ASSERT_EQ(msgs.messages().size(), 2); // the question and the error, no closing message
    EXPECT_TRUE(msgs.texts().last().contains(u"Table 'kretrans' doesn't exist"_s));
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-04-30"_s);
    // The gauge stays visible at the row where the run stopped.
    EXPECT_FALSE(f01.sGaugeform1->isHidden()); // left where the run stopped
    EXPECT_FALSE(f01.isCollecting());
    EXPECT_TRUE(f01.bt_import->isEnabled());
}

// The program's own segment lists and collections on the demo bank's May, April sent.
class AdminModeOnTheDemoBank : public DemoBank
{
protected:
    // Installs the demo bank's admin-mode data once for the suite, then registers the program's
    // own segment forms as the segment actions.
    static void SetUpTestSuite()
    {
        installDemo(u"adminmode"_s);
        segments::registerSegmentForms();
    }
    // Clears every segment's actions so the registered forms do not outlast the suite.
    static void TearDownTestSuite()
    {
        for (int i = 0; i < report::SegmentCount; ++i)
            segments::segmentActions(Segment(i)) = {};
        DemoBank::TearDownTestSuite();
    }

    // The main window as the login opens it for the user; an administrator answers Yes to admin
    // mode and No to the initial report, and then leaves the supplement filter off.
    std::unique_ptr<Tfr_TAVO> login(const QString &user)
    {
        // The old main window goes first, then its data module, before a module for the new user
        // is made.
        main.reset();
        module.reset();
        module = std::make_unique<testsupport::ScratchDataModule>(db, user);
        const bool admin = user == u"admin"_s;
        if (admin) {
            // Queued in the order the login asks: Yes to admin mode, then No to the initial
            // report.
            msgs.answerYes();
            msgs.answerNo();
        }
        auto form = std::make_unique<Tfr_TAVO>();
        // The supplement filter is cleared before FormShow.
        if (admin)
            form->chk_DTL->setChecked(false);
        form->FormShow();
        form->FormActivate();
        return form;
    }
    // Import on the segment's list, opened with its button, answered Yes.
    void collect(Tfr_TAVO &form, QPushButton *button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        // Runs when the segment's list opens as a modal dialog: it activates the list and presses
        // Import, whose confirmation takes the Yes queued next.
        modal.then([](QDialog &d) {
            auto &list = dynamic_cast<Tfr_FormTAVO &>(d);
            list.FormActivate(); // as the window's activation does
            list.bt_import->click();
        });
        msgs.answerYes();
        button->click();
        // The last message must be a completion, so a declined or failed collection stops the case
        // here.
        ASSERT_TRUE(msgs.texts().last().endsWith(u"telah selesai...!"_s)) << msgs.texts().last().toStdString();
    }
    // The period picker takes the focus and gives it up again, as a click into it and out does.
    void focusAndLeave(Tfr_TAVO &form)
    {
        // The window is shown and made active so the picker can really take the keyboard focus.
        form.show();
        QApplication::setActiveWindow(&form);
        form.per_tgl->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.per_tgl);
        form.bt_close->setFocus();
        // Processing events lets the picker's focus-out handling run before the period is read.
        testsupport::settle();
    }
    // Every column of each F01 working row but the time it was last written, by account.
    std::map<QString, QString> facilities()
    {
        std::map<QString, QString> rows;
        // Each line holds columns separated by '|'. The second one, the account, is the key, and
        // the last one, the write time, is dropped from the value.
        for (const QString &line : workingRows(db, Segment::F01, u"no_rekening"_s).split(u'\n'))
            rows[line.section(u'|', 1, 1)] = line.section(u'|', 0, -2);
        return rows;
    }
    QString sistem(const QString &jenis)
    {
        return db.value(u"SELECT tanggal FROM sistem WHERE jenis='"_s + jenis + u'\'');
    }

    testsupport::ModalScript modal;
    std::unique_ptr<testsupport::ScratchDataModule> module;
    std::unique_ptr<Tfr_TAVO> main;
};

TEST_F(AdminModeOnTheDemoBank, EachCollectionOfTheChosenMonthRecordsItsDateAndWritesThatMonthsRows)
{
    // Copies of the working rows and sistem at the start, so May's collection can be undone and
    // redone later.
    db.exec(u"CREATE TABLE awal_kredit AS SELECT * FROM tavo_kredit; CREATE TABLE awal_sistem AS SELECT * FROM sistem"_s);
    // What May's collection writes, when the stored period is May.
    {
        auto staf = login(u"staf"_s);
        collect(*staf, staf->bt_F01);
    }
    const std::map<QString, QString> may = facilities();
    // Puts back the starting rows and dates before the admin login.
    db.exec(u"DELETE FROM tavo_kredit; INSERT INTO tavo_kredit SELECT * FROM awal_kredit;"
            u"DELETE FROM sistem; INSERT INTO sistem SELECT * FROM awal_sistem"_s);

    // Admin mode opens on June. The picker had the focus: June's collections record their date
    // all the same, and open the segments that depend on them.
    auto form = login(u"admin"_s);
    ASSERT_EQ(form->period(), QDate(2024, 6, 30));
    focusAndLeave(*form);
    // Leaving the picker must not change the period admin mode opened on.
    EXPECT_EQ(form->period(), QDate(2024, 6, 30));
    collect(*form, form->bt_F01);
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-06-30"_s);
    collect(*form, form->bt_D02);
    EXPECT_EQ(sistem(u"TGL_TAVO_D02"_s), u"2024-06-30"_s);
    // June's F01 and D02 dates open these six segment buttons.
    for (QPushButton *b : {form->bt_D01, form->bt_D02, form->bt_A01, form->bt_P01, form->bt_M01, form->bt_K01})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    const std::map<QString, QString> june = facilities();

    // Back to May: its collection walks May's accounts with May's values. A loan of June only
    // keeps June's row, and the rows April left are what May's own collection makes of them (a
    // row June's collection wrote first keeps the values an update leaves as they are).
    form->per_tgl->setDate(QDate(2024, 5, 31));
    focusAndLeave(*form);
    collect(*form, form->bt_F01);
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-05-31"_s);
    const std::map<QString, QString> after = facilities();
    int juneOnly = 0;
    // Accounts June collected but May did not must keep June's row after May is collected again.
    for (const auto &[account, row] : june) {
        if (may.count(account))
            continue;
        ++juneOnly;
        EXPECT_EQ(after.at(account), row) << account.toStdString();
    }
    // At least one June-only account must exist, or the loop above proved nothing.
    EXPECT_GT(juneOnly, 0);
    const QStringList april = db.value(u"SELECT GROUP_CONCAT(no_rekening) FROM awal_kredit"_s).split(u',');
    int compared = 0;
    // Accounts April left in the working table must match what May's first collection made of
    // them.
    for (const auto &[account, row] : may) {
        if (!april.contains(account))
            continue;
        ++compared;
        EXPECT_EQ(after.at(account), row) << account.toStdString();
    }
    // More than 20 such accounts must be compared for the check to carry weight.
    EXPECT_GT(compared, 20);
    db.exec(u"DROP TABLE awal_kredit; DROP TABLE awal_sistem"_s);
}

// After the April archive "042024" is restored, the period is April and the dependent buttons are
// closed. Collecting April's F01 and D02 records April and opens them again.
TEST_F(AdminModeOnTheDemoBank, ACollectionOfAMonthBeforeTheRecordedOneOpensTheSegmentsThatDependOnIt)
{
    // Keeps the starting dates so they can be put back at the end.
    db.exec(u"CREATE TABLE awal_sistem AS SELECT * FROM sistem"_s);
    const auto expectOpen = [](Tfr_TAVO &form, bool open) {
        for (QPushButton *b : {form.bt_D01, form.bt_D02, form.bt_A01, form.bt_P01, form.bt_M01, form.bt_K01})
            EXPECT_EQ(b->isEnabled(), open) << b->objectName().toStdString();
    };

    // May is collected; then April, which the archive holds, is restored. The working tables
    // now hold April's rows, and April's own F01 and D02 open the lists that depend on them.
    auto form = login(u"staf"_s);
    collect(*form, form->bt_F01);
    collect(*form, form->bt_D02);
    ASSERT_EQ(sistem(u"TGL_TAVO_D02"_s), u"2024-05-31"_s);
    msgs.answerYes();
    modal.then([](QDialog &d) {
        auto &picker = dynamic_cast<Tfr_DaftarBackupTAVO &>(d);
        picker.FormActivate();
        ASSERT_TRUE(picker.MyQDaftar->locate(u"kode_arsip"_s, u"042024"_s));
        picker.bt_pilih->click();
    });
    form->bt_restore_data->click();
    ASSERT_TRUE(msgs.texts().last().startsWith(u"Restore Data Hasil Pengiriman berhasil"_s)) << msgs.texts().last().toStdString();
    ASSERT_EQ(form->period(), QDate(2024, 4, 30));
    expectOpen(*form, false);
    collect(*form, form->bt_F01);
    collect(*form, form->bt_D02);
    EXPECT_EQ(sistem(u"TGL_TAVO_F01"_s), u"2024-04-30"_s);
    EXPECT_EQ(sistem(u"TGL_TAVO_D02"_s), u"2024-04-30"_s);
    expectOpen(*form, true);

    // An administrator collects June's D02; an ordinary collection of May's then records May
    // again, and May's managers and statements open.
    db.exec(u"UPDATE sistem SET tanggal='2024-05-31' WHERE jenis='TGL_TAVO'"_s);
    form = login(u"staf"_s);
    collect(*form, form->bt_F01);
    collect(*form, form->bt_D02);
    auto admin = login(u"admin"_s);
    collect(*admin, admin->bt_F01);
    collect(*admin, admin->bt_D02);
    ASSERT_EQ(sistem(u"TGL_TAVO_D02"_s), u"2024-06-30"_s);
    // The admin window goes before the staf login builds the next main window.
    admin.reset();
    form = login(u"staf"_s);
    // With D02 recorded as June, the staf's May login starts with M01 closed.
    EXPECT_FALSE(form->bt_M01->isEnabled());
    collect(*form, form->bt_F01);
    collect(*form, form->bt_D02);
    EXPECT_EQ(sistem(u"TGL_TAVO_D02"_s), u"2024-05-31"_s);
    expectOpen(*form, true);

    // Puts sistem back as it was before this case and drops the copy.
    db.exec(u"DELETE FROM sistem; INSERT INTO sistem SELECT * FROM awal_sistem; DROP TABLE awal_sistem"_s);
}

} // namespace
