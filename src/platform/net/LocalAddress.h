#pragma once

#include <QList>
#include <QSet>
#include <QString>

// The workstation's own address as the bank's logs record it.
namespace platform::net {

struct Adapter
{
    QString name;    // interface name, as the routing table names it
    QString address; // first IPv4 address
};

// The network adapters with an IPv4 address, loopback left out, in the system's order.
QList<Adapter> adapters();
// Interfaces with a default gateway, read from a Linux routing table (the text of
// /proc/net/route).
QSet<QString> gatewayInterfaces(const QString &routeTable);
// The address of the first adapter with a gateway; without one, the last adapter's; without
// any adapter, the loopback address.
QString pickAddress(const QList<Adapter> &adapters, const QSet<QString> &gatewayInterfaces);

QString localAddress();
// True when some interface has a default route: the workstation is attached to a network
// that leads further, which is what the bank's online check asks.
bool hasDefaultRoute();

} // namespace platform::net
