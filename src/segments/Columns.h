#pragma once

#include <QDate>
#include <QString>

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

} // namespace segments
