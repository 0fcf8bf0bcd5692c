/*
 * The shared base of the pickers. It builds a search row, a single-selection grid, and Pilih and
 * Close buttons, and it routes keys from the search box and the grid through DBGrid1KeyDown and
 * DBGrid1KeyPress. A concrete picker hands over its query through setList. The grid then shows
 * that query and FormActivate reopens it. The picker's own bt_searchClick narrows the query, and
 * its bt_pilihClick picks the row.
 */
#include "PickerForm.h"

#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorHandler.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::guard;
using platform::ui::named;

PickerForm::PickerForm(QWidget *parent) : Tfr_template(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    lbl_search = named<QLabel>(this, "lbl_search");
    lbl_search->setText(u"Search"_s);
    Edit1 = named<QLineEdit>(this, "Edit1");
    bt_search = named<QPushButton>(this, "bt_search");
    bt_search->setText(u"..."_s);
    bt_search->setFixedWidth(28);
    // Search starts as the default button, so Enter in the search box searches until Up or Down
    // hands the default to Pilih.
    bt_search->setDefault(true);

    DBGrid1 = named<platform::ui::DataGrid>(this, "DBGrid1");
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont titleFont = DBGrid1->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titleFont);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    bt_pilih = named<QPushButton>(this, "bt_pilih");
    bt_pilih->setText(u"Pilih"_s);
    bt_close = named<QPushButton>(this, "bt_close");
    bt_close->setText(u"Close"_s);

    // Kept in a member so that a concrete picker can add its own controls to this row through
    // searchRow().
    m_searchRow = new QHBoxLayout;
    m_searchRow->addWidget(lbl_search);
    m_searchRow->addWidget(Edit1, 1);
    m_searchRow->addWidget(bt_search);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(bt_pilih);
    bottom->addWidget(bt_close);
    auto *root = new QVBoxLayout(this);
    root->addLayout(m_searchRow);
    root->addWidget(DBGrid1, 1);
    root->addLayout(bottom);

    // The handlers are the picker's own: they are called through the virtual table once the
    // picker is built.
    connect(Edit1, &QLineEdit::textChanged, this, guard(this, &PickerForm::Edit1Change));
    connect(bt_search, &QPushButton::clicked, this, guard(this, &PickerForm::bt_searchClick));
    connect(bt_pilih, &QPushButton::clicked, this, guard(this, &PickerForm::bt_pilihClick));
    // A double click on a row counts as Pilih.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guard(this, &PickerForm::bt_pilihClick));
    connect(bt_close, &QPushButton::clicked, this, guard(this, &PickerForm::bt_closeClick));
}

void PickerForm::setList(platform::db::Query *list, const QList<platform::db::QueryTableModel::Column> &columns)
{
    m_list = list;
    DBGrid1->setQuery(list);
    DBGrid1->setColumns(columns);
}

void PickerForm::openingSize(int width, int height)
{
    const QMargins margins = layout()->contentsMargins();
    // The width is at least the grid's full width plus the layout's side margins. For example,
    // with a grid 610 wide and margins of 9 on each side, a request of 680 opens at 680 and a
    // request of 600 opens at 628.
    resize(qMax(width, DBGrid1->fullWidth() + margins.left() + margins.right()), height);
}

void PickerForm::FormCreate()
{
    Tfr_template::FormCreate();
    // The base FormCreate runs first, then the grid takes its colours from the settings values.
    DBGrid1->setColours(platform::ui::GridColours::fromSettings(ColorGridOddFront, ColorGridOddBg,
                                                                ColorGridSelectedFront, ColorGridSelectedBg,
                                                                ColorGridRow));
}

void PickerForm::FormActivate()
{
    Tfr_template::FormActivate();
    // m_list stays null until setList, so a picker opened before it has a list reads nothing.
    if (m_list)
        m_list->reopen();
}

void PickerForm::Edit1Change()
{
    bt_searchClick();
}

void PickerForm::bt_closeClick()
{
    close();
}

void PickerForm::FormKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    // The base handler runs first and may zero Key. Only a key that is still live, with the focus
    // in the search box or the grid, goes on to the grid handler, so Up and Down move the list
    // from the search box too.
    Tfr_template::FormKeyDown(Key, Shift);
    const QWidget *focus = focusWidget();
    if (Key != 0 && (focus == Edit1 || focus == DBGrid1))
        DBGrid1KeyDown(Key, Shift);
}

void PickerForm::FormKeyPress(QChar &Key)
{
    Tfr_template::FormKeyPress(Key);
    if (!Key.isNull() && focusWidget() == DBGrid1)
        DBGrid1KeyPress(Key);
}

void PickerForm::DBGrid1KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    // The list is never edited, so nothing may delete a row of it.
    if (Key == Qt::Key_Delete && (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        // The keypad flag is masked off, so Ctrl+Delete from the keypad is swallowed as well,
        // while Ctrl+Shift+Delete does not match.
        Key = 0;
        return;
    }
    if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        // Browsing hands the default to Pilih, so Enter after moving picks the current row.
        makePilihDefault();
        // The query's cursor is moved directly. With no list or a closed one the key is still
        // swallowed.
        if (m_list && m_list->isOpen()) {
            if (Key == Qt::Key_Up)
                m_list->prior();
            else
                m_list->next();
        }
        Key = 0;
    }
}

void PickerForm::DBGrid1KeyPress(QChar &Key)
{
    const char16_t c = Key.unicode();
    // Only ASCII letters, digits and the blank count as typed. Any other character falls through
    // to the return and stays with the grid.
    const bool typed = c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    if (typed) {
        Edit1->setText(Edit1->text() + Key);
    } else if (c == 8) {
        QString text = Edit1->text();
        text.chop(1);
        Edit1->setText(text);
    } else {
        return;
    }
    // Clearing Key stops further handling of the character, and the focus moves to the search box
    // so typing continues there.
    Key = QChar();
    focusSearchBox();
}

void PickerForm::makePilihDefault()
{
    bt_search->setDefault(false);
    bt_pilih->setDefault(true);
}

void PickerForm::focusSearchBox()
{
    Edit1->setFocus();
    Edit1->deselect();
    // With the cursor at the end and nothing selected, the next typed character is appended
    // instead of replacing the text.
    Edit1->setCursorPosition(int(Edit1->text().size()));
}
