#include "ArchiveScriptRunner.h"

#include "frame/DbRoutines.h"
#include "frame/ErrorMessages.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"

#include "platform/db/DbError.h"
#include "platform/os/Clock.h"

#include <QScopeGuard>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What made the user give a script up: the part (segment) whose statement failed and the
// error in the program's words.
struct GivenUp
{
    QString kodeForm;
    QString cause;
    bool logged = true; // every failed try was written to logbin.txt
};

// The retry loop of every archive script: the parts run in their order inside one transaction
// on the data module's command. A failure is rolled back, logged in "logbin.txt" with the
// script's text, and the user asked whether to retry. Nothing when the script committed.
std::optional<GivenUp> runWithRetry(const QString &FormName, const std::vector<report::ScriptPart> &parts)
{
    platform::db::Connection &con = dm_bpr1->MyCon2;
    platform::db::Command &cmd = dm_bpr1->MyCommand1;
    QStringList whole;
    for (const report::ScriptPart &part : parts)
        whole << part.statements;
    ArchiveRetry = true;
    ArchiveRetryCount = 0;
    GivenUp failure;
    while (ArchiveRetry) {
        try {
            cmd.setAutoCommit(false);
            if (con.connected() && con.inTransaction())
                con.rollback();
            con.startTransaction();
            for (const report::ScriptPart &part : parts) {
                failure.kodeForm = part.kodeForm;
                cmd.setSql(part.statements.join(u'\n'));
                cmd.execute();
            }
            con.commit();
            cmd.setAutoCommit(true);
            ArchiveRetry = false;
            return std::nullopt;
        } catch (const platform::db::DbError &e) {
            // A warning that sends the user to the log must not point to one that was not written.
            failure.logged &= AppendLineToFile(GetAppPath() + u"logbin.txt"_s,
                             u"/* "_s + LoginUser + u" :: "_s + FormName + u" :: "_s + u"\r\n"_s + e.message()
                                 + LogStamp(platform::os::now()) + u" :: Retry Time = "_s
                                 + QString::number(ArchiveRetryCount) + u" */"_s + u"\r\n"_s + whole.join(u'\n'));
            try {
                if (con.connected() && con.inTransaction())
                    con.rollback();
            } catch (const platform::db::DbError &) {
                // A lost connection has ended the transaction on the server already.
            }
            cmd.setAutoCommit(true);
            failure.cause = ErrorText(e);
            // Whether a retry can help depends on why it failed: a lost connection may come back,
            // a missing table will not.
            if (!ShowMsg(3, u"Proses Simpan Gagal...!, Coba lagi (Retry "_s + QString::number(ArchiveRetryCount)
                                + u") ?\n"_s + failure.cause))
                ArchiveRetry = false;
            ++ArchiveRetryCount;
        }
    }
    return failure;
}

} // namespace

bool ExecuteScriptWithRetry(const QString &FormName)
{
    return !runWithRetry(FormName, {{QString(), ArchiveScript}});
}

namespace report {

bool SegmentScripts::run(const QString &kodeForm)
{
    // Emptied however the script ends, so no statement of this segment runs with the next one.
    const auto empty = qScopeGuard([] { ArchiveScript.clear(); });
    return runTogether({{kodeForm, ArchiveScript}});
}

bool SegmentScripts::runTogether(const std::vector<ScriptPart> &parts)
{
    const std::optional<GivenUp> givenUp = runWithRetry(m_formName, parts);
    if (!givenUp)
        return true;
    // The warning gives the server's words, not only where they were logged.
    leaveOut(givenUp->kodeForm, givenUp->cause);
    if (m_log != RefusalLog::LogbinTxtNotWritten)
        m_log = givenUp->logged ? RefusalLog::LogbinTxt : RefusalLog::LogbinTxtNotWritten;
    return false;
}

void SegmentScripts::leaveOut(const QString &kodeForm, const QString &cause)
{
    m_leftOut << kodeForm + u" ("_s + cause + u')';
}

bool SegmentScripts::warnLeftOut(const QString &run, const QString &failed, const QString &after) const
{
    if (m_leftOut.isEmpty())
        return false;
    ShowMsg(2, RefusalText(run, failed, m_leftOut, m_log) + after);
    return true;
}

bool SegmentScripts::warnNothingDone(const QString &run, const QString &failed, const QString &after) const
{
    if (m_leftOut.isEmpty())
        return false;
    ShowMsg(2, RefusalText(run, u"dijalankan"_s, {}, m_log,
                           u"Segment yang gagal "_s + failed + u" : "_s + m_leftOut.join(u", "_s))
                   + after);
    return true;
}

} // namespace report
