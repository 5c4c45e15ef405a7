/*
 * Checks the network report and the address helpers against fake data held by the fixture. Each
 * test fills the FakeNetworkInfo's fixed parameters, adapter list or read outcomes, or the
 * FakeArpResolver's table. It then calls free functions such as GetNetworkInfoText,
 * GetDhcpServerAddress, GetMacAddress and FormatMacAddress, and compares the text or values they
 * return. None of these functions is given a fake; the tests rely on the fixture's fakes being
 * what they read while the fakes exist.
 */
#include "net/pc_network_info.h"

#include "sim/pc_network_fakes.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

// Key of the neighbour whose entry holds a full six-byte address; the other table entries in
// MacAddressesOfNeighbours sit one and two above it.
constexpr quint32 kNeighbour = 0x7F010109; // 127.1.1.9

// Builds a complete DHCP adapter for the full report. Its six bytes print there as
// "0-A-1B-2C-3D-4E", with each byte's leading zero dropped, unlike FormatMacAddress's "00-0A-…".
// Each of its two gateways gets its own line, and the lease times print as day.month.year.
AdapterInfo ethernet()
{
    AdapterInfo a;
    a.AdapterName = QStringLiteral("eth0");
    a.Description = QStringLiteral("e1000e");
    a.Address = QByteArray::fromHex("000a1b2c3d4e");
    a.Type = AdapterKind::Ethernet;
    a.DhcpEnabled = true;
    a.IpAddressList = {{QStringLiteral("192.168.1.23"), QStringLiteral("255.255.255.0")}};
    a.GatewayList = {QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.2")};
    a.DhcpServer = QStringLiteral("192.168.1.1");
    a.LeaseObtained = QDateTime(QDate(2024, 1, 4), QTime(10, 1, 21), Qt::LocalTime);
    a.LeaseExpires = QDateTime(QDate(2024, 1, 5), QTime(10, 1, 21), Qt::LocalTime);
    return a;
}

// Builds an adapter with only a name, address bytes and one IP entry. DHCP, gateways, server and
// lease keep their defaults, so the report shows "DHCP disabled", "n/a" leases and no gateway
// line. An empty hex string gives an adapter with no address bytes.
AdapterInfo fixedAddress(const QString& name, const QByteArray& hex)
{
    AdapterInfo a;
    a.AdapterName = name;
    a.Description = name;
    a.Address = QByteArray::fromHex(hex);
    a.Type = AdapterKind::Other;
    a.IpAddressList = {{QStringLiteral("10.0.0.23"), QStringLiteral("255.0.0.0")}};
    return a;
}

// A fresh fixture per test gives each test new fakes, so values set in one test never reach the
// next.
class PcNetwork : public ::testing::Test {
protected:
    sim::FakeNetworkInfo network;
    sim::FakeArpResolver arp;
};

TEST_F(PcNetwork, TheReportShowsTheParametersAndEachAdapter)
{
    network.fixed.HostName = QStringLiteral("werkstatt");
    network.fixed.DnsServerList = {QStringLiteral("192.168.1.1"), QStringLiteral("9.9.9.9")};
    network.adapters = {ethernet()};
    // Fixed parameters left unset produce the "Unknown node type", empty scope and "not" lines.
    // Each DNS server gets its own line, and every line ends in CRLF. The adapter block ends with
    // an empty line. Some lines carry a space before the CRLF, and the comparison is exact.
    const QString expected = QStringLiteral("Host Name: werkstatt\r\n"
                                            "DNS Servers: 192.168.1.1\r\n"
                                            "DNS Servers: 9.9.9.9\r\n"
                                            "Unknown node type\r\n"
                                            "NetBIOS Scope ID: \r\n"
                                            "IP Routing not enabled\r\n"
                                            "WINS Proxy not Enabled \r\n"
                                            "NetBIOS Resolution Does not use DNS \r\n"
                                            "\r\n"
                                            "Ethernet adapter \r\n"
                                            " AdapterName: eth0\r\n"
                                            "AdapterDescription: e1000e\r\n"
                                            "Physical Address: 0-A-1B-2C-3D-4E\r\n"
                                            "DHCP Enabled \r\n"
                                            "IP Address: 192.168.1.23\r\n"
                                            "Subnet Mask: 255.255.255.0\r\n"
                                            "Default Gateway: 192.168.1.1\r\n"
                                            "Default Gateway: 192.168.1.2\r\n"
                                            "DHCP Server: 192.168.1.1\r\n"
                                            "Primary WINS Server: \r\n"
                                            "Secondary WINS Server: \r\n"
                                            "Lease Obtained: 04.01.2024 10:01:21\r\n"
                                            "Lease Expires : 05.01.2024 10:01:21\r\n"
                                            "\r\n");
    EXPECT_EQ(GetNetworkInfoText(), expected);
}

TEST_F(PcNetwork, ParameterAndAdapterLinesFollowTheirValues)
{
    // Node type 8 prints as "Hybrid"; each of the three flags switches its line from the "not"
    // form to the enabled form.
    network.fixed.NodeType = 8;
    network.fixed.EnableRouting = true;
    network.fixed.EnableProxy = true;
    network.fixed.EnableDns = true;
    AdapterInfo second = fixedAddress(QStringLiteral("tr0"), "0102030405");
    second.Type = AdapterKind::TokenRing;
    network.adapters = {fixedAddress(QStringLiteral("ppp0"), ""), second};
    // The list holds copies, so the first adapter's type is changed in place after assignment; the
    // first block shows "PPP adapter" and the second "Token Ring adapter ".
    network.adapters[0].Type = AdapterKind::Ppp;
    const QString text = GetNetworkInfoText();
    for (const char* line : {"Node type: Hybrid\r\n", "IP Routing Enabled \r\n", "WINS Proxy Enabled \r\n",
                             "NetBIOS Resolution Uses DNS \r\n", "PPP adapter\r\n", "Token Ring adapter \r\n",
                             "DHCP disabled\r\n", "Lease Obtained: n/a\r\n", "Lease Expires : n/a\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    // The second block shows the second adapter's bytes alone.
    EXPECT_TRUE(text.contains(QLatin1String("Physical Address: \r\n")));
    // Five bytes still print, each without leading zeros, since the report does not require six as
    // FormatMacAddress does.
    EXPECT_TRUE(text.contains(QLatin1String("Physical Address: 1-2-3-4-5\r\n")));
    // Exactly one address line per adapter, so the two lines above are the only ones.
    EXPECT_EQ(text.count(QLatin1String("Physical Address: ")), 2);
    EXPECT_FALSE(text.contains(QLatin1String("Default Gateway")));
}

// Whichever read fails, one error line replaces the whole report, host name included. Parameter
// failures end in CRLF; adapter failures do not. A default NetworkRead stands for a successful
// read.
TEST_F(PcNetwork, AFailedReadReplacesTheWholeReport)
{
    using F = NetworkRead::Failure;
    const struct {
        NetworkRead params;
        NetworkRead adapters;
        const char* text;
    } cases[] = {
        {{F::Sizing, 87}, {}, "GetNetworkParams sizing failed with error 87\r\n"},
        {{F::Reading, 5}, {}, "GetNetworkParams failed with error 5\r\n"},
        {{}, {F::Sizing, 232}, "GetAdaptersInfo sizing failed with error 232"},
        {{}, {F::Reading, 2}, "GetAdaptersInfo failed with error 2"},
    };
    // A host name is set so that a report built despite the failure would show up as a mismatch.
    network.fixed.HostName = QStringLiteral("werkstatt");
    for (const auto& c : cases) {
        // Both outcomes are reset on every pass, so a failure from one case cannot carry into the
        // next.
        network.paramsRead = c.params;
        network.adaptersRead = c.adapters;
        EXPECT_EQ(GetNetworkInfoText(), QLatin1String(c.text));
    }
}

// Adapters are searched in order and the first non-empty DhcpServer wins. With none found, the
// address is empty, the octet call returns false and the bytes keep their 7s. In the second list,
// the first adapter has no server and the second has an empty one, so the third supplies the
// octets 10, 20, 30, 40, which are 0a141e28 in hex.
TEST_F(PcNetwork, TheDhcpServerIsThatOfTheFirstAdapterWithOne)
{
    quint8 b[4] = {7, 7, 7, 7};
    network.adapters = {fixedAddress(QStringLiteral("eth1"), "")};
    EXPECT_EQ(GetDhcpServerAddress(), QString());
    EXPECT_FALSE(GetDhcpServerOctets(b[0], b[1], b[2], b[3]));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b), 4), QByteArray(4, 7));

    AdapterInfo noServer = ethernet();
    noServer.DhcpServer.clear();
    AdapterInfo withServer = ethernet();
    withServer.DhcpServer = QStringLiteral("10.20.30.40");
    network.adapters = {fixedAddress(QStringLiteral("eth1"), ""), noServer, withServer};
    EXPECT_EQ(GetDhcpServerAddress(), QStringLiteral("10.20.30.40"));
    ASSERT_TRUE(GetDhcpServerOctets(b[0], b[1], b[2], b[3]));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b), 4), QByteArray::fromHex("0a141e28"));
}

