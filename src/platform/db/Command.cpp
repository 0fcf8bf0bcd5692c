/*
 * Sends the stored text through the connection and returns its affected-row count.
 */
#include "Command.h"

namespace platform::db {

quint64 Command::execute()
{
    if (!m_connection)
        throw DbError(0, QStringLiteral("Command tidak mempunyai koneksi"));
    return m_connection->execute(m_sql).affectedRows;
}

} // namespace platform::db
