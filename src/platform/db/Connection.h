#pragma once

#include "DbError.h"
#include "ResultSet.h"

#include <QString>

#include <functional>

struct st_mysql;

namespace platform::db {

// What one statement text gave: the last result set that had columns (several statements in
// one text give the result of the last one that returns rows), and the rows the last
// statement changed and found. An UPDATE that finds a row and leaves it as it was changes
// none, so only matchedRows tells it from one that found nothing.
struct ExecResult
{
    ResultSet rows;
    bool hasRows = false;
    quint64 affectedRows = 0;
    quint64 matchedRows = 0;
};

// One client connection to a MySQL/MariaDB server over TCP. Statements may hold several
// statements separated by ";"; every session runs with the permissive sql_mode the system's
// statements were written for, plus NO_BACKSLASH_ESCAPES.
class Connection
{
public:
    enum class RetryMode { Fail, Reconnect };

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString server = QStringLiteral("localhost");
    unsigned port = 3306;
    QString username;
    QString password;
    QString database;
    bool compress = true;
    int connectTimeout = 60; // seconds

    // Run before every connect (also a reconnect after a lost connection); may set the fields above.
    std::function<void(Connection &)> beforeConnect;
    std::function<void(Connection &)> afterConnect;
    // Told of a lost connection; the mode starts as Reconnect. Whatever it chooses, the
    // interrupted operation still throws.
    std::function<void(Connection &, RetryMode &)> connectionLost;
    // Sees every error of a statement or a connect before it is thrown.
    std::function<void(const DbError &)> errorHandler;
    // Sees the text of every statement sent to the server.
    std::function<void(const QString &)> monitor;

    void open();
    void close();
    bool connected() const { return m_mysql != nullptr; }

    // USE: the database unqualified names resolve in.
    void setCurrentDatabase(const QString &name);
    QString currentDatabase();

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs a text of one or more statements and drains every result.
    ExecResult execute(const QString &sql);
    // The server's thread id of this session (KILL takes it).
    unsigned long threadId() const;

    st_mysql *handle() const { return m_mysql; }

private:
    void connectNow();
    void dropHandle();
    [[noreturn]] void fail(unsigned code, const QString &message, bool lost);
    [[noreturn]] void failFromHandle();

    st_mysql *m_mysql = nullptr;
    QString m_currentDatabase; // set again after a reconnect
    bool m_reconnecting = false;
};

// Rolls back unless committed: an archive script either lands whole or not at all.
class Transaction
{
public:
    explicit Transaction(Connection &connection) : m_connection(connection) { m_connection.startTransaction(); }
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

} // namespace platform::db
