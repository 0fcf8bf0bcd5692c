#include "SegmentSteps.h"

#include "CollectionRun.h"
#include "LoanReadings.h"

#include "frame/DbRoutines.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "report/SegmentQueries.h"
#include "report/Tfr_TAVO.h"

#include <QSet>

#include <memory>
#include <optional>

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

namespace {

// The customer numbers of the business debtors of D02, in both forms. They are read once per
// marking pass rather than once per row, which would read the whole of D02 again for every
// row: no index holds a number without its separators, and D02 does not change while a
// collection runs.
class BusinessDebtors
{
public:
    void forget() { m_numbers.reset(); }
    bool contains(const QString &cif)
    {
        if (!m_numbers) {
            m_numbers.emplace();
            platform::db::Query numbers(&dm_bpr1->MyCon2);
            numbers.setSql(report::businessDebtorNumbers(DatabaseName));
            numbers.open();
            for (numbers.first(); !numbers.eof(); numbers.next())
                m_numbers->insert(compared(numbers.field(0).asString()));
        }
        return m_numbers->contains(compared(cif));
    }

private:
    // A number as the server compares it, as the list that shows the row does: without regard
    // to case or to trailing blanks.
    static QString compared(QString number)
    {
        while (number.endsWith(u' '))
            number.chop(1);
        return number.toCaseFolded();
    }

    std::optional<QSet<QString>> m_numbers;
};

} // namespace

void markRowsOfBusinessDebtors(CollectionSteps &steps,
                               std::function<QString(const platform::db::Query &row)> keyCondition)
{
    auto debtors = std::make_shared<BusinessDebtors>();
    steps.afterCollect = [debtors](CollectionRun &) { debtors->forget(); };
    steps.mark = [debtors, keyCondition = std::move(keyCondition)](CollectionRun &run) {
        const platform::db::Query &row = run.grid();
        if (run.mainForm().InitialReportMode || !debtors->contains(row.fieldByName(u"cif"_s).asString()))
            return;
        const QString condition = keyCondition(row);
        if (run.openArchivedCopy(condition))
            run.setMark(u"U"_s, condition);
    };
}

} // namespace segments
