#pragma once

#include <QDate>
#include <QString>

#include <initializer_list>
#include <span>

namespace platform::db {
class Query;
}

// The segment code names its tables, columns, controls and captions with C strings; these turn
// them into text and read a query's current row by them.
namespace segments {

inline QString latin(const char *name)
{
    return QString::fromLatin1(name);
}

// The column of the query's current row as text, the way a data-aware control shows it
// (NULL and a query without rows: empty text).
QString columnText(const platform::db::Query &q, const char *column);
// The column as a date (NULL, a zero date and a query without rows: day zero).
QDate columnDate(const platform::db::Query &q, const char *column);
// The column's value as SQL text, exactly as the server holds it: null for NULL, a number as
// it stands, anything else quoted.
QString columnLiteral(const platform::db::Query &q, const char *column);
// "WHERE a<=>'x' AND b<=>null": the row of the query's current row by its key columns. The
// comparison is NULL-safe, so a key column the row holds as NULL names it too.
QString keyCondition(const platform::db::Query &q, std::span<const char *const> columns);
QString keyCondition(const platform::db::Query &q, std::initializer_list<const char *> columns);

} // namespace segments
