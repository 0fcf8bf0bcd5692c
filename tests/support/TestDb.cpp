/*
 * Connects tests to a shared server whose address comes from TAVO_DB_* variables, and gives each
 * ScratchDatabase a uniquely named database that it creates on construction and drops on
 * destruction. value() reads the first cell of a query. fingerprint() and checksums() reduce
 * tables to strings that tests compare before and after a step.
 */
#include "TestDb.h"

#include <QCoreApplication>

#include <atomic>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {
QString env(const char *name, const char *fallback)
{
    const QByteArray v = qgetenv(name);
    // An unset variable and an empty one both take the fallback.
    return v.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(v);
}
} // namespace

ServerAddress serverAddress()
{
    // A port that is not a number converts to 0.
    return {env("TAVO_DB_HOST", "127.0.0.1"), env("TAVO_DB_PORT", "3307").toUInt(), env("TAVO_DB_USER", "tavo"),
            env("TAVO_DB_PASSWORD", "tavo")};
}

void connectTo(platform::db::Connection &connection, const QString &database)
{
    const ServerAddress a = serverAddress();
    connection.server = a.host;
    connection.port = a.port;
    connection.username = a.user;
    connection.password = a.password;
    connection.database = database;
    connection.compress = false;
    connection.connectTimeout = 10;
    connection.open();
}

ScratchDatabase::ScratchDatabase(const QString &stem)
{
    static std::atomic<int> counter{0};
    // The process id keeps concurrent test programs apart and the counter keeps several scratch
    // databases of one process apart, e.g. tavo_t_4711_0 then tavo_t_4711_1.
    m_name = u"tavo_"_s + stem + u'_' + QString::number(getpid()) + u'_' + QString::number(counter++);
    connectTo(m_admin);
    // A leftover database of the same name is dropped first, so the test starts from an empty one.
    m_admin.execute(u"DROP DATABASE IF EXISTS `"_s + m_name + u'`');
    m_admin.execute(u"CREATE DATABASE `"_s + m_name + u"` CHARACTER SET utf8mb4"_s);
    m_admin.setCurrentDatabase(m_name);
}

ScratchDatabase::~ScratchDatabase()
{
    try {
        // The connection is reopened if it was lost, and any DbError is swallowed, so destruction
        // does not throw.
        if (!m_admin.connected())
            connectTo(m_admin);
        m_admin.execute(u"DROP DATABASE IF EXISTS `"_s + m_name + u'`');
    } catch (const platform::db::DbError &) {
    }
}

void ScratchDatabase::exec(const QString &sql)
{
    m_admin.execute(sql);
}

QString ScratchDatabase::value(const QString &sql)
{
    const auto r = m_admin.execute(sql);
    // An empty string stands for no result set, no rows, or a NULL first cell; only row 0, column
    // 0 is read.
    if (!r.hasRows || r.rows.rowCount() == 0 || r.rows.isNull(0, 0))
        return {};
    return QString::fromUtf8(r.rows.raw(0, 0));
}

QString ScratchDatabase::fingerprint(const QString &table, const QString &columnsOf, const QString &where,
                                    const QString &skip)
{
    // Builds "QUOTE(`a`),QUOTE(`b`),..." in column order; QUOTE turns NULL into the word NULL, so
    // CONCAT_WS does not drop it from the row.
    const QString columns = value(
        u"SELECT GROUP_CONCAT(CONCAT('QUOTE(`', column_name, '`)') ORDER BY ordinal_position) "
        u"FROM information_schema.columns WHERE table_schema=DATABASE() AND column_name<>'"_s + skip
        + u"' AND table_name='"_s + (columnsOf.isEmpty() ? table : columnsOf) + u"'"_s);
    const QString row = u"MD5(CONCAT_WS('|',"_s + columns + u"))"_s;
    // The row hashes are sorted before the list is hashed, so row order does not matter; an empty
    // table gives "0 -".
    return value(u"SELECT CONCAT(COUNT(*), ' ', COALESCE(MD5(GROUP_CONCAT("_s + row + u" ORDER BY "_s + row
                 + u")), '-')) FROM "_s + table + u" "_s + where);
}

QStringList ScratchDatabase::checksums(const QStringList &tables)
{
    QStringList sums;
    for (const QString &table : tables) {
        const platform::db::ExecResult r = m_admin.execute(u"CHECKSUM TABLE "_s + table);
        // Column 1 is the Checksum column of CHECKSUM TABLE's result; no row leaves the value
        // empty.
        sums << table + u'=' + (r.rows.rowCount() ? QString::fromUtf8(r.rows.raw(0, 1)) : QString());
    }
    return sums;
}

} // namespace testsupport
