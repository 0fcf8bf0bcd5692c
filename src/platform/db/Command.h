#pragma once

#include "Connection.h"

namespace platform::db {

// Runs one statement or a script of several (each ending with ";", one per line) as one text.
// With autoCommit off the caller holds the transaction (see Transaction); with it on every
// statement commits on its own, as the server's autocommit does outside a transaction.
class Command
{
public:
    explicit Command(Connection *connection = nullptr) : m_connection(connection) {}

    Connection *connection() const { return m_connection; }
    void setConnection(Connection *connection) { m_connection = connection; }
    void setSql(const QString &sql) { m_sql = sql; }
    const QString &sql() const { return m_sql; }
    void setAutoCommit(bool on) { m_autoCommit = on; }
    bool autoCommit() const { return m_autoCommit; }

    // Rows changed by the last statement.
    quint64 execute();
    quint64 execute(const QString &sql)
    {
        setSql(sql);
        return execute();
    }

private:
    Connection *m_connection;
    QString m_sql;
    bool m_autoCommit = true;
};

} // namespace platform::db
