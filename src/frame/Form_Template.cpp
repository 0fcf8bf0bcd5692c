/*
 * Tfr_template is the QDialog base of the program's windows. Qt's events drive its Form* hooks,
 * and every hook call runs inside platform::ui::guarded, so an error is shown to the user instead
 * of travelling on. One application-wide KeyPreview filter gives each key press to the window's
 * previewKey before the focused control, and previewKey gives Enter and Esc their window-wide
 * meaning. FormCreate reads the window's stored captions, tags, hints and grid titles from
 * label_form and lays them over the design; for an administrator it uploads the entries that
 * differ. Right-clicking a label, edit or grid lets an administrator change those texts while the
 * window is open. Tag 1 marks a required control, which is painted and then checked by
 * Cek_Validasi.
 */
#include "Form_Template.h"

#include "DbRoutines.h"
#include "ErrorMessages.h"
#include "MyZepLib.h"
#include "ProgramIni.h"
#include "ZephmarkVAR.h"
#include "dm_bpr.h"

#include "platform/db/Literal.h"
#include "platform/os/Clock.h"
#include "platform/os/Convert.h"
#include "platform/os/ProgramFiles.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/Instances.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <optional>

using namespace Qt::StringLiterals;
using platform::db::QueryTableModel;
using platform::ui::DataGrid;
using platform::db::quoted;
using platform::ini::IniDocument;
using platform::ui::tagOf;

namespace {

// These dynamic property names mark the widgets whose right click opens caption editing (_judul)
// and the edits that accept only numeric keys (_numeric).
constexpr const char *kJudul = "_judul";
constexpr const char *kNumeric = "_numeric";

bool isMemo(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// Edits whose Tag and hint the stored captions may change.
bool isTagEdit(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QDoubleSpinBox *>(w);
}

// Controls painted yellow when required.
bool isInputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || isMemo(w) || qobject_cast<const QDoubleSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w);
}

bool connected()
{
    // dm_bpr1 can be null before the data module exists, so it is tested before its connection.
    return dm_bpr1 && dm_bpr1->MyCon2.connected();
}

// The stored caption file of a window; nullopt without a connection or a row.
std::optional<IniDocument> storedLabels(const QString &form, bool loadedOnly)
{
    if (!connected())
        return std::nullopt;
    platform::db::Query &q = dm_bpr1->MyQuery1;
    // Applying captions at creation reads only rows flagged loaded="Y". The administrator's edit
    // reads any row of the window, so it extends the file that is stored there.
    q.setSql(u"SELECT file_label FROM "_s + DatabaseName + u".label_form "_s
             + (loadedOnly ? u"WHERE loaded=\"Y\" AND nama_form="_s : u"WHERE nama_form="_s) + quoted(form));
    q.open();
    std::optional<IniDocument> doc;
    if (!q.isEmpty())
        doc = IniDocument::parse(q.field(0).asString());
    q.close();
    return doc;
}

} // namespace

// Key preview: the window sees every key before the control that has the focus.
class KeyPreview final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // The filter sits on qApp, so it sees the events of every object; anything that is not a
        // widget's key press passes untouched.
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        auto *form = qobject_cast<Tfr_template *>(w->window());
        if (!form)
            return false;
        // Only the first receiver: a key the control ignores travels on to its parents.
        QWidget *focus = form->focusWidget();
        // With a focused control, only the event delivered to that control counts; with no focus,
        // only the event delivered to the window counts. Without this test, a key that travels on
        // to the parents would be previewed again at each level.
        if (focus ? w != focus : w != form)
            return false;
        bool swallowed = false;
        // If previewKey throws, guarded shows the error and swallowed stays false, so the control
        // still gets the key.
        platform::ui::guarded([&] { swallowed = form->previewKey(static_cast<QKeyEvent *>(e)); });
        return swallowed;
    }
};

