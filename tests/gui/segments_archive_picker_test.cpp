/*
 * Drives the archive picker form against a scratch database holding four tavo_backup_log rows. It
 * checks the list order, column titles and widths, the search box, keyboard handling and how a
 * pick is reported. Each test opens its own form through open(), which reads the list the way the
 * modal loop would. Results are read back through Tag, isVisible and pickedRow: a pick sets Tag to
 * 2 and hides the form, while closing or Esc hides it with Tag still 0. The last test goes through
 * report::pickArchive with scripted modal runs and checks that no picker instance is left
 * afterwards.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"
#include "WindowChecks.h"

#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Instances.h"
#include "report/ArchivePicker.h"
#include "segments/SegmentForms.h"
#include "segments/Tfr_DaftarBackupTAVO.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Four rows whose codes sort as text to 042024, 052024, 122023, K_1052024; the correction
// K_1052024 shares its report date 2024-05-31 with 052024, so only the code tells a pick of one
// from the other.
const QString kLog = u"INSERT INTO tavo_backup_log (kode_arsip, tgl_laporan, created_by, last_created) VALUES "
                     u"('K_1052024', '2024-05-31', 1, '2024-06-10 09:00:00'), "
                     u"('042024', '2024-04-30', 1, '2024-05-06 10:00:00'), "
                     u"('122023', '2023-12-31', 2, '2024-01-05 10:00:00'), "
                     u"('052024', '2024-05-31', 1, '2024-06-05 10:00:00')"_s;

class ArchivePicker : public ::testing::Test
{
protected:
    // Runs once for the suite: every test shares the database, the schema and the segment form
    // registration, and TearDownTestSuite drops the database.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"picker"_s);
        testsupport::installSchema(*shared);
        segments::registerSegmentForms();
    }
    static void TearDownTestSuite() { shared.reset(); }

    // Runs before each test, so a test that empties the log still leaves the next one the same
    // four rows.
    ArchivePicker()
    {
        db.exec(u"DELETE FROM tavo_backup_log"_s);
        db.exec(kLog);
    }

    // A picker shown outside a modal loop frees itself once closed; whatever is left of it goes
    // at the end of the test.
    struct Picker
    {
        QPointer<Tfr_DaftarBackupTAVO> form;
        // If the form already freed itself the QPointer is null and the delete does nothing;
        // otherwise the still-open form is destroyed here.
        ~Picker() { delete form.data(); }
        Tfr_DaftarBackupTAVO *operator->() const { return form.data(); }
        Tfr_DaftarBackupTAVO &operator*() const { return *form; }
    };

    // The picker as its modal loop shows it: visible and active, its list read.
    Picker open()
    {
        Picker form{new Tfr_DaftarBackupTAVO};
        form->show();
        form->activateWindow();
        QApplication::processEvents();
        // Showing and activating normally opens the list; when they have not, FormActivate is
        // called directly so every test starts with the rows read.
        if (!form->MyQDaftar->isOpen())
            form->FormActivate();
        return form;
    }
    // Codes in the order the form's query holds them after any search filter, read row by row from
    // the kode_arsip column.
    static QStringList listed(const Tfr_DaftarBackupTAVO &form)
    {
        QStringList codes;
        const platform::db::Query &q = *form.MyQDaftar;
        for (int row = 0; row < q.recordCount(); ++row)
            codes << q.cellText(row, q.fieldIndex(u"kode_arsip"_s));
        return codes;
    }
    // The code of the row pickedRow reports, which follows the query's current row.
    static QString current(const Tfr_DaftarBackupTAVO &form) { return form.pickedRow().kodeArsip; }

    // Created in SetUpTestSuite; db below binds to it when each fixture is built, which gtest does
    // after the suite is set up.
    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::ScratchDataModule module{db};
    // Records every message the form shows; a test that expects none checks that the list is
    // empty.
    testsupport::MessageRecorder msgs;
};

} // namespace

TEST_F(ArchivePicker, ListsTheLogInCodeOrderAndPicksTheCurrentRow)
{
    auto form = open();
    EXPECT_EQ(form->objectName(), u"fr_DaftarBackupTAVO"_s);
    EXPECT_EQ(form->windowTitle(), u"Daftar Backup TAVO"_s);
    // Text order: regular codes by month before year, corrections after them.
    EXPECT_EQ(listed(*form), (QStringList{u"042024"_s, u"052024"_s, u"122023"_s, u"K_1052024"_s}));
    QStringList titles;
    for (const auto &c : form->DBGrid1->columns())
        titles << c.title;
    EXPECT_EQ(titles, (QStringList{u"Kode Arsip"_s, u"Tanggal  Laporan"_s, u"Create by"_s, u"Last Created"_s,
                                   u"Last Update"_s}));

    // RecNo counts from 1 in the listed order, so 4 is K_1052024, whose report date 2024-05-31 is
    // checked below.
    form->MyQDaftar->setRecNo(4);
    form->bt_pilih->click();
    EXPECT_EQ(form->Tag, 2);
    EXPECT_FALSE(form->isVisible());
    const report::ArchivePick pick = form->pickedRow();
    EXPECT_EQ(pick.kodeArsip, u"K_1052024"_s);
    EXPECT_EQ(pick.tglLaporan, QDate(2024, 5, 31));
}

TEST_F(ArchivePicker, ShowsEveryTitleAndCellWhole)
{
    auto form = open();
    // settle lets the layout finish before cutTexts looks for any title or cell shown cut short;
    // an empty list means none is.
    testsupport::settle();
    EXPECT_EQ(testsupport::cutTexts(*form), QStringList());
    // The dates and times of the log fit their columns too.
    const QFontMetrics cells(form->DBGrid1->font());
    for (int column = 0; column < form->DBGrid1->model()->columnCount(); ++column) {
        const QString text = form->DBGrid1->model()->index(0, column).data().toString();
        // Row 0 is 042024's row; each cell's text plus an 8-pixel margin must fit within its
        // column's width.
        EXPECT_LE(cells.horizontalAdvance(text) + 8, form->DBGrid1->columnWidth(column)) << text.toStdString();
    }
}

TEST_F(ArchivePicker, ADoubleClickPicksAndCloseOrEscLeavesTheTagAlone)
{
    auto picked = open();
    // Record 2 is 052024; the double click on the grid's current index picks it just as the pick
    // button does.
    picked->MyQDaftar->setRecNo(2);
    Q_EMIT picked->DBGrid1->doubleClicked(picked->DBGrid1->currentIndex());
    EXPECT_EQ(picked->Tag, 2);
    EXPECT_EQ(current(*picked), u"052024"_s);

    auto closed = open();
    closed->bt_close->click();
    EXPECT_FALSE(closed->isVisible());
    EXPECT_EQ(closed->Tag, 0);

    auto escaped = open();
    QTest::keyClick(escaped->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(escaped->isVisible());
    EXPECT_EQ(escaped->Tag, 0);
}

TEST_F(ArchivePicker, AnEmptyLogCannotBePicked)
{
    // Emptied after the constructor refilled the log, so the form opens on no rows.
    db.exec(u"DELETE FROM tavo_backup_log"_s);
    auto form = open();
    // With no row the pick is refused: Tag stays 0, the form stays open and pickedRow has an empty
    // code.
    form->bt_pilih->click();
    EXPECT_EQ(form->Tag, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pickedRow().kodeArsip, QString());
}

TEST_F(ArchivePicker, SearchListsTheCodesContainingTheText)
{
    struct Case
    {
        QString text;
        QStringList codes;
    };
    // The search text is trimmed, so blanks list every row and " K_1 " matches only K_1052024; a
    // text holding a quote lists nothing, and the check after the loop shows it raises no message.
    const Case cases[] = {
        {u"2024"_s, {u"042024"_s, u"052024"_s, u"K_1052024"_s}},
        {u"   "_s, {u"042024"_s, u"052024"_s, u"122023"_s, u"K_1052024"_s}},
        {u" K_1 "_s, {u"K_1052024"_s}},
        {u"05'"_s, {}},
    };
    auto form = open();
    for (const Case &c : cases) {
        form->Edit1->setText(c.text);
        EXPECT_EQ(listed(*form), c.codes) << c.text.toStdString();
    }
    EXPECT_TRUE(msgs.lines().isEmpty());
}

TEST_F(ArchivePicker, TypingInTheGridSearchesAndEnterThenPicks)
{
    auto form = open();
    // Before any search the search button is the default, so Enter searches; once typed text has
    // filtered the list the pick button takes over, as checked after typing 05.
    EXPECT_TRUE(form->bt_search->isDefault());
    form->DBGrid1->setFocus();
    // A letter typed in the grid goes to Edit1, which takes the focus with its cursor after the
    // letter.
    QTest::keyClicks(form->DBGrid1, u"K"_s);
    EXPECT_EQ(form->Edit1->text(), u"K"_s);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    EXPECT_EQ(form->Edit1->cursorPosition(), 1);
    EXPECT_EQ(listed(*form), QStringList{u"K_1052024"_s});

    // Backspace in the grid takes the last character off the search text.
    form->DBGrid1->setFocus();
    QTest::keyClick(form->DBGrid1, Qt::Key_Backspace);
    EXPECT_EQ(form->Edit1->text(), QString());
    EXPECT_EQ(listed(*form).size(), 4);
    form->DBGrid1->setFocus();
    // A second Backspace on an empty search text leaves it empty.
    QTest::keyClick(form->DBGrid1, Qt::Key_Backspace);
    EXPECT_EQ(form->Edit1->text(), QString());

    // Other keys are the grid's own.
    form->DBGrid1->setFocus();
    QTest::keyClicks(form->DBGrid1, u"-."_s);
    EXPECT_EQ(form->Edit1->text(), QString());

    // 05 matches 052024 and, inside its code, K_1052024; Return then picks the first listed row.
    QTest::keyClicks(form->Edit1, u"05"_s);
    EXPECT_EQ(listed(*form), (QStringList{u"052024"_s, u"K_1052024"_s}));
    EXPECT_TRUE(form->bt_pilih->isDefault());
    EXPECT_FALSE(form->bt_search->isDefault());
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(form->Tag, 2);
    EXPECT_EQ(current(*form), u"052024"_s);
}

TEST_F(ArchivePicker, UpAndDownMoveTheListFromTheSearchBoxAndCtrlDeleteDoesNothing)
{
    auto form = open();
    form->Edit1->setFocus();
    // Starting on 042024, two Downs reach 122023 while the focus stays in the search box.
    QTest::keyClick(form->Edit1, Qt::Key_Down);
    QTest::keyClick(form->Edit1, Qt::Key_Down);
    EXPECT_EQ(current(*form), u"122023"_s);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    EXPECT_TRUE(form->bt_pilih->isDefault());
    QTest::keyClick(form->Edit1, Qt::Key_Up);
    EXPECT_EQ(current(*form), u"052024"_s);

    form->DBGrid1->setFocus();
    QTest::keyClick(form->DBGrid1, Qt::Key_Down);
    EXPECT_EQ(current(*form), u"122023"_s);
    // Ctrl+Delete removes no row, either from the list or from the table.
    QTest::keyClick(form->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(listed(*form).size(), 4);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_backup_log"_s), u"4"_s);
}

TEST_F(ArchivePicker, TheRestoresGetThePickedRowAndThePickerIsFreed)
{
    // Each then() handles one modal run of the picker, in order: the first locates 122023 and
    // picks it, the second closes without a pick.
    testsupport::ModalScript modal;
    modal.then([](QDialog &d) {
        auto &picker = dynamic_cast<Tfr_DaftarBackupTAVO &>(d);
        if (!picker.MyQDaftar->isOpen())
            picker.FormActivate();
        picker.MyQDaftar->locate(u"kode_arsip"_s, u"122023"_s);
        picker.bt_pilih->click();
    });
    modal.then([](QDialog &) {}); // closed without a pick
    // pickArchive returns the picked code and report date, and afterwards no fr_DaftarBackupTAVO
    // instance is left.
    const std::optional<report::ArchivePick> pick = report::pickArchive(nullptr);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->kodeArsip, u"122023"_s);
    EXPECT_EQ(pick->tglLaporan, QDate(2023, 12, 31));
    EXPECT_EQ(platform::ui::findInstance(u"fr_DaftarBackupTAVO"_s), nullptr);

    // The second run ends without a pick, so pickArchive returns an empty optional.
    EXPECT_FALSE(report::pickArchive(nullptr));
    EXPECT_EQ(modal.shown(), (QStringList{u"fr_DaftarBackupTAVO"_s, u"fr_DaftarBackupTAVO"_s}));
    EXPECT_EQ(platform::ui::findInstance(u"fr_DaftarBackupTAVO"_s), nullptr);
}
