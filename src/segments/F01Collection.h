#pragma once

#include "CollectionRun.h"

namespace segments {

// The F01 collection, the month's first: for every loan of the selection it brings the core
// loan master up to date from the loan's transactions, derives the facility's report fields
// (balance, condition, collectibility, arrears, restructuring) and writes them into
// tavo_kredit, keeping the codes the users corrected. The marking pass sets "U" on rows with a
// zero balance, a write-off or an archived copy; F01 never writes "N". A run for all offices
// (or the head office) records TGL_TAVO_F01, which enables D01, D02, A01 and P01.
CollectionSteps f01Collection();

} // namespace segments
