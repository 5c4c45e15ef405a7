/*
 * Checks the guard that decides which IPv4 targets each network path may reach, and the name
 * resolution that goes with it. checkNetTarget gives Allowed, OffHost or NotATarget. The guarded
 * connect and send wrappers pass only allowed targets on to the outbound layer, which
 * RecordingOutbound logs as "kind host:port" strings. Test programs run loopback-only unless an
 * UnrestrictedForTest object is alive. Winsock and resolver tests then check that refusals surface
 * as Error events and API error codes.
 */
#include "net/host_resolution.h"
#include "net/target_guard.h"
#include "net/wsa_codes.h"
#include "net_test_support.h"

#include <QTcpSocket>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace ordel {
namespace {

using test::EventLog;
using test::RecordingOutbound;
using test::UnrestrictedForTest;

TEST(TargetGuard, EveryTestProgramRunsLoopbackOnly)
{
    // The OffHost expectations in the rest of this file depend on this default.
    EXPECT_TRUE(netLoopbackOnly());
}

// The verdict expected for one address in each of the two modes.
struct TargetCase {
    quint32 address;
    TargetVerdict loopbackOnly;
    TargetVerdict unrestricted;
};

TEST(TargetGuard, LoopbackOnlyAdmitsNothingOutside127AndNoModeAdmitsNonHosts)
{
    // Every address in 127/8 is allowed, up to and including 127.255.255.254. Zero, all-ones and
    // the 224 to 239 multicast range are NotATarget in both modes. Any other address is OffHost
    // only while restricted.
    const TargetCase cases[] = {
        {0x7F000001, TargetVerdict::Allowed, TargetVerdict::Allowed},       // 127.0.0.1
        {0x7F010105, TargetVerdict::Allowed, TargetVerdict::Allowed},       // 127.1.1.5
        {0x7FFFFFFE, TargetVerdict::Allowed, TargetVerdict::Allowed},       // 127.255.255.254
        {0xC0000201, TargetVerdict::OffHost, TargetVerdict::Allowed},       // 192.0.2.1
        {0x0A000001, TargetVerdict::OffHost, TargetVerdict::Allowed},       // 10.0.0.1
        {0x80000001, TargetVerdict::OffHost, TargetVerdict::Allowed},       // 128.0.0.1
        {0x00000000, TargetVerdict::NotATarget, TargetVerdict::NotATarget}, // 0.0.0.0
        {0xFFFFFFFF, TargetVerdict::NotATarget, TargetVerdict::NotATarget}, // broadcast
        {0xE0000001, TargetVerdict::NotATarget, TargetVerdict::NotATarget}, // 224.0.0.1
        {0xEFFFFFFF, TargetVerdict::NotATarget, TargetVerdict::NotATarget}, // 239.255.255.255
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.address);
        // While restricted, all four paths give the same verdict for the same address.
        for (const NetPath path : {NetPath::TcpConnect, NetPath::UdpSend, NetPath::IcmpEcho, NetPath::ArpTrigger})
            EXPECT_EQ(checkNetTarget(c.address, path), c.loopbackOnly);
        // Built inside the loop body, it is destroyed at the end of each pass, so the next case's
        // path checks run restricted again.
        UnrestrictedForTest unrestricted;
        EXPECT_EQ(checkNetTarget(c.address, NetPath::TcpConnect), c.unrestricted);
    }
    // Each refusal verdict maps to its own error code for the caller to report.
    EXPECT_EQ(refusalError(TargetVerdict::OffHost), wsa::NetworkUnreachable);
    EXPECT_EQ(refusalError(TargetVerdict::NotATarget), wsa::AddressNotAvailable);
}

TEST(TargetGuard, RefusedTargetsNeverReachTheSendingCalls)
{
    RecordingOutbound shim;
    QTcpSocket tcp;
    QUdpSocket udp;
    qint64 sent = 0;
    // Both off-host and non-host addresses are refused by every wrapper, and the shim must record
    // none of them.
    for (const quint32 refused : {0xC0000201u, 0x0A000001u, 0u, 0xFFFFFFFFu, 0xE0000001u}) {
        EXPECT_NE(guardedConnect(tcp, refused, 23), TargetVerdict::Allowed);
        EXPECT_NE(guardedSendDatagram(udp, "x", refused, 9, NetPath::ArpTrigger, sent), TargetVerdict::Allowed);
        // A refused datagram sets the sent count to -1 rather than leaving it as it was.
        EXPECT_EQ(sent, -1);
        EXPECT_NE(guardedSendTo(-1, "x", refused, 0, NetPath::IcmpEcho, sent), TargetVerdict::Allowed);
    }
    EXPECT_TRUE(shim.calls.isEmpty()) << shim.calls.join(u',').toStdString();

    // Allowed targets reach the shim in call order, and the sent count is the payload length, 3
    // bytes for "abc".
    EXPECT_EQ(guardedConnect(tcp, 0x7F010105, 23), TargetVerdict::Allowed);
    EXPECT_EQ(guardedSendDatagram(udp, "abc", 0x7F010105, 9, NetPath::UdpSend, sent), TargetVerdict::Allowed);
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(guardedSendTo(-1, "abcd", 0x7F000001, 0, NetPath::IcmpEcho, sent), TargetVerdict::Allowed);
    EXPECT_EQ(shim.calls, QStringList({QStringLiteral("tcp 127.1.1.5:23"), QStringLiteral("udp 127.1.1.5:9"),
                                       QStringLiteral("raw 127.0.0.1:0")}));
}

