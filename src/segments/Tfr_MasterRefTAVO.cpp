#include "Tfr_MasterRefTAVO.h"

#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/ui/Instances.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::quoted;
using platform::ui::guard;
using platform::ui::named;

Tfr_MasterRefTAVO::Tfr_MasterRefTAVO(QWidget *parent) : Tfr_template(parent)
{
    setObjectName(u"fr_MasterRefTAVO"_s);
    setWindowTitle(u"Master Referensi TAVO"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    MyQMasterReferensi = new platform::db::Query(dm_bpr1 ? &dm_bpr1->MyCon2 : nullptr, this);
    MyQMasterReferensi->setObjectName(u"MyQMasterReferensi"_s);
    MyQMasterReferensi->setSql(
        u"SELECT &FIELDID as `id`, &FIELD1 AS `sandi`, &FIELD2 AS `keterangan`, &FIELDSELECT as `selectable`\n"
        u"FROM &NAMA_TABLE\n"
        u"&WHERE\n"
        u"ORDER BY `id`"_s);
    MyQMasterReferensi->setMacro(u"FIELDID"_s, u"`nomor`"_s);
    MyQMasterReferensi->setMacro(u"FIELD1"_s, u"`kode`"_s);
    MyQMasterReferensi->setMacro(u"FIELD2"_s, u"`nama`"_s);
    MyQMasterReferensi->setMacro(u"FIELDSELECT"_s, u"1"_s);

    lbl_search = named<QLabel>(this, "lbl_search");
    lbl_search->setText(u"Search"_s);
    Edit1 = named<QLineEdit>(this, "Edit1");
    bt_search = named<QPushButton>(this, "bt_search");
    bt_search->setText(u"..."_s);
    bt_search->setFixedWidth(28);
    bt_search->setDefault(true);
    nm_table = named<QLineEdit>(this, "nm_table");
    nm_table->setHidden(true);
    filter2 = named<QLineEdit>(this, "filter2");
    filter2->setHidden(true);

    DBGrid1 = named<platform::ui::DataGrid>(this, "DBGrid1");
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setQuery(MyQMasterReferensi);
    // `selectable` is read by the pick and never shown.
    DBGrid1->setColumns({{u"id"_s, u"ID"_s, 50}, {u"sandi"_s, u"Sandi"_s, 90}, {u"keterangan"_s, u"Keterangan"_s, 380}});
    QFont titleFont = DBGrid1->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titleFont);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    bt_pilih = named<QPushButton>(this, "bt_pilih");
    bt_pilih->setText(u"Pilih"_s);
    bt_close = named<QPushButton>(this, "bt_close");
    bt_close->setText(u"Close"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(lbl_search);
    top->addWidget(Edit1, 1);
    top->addWidget(bt_search);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(bt_pilih);
    bottom->addWidget(bt_close);
    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(DBGrid1, 1);
    root->addLayout(bottom);
    resize(600, 440);

    connect(Edit1, &QLineEdit::textChanged, this, guard(this, &Tfr_MasterRefTAVO::Edit1Change));
    connect(bt_search, &QPushButton::clicked, this, guard(this, &Tfr_MasterRefTAVO::bt_searchClick));
    connect(bt_pilih, &QPushButton::clicked, this, guard(this, &Tfr_MasterRefTAVO::bt_pilihClick));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guard(this, &Tfr_MasterRefTAVO::bt_pilihClick));
    connect(bt_close, &QPushButton::clicked, this, guard(this, &Tfr_MasterRefTAVO::bt_closeClick));

    FormCreate();
}

void Tfr_MasterRefTAVO::FormCreate()
{
    Tfr_template::FormCreate();
    DBGrid1->setColours(platform::ui::GridColours::fromSettings(ColorGridOddFront, ColorGridOddBg,
                                                                ColorGridSelectedFront, ColorGridSelectedBg,
                                                                ColorGridRow));
    MyQMasterReferensi->setMacro(u"NAMA_TABLE"_s, nm_table->text());
}

