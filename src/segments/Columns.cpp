#include "Columns.h"

#include "platform/db/Literal.h"
#include "platform/db/Query.h"

namespace segments {

QString columnText(const platform::db::Query &q, const char *column)
{
    return q.isEmpty() ? QString() : q.fieldByName(latin(column)).asString();
}

QDate columnDate(const platform::db::Query &q, const char *column)
{
    return q.isEmpty() ? platform::db::nullDate() : q.fieldByName(latin(column)).asDate();
}

} // namespace segments
