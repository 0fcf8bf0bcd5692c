/*
 * Builds SQL literal text for values spliced into statements: quoted strings, dates and date-times
 * in the server's formats, and numbers in a general format.
 */
#include "Literal.h"

#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace platform::db {

QString quoted(const QString &value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'\'';
    for (QChar c : value) {
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

QString dateLiteral(const QDate &date)
{
    // An invalid date becomes day zero, so QDate() is written as '1899-12-30'.
    const QDate d = date.isValid() ? date : nullDate();
    return u'\'' + d.toString(u"yyyy-MM-dd"_s) + u'\'';
}

QString dateTimeLiteral(const QDateTime &dateTime)
{
    const QDateTime dt = dateTime.isValid() ? dateTime : QDateTime(nullDate(), QTime(0, 0));
    return u'\'' + dt.toString(u"yyyy-MM-dd HH:mm:ss"_s) + u'\'';
}

QString formatGeneral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // This also catches -0.0, which %g would print as -0.
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    // Examples: 0.1 + 0.2 prints as 0.3 at 15 digits. 1e20 prints as 1e+20 and becomes 1E20 below,
    // and 1e-5 prints as 1e-05 and becomes 1E-5.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    // %g writes 1e+20 where the general format writes 1E20.
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        const int exponent = s.mid(e + 1).toInt();
        return s.left(e) + u'E' + (exponent < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(exponent));
    }
    return s;
}

} // namespace platform::db
