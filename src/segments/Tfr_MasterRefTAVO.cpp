/*
 * Builds the reference-code picker over one code table and runs it for a caller. The constructor
 * sets up MyQMasterReferensi with macros for the column and table names, and FormCreate copies the
 * hidden nm_table text into the table macro. bt_searchClick rewrites the WHERE macro and reopens
 * the query, and bt_pilihClick marks a pick by setting Tag to 2. pickReferenceCode drives these in
 * order: it binds the table, reruns FormCreate, shows the picker modally, then reads the current
 * row before the form is freed.
 */
#include "Tfr_MasterRefTAVO.h"

#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Instances.h"

#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::quoted;
using platform::ui::named;

Tfr_MasterRefTAVO::Tfr_MasterRefTAVO(QWidget *parent) : PickerForm(parent)
{
    setObjectName(u"fr_MasterRefTAVO"_s);
    setWindowTitle(u"Master Referensi TAVO"_s);

    // With no dm_bpr1 the query is built with no connection.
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
    // A literal 1 makes every row of this list selectable, so the check in bt_pilihClick passes
    // for any current row.
    MyQMasterReferensi->setMacro(u"FIELDSELECT"_s, u"1"_s);

    nm_table = named<QLineEdit>(this, "nm_table");
    nm_table->setHidden(true);
    filter2 = named<QLineEdit>(this, "filter2");
    filter2->setHidden(true);

    // `selectable` is read by the pick and never shown.
    // The names get the room the entry dialogs give them.
    setList(MyQMasterReferensi, {{u"id"_s, u"ID"_s, 50},
                                 {u"sandi"_s, u"Sandi"_s, 90},
                                 {u"keterangan"_s, u"Keterangan"_s, codeNameWidth(DBGrid1->fontMetrics())}});
    openingSize(600, 440);

    FormCreate();
}

void Tfr_MasterRefTAVO::FormCreate()
{
    PickerForm::FormCreate();
    // In the constructor nm_table is still empty; the table only takes effect when FormCreate runs
    // again after a caller fills nm_table.
    MyQMasterReferensi->setMacro(u"NAMA_TABLE"_s, nm_table->text());
}

void Tfr_MasterRefTAVO::bt_searchClick()
{
    const QString text = Edit1->text();
    if (IsBlank(text) || Tag != 0) {
        MyQMasterReferensi->setMacro(u"WHERE"_s, QString());
    } else {
        // The typed text is a value inside a LIKE pattern, never SQL of its own.
        const QString pattern = quoted(u'%' + TrimText(text) + u'%');
        // For typed " ab " the pattern is the quoted %ab%, giving a filter on `kode` or `nama`
        // holding ab.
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

std::optional<PickedCode> pickReferenceCode(const QString &table)
{
    auto *found = platform::ui::findInstance<Tfr_MasterRefTAVO>(u"fr_MasterRefTAVO"_s);
    // The unique_ptr frees the picker, reused or new, when this function returns, after the return
    // value has read its row.
    std::unique_ptr<Tfr_MasterRefTAVO> picker(found ? found : new Tfr_MasterRefTAVO);
    picker->nm_table->setText(DatabaseName + u'.' + table);
    picker->FormCreate();
    picker->ShowModal();
    if (picker->Tag != 2)
        return std::nullopt;
    const platform::db::Query &q = *picker->MyQMasterReferensi;
    return PickedCode{q.fieldByName(u"sandi"_s).asString(), q.fieldByName(u"keterangan"_s).asString()};
}
