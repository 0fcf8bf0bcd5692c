#pragma once

class Tfr_TAVO;

namespace report {

// The questions that open a run of Export All and of the spreadsheet export: the initial-report
// flag from bt_S01, the correction check, the reminder to collect every segment, the previous
// month's D01 archive (not needed for the initial report) and the confirmation. False when a
// guard stops the run or the user declines; nothing has been written then.
bool confirmExportRun(Tfr_TAVO &form);

} // namespace report
