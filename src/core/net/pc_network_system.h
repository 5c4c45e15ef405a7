#pragma once

#include "net/pc_network_info.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace ordel {

// Where Linux keeps what the network report shows; tests point these at a
// folder of their own.
struct SystemNetworkPaths {
    QString sysClassNet = QStringLiteral("/sys/class/net");
    QString route = QStringLiteral("/proc/net/route");
    QString resolvConf = QStringLiteral("/etc/resolv.conf");
    QString ipForward = QStringLiteral("/proc/sys/net/ipv4/ip_forward");
    QStringList leaseFolders = {QStringLiteral("/run/systemd/netif/leases"),
                                QStringLiteral("/var/lib/NetworkManager"), QStringLiteral("/var/lib/dhcp"),
                                QStringLiteral("/var/lib/dhclient")};
};

// The IPv4 addresses and masks of every interface, by interface name.
using InterfaceAddresses = QHash<QString, QList<IpAddrString>>;
InterfaceAddresses systemInterfaceAddresses();

// The error a computer without any network adapter reports.
inline constexpr int kNoAdaptersError = 232;

// The adapters in the order of their interface index; the loopback
// interface is not one. DHCP is on for an adapter whose current address the
// system holds a lease for.
NetworkRead readAdapters(const SystemNetworkPaths& paths, const InterfaceAddresses& addresses,
                         QList<AdapterInfo>& adapters);

// Host name, name servers and routing. This system has no NetBIOS: no node
// type, scope, WINS proxy or NetBIOS name lookup.
FixedInfo readNetworkParams(const SystemNetworkPaths& paths, const QString& hostName);

// The default gateways of each interface, in the order of the routing table.
QHash<QString, QStringList> defaultGateways(QByteArrayView routeTable);

// The running system's information.
class SystemNetworkInfo final : public NetworkInfoSource {
public:
    explicit SystemNetworkInfo(SystemNetworkPaths paths = {});
    NetworkRead networkParams(FixedInfo& info) override;
    NetworkRead adaptersInfo(QList<AdapterInfo>& adapters) override;

private:
    SystemNetworkPaths paths_;
};

} // namespace ordel
