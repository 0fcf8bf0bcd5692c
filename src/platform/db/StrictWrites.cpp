/*
 * Puts a session into strict SQL mode for writes and undoes it, and reads a strict refusal's
 * column and kind from the server's error. The constructor reads the session mode once. apply()
 * sets that mode plus STRICT_ALL_TABLES and notes the server thread id. The destructor sets the
 * mode back only if apply() ran.
 */
#include "StrictWrites.h"

#include "Connection.h"
#include "Literal.h"

#include <QRegularExpression>

#include <mysqld_error.h>

using namespace Qt::StringLiterals;

namespace platform::db {

StrictWrites::StrictWrites(Connection &connection) : m_connection(connection)
{
    const ExecResult r = m_connection.execute(u"SELECT @@SESSION.sql_mode"_s);
    // An empty mode stays empty; apply() then sets STRICT_ALL_TABLES alone.
    if (r.hasRows && r.rows.rowCount() > 0)
        m_mode = QString::fromUtf8(r.rows.raw(0, 0));
}

StrictWrites::~StrictWrites()
{
    if (!m_applied)
        return;
    try {
        m_connection.execute(u"SET SESSION sql_mode="_s + quoted(m_mode));
    } catch (const DbError &) {
        // A lost connection takes the session, and its mode, with it.
    }
}

void StrictWrites::apply()
{
    // A reconnect gives a new thread id, and that new session lacks strict mode, so only the same
    // connected session skips the statement.
    if (m_applied && m_connection.connected() && m_connection.threadId() == m_session)
        return;
    m_connection.execute(u"SET SESSION sql_mode="_s
                         + quoted(m_mode.isEmpty() ? u"STRICT_ALL_TABLES"_s : m_mode + u",STRICT_ALL_TABLES"_s));
    m_applied = true;
    m_session = m_connection.threadId();
}

std::optional<RefusedValue> refusedValue(unsigned errorCode, const QString &message)
{
    // "... for column 'c' at row 1" or "... for column `db`.`table`.`c` at row 1"
    static const QRegularExpression named(u"column (?:'([^']+)'|`[^`]*`\\.`[^`]*`\\.`([^`]+)`)"_s);
    // The three truncation codes do not say what kind of value was refused; a message mentioning
    // date or time counts as a date, anything else as a number.
    const bool date = message.contains(u"date"_s, Qt::CaseInsensitive) || message.contains(u"time"_s, Qt::CaseInsensitive);
    RefusedValue::Problem problem;
    switch (errorCode) {
    case ER_DATA_TOO_LONG:
        problem = RefusedValue::Problem::TooLong;
        break;
    case ER_WARN_DATA_OUT_OF_RANGE:
        problem = RefusedValue::Problem::OutOfRange;
        break;
    case ER_TRUNCATED_WRONG_VALUE:
    case ER_TRUNCATED_WRONG_VALUE_FOR_FIELD:
    case WARN_DATA_TRUNCATED:
        problem = date ? RefusedValue::Problem::NotADate : RefusedValue::Problem::NotANumber;
        break;
    default:
        return std::nullopt;
    }
    const QRegularExpressionMatch m = named.match(message);
    if (!m.hasMatch())
        return std::nullopt;
    // Group 1 holds the quoted form, group 2 the column of the backquoted db.table.column form;
    // only one of them matches.
    return RefusedValue{problem, m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)};
}

} // namespace platform::db