Tfr_template::Tfr_template(QWidget *parent) : QDialog(parent)
{
    // The static pointer makes only the first window built install the filter; every later window
    // shares it.
    static KeyPreview *preview = nullptr;
    if (!preview) {
        preview = new KeyPreview(qApp);
        qApp->installEventFilter(preview);
    }
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(166, 202, 240));
    setPalette(p);
}

Tfr_template::~Tfr_template()
{
    // This undoes the registerInstance made in FormCreate.
    platform::ui::unregisterInstance(this);
}

int Tfr_template::ShowModal()
{
    // While m_inModal is set, closeEvent does not schedule deletion, because showModal's caller
    // still reads the window after the loop ends.
    m_inModal = true;
    const int result = platform::ui::showModal(this);
    m_inModal = false;
    return result;
}

void Tfr_template::InitAppSettings()
{
    const QFileInfo exe(platform::os::programFilePath());
    // The ini file is named after the program and kept beside it: "app.exe" gives GetAppPath() +
    // "app.ini".
    IniFileName = GetAppPath() + exe.completeBaseName() + u".ini"_s;
    // Numbers read and written with "." and ","; dates by the fixed "MM/dd/yyyy" of the data
    // layer, whatever the workstation's regional settings say.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void Tfr_template::FormCreate()
{
    InitAppSettings();
    AssignJudulEvent();
    AppPath = GetAppPath();
    // The current directory becomes the program's folder, so relative file names open there.
    QDir::setCurrent(AppPath);

    ReadGridColours();

    platform::ui::registerInstance(this);
    paintRequiredControls();

    // An error here (a stored value that is no number, an unreadable label table) is shown and
    // the window goes on without the rest of the overrides and without the upload.
    platform::ui::guarded([this] {
        const std::optional<IniDocument> stored = storedLabels(objectName(), true);
        if (!stored)
            return;
        IniDocument changed;
        // applyOverrides fills changed with only the stored entries that differ from the design.
        // An empty result means there is nothing to upload.
        applyOverrides(*stored, changed);
        // An administrator's window replaces its stored file by the entries that differ from
        // the design.
        if (!changed.isEmpty() && connected() && IsAdminUser(LoginUser))
            uploadLabels(changed.toText());
    });
}

void Tfr_template::applyOverrides(const IniDocument &stored, IniDocument &changed)
{
    const QString section = objectName();
    // A stored value that is missing or empty keeps the control's current value, so a partial file
    // leaves the other controls as designed.
    const auto read = [&](const QString &key, const QString &current) {
        const QString v = stored.value(section, key, QString());
        return v.isEmpty() ? current : v;
    };
    const auto record = [&](const QString &key, const QString &value) { changed.setValue(section, key, value); };

    for (QWidget *w : components()) {
        const QString name = w->objectName();
        // Every date edit shows day/month/year, whatever the stored file says.
        if (auto *date = qobject_cast<QDateEdit *>(w)) {
            date->setDisplayFormat(u"dd/MM/yyyy"_s);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            attachJudul(label);
            const QString caption = read(name, label->text());
            // A stored caption replaces the design's only when it is not blank and differs from
            // it. Only then is it also kept in changed.
            if (!IsBlank(caption) && caption != label->text()) {
                record(name, caption);
                label->setText(caption);
            }
        } else if (isTagEdit(w)) {
            attachJudul(w);
            const QString tagText = QString::number(tagOf(w));
            const QString tag = read(u"tag_"_s + name, tagText);
            if (!IsBlank(tag) && tag != tagText) {
                record(u"tag_"_s + name, tag);
                // A stored tag that is no integer, such as "1.000", makes StoredInt throw
                // StoredValueError. The guarded block in FormCreate shows the error and stops, so
                // the rest of the controls and the upload are skipped.
                platform::ui::setTag(w, StoredInt(tag,
                                                  u"Tag "_s + name + u" jendela "_s + section + u" (tabel label_form)"_s,
                                                  u"Administrator dapat memperbaikinya dengan klik kanan pada "_s
                                                      + name + u", isi Tag dengan angka"_s));
            }
            const QString hint = read(u"hint_"_s + name, w->toolTip());
            // A hint equal to the control's name is not recorded. When both the stored and the
            // designed hint are blank, the tooltip becomes the name, so Cek_Validasi's message
            // names the control at least.
            if (!IsBlank(hint) && hint != w->toolTip() && hint != name) {
                record(u"hint_"_s + name, hint);
                w->setToolTip(hint);
            } else if (IsBlank(hint)) {
                w->setToolTip(name);
            }
        } else if (auto *grid = qobject_cast<DataGrid *>(w); grid && tagOf(grid) == 0) {
            attachJudul(grid);
            QList<QueryTableModel::Column> cols = grid->columns();
            bool differs = false;
            for (QueryTableModel::Column &c : cols) {
                const QString title = read(u"grid_"_s + c.field, c.title);
                if (!IsBlank(title) && title != c.title) {
                    record(u"grid_"_s + c.field, title);
                    c.title = title;
                    differs = true;
                } else if (IsBlank(title)) {
                    c.title = c.field;
                    differs = true;
                }
                const QString widthText = QString::number(c.width);
                const QString width = read(u"width_"_s + c.field, widthText);
                if (!IsBlank(width) && width != widthText) {
                    record(u"width_"_s + c.field, width);
                    c.width = StoredInt(width,
                                        u"Lebar kolom "_s + c.field + u" jendela "_s + section
                                            + u" (tabel label_form)"_s,
                                        u"Harap hubungi Administrator untuk memperbaikinya, isi dengan angka"_s);
                    differs = true;
                }
            }
            // Columns are set back only when some title or width changed.
            if (differs)
                grid->setColumns(cols);
        }
    }
}

bool Tfr_template::uploadLabels(const QString &text)
{
    // One time stamp serves both the insert and the update. On a duplicate key only file_label and
    // waktu change, so user keeps the first uploader.
    const QString now = SqlDateTime(platform::os::now());
    return ExecSqlLogged(u"INSERT INTO "_s + DatabaseName + u".label_form (nama_form,file_label,user,waktu) "_s
                         + u"VALUES ("_s + quoted(objectName()) + u","_s + quoted(text) + u","_s + quoted(LoginUser)
                         + u","_s + now + u") "_s + u"ON DUPLICATE KEY UPDATE file_label="_s + quoted(text)
                         + u", waktu="_s + now);
}

void Tfr_template::FormActivate()
{
    paintRequiredControls();
}

void Tfr_template::paintRequiredControls()
{
    // The paint is repeated on each activation, and it covers only Tag 1 controls of the input
    // kinds.
    for (QWidget *w : components())
        if (tagOf(w) == 1 && isInputControl(w))
            platform::ui::paintBase(w, platform::ui::requiredColor());
}

void Tfr_template::FormCloseQuery(bool &CanClose)
{
    // Only a window that edits data and has Tag 1 asks before closing; CanClose takes the user's
    // answer.
    if (m_editsData && Tag == 1)
        CanClose = ShowMsg(3, u"Batalkan perubahan data ?"_s);
}

void Tfr_template::FormClose(TCloseAction &Action)
{
    // caFree makes closeEvent delete the window, unless the window is running modally.
    Action = caFree;
}

// This hook is empty for subclasses to override. Setting the key to 0 makes previewKey swallow it.
void Tfr_template::FormKeyDown(int &, Qt::KeyboardModifiers) {}

void Tfr_template::FormKeyPress(QChar &Key)
{
    // Enter moves the focus to the next control and Esc closes the window. Both are cleared, so
    // the control never sees them.
    if (Key == QChar(13)) {
        Key = QChar();
        focusNextChild();
    } else if (Key == QChar(27)) {
        Key = QChar();
        close();
    }
}

bool Tfr_template::previewKey(QKeyEvent *e)
{
    int key = e->key();
    FormKeyDown(key, e->modifiers());
    // A key that FormKeyDown zeroed is swallowed before any handling of Enter or of characters.
    if (key == 0)
        return true;
    QWidget *focus = focusWidget();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A focused button takes Enter itself; a memo leaves it to the window.
        if (auto *button = qobject_cast<QPushButton *>(focus)) {
            button->click();
            return true;
        }
        // Inside a memo no default button is clicked. Enter goes on to FormKeyPress as character
        // 13 instead.
        if (!isMemo(focus)) {
            const auto buttons = findChildren<QPushButton *>();
            for (QPushButton *b : buttons) {
                // Only a default button that is enabled and visible takes Enter. Because
                // setVisible turns off auto-default, that is a button made default on purpose.
                if (b->isDefault() && b->isEnabled() && b->isVisibleTo(this)) {
                    b->click();
                    return true;
                }
            }
        }
    }
    QChar ch = platform::ui::typedChar(e);
    // A key with no character, such as an arrow or F-key, reaches the control after FormKeyDown.
    if (ch.isNull())
        return false;
    FormKeyPress(ch);
    // The key is swallowed only when FormKeyPress cleared the character.
    return ch.isNull();
}

