/*
 * Builds the frame every entry dialog shares: a group box whose tab pages get rows of labelled
 * controls from the add helpers, Save and Cancel buttons, and the query MyQTemp over the segment's
 * working table. Each helper appends at a FieldRows cursor, so controls appear in the order a
 * dialog's constructor adds them. Reference-code fields go into a list that refField searches by
 * the code edit's object name. Leaving a code edit runs the virtual codeExit, and its button runs
 * lookupClick. Drop-down lists and date pickers filled from a row carry the row's value in a
 * property until the user changes them, so choiceCode and pickedDate return what the row held.
 */
#include "Tfr_EntryFormTAVO.h"

#include "Columns.h"
#include "SegmentList.h"
#include "Tfr_MasterRefTAVO.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorHandler.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::db::quoted;
using platform::ui::guarded;
using platform::ui::named;
using segments::latin;

namespace {

// What a drop-down list or date picker filled from the row held there, kept until the user
// changes the control.
constexpr const char *kStored = "storedValue";

// Any change of the chosen item drops the stored value, including a change made by code.
void forgetStoredOnChange(QComboBox *choice)
{
    QObject::connect(choice, &QComboBox::currentIndexChanged, choice,
                     [choice] { choice->setProperty(kStored, QVariant()); });
}

// The same rule applies to date pickers: any dateChanged, from code or from the user, drops the
// stored text.
void forgetStoredOnChange(QDateEdit *date)
{
    QObject::connect(date, &QDateEdit::dateChanged, date, [date] { date->setProperty(kStored, QVariant()); });
}

// The lookup glyph: a small list with a pointer.
QIcon lookupIcon()
{
    // The glyph is 16 by 16 on a transparent background: three lines for the list and a filled
    // triangle below them for the pointer.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(40, 40, 40), 1.4));
    for (int y : {3, 7, 11})
        p.drawLine(QPointF(2, y), QPointF(10, y));
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(11, 9), QPointF(15, 9), QPointF(13, 13)}));
    return QIcon(pixmap);
}

} // namespace

RefCodeField::RefCodeField(const segments::RefFieldSpec &spec, Tfr_EntryFormTAVO &form, QWidget *parent)
    : QObject(parent), table(latin(spec.table)), m_form(form)
{
    // The code edit takes spec.code and the button takes "bt_" + spec.code. These are the names
    // that refField and the lookup connection search by.
    setObjectName(u"field_"_s + latin(spec.code));
    label = new QLabel(latin(spec.label), parent);
    code = named<QLineEdit>(parent, spec.code);
    label->setBuddy(code);
    code->setToolTip(latin(spec.hint));
    // The edit is wide enough for eleven zeros plus 12 pixels and capped at 140, so the name box
    // in the stretching column gets the rest of the row.
    code->setMinimumWidth(code->fontMetrics().horizontalAdvance(u"00000000000"_s) + 12);
    code->setMaximumWidth(140);
    // Tag 1 marks a required code and 0 an optional one, the same convention setRequired uses.
    platform::ui::setTag(code, spec.required ? 1 : 0);
    button = named<QPushButton>(parent, ("bt_" + std::string(spec.code)).c_str());
    button->setIcon(lookupIcon());
    button->setFixedSize(24, 24);
    nameBox = named<QLineEdit>(parent, spec.nameBox);
    nameBox->setReadOnly(true);
    nameBox->setFocusPolicy(Qt::NoFocus);
    // A name longer than its room shows its beginning in the box and the whole name as its tip.
    nameBox->setMinimumWidth(codeNameWidth(nameBox->fontMetrics()));
    connect(nameBox, &QLineEdit::textChanged, nameBox, [box = nameBox](const QString &name) {
        // setText leaves the cursor at the end, so it is moved back to 0 to show the start of a
        // long name.
        box->setCursorPosition(0);
        box->setToolTip(name);
    });
}

bool RefCodeField::Exit()
{
    const QString text = code->text();
    // A blank code is not checked, and the name box keeps whatever it showed before.
    if (!IsBlank(text)) {
        // The check counts the code in the database's copy of the list. QueryValue gives the count
        // as text, so a missing code compares equal to "0".
        if (QueryValue(u"select count(*) as hasil from "_s + DatabaseName + u'.' + table + u" where kode="_s
                       + quoted(text))
            == u"0"_s) {
            ShowMsg(2, u"Kode tersebut tidak ada"_s);
            // Focus returns to the edit only while the dialog and the edit are shown and enabled.
            if (m_form.isVisible() && code->isVisible() && code->isEnabled())
                code->setFocus();
            return false;
        }
        // Named without the database: the connection's own database is DatabaseName.
        nameBox->setText(LookupText(table, u"kode"_s, text, u"nama"_s));
    }
    m_form.Tag = 1;
    return true;
}

