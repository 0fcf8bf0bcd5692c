#pragma once

#include "CollectionRun.h"

namespace segments {

// The K01 collection, always for all offices: for every loan of the selection (the business
// debtors) the first financial statement the core holds for the debtor (nasabah_laporan_keuangan),
// one row per debtor and statement position in tavo_laporan_keuangan_debitur; a position never
// filled in becomes the month before the period. A debtor without statement still gets a row,
// with an empty position and zero amounts. The marking pass sets "U" on every row of a D02
// debtor that has an archived copy, whether or not it changed; K01 never writes "N" or "D".
CollectionSteps k01Collection();

} // namespace segments
