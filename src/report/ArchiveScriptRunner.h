#pragma once

#include <QString>

// Runs the statements collected in ArchiveScript as one script inside a transaction on the data
// module's command. A failure is rolled back, written to "logbin.txt" beside the program with
// the script's text, and the user is asked whether to retry; declining gives up this script and
// the caller goes on with its next one. Database errors are handled here; other errors pass on.
// FormName names the window in the log block. The caller empties ArchiveScript afterwards.
void ExecuteScriptWithRetry(const QString &FormName);
