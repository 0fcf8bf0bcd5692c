#include "Tfr_DaftarBackupTAVO.h"

#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorHandler.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::guard;
using platform::ui::named;

Tfr_DaftarBackupTAVO::Tfr_DaftarBackupTAVO(QWidget *parent) : Tfr_template(parent)
{
    setObjectName(u"fr_DaftarBackupTAVO"_s);
    setWindowTitle(u"Daftar Backup TAVO"_s);

    MyQDaftar = new platform::db::Query(dm_bpr1 ? &dm_bpr1->MyCon2 : nullptr, this);
    MyQDaftar->setObjectName(u"MyQDaftar"_s);
    MyQDaftar->setSql(u"SELECT `kode_arsip`, `tgl_laporan`, `created_by`, `last_created`, `last_updated`\n"
                      u"FROM `tavo_backup_log`\n"
                      u"&WHERE\n"
                      u"ORDER BY `kode_arsip`"_s);
    MyQDaftar->setMacro(u"WHERE"_s, QString());

    lbl_search = named<QLabel>(this, "lbl_search");
    lbl_search->setText(u"Search"_s);
    Edit1 = named<QLineEdit>(this, "Edit1");
    bt_search = named<QPushButton>(this, "bt_search");
    bt_search->setText(u"Cari"_s);
    bt_search->setDefault(true);

    DBGrid1 = named<platform::ui::DataGrid>(this, "DBGrid1");
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setQuery(MyQDaftar);
    DBGrid1->setColumns({
        {u"kode_arsip"_s, u"Kode Arsip"_s, 120},
        {u"tgl_laporan"_s, u"Tanggal  Laporan"_s, 110},
        {u"created_by"_s, u"Create by"_s, 80},
        {u"last_created"_s, u"Last Created"_s, 150},
        {u"last_updated"_s, u"Last Update"_s, 150},
    });
    QFont bold = DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid1->horizontalHeader()->setFont(bold);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    bt_pilih = named<QPushButton>(this, "bt_pilih");
    bt_pilih->setText(u"Pilih"_s);
    bt_close = named<QPushButton>(this, "bt_close");
    bt_close->setText(u"Close"_s);

    buildLayout();

    connect(Edit1, &QLineEdit::textChanged, this, guard(this, &Tfr_DaftarBackupTAVO::Edit1Change));
    connect(bt_search, &QPushButton::clicked, this, guard(this, &Tfr_DaftarBackupTAVO::bt_searchClick));
    connect(bt_pilih, &QPushButton::clicked, this, guard(this, &Tfr_DaftarBackupTAVO::bt_pilihClick));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guard(this, &Tfr_DaftarBackupTAVO::bt_pilihClick));
    connect(bt_close, &QPushButton::clicked, this, guard(this, &Tfr_DaftarBackupTAVO::bt_closeClick));

    FormCreate();
}

void Tfr_DaftarBackupTAVO::buildLayout()
{
    auto *top = new QHBoxLayout;
    Edit1->setMinimumWidth(200);
    top->addWidget(lbl_search);
    top->addWidget(Edit1);
    top->addWidget(bt_search);
    top->addStretch(1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (QPushButton *b : {bt_pilih, bt_close}) {
        b->setMinimumWidth(90);
        b->setMinimumHeight(28);
        bottom->addWidget(b);
    }

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 8);
    root->setSpacing(8);
    root->addLayout(top);
    root->addWidget(DBGrid1, 1);
    root->addLayout(bottom);
    resize(680, 420);
}

void Tfr_DaftarBackupTAVO::FormCreate()
{
    Tfr_template::FormCreate();
    DBGrid1->setColours(platform::ui::GridColours::fromSettings(ColorGridOddFront, ColorGridOddBg,
                                                                ColorGridSelectedFront, ColorGridSelectedBg,
                                                                ColorGridRow));
}

void Tfr_DaftarBackupTAVO::FormActivate()
{
    Tfr_template::FormActivate();
    MyQDaftar->reopen();
}

void Tfr_DaftarBackupTAVO::makeDefault(QPushButton *button)
{
    bt_search->setDefault(button == bt_search);
    bt_pilih->setDefault(button == bt_pilih);
}

void Tfr_DaftarBackupTAVO::Edit1Change()
{
    bt_searchClick();
}

void Tfr_DaftarBackupTAVO::bt_searchClick()
{
    if (IsBlank(Edit1->text()) || Tag != 0)
        MyQDaftar->setMacro(u"WHERE"_s, QString());
    else
        MyQDaftar->setMacro(u"WHERE"_s, u"WHERE kode_arsip LIKE "_s
                                            + platform::db::quoted(u"%"_s + TrimText(Edit1->text()) + u"%"_s));
    MyQDaftar->reopen();
    // With a search text, Enter picks the row found.
    if (!IsBlank(Edit1->text()))
        makeDefault(bt_pilih);
}

void Tfr_DaftarBackupTAVO::bt_pilihClick()
{
    if (!MyQDaftar->isOpen() || MyQDaftar->isEmpty())
        return;
    Tag = 2;
    close();
}

void Tfr_DaftarBackupTAVO::bt_closeClick()
{
    close();
}

void Tfr_DaftarBackupTAVO::FormKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    Tfr_template::FormKeyDown(Key, Shift);
    QWidget *focus = focusWidget();
    if (Key != 0 && (focus == DBGrid1 || focus == Edit1))
        DBGrid1KeyDown(Key, Shift);
}

void Tfr_DaftarBackupTAVO::FormKeyPress(QChar &Key)
{
    // Typed text is the grid's before the window's Enter and Esc.
    if (focusWidget() == DBGrid1)
        DBGrid1KeyPress(Key);
    if (!Key.isNull())
        Tfr_template::FormKeyPress(Key);
}

void Tfr_DaftarBackupTAVO::DBGrid1KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    // The list shows the archive log; no row of it is deleted here.
    if (Key == Qt::Key_Delete && (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        Key = 0;
        return;
    }
    if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        makeDefault(bt_pilih);
        if (MyQDaftar->isOpen()) {
            if (Key == Qt::Key_Up)
                MyQDaftar->prior();
            else
                MyQDaftar->next();
        }
        Key = 0;
    }
}

void Tfr_DaftarBackupTAVO::DBGrid1KeyPress(QChar &Key)
{
    const char16_t c = Key.unicode();
    const bool typed = c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    if (typed) {
        Edit1->setText(Edit1->text() + Key);
    } else if (c == 8) {
        Edit1->setText(Edit1->text().chopped(Edit1->text().isEmpty() ? 0 : 1));
    } else {
        return;
    }
    Key = QChar();
    Edit1->setFocus();
    Edit1->setCursorPosition(int(Edit1->text().size()));
}

report::ArchivePick Tfr_DaftarBackupTAVO::pickedRow() const
{
    if (!MyQDaftar->isOpen() || MyQDaftar->isEmpty())
        return {};
    return {MyQDaftar->fieldByName(u"kode_arsip"_s).asString(), MyQDaftar->fieldByName(u"tgl_laporan"_s).asDate()};
}
