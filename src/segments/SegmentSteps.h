#pragma once

#include <QString>

// Pieces that the steps of several collections share.
namespace segments {

class CollectionRun;

// What the collateral and guarantor markings read of a loan's row in tavo_kredit.
struct ReportedLoan
{
    bool reported = false;  // the loan has an F01 row
    double balance = 0;     // baki_debet; 0 without an F01 row and for a migrated loan
    QString condition;      // kode_kondisi
};
// The loan of the account (quoted for SQL): a balance that is no number raises an error.
ReportedLoan reportedLoan(const QString &quotedAccount);

// The debtor (quoted for SQL) has a row in the D02 working table.
bool isBusinessDebtor(const QString &quotedCif);

// The marking of M01 and K01: "U" on the rows that keyCondition picks ("WHERE cif=...") when
// the archive holds a copy of them, whether or not they changed. Rows of debtors outside D02
// keep their flag, and so does every row in the initial report, which has no earlier month.
void markArchivedRowOfBusinessDebtor(CollectionRun &run, const QString &quotedCif, const QString &keyCondition);

} // namespace segments
