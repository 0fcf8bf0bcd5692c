/*
 * Finds the workstation's address by matching IPv4 adapters from QNetworkInterface against the
 * interfaces that /proc/net/route gives a default gateway, and tells whether any default route
 * exists. The route text is split into rows of whitespace-separated fields. gatewayInterfaces and
 * pickAddress take their inputs as arguments, while localAddress and hasDefaultRoute read the live
 * system.
 */
#include "LocalAddress.h"

#include <QFile>
#include <QNetworkInterface>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace platform::net {

namespace {
QString routeTable()
{
    QFile f(u"/proc/net/route"_s);
    // An unreadable table gives empty text, so no gateway is found and pickAddress falls back.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

// Fields: Iface Destination Gateway Flags ...; addresses in hexadecimal.
QList<QStringList> routes(const QString &table)
{
    QList<QStringList> out;
    const QStringList lines = table.split(u'\n', Qt::SkipEmptyParts);
    // Starts at 1 to skip the header row; rows with fewer than three fields are dropped so r[0] to
    // r[2] can be indexed.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
        if (f.size() >= 3)
            out += f;
    }
    return out;
}
} // namespace

QList<Adapter> adapters()
{
    QList<Adapter> out;
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : all) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries()) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                out += {i.name(), e.ip().toString()};
                break;
            }
        }
    }
    return out;
}

QSet<QString> gatewayInterfaces(const QString &routeTable)
{
    QSet<QString> out;
    for (const QStringList &r : routes(routeTable)) {
        bool destOk = false, gatewayOk = false;
        const uint destination = r[1].toUInt(&destOk, 16), gateway = r[2].toUInt(&gatewayOk, 16);
        // Destination 0 marks a default route; a gateway of 0 marks one without a gateway, which
        // does not count here.
        if (destOk && gatewayOk && destination == 0 && gateway != 0)
            out.insert(r[0]);
    }
    return out;
}

QString pickAddress(const QList<Adapter> &adapters, const QSet<QString> &gatewayInterfaces)
{
    for (const Adapter &a : adapters)
        if (gatewayInterfaces.contains(a.name))
            return a.address;
    // Example: adapters eth0 then wlan0 with no gateway interface gives wlan0's address.
    return adapters.isEmpty() ? u"127.0.0.1"_s : adapters.back().address;
}

QString localAddress()
{
    return pickAddress(adapters(), gatewayInterfaces(routeTable()));
}

bool hasDefaultRoute()
{
    for (const QStringList &r : routes(routeTable())) {
        bool ok = false;
        // Unlike gatewayInterfaces, a default route without a gateway counts here.
        if (r[1].toUInt(&ok, 16) == 0 && ok)
            return true;
    }
    return false;
}

} // namespace platform::net