void RefCodeField::Click()
{
    // An empty optional means the picker was closed, so nothing changes and Tag keeps its value.
    if (const std::optional<PickedCode> picked = pickReferenceCode(table)) {
        code->setText(picked->sandi);
        nameBox->setText(picked->keterangan);
        m_form.Tag = 1;
    }
}

Tfr_EntryFormTAVO::Tfr_EntryFormTAVO(report::Segment segment, const char *instanceName, const char *caption,
                                     const char *groupCaption, std::span<const segments::ColumnWidth> widths,
                                     bool twoPages, QWidget *parent)
    : Tfr_template(parent), m_widths(widths)
{
    setObjectName(latin(instanceName));
    setWindowTitle(latin(caption));
    setEditsData(true);

    const segments::SegmentList &list = segments::segmentList(segment);
    // Without dm_bpr1 the query is created with no connection.
    MyQTemp = new platform::db::Query(dm_bpr1 ? &dm_bpr1->MyCon2 : nullptr, this);
    MyQTemp->setObjectName(u"MyQTemp"_s);
    // The table without the database: it resolves in the connection's database.
    MyQTemp->setSql(u"SELECT "_s + segments::columnList(list) + u"\nFROM `"_s + latin(list.table) + u"`\n&WHERE"_s);

    GroupEdit = named<QGroupBox>(this, "GroupEdit");
    GroupEdit->setTitle(latin(groupCaption));
    sPageControl1 = named<QTabWidget>(GroupEdit, "sPageControl1");
    sTabSheet1 = named<QWidget>(sPageControl1, "sTabSheet1");
    sPageControl1->addTab(sTabSheet1, u"Page 1"_s);
    // Only dialogs built with twoPages get sTabSheet2; otherwise it stays nullptr and has no page
    // to lay out.
    if (twoPages) {
        sTabSheet2 = named<QWidget>(sPageControl1, "sTabSheet2");
        sPageControl1->addTab(sTabSheet2, u"Page 2"_s);
    }
    auto *groupLayout = new QVBoxLayout(GroupEdit);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    groupLayout->addWidget(sPageControl1);

    auto *panel = new QWidget(this);
    bt_save = named<QPushButton>(panel, "bt_save");
    bt_save->setText(u"&Save"_s);
    bt_save->setToolTip(u"Save"_s);
    bt_cancel = named<QPushButton>(panel, "bt_cancel");
    bt_cancel->setText(u"&Cancel"_s);
    bt_cancel->setToolTip(u"Close"_s);
    auto *buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(bt_save);
    buttons->addWidget(bt_cancel);

    auto *root = new QVBoxLayout(this);
    root->addWidget(GroupEdit, 1);
    root->addWidget(panel);

    connect(bt_save, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_EntryFormTAVO::bt_saveClick));
    connect(bt_cancel, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_EntryFormTAVO::bt_cancelClick));
}

RefCodeField *Tfr_EntryFormTAVO::refField(const QString &codeEdit) const
{
    // This is a linear search in the order the fields were added. The first field whose code edit
    // has the name wins, and an unknown name gives nullptr.
    for (RefCodeField *f : m_refFields)
        if (f->code->objectName() == codeEdit)
            return f;
    return nullptr;
}

QLineEdit *Tfr_EntryFormTAVO::codeEdit(const char *name) const
{
    RefCodeField *f = refField(latin(name));
    return f ? f->code : nullptr;
}

bool Tfr_EntryFormTAVO::codeExit(RefCodeField &field)
{
    return field.Exit();
}

bool Tfr_EntryFormTAVO::codeExit(const QString &codeEdit)
{
    RefCodeField *f = refField(codeEdit);
    // An unknown edit name counts as a failed check (false) and shows no message.
    return f && codeExit(*f);
}

void Tfr_EntryFormTAVO::lookupClick(const QString &codeEdit)
{
    if (RefCodeField *f = refField(codeEdit))
        f->Click();
}

int Tfr_EntryFormTAVO::fieldWidth(const QString &column) const
{
    // This is a linear search of the width table. A column not listed gives 0, which limitToColumn
    // treats as no limit.
    for (const segments::ColumnWidth &w : m_widths)
        if (column == latin(w.column))
            return w.width;
    return 0;
}

