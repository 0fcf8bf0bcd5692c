#pragma once

#include "CollectionRun.h"

namespace segments {

// The M01 collection, always for all offices: the managers and owners (core table
// nasabah_pengurus_pemilik) of every business debtor of the selection, one row per identity
// number and debtor in tavo_pengurus, rewritten by every run but for its flag. The marking
// pass sets "U" on every listed row of a D02 debtor that has an archived copy, whether or not
// it changed; M01 never writes "N" or "D".
CollectionSteps m01Collection();

} // namespace segments
