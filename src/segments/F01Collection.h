#pragma once

#include "CollectionRun.h"
#include "LoanReadings.h"

class Tfr_TAVO;

namespace segments {

// The report date and the write-off and foreclosure rule of the month the main form shows,
// which the F01 collection and the F01 edit both derive a loan's figures for: the period
// picked in admin mode, else the stored TGL_TAVO; the initial report, "Filter DTL" or the
// ordinary rule.
struct F01Month
{
    QDate reportDate;
    core::LoanRule rule;
};
F01Month f01Month(const Tfr_TAVO &main);

// The F01 collection, the month's first: for every loan of the selection it brings the core
// loan master up to date from the loan's transactions, derives the facility's report fields
// (balance, condition, collectibility, arrears, restructuring) and writes them into
// tavo_kredit, keeping the codes the users corrected. The marking pass sets "U" on rows with a
// zero balance, a write-off or an archived copy; F01 never writes "N". A run for all offices
// (or the head office) records TGL_TAVO_F01, which enables D01, D02, A01 and P01.
CollectionSteps f01Collection();

} // namespace segments