void Tfr_template::AssignJudulEvent()
{
    for (QWidget *w : components())
        if (qobject_cast<QLabel *>(w))
            attachJudul(w);
}

void Tfr_template::attachJudul(QWidget *w)
{
    // The property stops a second call from installing the filter twice. The filter also goes on
    // the children present now, such as a grid's viewport, so right presses on them reach
    // eventFilter.
    if (w->property(kJudul).toBool())
        return;
    w->setProperty(kJudul, true);
    w->installEventFilter(this);
    const auto inner = w->findChildren<QWidget *>();
    for (QWidget *c : inner)
        c->installEventFilter(this);
}

QWidget *Tfr_template::judulTarget(QObject *watched) const
{
    // The walk goes up from the pressed object to the nearest marked ancestor and stops at this
    // window, so controls outside it are never chosen.
    for (QObject *o = watched; o && o != this; o = o->parent())
        if (o->isWidgetType() && o->property(kJudul).toBool())
            return static_cast<QWidget *>(o);
    return nullptr;
}

void Tfr_template::judulMouseDown(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, const QPoint &)
{
    if (Button != Qt::RightButton || !IsAdminUser(LoginUser))
        return;
    // Setting this makes eventFilter eat the context-menu event that follows this right press.
    m_swallowContextMenu = true;
    const std::optional<IniDocument> stored = storedLabels(objectName(), false);
    IniDocument doc = stored.value_or(IniDocument());
    // haveFile starts true only when a stored row exists. Any write sets it, so a first edit
    // creates the file.
    bool haveFile = stored.has_value();
    const QString section = objectName();
    const QString name = Sender->objectName();
    bool kept = true;
    const auto write = [&](const QString &key, const QString &value) {
        doc.setValue(section, key, value);
        haveFile = true;
    };

    if (auto *label = qobject_cast<QLabel *>(Sender)) {
        const QString caption = platform::ui::inputBox(u"Change Caption"_s, u"Caption "_s, label->text());
        write(name, caption);
        label->setText(caption);
        // A Tag 1 label also saves its caption as a shared parameter under its own name; if the
        // server refuses, kept turns false.
        if (tagOf(label) == 1)
            kept = WriteParameter(name, caption);
    } else if (isTagEdit(Sender) || qobject_cast<platform::ui::LookupCombo *>(Sender)) {
        const QString tag = platform::ui::inputBox(u"Change Tag"_s, u"Tag "_s, QString::number(tagOf(Sender)));
        write(u"tag_"_s + name, tag);
        // toInt throws for a tag that is no number. That exits before the upload, so the tag and
        // hint already written into doc are not stored.
        platform::ui::setTag(Sender, platform::os::toInt(tag));
        const QString hint = platform::ui::inputBox(u"Change Hint"_s, u"Hint "_s, Sender->toolTip());
        write(u"hint_"_s + name, hint);
        Sender->setToolTip(hint);
    } else if (auto *grid = qobject_cast<DataGrid *>(Sender)) {
        QList<QueryTableModel::Column> cols = grid->columns();
        for (QueryTableModel::Column &c : cols) {
            // One input box opens per column, in column order; each answer is written even when
            // unchanged.
            c.title = platform::ui::inputBox(u"Change Caption"_s, u"Caption "_s, c.title);
            write(u"grid_"_s + c.field, c.title);
        }
        grid->setColumns(cols);
    }

    if (haveFile && connected())
        kept = uploadLabels(doc.toText()) && kept;
    // The window shows the new texts already; the administrator has to hear that the next
    // opening will not.
    if (!kept)
        ShowRefusedMsg(u"Perubahan Caption "_s + section, u"disimpan"_s);
}

