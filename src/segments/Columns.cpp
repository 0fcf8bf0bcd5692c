/*
 * Reads a named column of a query's current row as text, a date or an SQL literal, and builds from
 * such literals the WHERE clause that picks a row by its key columns; text and date reads give an
 * empty or null value when the query holds no row.
 */
#include "Columns.h"

#include "platform/db/Literal.h"
#include "platform/db/Query.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace segments {

QString columnText(const platform::db::Query &q, const char *column)
{
    return q.isEmpty() ? QString() : q.fieldByName(latin(column)).asString();
}

QDate columnDate(const platform::db::Query &q, const char *column)
{
    return q.isEmpty() ? platform::db::nullDate() : q.fieldByName(latin(column)).asDate();
}

QString columnLiteral(const platform::db::Query &q, const char *column)
{
    using platform::db::FieldKind;
    const platform::db::Field &f = q.fieldByName(latin(column));
    if (f.isNull())
        return u"null"_s;
    // Integer and float fields go into SQL as their raw text; every other kind is quoted.
    const bool number = f.kind() == FieldKind::Integer || f.kind() == FieldKind::Float;
    return number ? f.rawText() : platform::db::quoted(f.rawText());
}

QString keyCondition(const platform::db::Query &q, std::span<const char *const> columns)
{
    QStringList keys;
    for (const char *column : columns)
        keys << latin(column) + u"<=>"_s + columnLiteral(q, column);
    return u"WHERE "_s + keys.join(u" AND "_s);
}

QString keyCondition(const platform::db::Query &q, std::initializer_list<const char *> columns)
{
    return keyCondition(q, std::span(columns.begin(), columns.size()));
}

} // namespace segments
