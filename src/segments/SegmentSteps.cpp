#include "SegmentSteps.h"

#include "CollectionRun.h"
#include "LoanReadings.h"

#include "frame/DbRoutines.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "report/Tfr_TAVO.h"

using namespace Qt::StringLiterals;

namespace segments {

ReportedLoan reportedLoan(const QString &quotedAccount)
{
    const QString f01 = DatabaseName + u".tavo_kredit "_s;
    const QString where = u"WHERE no_rekening="_s + quotedAccount;
    ReportedLoan loan;
    loan.balance = core::amount(QueryValue(u"SELECT baki_debet FROM "_s + f01 + where), u"baki_debet"_s);
    loan.condition = QueryValue(u"SELECT kode_kondisi FROM "_s + f01 + where);
    // A migrated loan has left the bank's books.
    if (loan.condition == u"07"_s)
        loan.balance = 0;
    loan.reported = QueryValue(u"SELECT COUNT(*) FROM "_s + f01 + where).toInt() > 0;
    return loan;
}

bool isBusinessDebtor(const QString &quotedCif)
{
    return QueryValue(u"SELECT COUNT(*) FROM "_s + DatabaseName + u".tavo_debitur_badan_usaha "_s + u"WHERE cif="_s
                      + quotedCif)
               .toInt()
           > 0;
}

void markArchivedRowOfBusinessDebtor(CollectionRun &run, const QString &quotedCif, const QString &keyCondition)
{
    if (!isBusinessDebtor(quotedCif) || run.mainForm().InitialReportMode)
        return;
    if (run.openArchivedCopy(keyCondition))
        run.setMark(u"U"_s, keyCondition);
}

} // namespace segments
