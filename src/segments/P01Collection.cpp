#include "P01Collection.h"

#include "Columns.h"
#include "SegmentSteps.h"

#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "report/Tfr_TAVO.h"

using namespace Qt::StringLiterals;
using platform::db::quoted;

namespace segments {

namespace {

void markGuarantor(CollectionRun &run)
{
    const platform::db::Query &row = run.grid();
    const QString acct = quoted(row.fieldByName(u"no_rekening"_s).asString());
    const ReportedLoan loan = reportedLoan(acct);
    // A guarantor of a loan outside F01 keeps its mark; the initial report has no earlier
    // month to compare with.
    if (!loan.reported || run.mainForm().InitialReportMode)
        return;
    run.markByComparison(keyCondition(row, {"no_identitas_penjamin", "no_rekening", "cif"}), loan.balance == 0);
}

} // namespace

CollectionSteps p01Collection()
{
    CollectionSteps steps;
    steps.office = OfficeScope::All;
    steps.mark = markGuarantor;
    return steps;
}

} // namespace segments
