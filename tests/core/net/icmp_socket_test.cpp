/*
 * Tests the icmp packet helpers and the real IcmpSocketTransport. The first two tests build echo
 * requests, replies and error reports by hand and check the checksum and which messages
 * judgeMessage takes as answers to identifier 5, sequence 9, sent to kTarget. The remaining tests
 * open real sockets, through pingOnce or directly, and skip where the computer forbids them. Some
 * run inside a private network namespace, so a kernel setting can be changed for that test alone.
 */
#include "net/icmp_socket_transport.h"

#include "net/icmp_echo.h"
#include "net_test_support.h"
#include "sim/icmp_private_namespace.h"

#include <QtEndian>
#include <netinet/in.h>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

constexpr quint32 kTarget = 0x7F010105; // 127.1.1.5
constexpr quint32 kRouter = 0x7F090901; // 127.9.9.1

// Overwrites only the type byte of our own request, so identifier, sequence and data match what
// echoRequest sends.
QByteArray echoReply(quint16 id, quint16 sequence)
{
    QByteArray m = icmp::echoRequest(id, sequence, clsICMP::EchoData());
    m[0] = char(icmp::kEchoReply);
    return m;
}

// An error report of this type and code about the request to target.
QByteArray report(quint8 type, quint8 code, quint32 target, quint16 id, quint16 sequence)
{
    // A minimal IPv4 header: 0x45 is version 4 with five 32-bit words, byte 9 names ICMP, and the
    // destination at offset 16 is the target the report is about.
    QByteArray ip(20, '\0');
    ip[0] = char(0x45);
    ip[9] = char(IPPROTO_ICMP);
    qToBigEndian<quint32>(target, ip.data() + 16);
    // The report's own 8-byte ICMP header; after it come the quoted IP header and the first 8
    // bytes of the original request.
    QByteArray m(8, '\0');
    m[0] = char(type);
    m[1] = char(code);
    return m + ip + icmp::echoRequest(id, sequence, {}).left(8);
}

TEST(IcmpPackets, AnEchoRequestCarriesAValidChecksum)
{
    const QByteArray m = icmp::echoRequest(0x1234, 7, clsICMP::EchoData());
    // 8 header bytes plus 32 data bytes make 40; type 8 is an echo request, and a valid message
    // including its stored checksum sums to 0.
    ASSERT_EQ(m.size(), 40);
    EXPECT_EQ(quint8(m[0]), 8);
    EXPECT_EQ(icmp::checksum(m), 0);
    // An odd length is padded with a zero byte.
    const QByteArray odd = icmp::echoRequest(1, 1, "abc");
    EXPECT_EQ(icmp::checksum(odd), 0);
}

