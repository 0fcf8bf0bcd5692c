#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// SQL literals for statements built as text. Every connection runs with NO_BACKSLASH_ESCAPES,
// under which doubling the single quote is the whole of the quoting.
namespace platform::db {

// Day zero of the shared date type: an unset date, never an invalid QDate in business logic.
inline QDate nullDate() { return QDate(1899, 12, 30); }
inline bool isNullDate(const QDate &d) { return !d.isValid() || d == nullDate(); }

// 'text' with every single quote doubled.
QString quoted(const QString &value);

// 'yyyy-mm-dd'; an invalid date is written as day zero.
QString dateLiteral(const QDate &date);
// 'yyyy-mm-dd hh:mm:ss'
QString dateTimeLiteral(const QDateTime &dateTime);

// The general number format: up to 15 significant digits, "." as decimal separator, no
// grouping, no trailing zeros, exponent only where the fixed form would need more digits.
QString formatGeneral(double value);

} // namespace platform::db
