#include "LoanReadings.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/os/Convert.h"

using namespace Qt::StringLiterals;

namespace segments::core {

QString coreFunction(const QString &function, const QString &acct, const QDate &reportDate)
{
    return QueryValue(u"SELECT "_s + DatabaseName + u".`"_s + function + u"`("_s + acct + u","_s
                      + SqlDate(reportDate) + u')');
}

QString nominative(const QString &column, const QString &acct, const QDate &reportDate)
{
    return QueryValue(u"SELECT "_s + SqlDate(reportDate) + u" INTO @pv_per_tgl; "_s + u"SELECT "_s + column
                      + u" FROM kre_nominatif where no_rekening="_s + acct);
}

double monthDisbursements(const QString &acct, const QDate &reportDate)
{
    return amount(QueryValue(u"SELECT SUM(IFNULL(pokok,0)) AS pencairan FROM "_s + DatabaseName + u".kretrans "_s
                             + u"WHERE my_kode_trans=\"100\" AND no_rekening = "_s + acct
                             + u"   AND tgl_trans BETWEEN "_s + SqlDate(monthStart(reportDate)) + u"   AND "_s
                             + SqlDate(monthEnd(reportDate)) + u" "_s + u"GROUP BY no_rekening "_s),
                  u"pencairan"_s);
}

double amount(const QString &text, const QString &name)
{
    return platform::db::convert::toFloat(TrimText(text).toUtf8(), name);
}

int wholeNumber(const QString &text)
{
    return IsBlank(text) ? 0 : platform::os::toInt(text);
}

QDate monthDayYear(const QString &text)
{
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
    return QDate(d.year(), d.month(), d.daysInMonth());
}

} // namespace segments::core
