/*
 * Tests the readers that describe the computer's network from Linux sources: adapter records from
 * a sysfs-style folder tree, default gateways from the route table, DNS and forwarding settings,
 * DHCP leases, the ARP table and netlink neighbour messages. They also test the resolver that
 * looks up a hardware address. fixturePaths points every file the readers open into a test data
 * folder, and fixtureAddresses supplies the interface addresses instead of reading them from the
 * machine. RecordingOutbound captures anything the resolver tries to send.
 */
#include "net/pc_network_arp.h"
#include "net/pc_network_leases.h"
#include "net/pc_network_system.h"

#include "net_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <netinet/in.h>

using namespace ordel;

namespace {

const QString kData = QStringLiteral(ORDEL_TESTS_DIR "/core/net/data/pc_network");

// Every path the readers open points into the data folder, including the three lease folders.
SystemNetworkPaths fixturePaths()
{
    SystemNetworkPaths p;
    p.sysClassNet = kData + QStringLiteral("/sys/class/net");
    p.route = kData + QStringLiteral("/route");
    p.resolvConf = kData + QStringLiteral("/resolv.conf");
    p.ipForward = kData + QStringLiteral("/ip_forward");
    p.leaseFolders = {kData + QStringLiteral("/leases/systemd"), kData + QStringLiteral("/leases/NetworkManager"),
                      kData + QStringLiteral("/leases/dhcp")};
    return p;
}

// Each interface maps to a list of address and mask pairs. lo is included so the test can show
// that loopback is dropped.
InterfaceAddresses fixtureAddresses()
{
    return {{QStringLiteral("eth0"), {{QStringLiteral("192.168.1.23"), QStringLiteral("255.255.255.0")}}},
            {QStringLiteral("wlan0"), {{QStringLiteral("10.0.0.23"), QStringLiteral("255.255.255.0")}}},
            {QStringLiteral("ppp0"), {{QStringLiteral("172.16.0.5"), QStringLiteral("255.255.255.255")}}},
            {QStringLiteral("lo"), {{QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0")}}}};
}

// Builds a UTC time, so lease times compare without depending on the local time zone.
QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

TEST(PcNetworkSystem, AdaptersComeFromTheSystemsRecords)
{
    QList<AdapterInfo> adapters;
    const NetworkRead read = readAdapters(fixturePaths(), fixtureAddresses(), adapters);
    ASSERT_EQ(read.failure, NetworkRead::Failure::None);
    // The adapters come back in the order eth0, wlan0, ppp0.
    ASSERT_EQ(adapters.size(), 3); // no loopback

    const AdapterInfo& eth = adapters[0];
    EXPECT_EQ(eth.AdapterName, QStringLiteral("eth0"));
    EXPECT_EQ(eth.Description, QStringLiteral("e1000e"));
    EXPECT_EQ(eth.Address, QByteArray::fromHex("000a1b2c3d4e"));
    EXPECT_EQ(eth.Type, AdapterKind::Ethernet);
    EXPECT_EQ(eth.GatewayList, (QStringList{QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.2")}));
    // The lease of the address held now, not the older one.
    EXPECT_TRUE(eth.DhcpEnabled);
    EXPECT_EQ(eth.DhcpServer, QStringLiteral("192.168.1.1"));
    ASSERT_TRUE(eth.LeaseExpires && eth.LeaseObtained);
    EXPECT_EQ(*eth.LeaseExpires, utc(2024, 1, 5, 9, 1, 21));
    EXPECT_EQ(*eth.LeaseObtained, utc(2024, 1, 4, 9, 1, 21));

    // wlan0 is reported as Other, with its own name as description and a DHCP server but no lease
    // times.
    const AdapterInfo& wlan = adapters[1];
    EXPECT_EQ(wlan.Type, AdapterKind::Other);
    EXPECT_EQ(wlan.Description, QStringLiteral("wlan0"));
    EXPECT_EQ(wlan.GatewayList, QStringList{QStringLiteral("10.0.0.1")});
    EXPECT_EQ(wlan.DhcpServer, QStringLiteral("10.0.0.1"));
    EXPECT_FALSE(wlan.LeaseObtained);
    EXPECT_FALSE(wlan.LeaseExpires);

    const AdapterInfo& ppp = adapters[2];
    EXPECT_EQ(ppp.Type, AdapterKind::Ppp);
    // The ppp adapter has no hardware address.
    EXPECT_TRUE(ppp.Address.isEmpty());
    EXPECT_EQ(ppp.DhcpServer, QStringLiteral("172.16.0.1"));
}

TEST(PcNetworkSystem, ALeaseForAnAddressNoLongerHeldDoesNotCount)
{
    InterfaceAddresses moved = fixtureAddresses();
    // Moving eth0 to an address its lease does not name makes that lease ignored, so DHCP reads as
    // off and no server is given.
    moved[QStringLiteral("eth0")] = {{QStringLiteral("192.168.1.99"), QStringLiteral("255.255.255.0")}};
    QList<AdapterInfo> adapters;
    readAdapters(fixturePaths(), moved, adapters);
    ASSERT_FALSE(adapters.isEmpty());
    EXPECT_FALSE(adapters[0].DhcpEnabled);
    EXPECT_EQ(adapters[0].DhcpServer, QString());
}

TEST(PcNetworkSystem, AComputerWithoutAdaptersSaysSo)
{
    QTemporaryDir root;
    // A sysfs folder holding only lo, with type 772, so the reader has no adapter to report.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("lo")));
    QFile type(root.filePath(QStringLiteral("lo/type")));
    ASSERT_TRUE(type.open(QIODevice::WriteOnly));
    type.write("772\n");
    type.close();

    SystemNetworkPaths paths = fixturePaths();
    QList<AdapterInfo> adapters;
    paths.sysClassNet = root.path();
    const NetworkRead onlyLoopback = readAdapters(paths, fixtureAddresses(), adapters);
    EXPECT_EQ(onlyLoopback.failure, NetworkRead::Failure::Sizing);
    EXPECT_EQ(onlyLoopback.error, kNoAdaptersError);
    // A folder that does not exist is a reading failure rather than an empty result.
    paths.sysClassNet = root.filePath(QStringLiteral("missing"));
    EXPECT_EQ(readAdapters(paths, {}, adapters).failure, NetworkRead::Failure::Reading);
}

TEST(PcNetworkSystem, DefaultGatewaysAreRoutesToEverywhereThroughAGateway)
{
    const QByteArray table = "Iface\tDestination\tGateway\tFlags\n"
                             "eth0\t00000000\t0101A8C0\t0003\n"  // default, through 192.168.1.1
                             "eth0\t0001A8C0\t0201A8C0\t0003\n"  // a network, not the default
                             "eth1\t00000000\t0100000A\t0001\n"  // no gateway flag
                             "eth2\t00000000\t00000000\t0003\n"  // no gateway address
                             "eth3\t00000000\tzz\t0003\n";
    // Only one row passes all three tests: destination zero, a readable non-zero gateway and the
    // gateway flag. eth3's unreadable gateway is skipped as well.
    const auto gateways = defaultGateways(table);
    EXPECT_EQ(gateways.size(), 1);
    EXPECT_EQ(gateways.value(QStringLiteral("eth0")), QStringList{QStringLiteral("192.168.1.1")});
}

TEST(PcNetworkSystem, NetworkParameters)
{
    // The host name is passed in rather than read. The DNS list keeps its file order, and
    // forwarding reads as off from ip_forward.
    const FixedInfo info = readNetworkParams(fixturePaths(), QStringLiteral("werkstatt"));
    EXPECT_EQ(info.HostName, QStringLiteral("werkstatt"));
    EXPECT_EQ(info.DnsServerList, (QStringList{QStringLiteral("192.168.1.1"), QStringLiteral("9.9.9.9")}));
    EXPECT_FALSE(info.EnableRouting);
    EXPECT_EQ(info.NodeType, 0);
}

TEST(PcNetworkSystem, DhclientLeaseTimes)
{
    const QList<DhcpLease> leases = parseDhclientLeases("lease {\n interface \"br-lan\";\n"
                                                        " fixed-address 10.1.2.3;\n"
                                                        " option dhcp-server-identifier 10.1.2.1;\n"
                                                        " expire epoch 1704445281; # Fri Jan 05 09:01:21 2024\n"
                                                        "}\n"
                                                        "lease {\n interface \"br-lan\";\n expire never;\n}\n");
    ASSERT_EQ(leases.size(), 2);
    EXPECT_EQ(leases[0].interfaceName, QStringLiteral("br-lan"));
    EXPECT_EQ(leases[0].address, 0x0A010203u);
    EXPECT_EQ(leases[0].server, 0x0A010201u);
    EXPECT_EQ(leases[0].expires, utc(2024, 1, 5, 9, 1, 21));
    // Without its lease time the start is not recorded.
    EXPECT_FALSE(leases[0].obtained);
    EXPECT_FALSE(leases[1].expires);
}

TEST(PcNetworkSystem, TheArpTableGivesCompleteEntriesOnly)
{
    QFile file(kData + QStringLiteral("/arp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray table = file.readAll();
    // Addresses are passed as host-order integers. An entry still being resolved, or one that is
    // absent, gives nothing.
    EXPECT_EQ(arpTableEntry(table, 0xC0A80101), QByteArray::fromHex("0001950a0b0c"));
    EXPECT_EQ(arpTableEntry(table, 0x0A000001), QByteArray::fromHex("a4b1c2000001"));
    EXPECT_FALSE(arpTableEntry(table, 0xC0A8011E)); // still being asked
    EXPECT_FALSE(arpTableEntry(table, 0xC0A80102));
}

// Builds one netlink neighbour message: a header, an ndmsg with family and state, then a
// destination attribute and, when hardware is given, a link-layer attribute.
QByteArray neighbourMessage(quint16 type, quint16 state, quint32 address, const QByteArray& hardware)
{
    QByteArray attributes;
    const auto attribute = [&](quint16 kind, const QByteArray& payload) {
        rtattr a{};
        // rta_len covers the attribute header and payload only. Zero bytes then pad the attribute
        // to the next RTA_ALIGN boundary, and that padding is not counted in rta_len.
        a.rta_len = quint16(RTA_LENGTH(payload.size()));
        a.rta_type = kind;
        QByteArray bytes(reinterpret_cast<const char*>(&a), sizeof a);
        bytes += payload;
        bytes.append(QByteArray(RTA_ALIGN(a.rta_len) - a.rta_len, '\0'));
        attributes += bytes;
    };
    QByteArray dst(4, '\0');
    // The destination goes in network byte order, while callers pass a host-order integer.
    qToBigEndian<quint32>(address, dst.data());
    attribute(NDA_DST, dst);
    if (!hardware.isEmpty())
        attribute(NDA_LLADDR, hardware);
    ndmsg n{};
    n.ndm_family = AF_INET;
    n.ndm_state = state;
    nlmsghdr h{};
    h.nlmsg_type = type;
    // The length counts header and ndmsg through NLMSG_LENGTH, plus all the padded attributes.
    h.nlmsg_len = quint32(NLMSG_LENGTH(sizeof n) + attributes.size());
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h) + QByteArray(reinterpret_cast<const char*>(&n), sizeof n) +
           attributes;
}

TEST(PcNetworkSystem, NeighbourNotices)
{
    const quint32 asked = 0xC0A80105;
    const QByteArray mac = QByteArray::fromHex("0001950a0b0c");
    const auto known = neighbourNotice(neighbourMessage(RTM_NEWNEIGH, NUD_REACHABLE, asked, mac), asked);
    ASSERT_TRUE(known);
    EXPECT_FALSE(known->failed);
    EXPECT_EQ(known->hardwareAddress, mac);
    // A failed state still gives a notice, marked as failed.
    const auto failed = neighbourNotice(neighbourMessage(RTM_NEWNEIGH, NUD_FAILED, asked, {}), asked);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->failed);
    // An incomplete entry, a different address, a deletion and a buffer too short for a header all
    // give no notice.
    EXPECT_FALSE(neighbourNotice(neighbourMessage(RTM_NEWNEIGH, NUD_INCOMPLETE, asked, {}), asked));
    EXPECT_FALSE(neighbourNotice(neighbourMessage(RTM_NEWNEIGH, NUD_REACHABLE, asked + 1, mac), asked));
    EXPECT_FALSE(neighbourNotice(neighbourMessage(RTM_DELNEIGH, NUD_REACHABLE, asked, mac), asked));
    EXPECT_FALSE(neighbourNotice(QByteArray(8, '\0'), asked));
}

TEST(PcNetworkSystem, TheArpTriggerGoesThroughTheGuardAndNeverToABroadcast)
{
    test::RecordingOutbound outbound;
    SystemArpResolver resolver(kData + QStringLiteral("/arp"), 20);
    // Loopback addresses have no neighbours; the program is loopback-only
    // here, so any other address is refused.
    EXPECT_FALSE(resolver.hardwareAddress(0x7F010105));
    EXPECT_FALSE(resolver.hardwareAddress(0xC0A80105));
    EXPECT_TRUE(outbound.calls.isEmpty());

    test::UnrestrictedForTest unrestricted;
    // Known already: answered from the table, nothing sent.
    EXPECT_EQ(resolver.hardwareAddress(0xC0A80101), QByteArray::fromHex("0001950a0b0c"));
    // The broadcast address is refused before anything is sent.
    EXPECT_FALSE(resolver.hardwareAddress(0xFFFFFFFF));
    EXPECT_TRUE(outbound.calls.isEmpty());
    // Unknown: one datagram to the discard port (recorded, not sent).
    EXPECT_FALSE(resolver.hardwareAddress(0xC0000207));
    EXPECT_EQ(outbound.calls, QStringList{QStringLiteral("raw 192.0.2.7:9")});
}

} // namespace
