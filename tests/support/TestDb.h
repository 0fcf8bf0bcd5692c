#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// Where the private test server listens (scripts/dbserver); TAVO_DB_* override.
struct ServerAddress
{
    QString host;
    unsigned port;
    QString user;
    QString password;
};
ServerAddress serverAddress();

// Opens a connection to the test server (no database chosen unless given).
void connectTo(platform::db::Connection &connection, const QString &database = {});

// A database of its own for one test program, created empty and dropped again; several
// test programs run at once against one server.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const QString &stem = QStringLiteral("t"));
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    const QString &name() const { return m_name; }
    // A connection of the scratch database's own, for setting up and checking rows.
    platform::db::Connection &admin() { return m_admin; }
    void exec(const QString &sql);
    QString value(const QString &sql);
    // "count md5" of a table's rows: two tables (or one at two moments) hold the same rows
    // exactly when their fingerprints are equal. The columns are those of columnsOf (default:
    // the table itself) in their order, less `skip`; `where` narrows the rows.
    QString fingerprint(const QString &table, const QString &columnsOf = {}, const QString &where = {},
                        const QString &skip = {});

    // "table=checksum" of each table, as CHECKSUM TABLE gives it: equal lists, equal rows.
    QStringList checksums(const QStringList &tables);

private:
    QString m_name;
    platform::db::Connection m_admin;
};

} // namespace testsupport
