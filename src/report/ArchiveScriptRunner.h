#pragma once

#include "frame/DbRoutines.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Runs the statements collected in ArchiveScript as one script inside a transaction on the data
// module's command. A failure is rolled back, written to "logbin.txt" beside the program with
// the script's text, and the user is asked whether to retry; declining gives up this script and
// the caller goes on with its next one. Database errors are handled here; other errors pass on.
// FormName names the window in the log block. The caller empties ArchiveScript afterwards.
// True when the script committed, false when the user gave it up.
bool ExecuteScriptWithRetry(const QString &FormName);

namespace report {

// The statements of one segment within a script over several segments.
struct ScriptPart
{
    QString kodeForm;
    QStringList statements;
};

// The per-segment scripts of one archive operation (Save Point, Update Status, the restores).
// run() commits or gives up each segment's script on its own; runTogether() runs the scripts of
// several segments in one transaction, whole or not at all. Either way the operation tells at
// its end which segments were left out, and why, instead of reporting success.
class SegmentScripts
{
public:
    explicit SegmentScripts(QString formName) : m_formName(std::move(formName)) {}

    // Runs ArchiveScript for the segment and empties it; a script given up leaves the segment
    // out, with the cause the server gave.
    bool run(const QString &kodeForm);
    // Runs the parts in their order in one transaction, retried as one script on request: one
    // statement that fails rolls every part back. A script given up leaves out the segment whose
    // statement failed, with the cause.
    bool runTogether(const std::vector<ScriptPart> &parts);
    // Leaves the segment out without running anything, for the cause the warning gives after
    // its code ("P01 (tidak ada di arsip)").
    void leaveOut(const QString &kodeForm, const QString &cause);
    bool anyLeftOut() const { return !m_leftOut.isEmpty(); }
    // When a segment was left out: the refusal warning of the operation `run` naming the
    // segments left out in the order they ran (what was not done to them: `failed`), then
    // `after`, and true.
    bool warnLeftOut(const QString &run, const QString &failed, const QString &after = QString()) const;
    // The same for an operation that is whole or nothing, which left out a segment and so did
    // nothing at all: "Maaf, <run> gagal dijalankan...! Segment yang gagal <failed> : <segments>."
    bool warnNothingDone(const QString &run, const QString &failed, const QString &after) const;

private:
    QString m_formName;
    QStringList m_leftOut;
    RefusalLog m_log = RefusalLog::None; // where the failed scripts were logged
};

} // namespace report
