/*
 * Builds databases from SQL scripts compiled into the program's resources under :/db/. script
 * reads one script, and installSchema runs the three schema scripts into a database. generateDemo
 * puts session variables taken from the options in front of the demo script. createDemoBank drops
 * and recreates a database, then calls installSchema and generateDemo in that order.
 * expectedObjects parses a plain-text list into object kinds, names and columns. A missing script
 * or an unknown kind throws DbError with code 0.
 */
#include "DbSetup.h"

#include "platform/db/DbError.h"
#include "platform/db/Literal.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace dbsetup {

namespace {

// Wraps a name in backticks and doubles any backtick inside it, so a`b becomes `a``b` and stays
// one identifier in the statement.
QString identifier(const QString &name)
{
    QString quotedName = name;
    quotedName.replace(u'`', u"``"_s);
    return u'`' + quotedName + u'`';
}

} // namespace

QString script(const QString &path)
{
    QFile file(u":/db/"_s + path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::db::DbError(0, u"Script tidak ditemukan: "_s + path);
    return QString::fromUtf8(file.readAll());
}

QList<ExpectedObject> expectedObjects()
{
    QList<ExpectedObject> objects;
    const QStringList lines = script(u"schema/objects.txt"_s).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A line reads kind, name, then columns, split on spaces; a kind ending in '=' asks for
        // exactly these columns, so "table= t a b" gives a Table named t with columns a and b and
        // exactColumns set.
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        ExpectedObject object;
        QString kind = words.takeFirst();
        if (kind.endsWith(u'=')) {
            object.exactColumns = true;
            kind.chop(1);
        }
        if (kind == u"table")
            object.kind = ExpectedObject::Kind::Table;
        else if (kind == u"view")
            object.kind = ExpectedObject::Kind::View;
        else if (kind == u"function")
            object.kind = ExpectedObject::Kind::Function;
        else if (kind == u"procedure")
            object.kind = ExpectedObject::Kind::Procedure;
        else
            throw platform::db::DbError(0, u"objects.txt: unknown kind "_s + kind);
        object.name = words.takeFirst();
        object.columns = words;
        objects.append(object);
    }
    return objects;
}

void installSchema(platform::db::Connection &connection, const QString &database, const QString &tempDatabase)
{
    if (!tempDatabase.isEmpty())
        connection.execute(u"CREATE DATABASE IF NOT EXISTS "_s + identifier(tempDatabase) + u" CHARACTER SET utf8mb4"_s);
    connection.setCurrentDatabase(database);
    // The code lists and the core objects refer to the system's tables, so they come after.
    connection.execute(script(u"schema/tavo.sql"_s));
    connection.execute(script(u"schema/reference.sql"_s));
    connection.execute(script(u"schema/core.sql"_s));
}

QDate demoPeriod(const DemoOptions &options)
{
    // A given period moves to the last day of its month, so 2024-05-10 becomes 2024-05-31; with
    // none, the first of the current month minus one day gives the end of the previous month.
    if (options.period.isValid())
        return QDate(options.period.year(), options.period.month(), options.period.daysInMonth());
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

void generateDemo(platform::db::Connection &connection, const QString &database, const DemoOptions &options)
{
    connection.setCurrentDatabase(database);
    // A negative loan count is sent as 0, and the period goes in as a date literal, so demo.sql
    // reads all three as session variables.
    const QString settings = u"SET @seed := %1, @loans := %2, @period := %3;\n"_s.arg(options.seed)
                                 .arg(qMax(options.loans, 0))
                                 .arg(platform::db::dateLiteral(demoPeriod(options)));
    connection.execute(settings + script(u"demo/demo.sql"_s));
}

void createDemoBank(platform::db::Connection &connection, const QString &database, const DemoOptions &options,
                    const QString &tempDatabase)
{
    connection.execute(u"DROP DATABASE IF EXISTS "_s + identifier(database));
    connection.execute(u"CREATE DATABASE "_s + identifier(database) + u" CHARACTER SET utf8mb4"_s);
    installSchema(connection, database, tempDatabase);
    generateDemo(connection, database, options);
}

} // namespace dbsetup
