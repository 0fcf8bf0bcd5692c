#pragma once

#include "CollectionRun.h"

namespace segments {

// The D01 collection: every individual debtor of the selection (the chosen office's loans)
// from the core customer view and its identity-card address, with the report's defaults for
// blank codes, written into tavo_debitur_individu and marked against last month's archive. A
// run for all offices (or the head office) records TGL_TAVO_D01.
CollectionSteps d01Collection();

// The D02 collection: every business debtor of the selection, all offices, copied from the
// core customer view as it stands into tavo_debitur_badan_usaha and marked against last
// month's archive. It records TGL_TAVO_D02, which enables M01 and K01.
CollectionSteps d02Collection();

} // namespace segments
