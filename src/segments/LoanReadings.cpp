/*
 * Reads one loan's F01 inputs from the core and turns them into report figures. Each reading is a
 * text query through QueryValue, converted by amount, wholeNumber or monthDayYear, and acct is
 * always the already-quoted account number. deriveF01 applies its rules in a fixed order. The
 * paid-off condition comes first; a write-off then overrides it, and a foreclosure overrides both.
 * After that, the arrears are cleaned up, and a foreclosure finally zeroes what is owed. Moving a
 * step changes which condition, collectibility and balance win.
 */
#include "LoanReadings.h"

#include "Columns.h"

#include "frame/DbRoutines.h"
#include "frame/LoanRecalc.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/os/Convert.h"

using namespace Qt::StringLiterals;

namespace segments::core {

QString coreFunction(const QString &function, const QString &acct, const QDate &reportDate)
{
    // Calls the named core function with the quoted account and the report date, for example
    // get_total_denda(acct, date), and returns its single value as text.
    return QueryValue(u"SELECT "_s + DatabaseName + u".`"_s + function + u"`("_s + acct + u","_s
                      + SqlDate(reportDate) + u')');
}

QString nominative(const QString &column, const QString &acct, const QDate &reportDate)
{
    // The date is set and the view is read in one text on one connection; split into two calls,
    // the view could be evaluated for another date.
    return QueryValue(u"SELECT "_s + SqlDate(reportDate) + u" INTO @pv_per_tgl; "_s + u"SELECT "_s + column
                      + u" FROM kre_nominatif where no_rekening="_s + acct);
}

double monthDisbursements(const QString &acct, const QDate &reportDate)
{
    // A loan with no disbursement in the month yields no group and a blank answer, which amount
    // turns into 0.
    return amount(QueryValue(u"SELECT SUM(IFNULL(pokok,0)) AS pencairan FROM "_s + DatabaseName + u".kretrans "_s
                             + u"WHERE my_kode_trans=\"100\" AND no_rekening = "_s + acct
                             + u"   AND tgl_trans BETWEEN "_s + SqlDate(monthStart(reportDate)) + u"   AND "_s
                             + SqlDate(monthEnd(reportDate)) + u" "_s + u"GROUP BY no_rekening "_s),
                  u"pencairan"_s);
}

double amount(const QString &text, const QString &name)
{
    // The text is trimmed before conversion; name labels the value in a conversion error.
    return platform::db::convert::toFloat(TrimText(text).toUtf8(), name);
}

int wholeNumber(const QString &text)
{
    // Blank gives 0; any other text goes to toInt, which rejects what is not a whole number.
    return IsBlank(text) ? 0 : platform::os::toInt(text);
}

QDate monthDayYear(const QString &text)
{
    // "M/d/yyyy" accepts one- and two-digit months and days, so "5/20/…" and "05/20/…" both parse.
    const QDate d = QDate::fromString(TrimText(text), u"M/d/yyyy"_s);
    if (!d.isValid())
        throw platform::os::ConversionError(platform::os::ConversionError::Expected::Date, text,
                                            u'\'' + text + u"' is not a valid date"_s);
    return d;
}

QDate monthStart(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

QDate monthEnd(const QDate &d)
{
    // daysInMonth makes February end on the 29th in a leap year and on the 28th otherwise.
    return QDate(d.year(), d.month(), d.daysInMonth());
}

LoanMaster loanMaster(const platform::db::Query &selection)
{
    const auto field = [&selection](const char *name) -> const platform::db::Field & {
        return selection.fieldByName(latin(name));
    };
    LoanMaster loan;
    loan.account = field("no_rekening").asString();
    loan.type = field("type_kredit").asString();
    loan.maturity = field("tgl_jatuh_tempo").asDate();
    loan.office = field("kode_kantor").asString();
    // Only a stored value of exactly 1 sets a flag; 0, 2 or null leave it false.
    loan.writtenOff = field("debius").asInteger() == 1;
    loan.writeOffDate = field("tgl_debius").asDate();
    loan.foreclosed = field("ayda").asInteger() == 1;
    loan.foreclosureDate = field("tgl_ayda").asDate();
    return loan;
}

LoanMaster loanMaster(const QString &account)
{
    platform::db::Query q(&dm_bpr1->MyCon2);
    q.setSql(u"SELECT no_rekening, type_kredit, tgl_jatuh_tempo, kode_kantor, debius, ayda, tgl_debius, tgl_ayda FROM "_s
             + DatabaseName + u".kredit WHERE no_rekening="_s + platform::db::quoted(account));
    q.open();
    // An unknown account gets empty type and office, null dates and no flags, so deriveF01 treats
    // it as an ordinary loan.
    if (q.isEmpty()) {
        LoanMaster none;
        none.account = account;
        none.maturity = none.writeOffDate = none.foreclosureDate = platform::db::nullDate();
        return none;
    }
    return loanMaster(q);
}

F01Figures deriveF01(const LoanMaster &loan, const QDate &reportDate, LoanRule rule)
{
    const QString acct = platform::db::quoted(loan.account);
    const QDate end = monthEnd(reportDate);
    F01Figures f;

    f.disbursed = monthDisbursements(acct, reportDate);
    f.penalty = amount(coreFunction(u"get_total_denda"_s, acct, reportDate), u"denda"_s);
    // The latest principal repayment (code 300 with pokok above zero) up to the month's end; none
    // gives 01/01/1900.
    const QString lastRepayment = QueryValue(
        u"SELECT DATE_FORMAT(MAX(tgl_trans),\"%m/%d/%Y\") AS tgl_lunas FROM "_s + DatabaseName + u".kretrans "_s
        + u"WHERE my_kode_trans=\"300\" AND pokok > 0 AND tgl_trans <= "_s + SqlDate(end) + u"  AND no_rekening="_s
        + acct);
    const QDate lastRepaid = monthDayYear(IsBlank(lastRepayment) ? u"01/01/1900"_s : lastRepayment);

    f.balance = GetLoanBalance(loan.account, end);

    // Paid off: a bullet loan (type 500) only once its maturity month has come.
    if (!loan.writtenOff && !loan.foreclosed && f.balance == 0 && (loan.type != u"500"_s || end >= loan.maturity)) {
        // A paid-off loan is condition 02, dated by its last principal repayment, with no penalty.
        // A type-500 loan with a zero balance that falls due after the month's end stays "00".
        f.condition = u"02"_s;
        f.conditionDate = SqlDate(lastRepaid);
        f.penalty = 0;
    }

    // Blank answers fall back to collectibility "1" and use code "3". With use code "3",
    // projectValue later gives a project value of 0.
    f.collectibility = nominative(u"kolek_bi"_s, acct, reportDate);
    if (IsBlank(f.collectibility))
        f.collectibility = u"1"_s;
    f.useCode = nominative(u"LEFT(bi_jenis_penggunaan,1)"_s, acct, reportDate);
    if (IsBlank(f.useCode))
        f.useCode = u"3"_s;

    // Kept before any rule changes the balance, so the nominative total counts the ordinary
    // balance.
    f.nominative = f.balance;
    // Under Dtl the dates are ignored. Example: a loan written off after the report date gets
    // condition 03 under Dtl, but stays as it was under the other two rules.
    const bool dated = rule != LoanRule::Dtl;
    if (loan.writtenOff && (!dated || reportDate >= loan.writeOffDate)) {
        f.balance = GetWriteOffBalance(loan.account, end);
        f.writtenOffTotal = f.balance;
        f.condition = u"03"_s;
        f.collectibility = u"5"_s;
        f.conditionDate = SqlDate(loan.writeOffDate);
    }
    if (loan.foreclosed && (!dated || reportDate >= loan.foreclosureDate)) {
        // A loan both written off and foreclosed ends with 05. The Ordinary rule totals the
        // ordinary balance, the others the foreclosed balance.
        f.foreclosedTotal = rule == LoanRule::Ordinary ? GetLoanBalance(loan.account, end)
                                                       : GetForeclosedBalance(loan.account, end);
        f.condition = u"05"_s;
    }

    // Arrears: the total is taken from the values as read, before negatives are cleared.
    f.principalArrears = amount(coreFunction(u"get_tunggakan_pokok_value"_s, acct, reportDate), u"tunggakan_pokok"_s);
    // Example: principal -100 and interest 300 give a total of 200; the principal is cleared to 0
    // and the interest stays 300.
    double total = f.principalArrears;
    if (f.principalArrears < 0)
        f.principalArrears = 0;
    f.interestArrears = amount(coreFunction(u"get_tunggakan_bunga_value"_s, acct, reportDate), u"tunggakan_bunga"_s);
    total += f.interestArrears;
    if (f.interestArrears < 0)
        f.interestArrears = 0;
    // Example: principal 50 and interest -200 give a total of -150, and the interest is cleared.
    // For types 300 and 500, 0 plus -150 is negative, so the total becomes 0 and all arrears are
    // cleared. Other types keep a principal of 50.
    if ((loan.type == u"300"_s || loan.type == u"500"_s) && f.interestArrears + total < 0)
        total = 0;
    // Only a loan still condition 02 here, that is paid off and not written off, is reset to
    // collectibility "1".
    if (f.balance == 0 && f.condition == u"02"_s && f.interestArrears == 0)
        f.collectibility = u"1"_s;
    f.days = wholeNumber(coreFunction(u"get_tunggakan_hari"_s, acct, reportDate));
    if (f.days < 0)
        f.days = 0;
    // A total of exactly zero clears all arrears and the days, even when the two parts were
    // nonzero and cancelled out.
    if (total == 0) {
        f.principalArrears = 0;
        f.interestArrears = 0;
        f.days = 0;
    }

    // Foreclosed collateral settles the loan: nothing is owed on it any more. An ordinary
    // facility ("00", foreclosed after the report date) has no condition date.
    if (loan.foreclosed) {
        f.collectibility = u"1"_s;
        f.principalArrears = 0;
        f.interestArrears = 0;
        f.days = 0;
        // Condition "00" remains only when no rule applied, so no condition date is set.
        if (f.condition != u"00"_s)
            f.conditionDate = SqlDate(reportDate);
        f.penalty = 0;
        // The totals were taken above, so zeroing the balance here does not change them.
        f.balance = 0;
    }

    // Arrears with zero days still count as one day, so a reported arrear always has a duration.
    if ((f.principalArrears > 0 || f.interestArrears > 0) && f.days == 0)
        f.days = 1;

    f.frequency = wholeNumber(coreFunction(u"get_ft_tunggakan_bi"_s, acct, reportDate));
    f.restructured = wholeNumber(nominative(u"restruktur_ke"_s, acct, reportDate));
    // The number of extensions, as the authority's guide defines the field.
    f.extensions = wholeNumber(QueryValue(u"SELECT MAX(perpanjangan_ke) AS perpanjangan FROM "_s + DatabaseName
                                          + u".kre_perpanjangan_ptab "_s + u"WHERE no_rekening = "_s + acct + u" "_s
                                          + u"GROUP BY no_rekening "_s));
    // The loan's kode_kantor is reported as its office's sandi_cabang.
    f.office = LookupText(DatabaseName + u".app_kode_kantor"_s, u"kode_kantor"_s, loan.office, u"sandi_cabang"_s);
    return f;
}

QString noRestructuringDate()
{
    return u"'1900-01-01'"_s;
}

double projectValue(const QString &useCode, double plafond)
{
    // Example: use code "3" with a plafond of 10,000,000 gives 0; use code "1" gives 10,000,000.
    return useCode == u"3"_s ? 0 : plafond;
}

} // namespace segments::core
