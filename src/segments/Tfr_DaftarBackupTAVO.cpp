/*
 * Picks one archive from tavo_backup_log. The list shows archives ordered by kode_arsip, the
 * search narrows it to codes containing the typed text, and Pilih sets Tag to 2 so that the caller
 * can read the chosen code and report date through pickedRow.
 */
#include "Tfr_DaftarBackupTAVO.h"

#include "frame/MyZepLib.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

Tfr_DaftarBackupTAVO::Tfr_DaftarBackupTAVO(QWidget *parent) : PickerForm(parent)
{
    setObjectName(u"fr_DaftarBackupTAVO"_s);
    setWindowTitle(u"Daftar Backup TAVO"_s);

    MyQDaftar = new platform::db::Query(dm_bpr1 ? &dm_bpr1->MyCon2 : nullptr, this);
    MyQDaftar->setObjectName(u"MyQDaftar"_s);
    MyQDaftar->setSql(u"SELECT `kode_arsip`, `tgl_laporan`, `created_by`, `last_created`, `last_updated`\n"
                      u"FROM `tavo_backup_log`\n"
                      u"&WHERE\n"
                      u"ORDER BY `kode_arsip`"_s);
    // The &WHERE macro starts empty, so the first open lists every archive.
    MyQDaftar->setMacro(u"WHERE"_s, QString());

    setList(MyQDaftar, {
                           {u"kode_arsip"_s, u"Kode Arsip"_s, 120},
                           {u"tgl_laporan"_s, u"Tanggal  Laporan"_s, 110},
                           {u"created_by"_s, u"Create by"_s, 80},
                           {u"last_created"_s, u"Last Created"_s, 150},
                           {u"last_updated"_s, u"Last Update"_s, 150},
                       });
    openingSize(680, 420);

    FormCreate();
}

void Tfr_DaftarBackupTAVO::bt_searchClick()
{
    const QString text = Edit1->text();
    // Blank text, or a Tag that is already set, lists every archive. Otherwise the trimmed text is
    // matched anywhere in the code: typing " AB " gives a LIKE on "%AB%" quoted as an SQL literal.
    if (IsBlank(text) || Tag != 0)
        MyQDaftar->setMacro(u"WHERE"_s, QString());
    else
        MyQDaftar->setMacro(u"WHERE"_s, u"WHERE kode_arsip LIKE "_s + platform::db::quoted(u'%' + TrimText(text) + u'%'));
    MyQDaftar->reopen();
    if (!IsBlank(text))
        makePilihDefault();
}

void Tfr_DaftarBackupTAVO::bt_pilihClick()
{
    // With no open or no non-empty list there is nothing to pick, so Tag stays as it was and the
    // window stays open.
    if (!MyQDaftar->isOpen() || MyQDaftar->isEmpty())
        return;
    Tag = 2;
    close();
}

report::ArchivePick Tfr_DaftarBackupTAVO::pickedRow() const
{
    // The pick is empty when there is no row, and otherwise comes from the list's current row.
    if (!MyQDaftar->isOpen() || MyQDaftar->isEmpty())
        return {};
    return {MyQDaftar->fieldByName(u"kode_arsip"_s).asString(), MyQDaftar->fieldByName(u"tgl_laporan"_s).asDate()};
}