void Tfr_EntryFormTAVO::limitToColumn(QLineEdit *edit, const char *column) const
{
    if (const int width = fieldWidth(latin(column)); width > 0)
        platform::ui::setTypingLimit(edit, width);
}

QString Tfr_EntryFormTAVO::fieldName(const QWidget *control) const
{
    // A blank tooltip falls through to the label, whose text loses its '&' shortcut marker:
    // "&Save" reads "Save".
    if (!IsBlank(control->toolTip()))
        return control->toolTip();
    // Every descendant label of the dialog is searched, not only the labels on the control's page.
    const auto labels = findChildren<QLabel *>();
    for (const QLabel *l : labels)
        if (l->buddy() == control)
            return l->text().remove(u'&');
    return control->objectName();
}

void Tfr_EntryFormTAVO::focusField(QWidget *control)
{
    if (!control)
        return;
    // The loop switches to each page that contains the control, so the page holding it ends up
    // current.
    for (int i = 0; i < sPageControl1->count(); ++i)
        if (sPageControl1->widget(i)->isAncestorOf(control))
            sPageControl1->setCurrentIndex(i);
    if (isVisible() && control->isEnabled())
        control->setFocus();
}

void Tfr_EntryFormTAVO::bt_saveClick()
{
    // The required-field check runs first, then the handler's write, and only after both does Tag
    // become 2. A failed check or write returns with the dialog open and Tag unchanged.
    if (!Cek_Validasi(bt_save))
        return;
    // With no writeRow set, Save sets Tag 2 and closes after the check alone.
    if (writeRow && !writeRow())
        return;
    Tag = 2;
    close();
}

void Tfr_EntryFormTAVO::bt_cancelClick()
{
    // Cancel closes without touching Tag, so only Save yields Tag 2.
    close();
}

void Tfr_EntryFormTAVO::FormShow()
{
    // Each showing starts on the first page, whatever page was open when the dialog last closed.
    sPageControl1->setCurrentWidget(sTabSheet1);
}

segments::FieldRows Tfr_EntryFormTAVO::rowsOf(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(6);
    // Tight rows: the F01 dialog's two dozen fields fit a screen 768 pixels high.
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 4);
    // Column 3 takes the spare width: the name boxes and rows spanning to it. Columns 0 to 2 keep
    // their natural sizes.
    grid->setColumnStretch(3, 1);
    return {grid};
}

RefCodeField *Tfr_EntryFormTAVO::addRefField(segments::FieldRows &rows, const segments::RefFieldSpec &spec)
{
    // The field's widgets become children of the page the grid lays out.
    auto *f = new RefCodeField(spec, *this, rows.grid->parentWidget());
    rows.grid->addWidget(f->label, rows.row, 0);
    rows.grid->addWidget(f->code, rows.row, 1);
    rows.grid->addWidget(f->button, rows.row, 2);
    rows.grid->addWidget(f->nameBox, rows.row, 3);
    ++rows.row;
    // A reference row fills its whole width, so a following addBeside starts a new row instead of
    // joining this one.
    rows.line = nullptr;
    m_refFields.append(f);
    // Leaving the code edit calls the virtual codeExit through guarded, so a dialog's override,
    // with its own rule, applies.
    platform::ui::onExit(f->code, [this, f] { guarded([&] { codeExit(*f); }); });
    // The button finds its field again by the code edit's object name, the same path lookupClick
    // offers to other callers.
    connect(f->button, &QPushButton::clicked, this, [this, f] { guarded([&] { lookupClick(f->code->objectName()); }); });
    return f;
}

QLabel *Tfr_EntryFormTAVO::addLabel(segments::FieldRows &rows, const char *label, QWidget *control, bool fill)
{
    auto *l = new QLabel(latin(label), rows.grid->parentWidget());
    l->setBuddy(control);
    rows.grid->addWidget(l, rows.row, 0);
    rows.line = nullptr;
    // With fill, the control spans columns 1 to 3. Otherwise it sits in an inner row that ends in
    // a stretch, and that row is kept in rows.line for addBeside.
    if (fill) {
        rows.grid->addWidget(control, rows.row, 1, 1, 3);
    } else {
        rows.line = new QHBoxLayout;
        rows.line->setSpacing(8);
        rows.line->addWidget(control);
        rows.line->addStretch(1);
        rows.grid->addLayout(rows.line, rows.row, 1, 1, 3);
    }
    ++rows.row;
    return l;
}

