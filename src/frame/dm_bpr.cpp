/*
 * Creates the data module. The first instance becomes dm_bpr1 and is registered under its object
 * name; the destructor unregisters it and clears the global only if it still points here. The
 * constructor ties MyCon2's before-connect, after-connect, connection-lost and error callbacks to
 * member functions, so each connect reads the INI section picked by ConnectionIndex. It also sets
 * the spreadsheet exporter's formats once.
 */
#include "dm_bpr.h"

#include "MyZepLib.h"
#include "ProgramIni.h"
#include "ZephmarkVAR.h"

#include "platform/os/Clock.h"
#include "platform/ui/Instances.h"

using namespace Qt::StringLiterals;

Tdm_bpr1 *dm_bpr1 = nullptr;

Tdm_bpr1::Tdm_bpr1(QObject *parent) : QObject(parent)
{
    setObjectName(u"dm_bpr1"_s);
    // A later instance leaves the global pointing at the first one.
    if (!dm_bpr1)
        dm_bpr1 = this;
    platform::ui::registerInstance(this);

    MyCon2.compress = true;
    MyCon2.connectTimeout = 60;
    // The lambdas capture this; MyCon2 is a member, so it cannot call them after the module is
    // gone.
    MyCon2.beforeConnect = [this](platform::db::Connection &c) { MyCon2BeforeConnect(c); };
    MyCon2.afterConnect = [this](platform::db::Connection &c) { MyCon2AfterConnect(c); };
    MyCon2.connectionLost = [this](platform::db::Connection &c, platform::db::Connection::RetryMode &mode) {
        MyCon2ConnectionLost(c, mode);
    };
    MyCon2.errorHandler = [this](const platform::db::DbError &e) { MyCon2Error(e); };

    // The workbook's formats in the spreadsheet's own codes: integers "#,###,##0", decimals
    // "#,###,##0.00", dates "M/d/yyyy", date-times "M/d/yyyy h:mm:ss AMPM"; every cell in
    // black Calibri 15 pixels high (11 points).
    QExport4Xlsx1.formats.integer = u"#,###,##0"_s;
    QExport4Xlsx1.formats.floating = u"#,###,##0.00"_s;
    QExport4Xlsx1.formats.date = u"m/d/yyyy"_s;
    QExport4Xlsx1.formats.dateTime = u"m/d/yyyy h:mm:ss AM/PM"_s;
    QExport4Xlsx1.fontName = u"Calibri"_s;
    QExport4Xlsx1.fontSize = 11;
    QExport4Xlsx1.margins = platform::xlsx::PageMargins{0.7, 0.7, 0.75, 0.75};
}

Tdm_bpr1::~Tdm_bpr1()
{
    platform::ui::unregisterInstance(this);
    // Only the instance held in the global resets it.
    if (dm_bpr1 == this)
        dm_bpr1 = nullptr;
}

void Tdm_bpr1::setMonitorActive(bool on)
{
    // The monitor callback exists only while on; switching off removes it instead of leaving an
    // empty hook.
    m_monitorActive = on;
    if (on)
        MyCon2.monitor = [this](const QString &sql) { MySQLMonitor1SQL(sql); };
    else
        MyCon2.monitor = nullptr;
}

void Tdm_bpr1::MyCon2BeforeConnect(platform::db::Connection &Sender)
{
    if (ConnectionIndex < 0)
        return;
    // The section is numbered from 1 and padded to two digits: ConnectionIndex 0 gives KONEKSI_01
    // and 9 gives KONEKSI_10.
    const QString s = u"KONEKSI_"_s + ZeroPad(ConnectionIndex + 1, 2);
    Sender.server = IniReadString(IniFileName, s, u"Host"_s, u"localhost"_s);
    // A port that is no number, or one the client library would take for another port, names its key
    // rather than sending the login to another server.
    Sender.port = StoredPort(IniReadString(IniFileName, s, u"Port"_s, u"3306"_s), IniKeyName(IniFileName, s, u"Port"_s),
                             u"Perbaiki melalui tombol Setting (Ctrl+F6) di jendela login, isi Port dengan angka, "
                             u"misalnya 3306"_s);
    // Without a stored user the login uses root; without a stored password it uses an empty one.
    Sender.username = StoredConnectionSecret(s, u"UserName"_s).value_or(u"root"_s);
    Sender.password = StoredConnectionSecret(s, u"Password"_s).value_or(QString());
    Sender.database = IniReadString(IniFileName, s, u"DatabaseName"_s, QString());
}

void Tdm_bpr1::MyCon2AfterConnect(platform::db::Connection &) {}

void Tdm_bpr1::MyCon2ConnectionLost(platform::db::Connection &, platform::db::Connection::RetryMode &RetryMode)
{
    // Every loss is retried as a reconnect, and a timestamped line is appended to the log.
    RetryMode = platform::db::Connection::RetryMode::Reconnect;
    const QDateTime now = platform::os::now();
    AppendLineToFile(GetAppPath() + u"SendariaOnline.err"_s,
                     u"Connection Lost"_s + LogStamp(now));
}

void Tdm_bpr1::MyCon2Error(const platform::db::DbError &E)
{
    const QDateTime now = platform::os::now();
    // Each database error adds one line: its message followed by the time stamp.
    AppendLineToFile(GetAppPath() + u"Mirel.err"_s, E.message() + LogStamp(now));
}

void Tdm_bpr1::MySQLMonitor1SQL(const QString &) {}
