#pragma once

#include <QStringList>

class Tfr_TAVO;

namespace testsupport {

// What the main report window holds that the next step depends on, one "name: value" line
// each: every button's enabled and hidden state, the period picker, the correction tick and
// number, the DTL filter, admin and initial-report mode, the selection's macros, the archive
// filter, the last-collection dates and the pending archive script. Two windows in the same
// state give the same lines, so a test compares a window with a freshly opened one.
QStringList mainWindowState(const Tfr_TAVO &form);

} // namespace testsupport
