#pragma once

#include <QDate>
#include <QString>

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

} // namespace segments::core