void Tfr_template::log_portKeyPress(QChar &Key)
{
    // Lowercase letters are raised to uppercase before the test, but letters are refused anyway.
    // Only backspace, Enter, Esc, '.' and digits pass.
    if (Key >= u'a' && Key <= u'z')
        Key = Key.toUpper();
    const bool passes = Key == QChar(8) || Key == QChar(13) || Key == QChar(27) || Key == u'.'
                     || (Key >= u'0' && Key <= u'9');
    if (!passes)
        Key = QChar();
}

void Tfr_template::useNumericKeys(QWidget *edit)
{
    // eventFilter's KeyPress case reads this property and sends the keys typed into this edit
    // through log_portKeyPress.
    edit->setProperty(kNumeric, true);
    edit->installEventFilter(this);
}

bool Tfr_template::Cek_Validasi(QObject *)
{
    QString message;
    for (QWidget *w : components()) {
        // Only Tag 1 controls are checked; the kinds without a case below are skipped.
        if (tagOf(w) != 1)
            continue;
        QString line;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (IsBlank(edit->text()))
                line = u" masih kosong !"_s;
        } else if (isMemo(w)) {
            const QString text = qobject_cast<QPlainTextEdit *>(w) ? qobject_cast<QPlainTextEdit *>(w)->toPlainText()
                                                                    : qobject_cast<QTextEdit *>(w)->toPlainText();
            if (IsBlank(text))
                line = u" masih kosong !"_s;
        } else if (auto *amount = qobject_cast<QDoubleSpinBox *>(w)) {
            // An amount of exactly 0 counts as not filled in.
            if (amount->value() == 0)
                line = u" ada yang masih 0 !"_s;
        } else if (auto *date = qobject_cast<QDateTimeEdit *>(w)) {
            // The date must be later than SystemDate, so a date equal to it also counts as
            // expired. QDateEdit derives from QDateTimeEdit, so date edits are covered too.
            if (!(date->date() > SystemDate))
                line = u" belum diset atau sudah expired !"_s;
        } else if (auto *lookup = qobject_cast<platform::ui::LookupCombo *>(w)) {
            if (lookup->currentText().isEmpty())
                line = u" masih kosong !"_s;
        } else {
            continue;
        }
        if (line.isEmpty())
            continue;
        // Each line names the control by its tooltip. FormCreate sets that tooltip to the
        // control's name when it is blank.
        message += w->toolTip() + line + u'\n';
        platform::ui::paintBase(w, platform::ui::requiredColor());
        // Focus moves to each failing control in turn, so the last one in components() order keeps
        // it.
        if (w->isEnabled() && w->isVisibleTo(this) && w->focusPolicy() != Qt::NoFocus)
            w->setFocus();
    }
    if (message.isEmpty())
        return true;
    ShowMsg(2, message);
    return false;
}

