// 10,000 single-row SELECTs through the data-access layer and through bare Connector/C calls on
// the same server, one after the other, several rounds; prints both rates and their ratio.
// Needs the private server (scripts/dbserver start). Usage: bench_db_roundtrip [queries]
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace platform::db;

namespace {

// Reads a server setting from the environment, taking the fallback when the variable is unset or
// empty.
QString env(const char *name, const char *fallback)
{
    const QByteArray v = qgetenv(name);
    return QString::fromUtf8(v.isEmpty() ? QByteArray(fallback) : v);
}

// Cycles the key through 1 to 1000, the ids the setup inserts, so every query finds a row; for
// example i = 1234 asks for id 235.
QString sqlFor(int i)
{
    return QStringLiteral("SELECT id, nama, saldo, tgl FROM bench_roundtrip WHERE id=") + QString::number(i % 1000 + 1);
}

// Opens a fresh Query for each statement, so each iteration pays the layer's whole cost per query,
// and returns queries per second. The sum of saldo and the check on nama make sure the results are
// used; a zero sum or an empty name aborts rather than report a rate for queries that returned
// nothing.
double viaLayer(Connection &con, int n)
{
    QElapsedTimer t;
    t.start();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        Query q(&con);
        q.setSql(sqlFor(i));
        q.open();
        sum += q.fieldByName(QStringLiteral("saldo")).asFloat();
        if (q.fieldByName(QStringLiteral("nama")).asString().isEmpty())
            std::abort();
    }
    const double secs = t.nsecsElapsed() / 1e9;
    if (sum <= 0)
        std::abort();
    return n / secs;
}

// Same loop on the bare client: mysql_store_result buffers the one row before it is read, and
// row[2] and row[1] are saldo and nama by the SELECT's column order.
double viaClient(MYSQL *m, int n)
{
    QElapsedTimer t;
    t.start();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const QByteArray sql = sqlFor(i).toUtf8();
        if (mysql_real_query(m, sql.constData(), sql.size()))
            std::abort();
        MYSQL_RES *res = mysql_store_result(m);
        MYSQL_ROW row = mysql_fetch_row(res);
        sum += std::strtod(row[2], nullptr);
        if (QString::fromUtf8(row[1]).isEmpty())
            std::abort();
        mysql_free_result(res);
    }
    const double secs = t.nsecsElapsed() / 1e9;
    if (sum <= 0)
        std::abort();
    return n / secs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const QString host = env("TAVO_DB_HOST", "127.0.0.1"), user = env("TAVO_DB_USER", "tavo"),
                  pass = env("TAVO_DB_PASSWORD", "tavo");
    const unsigned port = env("TAVO_DB_PORT", "3307").toUInt();

    Connection con;
    con.server = host;
    con.port = port;
    con.username = user;
    con.password = pass;
    con.compress = false;
    con.open();
    // The database, the table and its thousand rows are made only when missing, and INSERT IGNORE
    // skips ids already there, so reruns keep the same data.
    con.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS tavo_bench"));
    con.setCurrentDatabase(QStringLiteral("tavo_bench"));
    con.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS bench_roundtrip (id INT PRIMARY KEY, nama VARCHAR(60), "
                               "saldo DECIMAL(18,2), tgl DATE)"));
    con.execute(QStringLiteral("INSERT IGNORE INTO bench_roundtrip SELECT seq, CONCAT('Debitur ', seq), seq * 1000.5, "
                               "'2024-01-31' - INTERVAL (seq % 365) DAY FROM seq_1_to_1000"));

    MYSQL *m = mysql_init(nullptr);
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(m, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, host.toUtf8().constData(), user.toUtf8().constData(), pass.toUtf8().constData(),
                            "tavo_bench", port, nullptr, 0)) {
        std::fprintf(stderr, "connect: %s\n", mysql_error(m));
        return 1;
    }

    // Alternate the two so that the server's and the machine's drift touch both alike.
    double layer = 0, client = 0;
    // A warm-up of 500 queries on each side, with the rates thrown away, before the measured
    // rounds.
    viaLayer(con, 500);
    viaClient(m, 500);
    // The two sides alternate over three rounds, and each keeps its best rate, so a round slowed
    // by outside load does not count.
    for (int round = 0; round < 3; ++round) {
        client = std::max(client, viaClient(m, n));
        layer = std::max(layer, viaLayer(con, n));
    }
    mysql_close(m);
    std::printf("bare Connector/C : %10.0f queries/s\n", client);
    std::printf("data-access layer: %10.0f queries/s\n", layer);
    // The second figure is how much longer the layer takes per query: bare 20000 and layer 16000
    // queries/s give a ratio of 0.800 and 25.0%.
    std::printf("layer / bare     : %10.3f (cost over the bare client %.1f%%)\n", layer / client,
                (client / layer - 1) * 100);
    return 0;
}
