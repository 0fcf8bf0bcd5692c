#pragma once

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Installs the system's tables, the report's code lists and the core banking fixture into a
// database, and generates the demo bank. Every script is sent to the server as one
// multi-statement text through platform::db::Connection::execute; the server parses stored
// routines (BEGIN ... END) itself, so the scripts carry no client DELIMITER lines.
namespace dbsetup {

// The text of one script built into the program, by its path under db/ ("schema/tavo.sql").
QString script(const QString &path);

// The objects the system relies on, one per line (db/schema/objects.txt).
struct ExpectedObject
{
    enum class Kind { Table, View, Function, Procedure };
    Kind kind = Kind::Table;
    QString name;
    QStringList columns; // in order
    bool exactColumns = false; // the table has exactly these columns in this order
};
QList<ExpectedObject> expectedObjects();

// The system's tables, the code lists and the core fixture, into `database` (which must
// exist); the restore-point database `tempDatabase` is created when missing. Running it again
// on an installed database keeps every row. Leaves `database` as the connection's current one.
void installSchema(platform::db::Connection &connection, const QString &database,
                   const QString &tempDatabase = QStringLiteral("test"));

struct DemoOptions
{
    int loans = 500;
    quint32 seed = 1;
    // The reporting period, a month's last day; an invalid date means the end of the month
    // before the current one.
    QDate period;
};

// The month end the demo reports on for `options`.
QDate demoPeriod(const DemoOptions &options);

// Fills an installed, empty database with the demo bank. Rows depend only on the options.
void generateDemo(platform::db::Connection &connection, const QString &database, const DemoOptions &options);

// Drops and recreates `database`, installs the schema and generates the demo bank.
void createDemoBank(platform::db::Connection &connection, const QString &database, const DemoOptions &options,
                    const QString &tempDatabase = QStringLiteral("test"));

} // namespace dbsetup
