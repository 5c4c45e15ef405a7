/*
 * Reads the running Linux system's network state for the report. Interface addresses come from
 * getifaddrs, adapter details from the sysfs net folder, default gateways from the kernel routing
 * table text, DHCP servers and lease times from the lease folders, and name servers and forwarding
 * from their files. readAdapters ties these together: it lists the adapters, sorts them by
 * interface index, then attaches each one's gateways and current lease, turning DHCP on only when
 * a lease is found. Every path comes from SystemNetworkPaths, so the same code runs against a test
 * folder.
 */
#include "net/pc_network_system.h"

#include "model/file_utils.h"
#include "net/dotted_address.h"
#include "net/host_resolution.h"
#include "net/pc_network_leases.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace ordel {
namespace {

constexpr int kRouteGatewayFlag = 0x2;

// The wireless check comes first, so a wireless interface is Other whatever its hardware type; the
// numbers are the codes read from sysfs type files, and any unlisted code is Other.
AdapterKind kindOf(int hardwareType, bool wireless)
{
    if (wireless)
        return AdapterKind::Other;
    switch (hardwareType) {
    case 1: return AdapterKind::Ethernet;
    case 6:
    case 800: return AdapterKind::TokenRing;
    case 774: return AdapterKind::Fddi;
    case 512: return AdapterKind::Ppp;
    case 772: return AdapterKind::Loopback;
    case 256: return AdapterKind::Slip;
    default: return AdapterKind::Other;
    }
}

QByteArray hardwareBytes(const QByteArray& text)
{
    QByteArray bytes;
    // Each colon-separated part is read as hex, so "00:0a:1b" gives the bytes 0x00, 0x0A, 0x1B; a
    // part that is not hex, the empty text included, makes the whole result empty.
    for (const QByteArray& part : text.trimmed().split(':')) {
        bool ok = false;
        const int value = part.toInt(&ok, 16);
        if (!ok)
            return {};
        bytes.append(char(value));
    }
    return bytes;
}

// The driver's name where the system names one; else the interface's.
QString descriptionOf(const QString& folder, const QString& name)
{
    // The first DRIVER= line of the device's uevent file gives the driver; without such a line the
    // interface name stands in.
    for (const QByteArray& line : ReadWholeFile(folder + QStringLiteral("/device/uevent")).split('\n')) {
        if (line.startsWith("DRIVER="))
            return QString::fromUtf8(line.mid(7).trimmed());
    }
    return name;
}

quint32 maskBits(const sockaddr* mask)
{
    // A missing mask, or one that is not IPv4, gives 0.
    if (!mask || mask->sa_family != AF_INET)
        return 0;
    return ntohl(reinterpret_cast<const sockaddr_in*>(mask)->sin_addr.s_addr);
}

} // namespace

InterfaceAddresses systemInterfaceAddresses()
{
    InterfaceAddresses result;
    ifaddrs* list = nullptr;
    // When getifaddrs fails, the result is empty and there is nothing to free.
    if (::getifaddrs(&list) != 0)
        return result;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // Only IPv4 entries are kept; an interface appears once per address, and each entry adds
        // to its list in the order getifaddrs gives.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET)
            continue;
        const quint32 address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        result[QString::fromUtf8(a->ifa_name)] << IpAddrString{AddressToText(address),
                                                               AddressToText(maskBits(a->ifa_netmask))};
    }
    ::freeifaddrs(list);
    return result;
}

QHash<QString, QStringList> defaultGateways(QByteArrayView routeTable)
{
    QHash<QString, QStringList> gateways;
    const QList<QByteArray> lines = routeTable.toByteArray().split('\n');
    // Row 0 is the table's header and is skipped; the fields used are interface, destination,
    // gateway and flags, the last three in hex.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 4)
            continue;
        bool okDestination = false, okGateway = false, okFlags = false;
        // On a little-endian host, a gateway field of 0101A8C0 parses to 0x0101A8C0, and ntohl
        // below turns it into 192.168.1.1.
        const quint32 destination = fields[1].toUInt(&okDestination, 16);
        const quint32 gateway = fields[2].toUInt(&okGateway, 16);
        const int flags = fields[3].toInt(&okFlags, 16);
        // Only default routes count: destination 0, a gateway set, and the gateway flag on.
        if (!okDestination || !okGateway || !okFlags || destination != 0 || gateway == 0 ||
            !(flags & kRouteGatewayFlag))
            continue;
        // The table shows the address as the kernel holds it in memory.
        gateways[QString::fromUtf8(fields[0])] << AddressToText(ntohl(gateway));
    }
    return gateways;
}

