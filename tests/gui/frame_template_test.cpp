/*
 * Drives a sample window derived from the base form through Qt events and checks what the base
 * form adds to it. On creation it applies program settings and required-field colours. While in
 * use it counts activations, handles Enter and Esc, filters numeric typing, validates required
 * fields, confirms before edits are lost and reports errors thrown in handlers. A second fixture
 * connects the data module to a shared scratch database, so a stored label file in label_form can
 * be applied at construction, uploaded by an administrator when it differs from the design, and
 * edited with right clicks.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/DbRoutines.h"
#include "frame/Form_Template.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/ui/Instances.h"
#include "platform/ui/LookupCombo.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::named;
using platform::ui::setTag;
using platform::ui::tagOf;

namespace {

// A window with one control of every kind the base form knows.
class Tfr_Contoh final : public Tfr_template
{
public:
    // Creates every control before FormCreate runs, so the base form's creation pass finds all
    // named children with their texts, tooltips and Tags. gridQuery gives the grid a query and two
    // designed columns; without it the grid has no columns. gridTag is set on the grid beforehand.
    // The stored-caption test shows that a grid Tag other than 0 keeps the designed titles and
    // widths.
    explicit Tfr_Contoh(platform::db::Query *gridQuery = nullptr, int gridTag = 0) : Tfr_template(nullptr)
    {
        setObjectName(u"fr_Contoh"_s);
        lbl_nama = named<QLabel>(this, "lbl_nama");
        lbl_nama->setText(u"Nama"_s);
        lbl_alamat = named<QLabel>(this, "lbl_alamat");
        lbl_alamat->setText(u"Alamat"_s);
        // Edits are created in this order for the Enter tests: Qt's default focus chain follows
        // creation order, so Enter moves from nama to kosong and from alamat to plafond.
        nama = named<QLineEdit>(this, "nama");
        nama->setToolTip(u"Nama Debitur"_s);
        kosong = named<QLineEdit>(this, "kosong");
        alamat = named<QPlainTextEdit>(this, "alamat");
        alamat->setToolTip(u"Alamat"_s);
        plafond = named<platform::ui::CurrencyEdit>(this, "plafond");
        plafond->setToolTip(u"Plafond"_s);
        tgl = named<QDateEdit>(this, "tgl");
        tgl->setToolTip(u"Tanggal"_s);
        kantor = named<platform::ui::LookupCombo>(this, "kantor");
        kantor->setToolTip(u"Kantor"_s);
        grid = named<platform::ui::DataGrid>(this, "grid");
        setTag(grid, gridTag);
        if (gridQuery) {
            grid->setQuery(gridQuery);
            // Each column is field, title and width. These designed values are what a stored
            // file's grid_ and width_ entries are compared with, so width_kode=60 in the
            // stored-caption test counts as equal and is left out of the upload.
            grid->setColumns({{u"kode"_s, u"Kode"_s, 60}, {u"nama"_s, u"Nama Kantor"_s, 150}});
        }
        bt_ok = named<QPushButton>(this, "bt_ok");
        bt_ok->setText(u"OK"_s);
        // The layout only places the controls; it leaves the focus order that creation set.
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{lbl_nama, nama, kosong, lbl_alamat, alamat, plafond, tgl,
                                                           kantor, grid, bt_ok})
            layout->addWidget(w);
        // Tag 1 marks a control as required. These controls are painted in the required yellow at
        // creation, and Cek_Validasi checks each of them. Labels, the grid and the button keep Tag
        // 0 unless a test changes it.
        for (QWidget *w : std::initializer_list<QWidget *>{nama, kosong, alamat, plafond, tgl, kantor})
            setTag(w, 1);
        // guard wraps the slot so an exception thrown by bt_okClick is caught and shown as the
        // standard error message instead of leaving the event loop; the error test relies on this
        // through failOnOk.
        connect(bt_ok, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_Contoh::bt_okClick));
        // Called last, after every child and Tag exists, so whatever it applies to named controls
        // reaches all of them.
        FormCreate();
    }

    void bt_okClick()
    {
        // The error test expects this text shown with a full stop added, under the application
        // title and with the error icon.
        if (failOnOk)
            throw platform::db::DbError(1146, u"Table 'x.y' doesn't exist"_s);
        ++okClicks;
    }

    // The base version runs first; the count then shows the activation tests which window switches
    // reach FormActivate at all.
    void FormActivate() override
    {
        Tfr_template::FormActivate();
        ++activations;
    }

    QLabel *lbl_nama, *lbl_alamat;
    QLineEdit *nama, *kosong;
    QPlainTextEdit *alamat;
    platform::ui::CurrencyEdit *plafond;
    QDateEdit *tgl;
    platform::ui::LookupCombo *kantor;
    platform::ui::DataGrid *grid;
    QPushButton *bt_ok;
    // okClicks counts OK clicks that did not throw, activations counts FormActivate calls, and
    // failOnOk makes each click throw a DbError.
    int okClicks = 0;
    int activations = 0;
    bool failOnOk = false;
};

// Sends the press and the release straight to w, bypassing focus routing. text is the character
// the key produces, so Key_unknown with a one-character text models typing any character.
void press(QWidget *w, Qt::Key key, const QString &text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}

// Only a press is sent, two pixels inside w, with the matching global position; the caption
// editing under test reacts to this press without a release.
void rightClick(QWidget *w)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                  Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// dir points the program's ini file and path at a scratch directory. msgs records message boxes
// and supplies their answers instead of showing them. clock fixes the time that label uploads
// write. The destructor resets the login state so a test that switches LoginUser does not affect
// the next one.
class BaseForm : public ::testing::Test
{
protected:
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(9, 30, 0))};
    ~BaseForm() override { ResetLoginState(); }
};

// The same window with the data module connected to a database with the system's tables; one
// database for the whole program, its label and user tables emptied for each test.
class BaseFormWithLabels : public BaseForm
{
protected:
    // Runs once for the suite: creates the scratch database, installs the system tables and adds
    // the kantor table that the grid's query reads.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"form"_s);
        testsupport::installSchema(*shared);
        shared->exec(u"CREATE TABLE kantor (kode CHAR(2), nama VARCHAR(40))"_s);
    }
    static void TearDownTestSuite() { shared.reset(); }

    // Runs for each test, after db, module and offices are constructed. It clears every table a
    // test can write, then adds 'admin' with level 1 and a second user with level 2; tests switch
    // LoginUser to that second user to check non-administrator behaviour.
    BaseFormWithLabels()
    {
        for (const char *table : {"label_form", "`user`", "parameter", "zeph_logbin"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(table));
        db.exec(u"INSERT INTO `user` (`user`, `level`) VALUES ('admin','1'),('budi','2')"_s);
        offices.setSql(u"SELECT kode, nama FROM kantor"_s);
        offices.open();
    }
    // Inserts the stored label row for fr_Contoh with the file text, an old user and time, and the
    // loaded flag; "N" makes the window ignore the file. Because the stored time is old,
    // storedTime shows whether the window uploaded: it changes only on a write.
    void storeLabels(const QString &text, const char *loaded = "Y")
    {
        db.exec(u"INSERT INTO label_form VALUES ('fr_Contoh', "_s + platform::db::quoted(text)
                + u", 'lama', '2020-01-01 00:00:00', '"_s + QString::fromLatin1(loaded) + u"')"_s);
    }
    // Reads the file text back from the single fr_Contoh row; storedTime below reads its time the
    // same way.
    QString stored() { return db.value(u"SELECT file_label FROM label_form WHERE nama_form='fr_Contoh'"_s); }
    QString storedTime() { return db.value(u"SELECT waktu FROM label_form WHERE nama_form='fr_Contoh'"_s); }

    // Static, so one database serves the whole suite; SetUpTestSuite creates it and
    // TearDownTestSuite drops it.
    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    // Declared before offices, so C++ constructs it first. It logs in 'admin' on db, and offices
    // then takes its connection from dm_bpr1.
    testsupport::ScratchDataModule module{db, u"admin"_s};
    platform::db::Query offices{&dm_bpr1->MyCon2};
};

} // namespace

TEST_F(BaseForm, CreationSetsTheProgramFilesAndColours)
{
    // Only ColorGridRow is written to the ini, so the other colour values checked below are the
    // defaults the form falls back to.
    IniWriteString(dir.iniFile(), u"Configuration"_s, u"ColorGridRow"_s, u"3"_s);
    Tfr_Contoh form;
    EXPECT_EQ(IniFileName, dir.file(u"tavo.ini"_s));
    EXPECT_EQ(AppPath, dir.path());
    EXPECT_EQ(ColorGridRow, u"3"_s);
    EXPECT_EQ(ColorGridOddBg, u"15780518"_s);
    EXPECT_EQ(ColorGridMaxFront, u"255"_s);
    // The form is registered under its object name while it exists; the Esc test checks that the
    // registration goes when the form is deleted.
    EXPECT_EQ(platform::ui::findInstance(u"fr_Contoh"_s), &form);
    // Required controls are yellow from the start; the designed date format stays without overrides.
    EXPECT_EQ(form.nama->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Without a stored label file the date format stays as designed; the stored-caption test shows
    // dd/MM/yyyy once a file applies.
    EXPECT_NE(form.tgl->displayFormat(), u"dd/MM/yyyy"_s);

    // A required control added after creation starts uncoloured. Showing and activating the window
    // colours it, so activation repeats the required-field painting.
    auto *later = named<QLineEdit>(&form, "later");
    setTag(later, 1);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    EXPECT_GE(form.activations, 1);
    EXPECT_EQ(later->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST_F(BaseForm, ActivationCountsOnlyWhenTakingOverFromAnotherWindowOfTheProgram)
{
    Tfr_Contoh form;
    const auto activate = [](QWidget &w) {
        w.show();
        w.activateWindow();
        QApplication::processEvents();
    };
    activate(form);
    // Showing a window can activate it more than once, so later counts are taken relative to
    // first.
    const int first = form.activations;
    ASSERT_GE(first, 1);

    // A message box (any window that is not one of the program's forms) comes and goes.
    QWidget box;
    activate(box);
    activate(form);
    EXPECT_EQ(form.activations, first);

    // An entry dialog of the program closes.
    {
        Tfr_Contoh dialog;
        dialog.setObjectName(u"fr_Dialog"_s);
        activate(dialog);
        dialog.hide();
    }
    activate(form);
    // Only the return from another of the program's forms adds an activation; the plain widget's
    // coming and going did not.
    EXPECT_EQ(form.activations, first + 1);
}

TEST_F(BaseForm, EnterMovesOnAlsoInAMemoAndPressesTheDefaultButtonElsewhere)
{
    Tfr_Contoh form;
    form.show();
    form.alamat->setFocus();
    press(form.alamat, Qt::Key_Return, u"\r"_s);
    // Return in the memo inserts no line break and moves focus on, as it does in a single-line
    // edit.
    EXPECT_EQ(form.alamat->toPlainText(), QString());
    EXPECT_EQ(form.focusWidget(), form.plafond);

    form.nama->setFocus();
    press(form.nama, Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(form.focusWidget(), form.kosong);
    // With no default button, Return only moves focus and nothing is clicked.
    EXPECT_EQ(form.okClicks, 0);

    form.bt_ok->setDefault(true);
    form.nama->setFocus();
    // Once OK is the default, Enter in an edit clicks it and leaves focus where it was.
    press(form.nama, Qt::Key_Enter, u"\r"_s);
    EXPECT_EQ(form.okClicks, 1);
    EXPECT_EQ(form.focusWidget(), form.nama);

    form.alamat->setFocus();
    // In the memo, Enter still moves on and does not press the default button.
    press(form.alamat, Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(form.okClicks, 1);
    EXPECT_EQ(form.focusWidget(), form.plafond);
}

TEST_F(BaseForm, EscClosesAndTheWindowFreesItself)
{
    // Heap-allocated because the form deletes itself on close; QPointer notices the deletion.
    QPointer<Tfr_Contoh> form = new Tfr_Contoh;
    form->show();
    form->nama->setFocus();
    press(form->nama, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // Closing schedules a deferred delete. Flushing deferred deletes destroys the form, and that
    // also removes its instance registration.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(platform::ui::findInstance(u"fr_Contoh"_s), nullptr);
}

TEST_F(BaseForm, NumericFieldsTakeDigitsAndPointsOnly)
{
    Tfr_Contoh form;
    form.show();
    form.useNumericKeys(form.kosong);
    form.kosong->setFocus();
    // Trace of the keys 3 a 3 . x 0 - space 6: letters, the minus sign and the space are dropped,
    // leaving 33.06. Backspace is still passed through as an editing key.
    for (const char *k : {"3", "a", "3", ".", "x", "0", "-", " ", "6"})
        press(form.kosong, Qt::Key_unknown, QString::fromLatin1(k));
    EXPECT_EQ(form.kosong->text(), u"33.06"_s);
    press(form.kosong, Qt::Key_Backspace);
    EXPECT_EQ(form.kosong->text(), u"33.0"_s);
}

TEST_F(BaseForm, CekValidasiReportsEachKindAndFocusesTheLastFailingControl)
{
    // SystemDate is what the date check compares with: a date equal to it fails and the next day
    // passes.
    SystemDate = QDate(2024, 6, 3);
    Tfr_Contoh form;
    form.show();
    form.nama->setFocus();
    // Whitespace-only text counts as empty, both here and in the memo's blank lines.
    form.nama->setText(u"   "_s);
    form.alamat->setPlainText(u" \n \n"_s);
    form.tgl->setDate(QDate(2024, 6, 3));
    EXPECT_FALSE(form.Cek_Validasi(form.bt_ok));
    // One message lists every failure, one line per required control in creation order, each line
    // named by the control's tooltip. kosong has no tooltip, so its line starts with just a space.
    // Focus lands on kantor, the last control that failed.
    ASSERT_EQ(msgs.messages().size(), 1);
    EXPECT_EQ(msgs.messages()[0].caption, u"Perhatian"_s);
    EXPECT_EQ(msgs.texts()[0], u"Nama Debitur masih kosong !\n masih kosong !\nAlamat masih kosong !\n"
                               u"Plafond ada yang masih 0 !\nTanggal belum diset atau sudah expired !\n"
                               u"Kantor masih kosong !\n"_s);
    EXPECT_EQ(form.focusWidget(), form.kantor);

    msgs.clear();
    form.nama->setText(u"Budi"_s);
    form.kosong->setText(u"x"_s);
    form.alamat->setPlainText(u"Jl. Mawar"_s);
    form.plafond->setValue(5000000);
    form.tgl->setDate(QDate(2024, 6, 4));
    form.kantor->addItem(u"Pusat"_s);
    form.kantor->setCurrentIndex(0);
    // With every required control filled there is no message; the control argument can be left
    // out.
    EXPECT_TRUE(form.Cek_Validasi());
    EXPECT_TRUE(msgs.messages().isEmpty());

    // Tag 0 takes kosong out of the check, so its empty text no longer reports. Only plafond
    // fails, and it gets the focus.
    setTag(form.kosong, 0);
    form.kosong->clear();
    form.plafond->setValue(0);
    EXPECT_FALSE(form.Cek_Validasi());
    EXPECT_EQ(msgs.texts(), QStringList{u"Plafond ada yang masih 0 !\n"_s});
    EXPECT_EQ(form.focusWidget(), form.plafond);
}

TEST_F(BaseForm, EditingDialogsAskBeforeChangesAreLost)
{
    testsupport::ModalScript modal;
    auto *dlg = new Tfr_Contoh;
    // With setEditsData, closing the window asks before closing when the form's own Tag is 1,
    // which here stands for changed data.
    dlg->setEditsData(true);
    modal.then([&](QDialog &) {
        dlg->Tag = 1; // the user changed a field
        dlg->close();
        EXPECT_TRUE(dlg->isVisible()); // answered No: still open
        // The recorder answered No to the first question; answerYes lets the second question,
        // raised by Esc, close the window.
        msgs.answerYes();
        press(dlg->nama, Qt::Key_Escape);
        EXPECT_FALSE(dlg->isVisible());
    });
    dlg->ShowModal();
    EXPECT_EQ(modal.shown(), QStringList{u"fr_Contoh"_s});
    EXPECT_EQ(msgs.texts(), (QStringList{u"Batalkan perubahan data ?"_s, u"Batalkan perubahan data ?"_s}));
    // Closing does not reset the form's Tag.
    EXPECT_EQ(dlg->Tag, 1);
    // Closed from a modal loop, the caller still holds the window after the loop.
    QPointer<Tfr_Contoh> guard = dlg;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guard.isNull());
    // After ShowModal returns, the caller deletes the window itself.
    delete dlg;

    msgs.clear();
    Tfr_Contoh confirmed;
    confirmed.setEditsData(true);
    modal.then([&](QDialog &) {
        // With Tag 2 the window closes without a question.
        confirmed.Tag = 2;
        confirmed.close();
    });
    confirmed.ShowModal();
    EXPECT_EQ(confirmed.Tag, 2);
    EXPECT_TRUE(msgs.messages().isEmpty());
}

TEST_F(BaseForm, ErrorsLeavingAHandlerAreShownAsTheStandardErrorMessage)
{
    // The error message's caption is the application title set here.
    platform::ui::setApplicationTitle(u"TAVO :: Tavonesa"_s);
    Tfr_Contoh form;
    form.failOnOk = true;
    form.bt_ok->click();
    ASSERT_EQ(msgs.messages().size(), 1);
    EXPECT_EQ(msgs.messages()[0].caption, u"TAVO :: Tavonesa"_s);
    EXPECT_EQ(msgs.messages()[0].text, u"Table 'x.y' doesn't exist."_s);
    EXPECT_EQ(msgs.messages()[0].icon, platform::ui::MessageIcon::Error);
}

TEST_F(BaseFormWithLabels, StoredCaptionsApplyAndAnAdministratorUploadsOnlyWhatDiffers)
{
    // lbl_alamat and width_kode equal the design, and hint_nama gives the component's own name.
    // The upload checked below keeps only lbl_nama, tag_kosong, grid_nama and width_nama.
    storeLabels(u"[fr_Contoh]\r\nlbl_nama=Nama Lengkap\r\nlbl_alamat=Alamat\r\ntag_kosong=0\r\n"
                u"hint_nama=nama\r\nhint_alamat=x\r\ngrid_nama=Kantor\r\nwidth_kode=60\r\nwidth_nama=200\r\n"_s);
    Tfr_Contoh form(&offices);
    EXPECT_EQ(form.lbl_nama->text(), u"Nama Lengkap"_s);
    EXPECT_EQ(form.lbl_alamat->text(), u"Alamat"_s);
    EXPECT_EQ(tagOf(form.kosong), 0);
    EXPECT_EQ(form.nama->toolTip(), u"Nama Debitur"_s); // a stored hint equal to the name keeps the design
    EXPECT_EQ(form.kosong->toolTip(), u"kosong"_s);     // no hint at all: the component name
    EXPECT_EQ(form.tgl->displayFormat(), u"dd/MM/yyyy"_s);
    // Stored grid titles and widths apply by field name, and nama_kantor is column 1.
    EXPECT_EQ(form.grid->columns()[1].title, u"Kantor"_s);
    EXPECT_EQ(form.grid->columnWidth(1), 200);
    EXPECT_EQ(form.grid->columns()[0].title, u"Kode"_s);
    EXPECT_TRUE(msgs.messages().isEmpty());

    // The administrator's window uploads the reduced file with the clock's time and leaves the
    // stored user column as it was.
    EXPECT_EQ(stored(), u"[fr_Contoh]\r\nlbl_nama=Nama Lengkap\r\ntag_kosong=0\r\ngrid_nama=Kantor\r\nwidth_nama=200\r\n"_s);
    EXPECT_EQ(storedTime(), u"2024-06-03 09:30:00"_s);
    EXPECT_EQ(db.value(u"SELECT `user` FROM label_form"_s), u"lama"_s);

    // A grid whose Tag is not 0 keeps its design.
    Tfr_Contoh tagged(&offices, 1);
    EXPECT_EQ(tagged.grid->columns()[1].title, u"Nama Kantor"_s);
    EXPECT_EQ(tagged.grid->columnWidth(1), 150);
}

TEST_F(BaseFormWithLabels, NothingIsUploadedWhenEverythingEqualsTheDesignOrTheUserIsNoAdministrator)
{
    // Both entries equal the design, so the reduced file has nothing that differs, no upload
    // happens and the time stays old.
    storeLabels(u"[fr_Contoh]\r\nlbl_nama=Nama\r\nhint_nama=Nama Debitur\r\n"_s);
    {
        Tfr_Contoh form;
    }
    EXPECT_EQ(storedTime(), u"2020-01-01 00:00:00"_s);

    // A user other than the administrator still gets the stored caption, but the window uploads
    // nothing.
    db.exec(u"UPDATE label_form SET file_label='[fr_Contoh]\r\nlbl_nama=Lain\r\n'"_s);
    LoginUser = u"budi"_s;
    Tfr_Contoh form;
    EXPECT_EQ(form.lbl_nama->text(), u"Lain"_s);
    EXPECT_EQ(storedTime(), u"2020-01-01 00:00:00"_s);
}

TEST_F(BaseFormWithLabels, AStoredFileNotMarkedLoadedDoesNotApply)
{
    // With the flag N the file is ignored entirely, and the kosong tooltip is not filled with the
    // component name either.
    storeLabels(u"[fr_Contoh]\r\nlbl_nama=Nama Lengkap\r\n"_s, "N");
    Tfr_Contoh form;
    EXPECT_EQ(form.lbl_nama->text(), u"Nama"_s);
    EXPECT_EQ(form.kosong->toolTip(), QString());
}

TEST_F(BaseFormWithLabels, AStoredTagOrWidthThatIsNoNumberIsNamedAndTheWindowStillOpens)
{
    // Each case stores one entry that is not an integer beside a valid caption. The window reports
    // it in one error message naming the entry, the form and the table, still applies the caption
    // and uploads nothing.
    const struct
    {
        QString stored, text;
    } cases[] = {
        {u"tag_nama=satu"_s, u"Tag nama jendela fr_Contoh (tabel label_form): 'satu' bukan bilangan bulat yang sah. "
                             u"Administrator dapat memperbaikinya dengan klik kanan pada nama, isi Tag dengan angka."_s},
        {u"width_nama=lebar"_s, u"Lebar kolom nama jendela fr_Contoh (tabel label_form): 'lebar' bukan bilangan bulat "
                                u"yang sah. Harap hubungi Administrator untuk memperbaikinya, isi dengan angka."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Each pass starts from an empty table, so the previous case's row cannot carry over.
        db.exec(u"DELETE FROM label_form"_s);
        storeLabels(u"[fr_Contoh]\r\nlbl_nama=Nama Lengkap\r\n"_s + c.stored + u"\r\n"_s);
        msgs.clear();
        Tfr_Contoh form(&offices);
        ASSERT_EQ(msgs.messages().size(), 1);
        EXPECT_EQ(msgs.texts()[0], c.text);
        EXPECT_EQ(msgs.messages()[0].icon, platform::ui::MessageIcon::Error);
        EXPECT_EQ(form.lbl_nama->text(), u"Nama Lengkap"_s);
        EXPECT_EQ(storedTime(), u"2020-01-01 00:00:00"_s);
    }
}

TEST_F(BaseFormWithLabels, TheAdministratorEditsCaptionsWithARightClick)
{
    testsupport::InputScript input;
    storeLabels(QString()); // a stored file, empty: edits and grids react too
    Tfr_Contoh form(&offices);
    form.show();

    // A label with Tag 1 also stores its caption in parameter under the label's name, which
    // ReadParameter reads back.
    setTag(form.lbl_nama, 1);
    input.answer(u"Nama Nasabah"_s);
    rightClick(form.lbl_nama);
    EXPECT_EQ(form.lbl_nama->text(), u"Nama Nasabah"_s);
    // Each edit rewrites the stored file and stamps it with the clock's time.
    EXPECT_EQ(stored(), u"[fr_Contoh]\r\nlbl_nama=Nama Nasabah\r\n"_s);
    EXPECT_EQ(storedTime(), u"2024-06-03 09:30:00"_s);
    EXPECT_EQ(ReadParameter(u"lbl_nama"_s, QString()), u"Nama Nasabah"_s);

    // An edit prompts for its Tag and then its hint. The first answer sets the Tag to 0, the
    // cancel keeps the tooltip, and both entries are written.
    input.answer(u"0"_s);
    input.cancel(); // the hint keeps its value
    rightClick(form.nama);
    EXPECT_EQ(tagOf(form.nama), 0);
    EXPECT_EQ(form.nama->toolTip(), u"Nama Debitur"_s);
    EXPECT_EQ(stored(), u"[fr_Contoh]\r\nlbl_nama=Nama Nasabah\r\ntag_nama=0\r\nhint_nama=Nama Debitur\r\n"_s);

    input.answer(u"Sandi"_s);
    input.answer(u"Kantor Cabang"_s);
    // A right click in the grid's viewport prompts for each column title in turn.
    rightClick(form.grid->viewport());
    EXPECT_EQ(form.grid->columns()[0].title, u"Sandi"_s);
    EXPECT_TRUE(stored().endsWith(u"grid_kode=Sandi\r\ngrid_nama=Kantor Cabang\r\n"_s));

    // Five prompts in all: one label caption, a Tag and a hint for the edit, and two grid titles.
    ASSERT_EQ(input.prompts().size(), 5);
    EXPECT_EQ(input.prompts()[0].caption, u"Change Caption"_s);
    EXPECT_EQ(input.prompts()[0].prompt, u"Caption "_s);
    EXPECT_EQ(input.prompts()[1].caption, u"Change Tag"_s);
    EXPECT_EQ(input.prompts()[1].value, u"1"_s);
    EXPECT_EQ(input.prompts()[2].caption, u"Change Hint"_s);

    // The bare window re-uploads the stored file unchanged, with a new time.
    const QString before = stored();
    clock.set(QDateTime(QDate(2024, 6, 3), QTime(10, 0, 0)));
    // A right click on the window itself asks nothing and writes the stored file back unchanged,
    // only with the new time.
    rightClick(&form);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(storedTime(), u"2024-06-03 10:00:00"_s);
    EXPECT_EQ(input.prompts().size(), 5);
}

TEST_F(BaseFormWithLabels, ACaptionTheServerRefusesIsToldThoughTheWindowShowsIt)
{
    struct Case
    {
        const char *refused; // the table whose insert the server refuses
        int tag;             // the label's Tag: 1 also stores the caption in parameter
        const char *storedAfter;
        const char *parameterAfter;
    };
    // In the first case label_form refuses the insert, so the stored file stays empty. In the
    // second, parameter refuses for a Tag 1 label, so the file is saved but no parameter row
    // exists.
    const Case cases[] = {
        {"label_form", 0, "", ""},
        {"parameter", 1, "[fr_Contoh]\r\nlbl_nama=Nama Nasabah\r\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refused);
        db.exec(u"DELETE FROM label_form; DELETE FROM parameter"_s);
        storeLabels(QString());
        testsupport::InputScript input;
        Tfr_Contoh form(&offices);
        form.show();
        setTag(form.lbl_nama, c.tag);
        // The trigger makes the server reject every insert into the chosen table until it is
        // dropped after the right click.
        db.exec(u"CREATE TRIGGER tolak_caption BEFORE INSERT ON "_s + QString::fromLatin1(c.refused)
                + u" FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"_s);
        msgs.clear();
        input.answer(u"Nama Nasabah"_s);
        rightClick(form.lbl_nama);
        db.exec(u"DROP TRIGGER tolak_caption"_s);

        EXPECT_EQ(form.lbl_nama->text(), u"Nama Nasabah"_s);
        // Either failure is reported in one message pointing to zeph_logbin, while the label
        // already shows the new caption.
        EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, Perubahan Caption fr_Contoh gagal disimpan...! "
                                            u"Kesalahannya tercatat di zeph_logbin"_s});
        EXPECT_EQ(stored(), QString::fromLatin1(c.storedAfter));
        EXPECT_EQ(db.value(u"SELECT IFNULL(MAX(value), '') FROM parameter WHERE id='lbl_nama'"_s),
                  QString::fromLatin1(c.parameterAfter));
    }
}

TEST_F(BaseFormWithLabels, RightClicksOfOthersChangeNothing)
{
    testsupport::InputScript input;
    Tfr_Contoh form;
    form.show();
    rightClick(&form); // an administrator, but no stored file
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM label_form"_s), u"0"_s);

    LoginUser = u"budi"_s;
    // A non-administrator's right click opens no prompt and writes nothing.
    rightClick(form.lbl_nama);
    EXPECT_TRUE(input.prompts().isEmpty());
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM label_form"_s), u"0"_s);

    LoginUser = u"admin"_s;
    input.answer(u"x"_s);
    // A left press on a label is ignored, even for the administrator.
    form.judulMouseDown(form.lbl_nama, Qt::LeftButton, Qt::NoModifier, QPoint());
    EXPECT_TRUE(input.prompts().isEmpty());
}