TEST(TargetGuard, UnrestrictedProgramStillRefusesNonHosts)
{
    RecordingOutbound shim;
    UnrestrictedForTest unrestricted;
    QTcpSocket tcp;
    // Lifting the loopback limit still refuses address 0, while an off-host address now reaches
    // the shim.
    EXPECT_EQ(guardedConnect(tcp, 0, 23), TargetVerdict::NotATarget);
    EXPECT_EQ(guardedConnect(tcp, 0xC0000201, 23), TargetVerdict::Allowed);
    EXPECT_EQ(shim.calls, QStringList{QStringLiteral("tcp 192.0.2.1:23")});
}

TEST(TargetGuard, SocketConnectToAnOffHostAddressFailsAsUnreachableBeforeTheShim)
{
    RecordingOutbound shim;
    // Both connect modes raise exactly one Error event and leave the socket closed. The extra 20
    // ms wait lets a second event show up if one were raised.
    for (const bool synchronous : {false, true}) {
        SCOPED_TRACE(synchronous);
        Winsock socket;
        EventLog log(socket);
        socket.Connect(QStringLiteral("192.0.2.1"), 23, synchronous);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !log.events.isEmpty(); }, 5000));
        QTest::qWait(20);
        EXPECT_EQ(log.events, QStringList{QStringLiteral("Error(10051)")});
        EXPECT_EQ(socket.State(), sckClosed);
    }
    Winsock socket;
    // A loopback connect on the same shim is recorded. This shows the shim was listening, so its
    // silence for the refused address above was real.
    socket.Connect(QStringLiteral("127.1.1.5"), 2323, false);
    EXPECT_EQ(shim.calls, QStringList{QStringLiteral("tcp 127.1.1.5:2323")});
}

TEST(TargetGuard, SocketDatagramToAnOffHostAddressIsRefusedBeforeTheShim)
{
    RecordingOutbound shim;
    Winsock socket;
    EventLog log(socket);
    // Protocol 1 is the datagram mode, also used in WinsockDatagram.
    socket.setProtocol(1);
    socket.Bind(0, QStringLiteral("127.0.0.1"));
    socket.setRemoteHost(QStringLiteral("10.0.0.1"));
    socket.setRemotePort(9);
    EXPECT_FALSE(socket.SendData(QStringLiteral("hi"), 0, true));
    // The event carries RaisedErrorNumber of the code, and the error text starts with the send
    // message.
    EXPECT_EQ(log.events, QStringList{QStringLiteral("Error(%1)").arg(RaisedErrorNumber(wsa::NetworkUnreachable))});
    EXPECT_TRUE(log.lastErrorText.startsWith(QStringLiteral("Could not send data.\r\n")));
    EXPECT_TRUE(shim.calls.isEmpty());
}

struct NameCase {
    const char* name;
    quint32 address;
};

TEST(NameResolution, LoopbackOnlyAnswersNumbersAndLocalhostWithoutLookingUp)
{
    // Only dotted four-part decimal addresses and "localhost" in any letter case resolve, and no
    // lookup is made. Short, hex, single-number, out-of-range and IPv6 forms, like other names,
    // give 0.
    const NameCase cases[] = {
        {"127.1.1.5", 0x7F010105},
        {"192.168.001.010", 0xC0A8010A},
        {"localhost", 0x7F000001},
        {"LocalHost", 0x7F000001},
        {"example.com", 0},
        {"module.lan", 0},
        {"", 0},
        // Other ways of writing an address are not names either.
        {"127.1", 0},
        {"0x7f.0.0.1", 0},
        {"2130706433", 0},
        {"192.168.1.256", 0},
        {"::1", 0},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset first, so the HostNotFound check below sees only this call's error.
        SetLastApiError(0);
        EXPECT_EQ(ResolveAddress(QString::fromLatin1(c.name)), c.address);
        EXPECT_EQ(ResolveHostName(QString::fromLatin1(c.name)), c.address);
        if (c.address == 0) {
            EXPECT_EQ(LastApiError(), wsa::HostNotFound);
        }
    }
    EXPECT_EQ(HostNameFromAddress(0), QString());
    EXPECT_EQ(HostNameFromAddress(0x7F000001), QStringLiteral("localhost"));
    EXPECT_EQ(HostNameFromAddress(0x7F010105), QString());
    EXPECT_EQ(HostNameFromAddress(0xC0000201), QString());
}

TEST(NameResolution, ReportApiErrorRaisesOnlyWithAText)
{
    // ReportApiError always copies the last API error into the number. It throws only when given a
    // text, and then builds an ApiError with source "MWinsock", the raised number, and the text
    // joined to the error's own message by CRLF.
    SetLastApiError(wsa::HostNotFound);
    int32_t number = 0;
    EXPECT_NO_THROW(ReportApiError(number, QString()));
    EXPECT_EQ(number, wsa::HostNotFound);
    try {
        ReportApiError(number, QStringLiteral("Could not read data."));
        FAIL() << "nothing raised";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.source, QStringLiteral("MWinsock"));
        EXPECT_EQ(e.number, RaisedErrorNumber(wsa::HostNotFound));
        EXPECT_EQ(e.description, QStringLiteral("Could not read data.\r\nThe host was not found."));
    }
}

} // namespace
} // namespace ordel
