#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ordel {

// What this computer knows about its own network: its parameters, its
// adapters with their addresses and DHCP leases, and the hardware addresses
// of its neighbours. The LAN search fills its range from the DHCP server,
// matches modules by hardware address and shows the network report.

enum class AdapterKind { Ethernet, TokenRing, Fddi, Ppp, Loopback, Slip, Other };

struct IpAddrString {
    QString IpAddress;
    QString IpMask;
};

struct AdapterInfo {
    QString AdapterName;
    QString Description;
    QByteArray Address; // the adapter's hardware address
    AdapterKind Type = AdapterKind::Other;
    bool DhcpEnabled = false;
    QList<IpAddrString> IpAddressList;
    QStringList GatewayList;
    QString DhcpServer; // empty when the system records none
    QString PrimaryWinsServer;
    QString SecondaryWinsServer;
    // Only what the system records; nothing otherwise.
    std::optional<QDateTime> LeaseObtained;
    std::optional<QDateTime> LeaseExpires;
};

struct FixedInfo {
    QString HostName;
    QStringList DnsServerList;
    // 1 broadcast, 2 peer to peer, 4 mixed, 8 hybrid; 0 none.
    int NodeType = 0;
    QString ScopeId;
    bool EnableRouting = false;
    bool EnableProxy = false;
    bool EnableDns = false;
};

// How reading one part of the information went. A part that could not be
// sized (there is nothing to read) and one whose reading failed are told
// apart in the report.
struct NetworkRead {
    enum class Failure { None, Sizing, Reading };
    Failure failure = Failure::None;
    int error = 0;
};

// Where the information comes from: the system (pc_network_system.h) unless
// a test put in its own.
class NetworkInfoSource {
public:
    virtual ~NetworkInfoSource() = default;
    virtual NetworkRead networkParams(FixedInfo& info) = 0;
    // In the system's order.
    virtual NetworkRead adaptersInfo(QList<AdapterInfo>& adapters) = 0;
};

NetworkInfoSource& networkInfoSource();
// Puts in a source (not owned); nullptr brings back the system's.
void setNetworkInfoSource(NetworkInfoSource* source);

// The address of the DHCP server of the first adapter that has DHCP on and
// a server recorded; empty when there is none.
QString GetDhcpServerAddress();
// The four numbers of that address (b1 the first); false, with the
// arguments untouched, when there is none.
bool GetDhcpServerOctets(quint8& b1, quint8& b2, quint8& b3, quint8& b4);

// The hardware address of a neighbour as text (separator between the
// bytes). False, with mac untouched, for a text that is not an address, for
// 0.0.0.0 and whenever no answer came.
bool GetMacAddress(const QString& ip, QString& mac, const QString& separator);

// The address of a dotted text; 0 when the text is not one.
quint32 InetAddrOf(const QString& text);

// Six bytes as two upper-case hex digits each, joined by the separator
// ("00-0A-1B-2C-3D-4E"); the empty text for any other count.
QString FormatMacAddress(QByteArrayView bytes, const QString& separator);

// The text up to its first NUL; all of it when it has none.
QString TrimAtNulVariant(const QString& text);

// The report of the network parameters and every adapter, each line ended by
// CR LF; a part that cannot be read replaces the report by a line saying so.
QString GetNetworkInfoText();

} // namespace ordel