NetworkRead readAdapters(const SystemNetworkPaths& paths, const InterfaceAddresses& addresses,
                         QList<AdapterInfo>& adapters)
{
    // Cleared first, so a failure returns the list empty rather than still holding an earlier
    // read.
    adapters.clear();
    const QDir root(paths.sysClassNet);
    // A missing sysfs folder is a reading failure with ENOENT; a folder holding nothing but
    // loopback is a sizing failure.
    if (!root.exists())
        return {NetworkRead::Failure::Reading, ENOENT};
    struct Found {
        int index;
        AdapterInfo info;
    };
    QList<Found> found;
    QHash<int, QString> names;
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = root.filePath(name);
        // An unreadable type or ifindex file parses as 0, so such an interface is Other and sorts
        // first.
        const int type = ReadWholeFile(folder + QStringLiteral("/type")).trimmed().toInt();
        const int index = ReadWholeFile(folder + QStringLiteral("/ifindex")).trimmed().toInt();
        // Every interface's index goes into the name map, loopback included, so lease files named
        // by index resolve to a name.
        names.insert(index, name);
        const bool wireless = QFileInfo::exists(folder + QStringLiteral("/wireless")) ||
                              QFileInfo::exists(folder + QStringLiteral("/phy80211"));
        const AdapterKind kind = kindOf(type, wireless);
        if (kind == AdapterKind::Loopback)
            continue;
        AdapterInfo info;
        info.AdapterName = name;
        info.Description = descriptionOf(folder, name);
        info.Address = hardwareBytes(ReadWholeFile(folder + QStringLiteral("/address")));
        info.Type = kind;
        info.IpAddressList = addresses.value(name);
        found << Found{index, info};
    }
    if (found.isEmpty())
        return {NetworkRead::Failure::Sizing, kNoAdaptersError};
    // stable_sort keeps the name order among equal indexes, so the order depends only on the
    // folder's contents.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.index < b.index; });

    const QHash<QString, QStringList> gateways = defaultGateways(ReadWholeFile(paths.route));
    // Gateways and leases are read once for all adapters, and only when at least one adapter was
    // found.
    const QList<DhcpLease> leases = readDhcpLeases(paths.leaseFolders, names);
    for (Found& f : found) {
        AdapterInfo& info = f.info;
        info.GatewayList = gateways.value(info.AdapterName);
        QList<quint32> held;
        for (const IpAddrString& a : info.IpAddressList)
            held << parseDottedQuad(a.IpAddress).value_or(0);
        // Only a lease found here turns DHCP on, and its server is never 0, since currentLease
        // skips such leases.
        if (const auto lease = currentLease(leases, info.AdapterName, held)) {
            info.DhcpEnabled = true;
            info.DhcpServer = AddressToText(lease->server);
            info.LeaseObtained = lease->obtained;
            info.LeaseExpires = lease->expires;
        }
        adapters << info;
    }
    return {};
}

FixedInfo readNetworkParams(const SystemNetworkPaths& paths, const QString& hostName)
{
    FixedInfo info;
    info.HostName = hostName;
    // Each nameserver line adds its second word, in file order; every other line is ignored.
    for (const QByteArray& line : ReadWholeFile(paths.resolvConf).split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2 && words[0] == "nameserver")
            info.DnsServerList << QString::fromUtf8(words[1]);
    }
    // Forwarding counts as on only when the file holds exactly 1 after trimming; node type, scope
    // and the NetBIOS flags keep their defaults.
    info.EnableRouting = ReadWholeFile(paths.ipForward).trimmed() == "1";
    return info;
}

SystemNetworkInfo::SystemNetworkInfo(SystemNetworkPaths paths)
    : paths_(std::move(paths))
{
}

NetworkRead SystemNetworkInfo::networkParams(FixedInfo& info)
{
    // This read reports no failure whatever the files hold.
    info = readNetworkParams(paths_, LocalHostName());
    return {};
}

NetworkRead SystemNetworkInfo::adaptersInfo(QList<AdapterInfo>& adapters)
{
    // Interface addresses are taken fresh from getifaddrs on each call.
    return readAdapters(paths_, systemInterfaceAddresses(), adapters);
}

} // namespace ordel