QLabel *Tfr_EntryFormTAVO::addBeside(segments::FieldRows &rows, const char *label, QWidget *control)
{
    // With no open line (the first row, or after a full-width or reference row), the pair gets a
    // row of its own.
    if (!rows.line)
        return addLabel(rows, label, control, false);
    auto *l = new QLabel(latin(label), rows.grid->parentWidget());
    l->setBuddy(control);
    // Before the row's closing stretch.
    const int at = rows.line->count() - 1;
    // Example: a line holding [control, stretch] has count 2, so at is 1. After the inserts it
    // reads [control, 16-pixel spacing, label, new control, stretch].
    rows.line->insertSpacing(at, 16);
    rows.line->insertWidget(at + 1, l);
    rows.line->insertWidget(at + 2, control);
    return l;
}

QLineEdit *Tfr_EntryFormTAVO::addEdit(segments::FieldRows &rows, const char *name, const char *label, const char *hint)
{
    auto *edit = named<QLineEdit>(rows.grid->parentWidget(), name);
    // A hint becomes the tooltip, which fieldName then gives as the field's name ahead of the
    // label.
    if (hint)
        edit->setToolTip(latin(hint));
    addLabel(rows, label, edit);
    return edit;
}

QLineEdit *Tfr_EntryFormTAVO::addColumnEdit(segments::FieldRows &rows, const char *name, const char *label,
                                            const char *column, const char *hint)
{
    QLineEdit *edit = upperCase(addEdit(rows, name, label, hint));
    limitToColumn(edit, column);
    return edit;
}

QComboBox *Tfr_EntryFormTAVO::addChoice(segments::FieldRows &rows, const char *name, const char *label,
                                        const QStringList &items, int preselected)
{
    auto *choice = named<QComboBox>(rows.grid->parentWidget(), name);
    choice->addItems(items);
    choice->setCurrentIndex(preselected);
    forgetStoredOnChange(choice);
    addLabel(rows, label, choice, false);
    return choice;
}

QDateEdit *Tfr_EntryFormTAVO::newDate(QWidget *parent, const char *name, const char *hint)
{
    auto *date = named<QDateEdit>(parent, name);
    // The picker shows day/month/year; pickedDate turns a picked date into text with SqlDate, not
    // with this format.
    date->setDisplayFormat(u"dd/MM/yyyy"_s);
    date->setCalendarPopup(true);
    forgetStoredOnChange(date);
    if (hint)
        date->setToolTip(latin(hint));
    return date;
}

QDateEdit *Tfr_EntryFormTAVO::addDate(segments::FieldRows &rows, const char *name, const char *label, const char *hint)
{
    QDateEdit *date = newDate(rows.grid->parentWidget(), name, hint);
    addLabel(rows, label, date, false);
    return date;
}

void Tfr_EntryFormTAVO::setRequired(QWidget *control, bool required)
{
    platform::ui::setTag(control, required ? 1 : 0);
    // A required control gets the required colour, while an optional one gets a default palette
    // that drops any earlier paint.
    if (required)
        platform::ui::paintBase(control, platform::ui::requiredColor());
    else
        control->setPalette(QPalette());
}

QLineEdit *upperCase(QLineEdit *edit)
{
    platform::ui::setCharCase(edit, platform::ui::CharCase::Upper);
    return edit;
}

void chooseStoredCode(QComboBox *choice, const QString &stored)
{
    // The choice starts at the second item, and the loop keeps the last matching item. Example:
    // stored "N" with items "Y=…", "T=…", "N=…" selects index 2. Stored "X" or an empty code shows
    // index 1 ("T=…").
    int item = 1;
    for (int i = 0; i < choice->count(); ++i)
        if (!stored.isEmpty() && choice->itemText(i).left(1) == stored)
            item = i;
    // Setting the index fires forgetStoredOnChange, so the stored code must be set after it or it
    // would be cleared at once.
    choice->setCurrentIndex(item);
    choice->setProperty(kStored, stored);
}

QString choiceCode(const QComboBox *choice)
{
    const QVariant stored = choice->property(kStored);
    // A stored empty string is still a valid QVariant, so a row with an empty code gives back ""
    // and not the shown item's letter.
    return stored.isValid() ? stored.toString() : choice->currentText().left(1);
}

void showStoredDate(QDateEdit *picker, const QDate &shown, const QString &stored)
{
    // The date is set before the stored text for the same reason: dateChanged would clear a
    // property set earlier.
    picker->setDate(shown);
    picker->setProperty(kStored, stored);
}

QString pickedDate(const QDateEdit *picker)
{
    const QVariant stored = picker->property(kStored);
    // Without a stored value, the picker's current date is turned into SQL text by SqlDate.
    return stored.isValid() ? stored.toString() : SqlDate(picker->date());
}
