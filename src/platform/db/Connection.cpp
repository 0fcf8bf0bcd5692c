/*
 * Wraps one MySQL/MariaDB client handle. open runs beforeConnect, connects over TCP with utf8mb4
 * and multi-statement support, sets the session sql_mode, then runs afterConnect. execute sends a
 * text and drains every result it yields. Errors go through fail, which calls errorHandler and
 * throws DbError. When the error means the link is lost, fail first drops the handle and asks
 * connectionLost whether to reconnect. It then reconnects once and restores the database last
 * chosen by setCurrentDatabase. Transaction starts a transaction when constructed and rolls it
 * back in its destructor unless commit ran.
 */
#include "Connection.h"

#include <mysql.h>
#include <errmsg.h>
#include <mysqld_error.h>

#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace platform::db {

namespace {

// This is sent after every connect. MacroText's scanner and quoted() rely on backslash being an
// ordinary character under it.
constexpr const char *kSessionSetup =
    "SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION,NO_BACKSLASH_ESCAPES'";

// After these codes the handle cannot be used again; fail drops it and considers reconnecting only
// for these.
bool isLostConnection(unsigned code)
{
    switch (code) {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case ER_CONNECTION_KILLED:
    case ER_SERVER_SHUTDOWN:
    case 4031: // ER_CLIENT_INTERACTION_TIMEOUT of newer servers
        return true;
    default:
        return false;
    }
}

// Maps the server's column type to the four kinds that Query's conversions distinguish. Every
// other type, including TIME, BIT and blobs, reads as text.
FieldKind kindOf(enum_field_types type)
{
    switch (type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return FieldKind::Integer;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return FieldKind::Float;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return FieldKind::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return FieldKind::DateTime;
    default:
        return FieldKind::Text;
    }
}

// The server tells an UPDATE's rows found only in its info text ("Rows matched: 1  Changed: 0
// Warnings: 0"); every other statement found the rows it changed.
quint64 matchedRows(const char *info, quint64 affected)
{
    static constexpr char kMatched[] = "Rows matched: ";
    if (!info || std::strncmp(info, kMatched, sizeof kMatched - 1) != 0)
        return affected;
    // Example: for "Rows matched: 3  Changed: 1  Warnings: 0", strtoull stops at the space and
    // returns 3.
    return std::strtoull(info + sizeof kMatched - 1, nullptr, 10);
}

// Copies the column metadata first, then fetches rows one at a time. With mysql_use_result they
// arrive from the server as this loop asks for them.
void readResult(MYSQL_RES *res, ResultSet &out)
{
    const unsigned n = mysql_num_fields(res);
    const MYSQL_FIELD *f = mysql_fetch_fields(res);
    out.fields.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        FieldInfo &fi = out.fields[i];
        fi.name = QString::fromUtf8(f[i].name, f[i].name_length);
        fi.table = QString::fromUtf8(f[i].table, f[i].table_length);
        fi.kind = kindOf(f[i].type);
        fi.serverType = int(f[i].type);
        fi.length = f[i].length;
        fi.decimals = f[i].decimals;
    }
    while (MYSQL_ROW row = mysql_fetch_row(res))
        out.appendRow(row, mysql_fetch_lengths(res));
}

} // namespace

DbError::DbError(unsigned code, const QString &message, bool connectionLost)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message), m_connectionLost(connectionLost)
{
}

DbError DbError::connectFailure(unsigned code, const QString &message)
{
    DbError e(code, message);
    e.m_connectFailed = true;
    return e;
}

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::open()
{
    if (m_mysql)
        return;
    if (beforeConnect)
        beforeConnect(*this);
    connectNow();
    if (afterConnect)
        afterConnect(*this);
}

