#include "ArchiveScriptRunner.h"

#include "frame/DbRoutines.h"
#include "frame/ErrorMessages.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"

#include "platform/db/DbError.h"
#include "platform/os/Clock.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

bool ExecuteScriptWithRetry(const QString &FormName)
{
    platform::db::Connection &con = dm_bpr1->MyCon2;
    platform::db::Command &cmd = dm_bpr1->MyCommand1;
    ArchiveRetry = true;
    ArchiveRetryCount = 0;
    while (ArchiveRetry) {
        try {
            cmd.setAutoCommit(false);
            if (con.connected() && con.inTransaction())
                con.rollback();
            con.startTransaction();
            cmd.setSql(ArchiveScript.join(u'\n'));
            cmd.execute();
            con.commit();
            cmd.setAutoCommit(true);
            ArchiveRetry = false;
            return true;
        } catch (const platform::db::DbError &e) {
            AppendLineToFile(GetAppPath() + u"logbin.txt"_s,
                             u"/* "_s + LoginUser + u" :: "_s + FormName + u" :: "_s + u"\r\n"_s + e.message()
                                 + LogStamp(platform::os::now()) + u" :: Retry Time = "_s
                                 + QString::number(ArchiveRetryCount) + u" */"_s + u"\r\n"_s + cmd.sql());
            try {
                if (con.connected() && con.inTransaction())
                    con.rollback();
            } catch (const platform::db::DbError &) {
                // A lost connection has ended the transaction on the server already.
            }
            cmd.setAutoCommit(true);
            // Whether a retry can help depends on why it failed: a lost connection may come back,
            // a missing table will not.
            if (!ShowMsg(3, u"Proses Simpan Gagal...!, Coba lagi (Retry "_s + QString::number(ArchiveRetryCount)
                                + u") ?\n"_s + ErrorText(e)))
                ArchiveRetry = false;
            ++ArchiveRetryCount;
        }
    }
    return false;
}

namespace report {

bool SegmentScripts::run(const QString &kodeForm)
{
    // Emptied however the script ends, so no statement of this segment runs with the next one.
    const auto empty = qScopeGuard([] { ArchiveScript.clear(); });
    const bool committed = ExecuteScriptWithRetry(m_formName);
    if (!committed) {
        m_leftOut << kodeForm;
        m_scriptGivenUp = true;
    }
    return committed;
}

void SegmentScripts::leaveOut(const QString &kodeForm, const QString &cause)
{
    m_leftOut << kodeForm + u" ("_s + cause + u')';
}

bool SegmentScripts::warnLeftOut(const QString &run, const QString &failed, const QString &after) const
{
    if (m_leftOut.isEmpty())
        return false;
    ShowMsg(2, RefusalText(run, failed, m_leftOut, m_scriptGivenUp ? RefusalLog::LogbinTxt : RefusalLog::None) + after);
    return true;
}

} // namespace report
