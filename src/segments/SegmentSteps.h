#pragma once

#include <QString>

#include <functional>

namespace platform::db {
class Query;
}

// Pieces that the steps of several collections share.
namespace segments {

class CollectionRun;
struct CollectionSteps;

// What the collateral and guarantor markings read of a loan's row in tavo_kredit.
struct ReportedLoan
{
    bool reported = false;  // the loan has an F01 row
    double balance = 0;     // baki_debet; 0 without an F01 row and for a migrated loan
    QString condition;      // kode_kondisi
};
// The loan of the account (quoted for SQL): a balance that is no number raises an error.
ReportedLoan reportedLoan(const QString &quotedAccount);

// The marking of M01 and K01, plugged into their steps: "U" on the rows that keyCondition picks
// for the grid's current row ("WHERE cif=...") when the archive holds a copy of them, whether or
// not they changed. Rows of debtors outside D02 keep their flag, and so does every row in the
// initial report, which has no earlier month. These rows hold the debtor's number without
// separators, D02 as the core writes it: the two meet in either form.
void markRowsOfBusinessDebtors(CollectionSteps &steps,
                               std::function<QString(const platform::db::Query &row)> keyCondition);

} // namespace segments