void Connection::connectNow()
{
    MYSQL *m = mysql_init(nullptr);
    if (!m)
        throw DbError(CR_OUT_OF_MEMORY, QStringLiteral("mysql_init gagal"));
    const unsigned timeout = unsigned(connectTimeout);
    const my_bool off = 0;
    // On Windows a name like "localhost" reaches the server over TCP; so it does here.
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // Automatic reconnect is off, so a lost link surfaces as an error code that fail handles
    // itself.
    mysql_options(m, MYSQL_OPT_RECONNECT, &off);
    mysql_options(m, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (compress)
        mysql_options(m, MYSQL_OPT_COMPRESS, nullptr);

    const QByteArray host = server.toUtf8(), user = username.toUtf8(), pass = password.toUtf8(), db = database.toUtf8();
    if (!mysql_real_connect(m, host.constData(), user.constData(), pass.constData(),
                            db.isEmpty() ? nullptr : db.constData(), port, nullptr,
                            CLIENT_MULTI_STATEMENTS | CLIENT_MULTI_RESULTS)) {
        const DbError err = DbError::connectFailure(mysql_errno(m), QString::fromUtf8(mysql_error(m)));
        mysql_close(m);
        if (errorHandler)
            errorHandler(err);
        throw err;
    }
    if (mysql_query(m, kSessionSetup)) {
        const DbError err(mysql_errno(m), QString::fromUtf8(mysql_error(m)));
        mysql_close(m);
        if (errorHandler)
            errorHandler(err);
        throw err;
    }
    // m_mysql is assigned only after both connect and session setup succeed, so any failure above
    // leaves connected() false.
    m_mysql = m;
}

void Connection::close()
{
    // close forgets the database chosen by USE. dropHandle does not clear it, which lets fail
    // restore it after reconnecting.
    m_currentDatabase.clear();
    dropHandle();
}

void Connection::dropHandle()
{
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

void Connection::fail(unsigned code, const QString &message, bool lost)
{
    const DbError err(code, message, lost);
    if (lost) {
        const QString current = m_currentDatabase;
        dropHandle();
        RetryMode mode = RetryMode::Reconnect;
        if (connectionLost)
            connectionLost(*this, mode);
        // m_reconnecting stops recursion. If the USE after reconnecting loses the link again, the
        // nested fail skips this block and only throws, and the catch below absorbs that.
        if (mode == RetryMode::Reconnect && !m_reconnecting) {
            m_reconnecting = true;
            try {
                open();
                if (!current.isEmpty())
                    setCurrentDatabase(current);
            } catch (const DbError &) {
                // The interrupted operation reports its own error; the next one tries again.
            }
            m_reconnecting = false;
        }
    }
    if (errorHandler)
        errorHandler(err);
    throw err;
}

void Connection::failFromHandle()
{
    const unsigned code = mysql_errno(m_mysql);
    fail(code, QString::fromUtf8(mysql_error(m_mysql)), isLostConnection(code));
}

ExecResult Connection::execute(const QString &sql)
{
    // A connection not yet opened, or dropped after a loss, opens here on demand.
    if (!m_mysql)
        open();
    if (monitor)
        monitor(sql);
    const QByteArray text = sql.toUtf8();
    ExecResult result;
    if (mysql_real_query(m_mysql, text.constData(), (unsigned long)text.size()))
        failFromHandle();
    // Drain every result of a multi-statement text; otherwise the next statement fails
    // with "Commands out of sync".
    // Rows are read as they arrive (not buffered by the client library first), so a large
    // result is held once, in our own blocks.
    for (;;) {
        // mysql_use_result returns null both for a statement without columns and on error.
        // mysql_field_count tells them apart: nonzero means a result was due but could not be
        // read.
        if (MYSQL_RES *res = mysql_use_result(m_mysql)) {
            ResultSet rows;
            try {
                readResult(res, rows);
            } catch (...) {
                mysql_free_result(res); // reads and drops the rows not yet read
                while (mysql_next_result(m_mysql) == 0)
                    if (MYSQL_RES *rest = mysql_use_result(m_mysql))
                        mysql_free_result(rest);
                throw;
            }
            // A row stream that ended in an error (a lost connection) is no complete result.
            const unsigned code = mysql_errno(m_mysql);
            const QString message = code ? QString::fromUtf8(mysql_error(m_mysql)) : QString();
            mysql_free_result(res);
            if (code)
                fail(code, message, isLostConnection(code));
            // A later result set replaces an earlier one, so the caller gets the last one that had
            // columns. affectedRows is zeroed because a SELECT changes nothing.
            result.rows = std::move(rows);
            result.hasRows = true;
            result.affectedRows = 0;
        } else if (mysql_field_count(m_mysql) != 0) {
            failFromHandle();
        } else {
            result.affectedRows = mysql_affected_rows(m_mysql);
            result.matchedRows = matchedRows(mysql_info(m_mysql), result.affectedRows);
        }
        // mysql_next_result gives -1 when no results remain, 0 when another follows, and more than
        // 0 when a later statement in the text failed.
        const int next = mysql_next_result(m_mysql);
        if (next < 0)
            break;
        if (next > 0)
            failFromHandle();
    }
    return result;
}

void Connection::setCurrentDatabase(const QString &name)
{
    QString ident = name;
    // Backticks inside the name are doubled, so a`b is sent as `a``b`.
    ident.replace(u'`', u"``"_s);
    execute(u"USE `"_s + ident + u'`');
    m_currentDatabase = name;
}

QString Connection::currentDatabase()
{
    const ExecResult r = execute(QStringLiteral("SELECT DATABASE()"));
    // SELECT DATABASE() yields NULL when no database is selected, which comes back here as an
    // empty string.
    if (!r.hasRows || r.rows.rowCount() == 0 || r.rows.isNull(0, 0))
        return {};
    return QString::fromUtf8(r.rows.raw(0, 0));
}

void Connection::startTransaction()
{
    execute(QStringLiteral("START TRANSACTION"));
}

void Connection::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    execute(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    if (!m_mysql)
        return false;
    unsigned int status = 0;
    // Reads the server status flags the client library holds; if they cannot be read, the session
    // counts as having no transaction.
    if (mariadb_get_infov(m_mysql, MARIADB_CONNECTION_SERVER_STATUS, &status))
        return false;
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

unsigned long Connection::threadId() const
{
    return m_mysql ? mysql_thread_id(m_mysql) : 0;
}

Transaction::~Transaction()
{
    // Rolls back only when the session still has an open transaction. A rollback error is
    // swallowed because this runs in a destructor.
    if (!m_done) {
        try {
            if (m_connection.connected() && m_connection.inTransaction())
                m_connection.rollback();
        } catch (const DbError &) {
            // A lost connection has rolled the transaction back already.
        }
    }
}

void Transaction::commit()
{
    m_connection.commit();
    // m_done is set only after COMMIT returns, so a failed commit still leaves the rollback to the
    // destructor.
    m_done = true;
}

} // namespace platform::db
