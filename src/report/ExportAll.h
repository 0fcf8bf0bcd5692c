#pragma once

#include "ReportTextFile.h"

#include <optional>

class Tfr_TAVO;

namespace report {

// The questions that open a run of Export All and of the spreadsheet export: the initial-report
// flag from bt_S01, the correction check, the reminder to collect every segment, the previous
// month's D01 archive (not needed for the initial report) and the confirmation. False when a
// guard stops the run or the user declines; nothing has been written then.
bool confirmExportRun(Tfr_TAVO &form);

// What the report files of a run of Export All, Export All Excel or Import All are named by:
// the folder the user picks in the main form's folder dialog, the institution codes of the
// parameters and the form's period. nullopt when the user cancels the dialog.
std::optional<ReportFileSet> chooseReportFileSet(Tfr_TAVO &form);

} // namespace report