TEST_F(PcNetwork, MacAddressesOfNeighbours)
{
    // Neighbour entries: a full six-byte one, a short five-byte one, and one that is found in the
    // table but counts as unknown.
    arp.table.insert(kNeighbour, QByteArray::fromHex("000a1b2c3d4e"));
    arp.table.insert(0x7F01010A, QByteArray::fromHex("0001950a0b"));   // five bytes
    arp.table.insert(0x7F01010B, QByteArray::fromHex("00000000aabb")); // nothing known
    // Spaces around the address and zero-padded octets are accepted. A five-byte entry counts as
    // found but yields an empty text. An unknown entry or a missing key reports not found and
    // leaves the text as it was. Zero and malformed addresses fail before the resolver is asked,
    // which the asked flag checks.
    const struct {
        const char* ip;
        bool found;
        const char* mac;
        bool asked;
    } cases[] = {
        {"127.1.1.9", true, "00-0A-1B-2C-3D-4E", true},
        {" 127.001.001.009 ", true, "00-0A-1B-2C-3D-4E", true},
        {"127.1.1.10", true, "", true},
        {"127.1.1.11", false, "unchanged", true},
        {"127.1.1.12", false, "unchanged", true},
        {"0.0.0.0", false, "unchanged", false},
        {"127.1.1", false, "unchanged", false},
        {"127.1.1.256", false, "unchanged", false},
        {"a.b.c.d", false, "unchanged", false},
    };
    for (const auto& c : cases) {
        // Cleared each pass so the asked check sees only this case's queries.
        arp.asked.clear();
        QString mac = QStringLiteral("unchanged");
        EXPECT_EQ(GetMacAddress(QLatin1String(c.ip), mac, QStringLiteral("-")), c.found) << c.ip;
        EXPECT_EQ(mac, QLatin1String(c.mac)) << c.ip;
        EXPECT_EQ(!arp.asked.isEmpty(), c.asked) << c.ip;
    }
}

