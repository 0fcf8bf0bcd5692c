#pragma once

#include "TestDb.h"

#include <QDate>

namespace testsupport {

// Installs the system's tables, the report's code lists and the core banking fixture (tables,
// views, stored functions and procedures) into the scratch database, which becomes the current
// database of its admin() connection. The restore-point database `test` is created when missing.
void installSchema(ScratchDatabase &db);

// The schema plus a generated demo bank: offices, users, customers, loans in every state with
// their transactions, collateral, guarantors, managers and statements. The same arguments give
// the same rows. The period is the month end the demo reports on (`sistem` TGL_TAVO).
void installDemoBank(ScratchDatabase &db, int loans = 40, quint32 seed = 1, QDate period = QDate(2024, 5, 31));

} // namespace testsupport