QList<QWidget *> Tfr_template::components() const
{
    // Unnamed children and Qt's internal "qt_" widgets are left out, so only the controls the
    // designer named are listed.
    QList<QWidget *> out;
    const auto all = findChildren<QWidget *>();
    for (QWidget *w : all)
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"_s))
            out.append(w);
    return out;
}

void Tfr_template::setVisible(bool visible)
{
    // Qt makes the first push button of a dialog its default when none is set; here only a
    // button made default on purpose takes Enter.
    if (visible) {
        const auto buttons = findChildren<QPushButton *>();
        // Auto-default is turned off on every push button each time the window is shown, so
        // buttons added after creation are covered too.
        for (QPushButton *b : buttons)
            b->setAutoDefault(false);
    }
    QDialog::setVisible(visible);
}

void Tfr_template::reject()
{
    // Every way out (Esc, Cancel, the close button) passes the close query.
    close();
}

bool Tfr_template::event(QEvent *e)
{
    // A window is activated when it takes over from another of the program's windows. A message
    // box or a file dialog handing the activation back does not count: a list window would
    // otherwise re-read itself in the middle of a run that asked the user a question.
    if (e->type() == QEvent::WindowActivate) {
        // The static QPointer is shared by all windows and becomes null when its window is
        // destroyed. A window is counted as newly activated only when it differs from the last
        // one.
        static QPointer<Tfr_template> active;
        if (active != this) {
            active = this;
            platform::ui::guarded([this] { FormActivate(); });
        }
    }
    return QDialog::event(e);
}

