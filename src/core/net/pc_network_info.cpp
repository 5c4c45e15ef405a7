/*
 * Answers the program's questions about the local network from the installed NetworkInfoSource, or
 * from the system's when none is installed. It finds the DHCP server address of the first DHCP
 * adapter, as text or as four octets. It finds a neighbour's hardware address through the
 * installed ArpResolver. It builds a text report, each line ended by CR LF, from the network
 * parameters and then each adapter. The installed pointer is process-wide state that each public
 * function reads afresh through networkInfoSource(), so a source put in takes effect on the next
 * call and must outlive its use.
 */
#include "net/pc_network_info.h"

#include "net/api_error.h"
#include "net/dotted_address.h"
#include "net/pc_network_arp.h"
#include "net/pc_network_system.h"

namespace ordel {
namespace {

// A function-local static, so the pointer exists before any caller uses it whatever the order of
// static initialisation; it is returned by reference so setNetworkInfoSource can assign through
// it.
NetworkInfoSource*& installed()
{
    static NetworkInfoSource* s = nullptr;
    return s;
}

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kMacLength = 6;
// physicalAddressText shows at most this many bytes, so a longer hardware address is cut short in
// the report.
constexpr qsizetype kMaxHardwareBytes = 8;

// Only the four single values named in FixedInfo get a named line; 0 and any combination such as 3
// fall to the default.
QString nodeTypeLine(int nodeType)
{
    switch (nodeType) {
    case 1: return QStringLiteral("Node type: Broadcast");
    case 2: return QStringLiteral("Node type: Peer to peer");
    case 4: return QStringLiteral("Node type: Mixed");
    case 8: return QStringLiteral("Node type: Hybrid");
    default: return QStringLiteral("Unknown node type");
    }
}

QString adapterKindLine(AdapterKind kind)
{
    // Other breaks out to the shared fallback after the switch, which also covers any value
    // outside the enumeration.
    switch (kind) {
    case AdapterKind::Ethernet: return QStringLiteral("Ethernet adapter ");
    case AdapterKind::TokenRing: return QStringLiteral("Token Ring adapter ");
    case AdapterKind::Fddi: return QStringLiteral("FDDI adapter ");
    case AdapterKind::Ppp: return QStringLiteral("PPP adapter");
    case AdapterKind::Loopback: return QStringLiteral("Loopback adapter ");
    case AdapterKind::Slip: return QStringLiteral("Slip adapter ");
    case AdapterKind::Other: break;
    }
    return QStringLiteral("Other adapter ");
}

// "0-A-1B-2C-3D-4E": no leading zeros.
QString physicalAddressText(const QByteArray& bytes)
{
    QStringList parts;
    // Each byte is printed in hex without padding, so 0x0A gives "A" and 0x00 gives "0"; an empty
    // array gives the empty text.
    for (qsizetype i = 0; i < qMin(bytes.size(), kMaxHardwareBytes); ++i)
        parts << QString::number(quint8(bytes[i]), 16).toUpper();
    return parts.join(u'-');
}

// The lease times the system records, in local time; "n/a" for one it does
// not record.
QString leaseTimeText(const std::optional<QDateTime>& time)
{
    // An absent time and an invalid QDateTime both count as not recorded.
    if (!time || !time->isValid())
        return QStringLiteral("n/a");
    return time->toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

NetworkInfoSource& networkInfoSource()
{
    static SystemNetworkInfo system;
    // The system source is built on first use even when a test has installed its own, and it lives
    // until exit.
    return installed() ? *installed() : system;
}

void setNetworkInfoSource(NetworkInfoSource* source)
{
    installed() = source;
}

QString GetDhcpServerAddress()
{
    QList<AdapterInfo> adapters;
    // A sizing failure and a reading failure are both treated as having no server.
    if (networkInfoSource().adaptersInfo(adapters).failure != NetworkRead::Failure::None)
        return {};
    for (const AdapterInfo& adapter : adapters) {
        // Adapters are tried in the source's order; the first one with DHCP on and a non-empty
        // server after NUL trimming wins, and no later adapter is looked at.
        if (!adapter.DhcpEnabled)
            continue;
        const QString server = TrimAtNulVariant(adapter.DhcpServer);
        if (!server.isEmpty())
            return server;
    }
    return {};
}

bool GetDhcpServerOctets(quint8& b1, quint8& b2, quint8& b3, quint8& b4)
{
    const auto address = parseDottedQuad(GetDhcpServerAddress());
    if (!address)
        return false;
    b1 = quint8(*address >> 24);
    b2 = quint8(*address >> 16);
    b3 = quint8(*address >> 8);
    b4 = quint8(*address);
    return true;
}

bool GetMacAddress(const QString& ip, QString& mac, const QString& separator)
{
    const quint32 address = InetAddrOf(ip);
    if (address == 0)
        return false;
    const std::optional<QByteArray> hardware = arpResolver().hardwareAddress(address);
    // An answer that is empty or whose first four bytes are all zero counts as no answer; mac is
    // assigned only after these checks, so a failure leaves it untouched.
    if (!hardware || hardware->isEmpty() || hardware->left(4) == QByteArray(4, '\0'))
        return false;
    mac = FormatMacAddress(*hardware, separator);
    return true;
}

quint32 InetAddrOf(const QString& text)
{
    return parseDottedQuad(text).value_or(0);
}

QString FormatMacAddress(QByteArrayView bytes, const QString& separator)
{
    // Any count other than six, longer or shorter, gives the empty text rather than a partial
    // address.
    if (bytes.size() != kMacLength)
        return {};
    QStringList parts;
    for (const char b : bytes)
        parts << QStringLiteral("%1").arg(quint8(b), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(separator);
}

QString TrimAtNulVariant(const QString& text)
{
    return StripNul(text);
}

QString GetNetworkInfoText()
{
    NetworkInfoSource& source = networkInfoSource();
    FixedInfo fixed;
    const NetworkRead params = source.networkParams(fixed);
    // The parameters are read first; when they fail, the report is only that single error line and
    // the adapters are never read.
    if (params.failure == NetworkRead::Failure::Sizing)
        return QStringLiteral("GetNetworkParams sizing failed with error %1").arg(params.error) + kCrLf;
    if (params.failure == NetworkRead::Failure::Reading)
        return QStringLiteral("GetNetworkParams failed with error %1").arg(params.error) + kCrLf;

    QString text;
    const auto line = [&text](const QString& s) { text += s + kCrLf; };
    line(QStringLiteral("Host Name: ") + fixed.HostName);
    // value(0) gives the empty text for an empty list, so one DNS line appears even without
    // servers; each further server gets a line of its own.
    line(QStringLiteral("DNS Servers: ") + fixed.DnsServerList.value(0));
    for (qsizetype i = 1; i < fixed.DnsServerList.size(); ++i)
        line(QStringLiteral("DNS Servers: ") + fixed.DnsServerList[i]);
    line(nodeTypeLine(fixed.NodeType));
    line(QStringLiteral("NetBIOS Scope ID: ") + fixed.ScopeId);
    line(fixed.EnableRouting ? QStringLiteral("IP Routing Enabled ") : QStringLiteral("IP Routing not enabled"));
    line(fixed.EnableProxy ? QStringLiteral("WINS Proxy Enabled ") : QStringLiteral("WINS Proxy not Enabled "));
    line(fixed.EnableDns ? QStringLiteral("NetBIOS Resolution Uses DNS ")
                         : QStringLiteral("NetBIOS Resolution Does not use DNS "));

    QList<AdapterInfo> adapters;
    const NetworkRead read = source.adaptersInfo(adapters);
    // A failed adapter read discards the parameter lines built so far and returns only the error
    // text.
    if (read.failure == NetworkRead::Failure::Sizing)
        return QStringLiteral("GetAdaptersInfo sizing failed with error %1").arg(read.error);
    if (read.failure == NetworkRead::Failure::Reading)
        return QStringLiteral("GetAdaptersInfo failed with error %1").arg(read.error);

    // A blank line separates the parameters from the adapters, and each adapter block ends with
    // another.
    line({});
    for (const AdapterInfo& a : adapters) {
        line(adapterKindLine(a.Type));
        line(QStringLiteral(" AdapterName: ") + a.AdapterName);
        line(QStringLiteral("AdapterDescription: ") + a.Description);
        line(QStringLiteral("Physical Address: ") + physicalAddressText(a.Address));
        line(a.DhcpEnabled ? QStringLiteral("DHCP Enabled ") : QStringLiteral("DHCP disabled"));
        for (const IpAddrString& ip : a.IpAddressList) {
            line(QStringLiteral("IP Address: ") + ip.IpAddress);
            line(QStringLiteral("Subnet Mask: ") + ip.IpMask);
        }
        for (const QString& gateway : a.GatewayList)
            line(QStringLiteral("Default Gateway: ") + gateway);
        line(QStringLiteral("DHCP Server: ") + a.DhcpServer);
        line(QStringLiteral("Primary WINS Server: ") + a.PrimaryWinsServer);
        line(QStringLiteral("Secondary WINS Server: ") + a.SecondaryWinsServer);
        line(QStringLiteral("Lease Obtained: ") + leaseTimeText(a.LeaseObtained));
        line(QStringLiteral("Lease Expires : ") + leaseTimeText(a.LeaseExpires));
        line({});
    }
    return text;
}

} // namespace ordel