void Tfr_MasterRefTAVO::FormActivate()
{
    Tfr_template::FormActivate();
    MyQMasterReferensi->reopen();
}

void Tfr_MasterRefTAVO::Edit1Change()
{
    bt_searchClick();
}

void Tfr_MasterRefTAVO::bt_searchClick()
{
    const QString text = Edit1->text();
    if (IsBlank(text) || Tag != 0) {
        MyQMasterReferensi->setMacro(u"WHERE"_s, QString());
    } else {
        // The typed text is a value inside a LIKE pattern, never SQL of its own.
        const QString pattern = quoted(u'%' + TrimText(text) + u'%');
        MyQMasterReferensi->setMacro(u"WHERE"_s, u"WHERE "_s + MyQMasterReferensi->macro(u"FIELD1"_s) + u" LIKE "_s
                                                     + pattern + u" or "_s + u" "_s
                                                     + MyQMasterReferensi->macro(u"FIELD2"_s) + u" like "_s + pattern);
    }
    MyQMasterReferensi->reopen();
    // Locate mode: the whole list stays and the row of the typed code becomes current.
    if (Tag == 1 && !IsBlank(text))
        MyQMasterReferensi->locate(u"sandi"_s, TrimText(text), true, true);
    if (!IsBlank(text))
        makePilihDefault();
}

void Tfr_MasterRefTAVO::bt_pilihClick()
{
    if (!MyQMasterReferensi->isOpen() || MyQMasterReferensi->isEmpty())
        return;
    if (MyQMasterReferensi->fieldByName(u"selectable"_s).asInteger() != 0) {
        Tag = 2;
        close();
    }
}

void Tfr_MasterRefTAVO::bt_closeClick()
{
    close();
}

void Tfr_MasterRefTAVO::FormKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    Tfr_template::FormKeyDown(Key, Shift);
    const QWidget *focus = focusWidget();
    if (Key != 0 && (focus == Edit1 || focus == DBGrid1))
        DBGrid1KeyDown(Key, Shift);
}

void Tfr_MasterRefTAVO::FormKeyPress(QChar &Key)
{
    Tfr_template::FormKeyPress(Key);
    if (!Key.isNull() && focusWidget() == DBGrid1)
        DBGrid1KeyPress(Key);
}

void Tfr_MasterRefTAVO::DBGrid1KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    // The list is never edited, so nothing may delete a row of it.
    if (Key == Qt::Key_Delete && (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        Key = 0;
        return;
    }
    if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        makePilihDefault();
        if (Key == Qt::Key_Up)
            MyQMasterReferensi->prior();
        else
            MyQMasterReferensi->next();
        Key = 0;
    }
}

void Tfr_MasterRefTAVO::DBGrid1KeyPress(QChar &Key)
{
    const char16_t c = Key.unicode();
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
    Key = QChar();
    focusSearchBox();
}

void Tfr_MasterRefTAVO::makePilihDefault()
{
    bt_search->setDefault(false);
    bt_pilih->setDefault(true);
}

void Tfr_MasterRefTAVO::focusSearchBox()
{
    Edit1->setFocus();
    Edit1->deselect();
    Edit1->setCursorPosition(int(Edit1->text().size()));
}

std::optional<PickedCode> pickReferenceCode(const QString &table)
{
    auto *found = platform::ui::findInstance<Tfr_MasterRefTAVO>(u"fr_MasterRefTAVO"_s);
    std::unique_ptr<Tfr_MasterRefTAVO> picker(found ? found : new Tfr_MasterRefTAVO);
    picker->nm_table->setText(DatabaseName + u'.' + table);
    picker->FormCreate();
    picker->ShowModal();
    if (picker->Tag != 2)
        return std::nullopt;
    const platform::db::Query &q = *picker->MyQMasterReferensi;
    return PickedCode{q.fieldByName(u"sandi"_s).asString(), q.fieldByName(u"keterangan"_s).asString()};
}
