// Creates the demo bank in the private database server (scripts/demo-db runs it).
#include "DbSetup.h"

#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Reads a server setting from the environment, taking the fallback when the variable is unset or
// empty.
QString env(const char *name, const char *fallback)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(v);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: tavo-demo-db [--loans N] [--database NAME] [--seed S] [--period YYYY-MM-DD]\n"
                 "                    [--temp-database NAME] [--schema-only] [--if-missing]\n"
                 "Server from TAVO_DB_HOST, TAVO_DB_PORT, TAVO_DB_USER, TAVO_DB_PASSWORD.\n");
    // Exit status 2 marks a usage error and keeps it apart from status 1, which means a database
    // failure.
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    dbsetup::DemoOptions options;
    QString database = u"zuv_online"_s;
    QString tempDatabase = u"test"_s;
    bool schemaOnly = false;
    bool ifMissing = false;

    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // A flag that takes a value matches only when a value follows it; otherwise it falls
        // through to the usage text.
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == u"--loans" && hasValue)
            options.loans = args[++i].toInt(&ok);
        else if (a == u"--database" && hasValue)
            database = args[++i];
        else if (a == u"--temp-database" && hasValue)
            tempDatabase = args[++i];
        else if (a == u"--seed" && hasValue)
            options.seed = args[++i].toUInt(&ok);
        else if (a == u"--period" && hasValue) {
            options.period = QDate::fromString(args[++i], u"yyyy-MM-dd"_s);
            ok = options.period.isValid();
        } else if (a == u"--schema-only")
            schemaOnly = true;
        else if (a == u"--if-missing")
            ifMissing = true;
        else
            return usage();
        // Checked after every argument: a number that fails to parse, a negative loan count or an
        // empty database name ends the program with the usage text.
        if (!ok || options.loans < 0 || database.isEmpty())
            return usage();
    }

    platform::db::Connection connection;
    connection.server = env("TAVO_DB_HOST", "127.0.0.1");
    connection.port = env("TAVO_DB_PORT", "3307").toUInt();
    connection.username = env("TAVO_DB_USER", "tavo");
    connection.password = env("TAVO_DB_PASSWORD", "tavo");
    connection.compress = false;
    connection.connectTimeout = 10;

    try {
        connection.open();
        if (ifMissing) {
            // With --if-missing the name is looked up in information_schema, quoted by doubling
            // single quotes. A count other than "0" leaves the database as it is and exits 0, so
            // repeated runs keep existing data.
            const auto r = connection.execute(u"SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = '"_s
                                              + QString(database).replace(u'\'', u"''"_s) + u'\'');
            if (r.hasRows && r.rows.rowCount() > 0 && r.rows.raw(0, 0) != "0") {
                std::printf("demo-db: %s exists, left as it is\n", qPrintable(database));
                return 0;
            }
        }
        QElapsedTimer timer;
        timer.start();
        if (schemaOnly) {
            // Schema only: the database is created when missing rather than dropped, so
            // installSchema runs over any rows already in it.
            connection.execute(u"CREATE DATABASE IF NOT EXISTS `"_s + QString(database).replace(u'`', u"``"_s)
                               + u"` CHARACTER SET utf8mb4"_s);
            dbsetup::installSchema(connection, database, tempDatabase);
            std::printf("demo-db: schema installed in %s (%.1f s)\n", qPrintable(database), timer.elapsed() / 1000.0);
            return 0;
        }
        // A large bank takes minutes: say what is being made before making it.
        std::printf("demo-db: creating the demo bank in %s: %d loans...\n", qPrintable(database), options.loans);
        std::fflush(stdout);
        // createDemoBank drops the database first, so everything in it is replaced by the demo
        // bank.
        dbsetup::createDemoBank(connection, database, options, tempDatabase);
        // The period printed is the one demoPeriod works out, which also covers runs where
        // --period was left out.
        std::printf("demo-db: %s holds the demo bank: %d loans, seed %u, period %s (%.1f s)\n", qPrintable(database),
                    options.loans, options.seed, qPrintable(dbsetup::demoPeriod(options).toString(u"yyyy-MM-dd"_s)),
                    timer.elapsed() / 1000.0);
    } catch (const platform::db::DbError &e) {
        // Only DbError is caught here; its text goes to stderr and the exit status is 1.
        std::fprintf(stderr, "demo-db: %s\n", e.what());
        return 1;
    }
    return 0;
}
