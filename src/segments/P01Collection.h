#pragma once

#include "CollectionRun.h"

namespace segments {

// The P01 run: guarantors arrive from report files and restores, never from the core, so the
// run has no first pass. It marks the listed guarantors of loans that have an F01 row against
// their archived copies ("U", "N"), "D" when the loan's F01 balance is 0, and records
// TGL_TAVO_P01 for a period other than the recorded one.
CollectionSteps p01Collection();

} // namespace segments
