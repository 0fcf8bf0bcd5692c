/*
 * Checks whether a report period's archive code already appears in tavo_backup_log. When it does,
 * it warns the user with the month and the code, and reports the period as sent.
 */
#include "SentMonth.h"

#include "ArchiveNames.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"

using namespace Qt::StringLiterals;

namespace report {

bool refuseSentMonth(const ArchivePeriod &archive)
{
    const QString code = archive.kodeArsip();
    // Only the text "0" lets the run go on; any other count means the period was sent.
    if (QueryValue(u"SELECT COUNT(*) FROM "_s + DatabaseName + u".`tavo_backup_log` "_s + u"WHERE kode_arsip="_s
                   + platform::db::quoted(code))
        == u"0"_s)
        return false;
    ShowMsg(2, u"Maaf, Status Kirim Data Pelaporan "_s + archive.monthText() + u" sudah ada...! (Kode Arsip : "_s
                   + code + u")"_s);
    return true;
}

} // namespace report
