#pragma once

#include "CollectionRun.h"

namespace segments {

// The A01 collection: for every loan of the selection (of the chosen office) the collateral
// items that the loan names in kredit or that name the loan in kre_agunan, written into
// tavo_agunan with the loan's F01 change flag; an existing row gets only its value and that
// flag again. The marking pass compares the listed rows with their archived copies ("U", "N")
// and marks the rows of settled loans "D". A run for all offices (or the head office) for a
// period other than the recorded one cleans the table up, queues the server's job that removes
// the "D" rows and records TGL_TAVO_A01.
CollectionSteps a01Collection();

} // namespace segments
