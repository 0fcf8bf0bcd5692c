#pragma once

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/xlsx/QueryExport.h"

#include <QObject>

// The data module: the program's one database connection and the components that share it.
// One instance, dm_bpr1, created by the login form and alive until the program ends; found by
// name as "dm_bpr1".
class Tdm_bpr1 final : public QObject
{
    Q_OBJECT
public:
    explicit Tdm_bpr1(QObject *parent = nullptr);
    ~Tdm_bpr1() override;

    platform::db::Connection MyCon2;
    platform::db::Command MyCommand1{&MyCon2};
    platform::db::Query MyQuery1{&MyCon2};
    platform::db::Query MyQuery3{&MyCon2};
    platform::db::Query MyQueryTemp{&MyCon2};
    // The spreadsheet exporter: fonts, number formats and margins are set here once; each
    // export gives its data set, header lines and file name.
    platform::xlsx::QueryExport QExport4Xlsx1;

    // The SQL monitor MySQLMonitor1: while on, every statement passes MySQLMonitor1SQL.
    void setMonitorActive(bool on);
    bool monitorActive() const { return m_monitorActive; }

    // Takes server, port, user name, password and database from the stored connection of
    // ConnectionIndex in the program INI; a negative index leaves them as they are.
    void MyCon2BeforeConnect(platform::db::Connection &Sender);
    void MyCon2AfterConnect(platform::db::Connection &Sender);
    // Reconnects, and records the loss in "SendariaOnline.err" beside the program.
    void MyCon2ConnectionLost(platform::db::Connection &Sender, platform::db::Connection::RetryMode &RetryMode);
    // Records the error in "Mirel.err" beside the program; the error is then raised as usual.
    void MyCon2Error(const platform::db::DbError &E);
    void MySQLMonitor1SQL(const QString &Text);

private:
    bool m_monitorActive = false;
};

// The program's data module; nullptr until the login form creates it.
extern Tdm_bpr1 *dm_bpr1;
