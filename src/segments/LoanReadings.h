#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace platform::db {
class Query;
}

// The readings of one loan that the F01 collection and the F01 edit both take from the core:
// the stored functions at a report date, the nominative view, the month's disbursements, and
// the conversions of their text answers. acct is the quoted account number.
namespace segments::core {

// DatabaseName.`function`(acct, report date), as text (blank when the core gives nothing).
QString coreFunction(const QString &function, const QString &acct, const QDate &reportDate);
// A column of kre_nominatif for the loan. The view is evaluated for the date held in
// @pv_per_tgl, so the date is set in the same text, on the same connection.
QString nominative(const QString &column, const QString &acct, const QDate &reportDate);
// The principal disbursed (my_kode_trans 100) in the report date's month.
double monthDisbursements(const QString &acct, const QDate &reportDate);

// A value read as text: blank counts as 0, anything else that is no number raises an error.
double amount(const QString &text, const QString &name = QStringLiteral("hasil"));
// A count read as text: blank counts as 0, a fraction or any other text raises an error.
int wholeNumber(const QString &text);

// A date the statements give as month/day/year text ("05/20/2024"); anything else raises
// platform::os::ConversionError.
QDate monthDayYear(const QString &text);

QDate monthStart(const QDate &d);
QDate monthEnd(const QDate &d);

// Which write-off and foreclosure rule a loan's F01 figures follow: the main form's options.
enum class LoanRule {
    InitialReport, // from the dates of write-off and foreclosure
    Dtl,           // every flagged loan, whatever its dates
    Ordinary,      // from the dates; a foreclosed loan counts its ordinary balance in the total
};

// What the derivation reads of the core loan master: the fields of the credit-account
// selection.
struct LoanMaster
{
    QString account;
    QString type;   // type_kredit
    QDate maturity; // tgl_jatuh_tempo
    QString office; // kode_kantor
    bool writtenOff = false;
    QDate writeOffDate;
    bool foreclosed = false;
    QDate foreclosureDate;
};
// The fields of the selection's current row, as read before the loan was recomputed.
LoanMaster loanMaster(const platform::db::Query &selection);
// The loan master's row of the account as it stands (day zero and no flags without a row).
LoanMaster loanMaster(const QString &account);

// The figures of a loan's F01 row for a report month: what the F01 collection writes and what
// the F01 edit's Save writes again, so the same loan in the same month gets one answer.
struct F01Figures
{
    double disbursed = 0; // principal disbursed in the month
    double penalty = 0;
    double balance = 0;
    QString condition = QStringLiteral("00");
    QString conditionDate = QStringLiteral("null"); // an SQL literal
    QString collectibility;
    QString useCode;
    double principalArrears = 0;
    double interestArrears = 0;
    int days = 0;
    int frequency = 0;    // arrears frequency
    int restructured = 0; // number of restructurings
    int extensions = 0;   // number of extensions (baru_perpanjangan)
    QString office;       // sandi_cabang of the loan's office
    // What the F01 list's totals count: the balance before the write-off and foreclosure rules,
    // the written-off balance and the foreclosed amount when those rules applied.
    double nominative = 0;
    std::optional<double> writtenOffTotal;
    std::optional<double> foreclosedTotal;
};
F01Figures deriveF01(const LoanMaster &loan, const QDate &reportDate, LoanRule rule);

// The restructuring dates of a loan never restructured, as every F01 write stores them.
QString noRestructuringDate();
// The project value of a facility: none for use code "3" (consumption), else its plafond.
double projectValue(const QString &useCode, double plafond);

} // namespace segments::core
