/*
 * Parses integers and month/day/year dates from text, throwing ConversionError with what was
 * expected; toIntDef shares the parser but returns a fallback.
 */
#include "Convert.h"

#include <QRegularExpression>

#include <limits>

using namespace Qt::StringLiterals;

namespace platform::os {

namespace {
bool parseInt(const QString &text, int &out)
{
    qsizetype i = 0;
    // Only spaces are skipped here; an empty or all-blank text fails before toLongLong.
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i == text.size())
        return false;
    bool ok = false;
    const qint64 v = QStringView(text).mid(i).toLongLong(&ok, 10);
    // Parsed as 64-bit so a value just past int's range, such as 2147483648, fails instead of
    // wrapping.
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    // toLongLong accepts trailing blanks; an integer typed with them is not one.
    if (text.back().isSpace())
        return false;
    out = int(v);
    return true;
}
} // namespace

int toInt(const QString &text)
{
    int v = 0;
    if (!parseInt(text, v))
        throw ConversionError(ConversionError::Expected::Integer, text, u"'"_s + text + u"' is not a valid integer value"_s);
    return v;
}

int toIntDef(const QString &text, int fallback)
{
    int v = 0;
    return parseInt(text, v) ? v : fallback;
}

QDate toDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    // QDate(year, month, day) is invalid for impossible dates, so "02/30/2024" matches the pattern
    // but still throws.
    const QDate date = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt()) : QDate();
    if (!date.isValid())
        throw ConversionError(ConversionError::Expected::Date, text, u"'"_s + text + u"' is not a valid date"_s);
    return date;
}

} // namespace platform::os