void Tfr_template::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // FormShow runs after Qt's own show handling, when the window is already visible.
    platform::ui::guarded([this] { FormShow(); });
}

void Tfr_template::closeEvent(QCloseEvent *e)
{
    bool canClose = true;
    // If FormCloseQuery throws, canClose stays true and the window closes.
    platform::ui::guarded([&] { FormCloseQuery(canClose); });
    if (!canClose) {
        e->ignore();
        return;
    }
    // caHide stands when FormClose leaves the action unchanged.
    TCloseAction action = caHide;
    platform::ui::guarded([&] { FormClose(action); });
    if (action == caNone) {
        e->ignore();
        return;
    }
    if (action == caMinimize) {
        e->ignore();
        showMinimized();
        return;
    }
    e->accept();
    // done(Rejected) ends the loop of showModal, so a modal caller always sees Rejected after a
    // close.
    QDialog::done(QDialog::Rejected);
    // A modal caller reads the window after the loop and deletes it itself.
    if (action == caFree && !m_inModal)
        deleteLater();
}

void Tfr_template::mousePressEvent(QMouseEvent *e)
{
    // A press on a control that ignores it arrives here too; only the bare window reacts.
    if (childAt(e->position().toPoint())) {
        QDialog::mousePressEvent(e);
        return;
    }
    // The window itself is no label, edit or grid, so an administrator's right click here only
    // uploads the stored file again.
    platform::ui::guarded([&] { judulMouseDown(this, e->button(), e->modifiers(), e->position().toPoint()); });
    QDialog::mousePressEvent(e);
}

bool Tfr_template::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        // Any press clears the flag first, so a flag left by an earlier press cannot eat a later
        // context menu.
        m_swallowContextMenu = false;
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() != Qt::RightButton)
            break;
        if (QWidget *target = judulTarget(watched)) {
            platform::ui::guarded([&] { judulMouseDown(target, me->button(), me->modifiers(), me->position().toPoint()); });
            // Returning true keeps the right press from the control, so it opens no menu or
            // selection of its own.
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        // std::exchange reads the flag and clears it at once, so only the one menu right after the
        // press is eaten.
        if (std::exchange(m_swallowContextMenu, false))
            return true;
        break;
    case QEvent::KeyPress:
        if (watched->property(kNumeric).toBool()) {
            QChar key = platform::ui::typedChar(static_cast<QKeyEvent *>(e));
            if (key.isNull())
                break;
            log_portKeyPress(key);
            // A refused key is swallowed. An accepted key goes on unchanged, because the
            // uppercased character is not written back into the event.
            return key.isNull();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, e);
}