TEST(IcmpPackets, OnlyAnswersToOurRequestCount)
{
    // Type 3 code 1 maps to 11003, type 3 code 3 to 11005, and type 11 to 11013. When checkId is
    // false, a different identifier is still accepted. A report must quote both our target and our
    // sequence, and a reply must come from the target itself.
    const struct {
        const char* what;
        QByteArray message;
        quint32 from;
        bool checkId;
        std::optional<quint32> status;
    } cases[] = {
        {"our reply", echoReply(5, 9), kTarget, true, 0},
        {"another sequence", echoReply(5, 8), kTarget, true, std::nullopt},
        {"another identifier", echoReply(6, 9), kTarget, true, std::nullopt},
        {"identifier matched by the system", echoReply(6, 9), kTarget, false, 0},
        {"a reply from elsewhere", echoReply(5, 9), kRouter, true, std::nullopt},
        {"our own request", icmp::echoRequest(5, 9, {}), kTarget, true, std::nullopt},
        {"host unreachable", report(3, 1, kTarget, 5, 9), kRouter, true, 11003},
        {"port unreachable", report(3, 3, kTarget, 5, 9), kRouter, true, 11005},
        {"time exceeded", report(11, 0, kTarget, 5, 9), kRouter, true, 11013},
        {"a report about another target", report(3, 1, kRouter, 5, 9), kRouter, true, std::nullopt},
        {"a report about another request", report(3, 1, kTarget, 5, 10), kRouter, true, std::nullopt},
        {"too short", QByteArray(4, '\0'), kTarget, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto judged = icmp::judgeMessage(c.message, c.from, kTarget, 5, 9, c.checkId);
        ASSERT_EQ(judged.has_value(), c.status.has_value()) << c.what;
        if (judged) {
            EXPECT_EQ(judged->status, *c.status) << c.what;
        }
    }
    // A reply carrying EchoData reports 32 data bytes.
    EXPECT_EQ(icmp::judgeMessage(echoReply(5, 9), kTarget, kTarget, 5, 9, true)->dataSize, 32);
}

// The real sockets; each test skips where this computer does not allow
// what it needs.
struct PingOutcome {
    bool opened = false;
    QStringList events;
};

PingOutcome pingOnce(IcmpSocketTransport::Kind kind, const QString& address, int timeoutMs)
{
    PingOutcome outcome;
    // The transport is opened once only to find out whether this computer allows it, then closed
    // and handed to clsICMP, which opens it again for the ping.
    auto transport = std::make_unique<IcmpSocketTransport>(kind);
    int error = 0;
    outcome.opened = transport->open(error);
    transport->close();
    if (!outcome.opened)
        return outcome;
    clsICMP icmp(std::move(transport));
    icmp.setSendTimeout(timeoutMs);
    QObject::connect(&icmp, &clsICMP::PingResponce, [&](const QString& h, const QString& b, int32_t, int32_t) {
        outcome.events << QStringLiteral("PingResponce(%1,%2)").arg(h, b);
    });
    QObject::connect(&icmp, &clsICMP::PingStatus,
                     [&](const QString& h, const QString& c) { outcome.events << h + u',' + c; });
    QString host = address;
    icmp.getPing(host, 255, 1);
    return outcome;
}

TEST(IcmpSocket, ALoopbackAddressAnswers)
{
    // Kind::Any accepts either socket type, so the test skips only when neither may be opened.
    const PingOutcome o = pingOnce(IcmpSocketTransport::Kind::Any, QStringLiteral("127.1.1.5"), 2000);
    if (!o.opened)
        GTEST_SKIP() << "neither a raw nor an ICMP datagram socket may be opened here";
    EXPECT_EQ(o.events, QStringList{QStringLiteral("PingResponce(127.1.1.5,32)")});
}

TEST(IcmpSocket, RequestsGoThroughTheTargetGuard)
{
    auto transport = std::make_unique<IcmpSocketTransport>();
    int error = 0;
    if (!transport->open(error))
        GTEST_SKIP() << "no ICMP socket may be opened here";
    // Records outbound calls while it lives; the test expects the refused address to leave no
    // record and both echo calls to return false.
    test::RecordingOutbound outbound;
    EXPECT_FALSE(transport->echo(0xC0000201, 255, clsICMP::EchoData(), 5)); // 192.0.2.1: refused
    EXPECT_FALSE(transport->echo(kTarget, 255, clsICMP::EchoData(), 5));
    EXPECT_EQ(outbound.calls, QStringList{QStringLiteral("raw 127.1.1.5:0")});
}

TEST(IcmpSocket, AHostThatIgnoresEchoTimesOutAfterTheTimeout)
{
    sim::PrivateNetworkNamespace ns;
    // icmp_echo_ignore_all set to 1 stops the kernel answering echo requests inside the namespace.
    if (!ns.entered() || !ns.failure().isEmpty() || !ns.setNetSetting("ipv4/icmp_echo_ignore_all", "1"))
        GTEST_SKIP() << "no private network namespace here: " << ns.failure().toStdString();
    // A 50 ms timeout keeps the wait short.
    const PingOutcome o = pingOnce(IcmpSocketTransport::Kind::Any, QStringLiteral("127.1.1.5"), 50);
    if (!o.opened)
        GTEST_SKIP() << "no ICMP socket may be opened here";
    // How long the silence is waited for is measured by bench/lan_search_bench.
    EXPECT_EQ(o.events, QStringList{QStringLiteral("Request Timeout,0")});
}

TEST(IcmpSocket, TheDatagramSocketWorksWhereItIsAllowed)
{
    sim::PrivateNetworkNamespace ns;
    // This range covers every group, so the datagram socket must open and the test asserts it
    // rather than skipping.
    if (!ns.entered() || !ns.failure().isEmpty() || !ns.setNetSetting("ipv4/ping_group_range", "0 2147483647"))
        GTEST_SKIP() << "no private network namespace here: " << ns.failure().toStdString();
    const PingOutcome o = pingOnce(IcmpSocketTransport::Kind::Datagram, QStringLiteral("127.1.1.5"), 2000);
    ASSERT_TRUE(o.opened);
    EXPECT_EQ(o.events, QStringList{QStringLiteral("PingResponce(127.1.1.5,32)")});
}

TEST(IcmpSocket, AForbiddenDatagramSocketSaysSo)
{
    sim::PrivateNetworkNamespace ns;
    // A range whose start is above its end lets no group open ICMP datagram sockets.
    if (!ns.entered() || !ns.failure().isEmpty() || !ns.setNetSetting("ipv4/ping_group_range", "1 0"))
        GTEST_SKIP() << "no private network namespace here: " << ns.failure().toStdString();
    clsICMP icmp(std::make_unique<IcmpSocketTransport>(IcmpSocketTransport::Kind::Datagram));
    QStringList errors;
    QObject::connect(&icmp, &clsICMP::IcmpError, [&](const QString& m) { errors << m; });
    QString host = QStringLiteral("127.1.1.5");
    icmp.getPing(host, 255, 1);
    // The refused open is reported with the EACCES number.
    EXPECT_EQ(errors, QStringList{QStringLiteral("ICMP Error: %1").arg(EACCES)});
}

} // namespace