TEST_F(PcNetwork, MacTexts)
{
    // Exactly six bytes are formatted, as two uppercase hex digits joined by the given separator;
    // five or seven bytes give an empty string.
    EXPECT_EQ(FormatMacAddress(QByteArray::fromHex("000a1b2c3d4e"), QStringLiteral("-")),
              QStringLiteral("00-0A-1B-2C-3D-4E"));
    EXPECT_EQ(FormatMacAddress(QByteArray::fromHex("000a1b2c3d4e"), QStringLiteral(":")),
              QStringLiteral("00:0A:1B:2C:3D:4E"));
    EXPECT_EQ(FormatMacAddress(QByteArray::fromHex("000a1b2c3d"), QStringLiteral("-")), QString());
    EXPECT_EQ(FormatMacAddress(QByteArray::fromHex("000a1b2c3d4e5f"), QStringLiteral("-")), QString());
    // Zero-padded octets are read as decimal, so 010 is 10 and the result is 0xC0A8010A. An octet
    // above 255 makes the whole result 0.
    EXPECT_EQ(InetAddrOf(QStringLiteral("192.168.001.010")), 0xC0A8010Au);
    EXPECT_EQ(InetAddrOf(QStringLiteral("192.168.1.256")), 0u);
    // The text is cut at the first NUL character; text without one comes back unchanged.
    EXPECT_EQ(TrimAtNulVariant(QStringLiteral("10.0.0.1") + QChar(u'\0') + QStringLiteral("junk")),
              QStringLiteral("10.0.0.1"));
    EXPECT_EQ(TrimAtNulVariant(QStringLiteral("10.0.0.1")), QStringLiteral("10.0.0.1"));
}

} // namespace
