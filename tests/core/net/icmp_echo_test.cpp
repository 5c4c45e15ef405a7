/*
 * Drives clsICMP's ping and trace against a scripted echo fake installed by sim::FakeEchoScope,
 * and checks both the signals raised and the requests sent. IcmpEvents turns each signal into one
 * text line, so a test compares the whole sequence at once. Answers are set per address in
 * script.answers or by a function of address and time to live in script.answer. script.requests,
 * opens and closes record what clsICMP asked of the transport.
 */
#include "net/icmp_echo.h"

#include "net/dotted_address.h"
#include "sim/icmp_fakes.h"

#include <QHostInfo>
#include <QMetaObject>
#include <QStringList>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

constexpr quint32 kHost = 0x7F010105;   // 127.1.1.5
constexpr quint32 kHopRouter = 0x7F090901; // 127.9.9.1

// Every event of an echo object, in order, as text.
struct IcmpEvents {
    // Every signal of interest is connected here; the fourth PingResponce value is dropped from
    // the log.
    explicit IcmpEvents(clsICMP& icmp)
    {
        QObject::connect(&icmp, &clsICMP::PingResponce, [this](const QString& h, const QString& b, int32_t t, int32_t) {
            log << QStringLiteral("PingResponce(%1,%2,%3)").arg(h, b).arg(t);
        });
        QObject::connect(&icmp, &clsICMP::PingStatus,
                         [this](const QString& h, const QString& c) { log << QStringLiteral("PingStatus(%1,%2)").arg(h, c); });
        QObject::connect(&icmp, &clsICMP::IcmpError,
                         [this](const QString& m) { log << QStringLiteral("IcmpError(%1)").arg(m); });
        QObject::connect(&icmp, &clsICMP::TracertStatus,
                         [this](const QString& s) { log << QStringLiteral("TracertStatus(%1)").arg(s); });
        QObject::connect(&icmp, &clsICMP::TracertEnd, [this] { log << QStringLiteral("TracertEnd"); });
        QObject::connect(&icmp, &clsICMP::TracertResponce, [this](int32_t hop, const QString& h, int32_t ttl) {
            log << QStringLiteral("TracertResponce(%1,%2,%3)").arg(hop).arg(h).arg(ttl);
        });
    }
    QStringList log;
};

class IcmpEcho : public ::testing::Test {
protected:
    // Declared before icmp, so the fake is built before the object under test and destroyed after
    // it.
    sim::FakeEchoScope fake;
    sim::FakeEcho& script = *fake.script;
    clsICMP icmp;
    IcmpEvents events{icmp};
};

TEST_F(IcmpEcho, AnAnsweringHostRaisesOneResponseForEachPacket)
{
    // The responce shows 32 as its data size, the length of the echo text checked below, and 64 as
    // the time to live the fake answers with.
    script.answers.insert(kHost, sim::FakeEcho::from(kHost, 64, 3));
    QString host = QStringLiteral("127.1.1.5");
    icmp.getPing(host, 255, 3);
    EXPECT_EQ(events.log, QStringList(3, QStringLiteral("PingResponce(127.1.1.5,32,64)")));
    ASSERT_EQ(script.requests.size(), 3);
    for (const auto& r : script.requests) {
        EXPECT_EQ(r.address, kHost);
        EXPECT_EQ(r.timeToLive, 255);
        EXPECT_EQ(r.data, QByteArrayLiteral("abcdefghijklmnopqrstuvwabcdefghi"));
        // With no setSendTimeout call, each request carries 2700 ms.
        EXPECT_EQ(r.timeoutMs, 2700);
    }
    // One opening per call, not per request.
    EXPECT_EQ(script.opens, 1);
    EXPECT_EQ(script.closes, 1);
}

TEST_F(IcmpEcho, ASilentHostTimesOutOncePerRequestWithTheTimeoutSet)
{
    // The timeout set here is passed to every request, and the blanks around the host are
    // accepted.
    icmp.setSendTimeout(10);
    QString host = QStringLiteral(" 127.1.1.6 ");
    icmp.getPing(host, 255, 2);
    EXPECT_EQ(events.log, QStringList(2, QStringLiteral("PingStatus(Request Timeout,0)")));
    ASSERT_EQ(script.requests.size(), 2);
    EXPECT_EQ(script.requests[0].timeoutMs, 10);
}

TEST_F(IcmpEcho, ErrorReportsNameTheirSenderAndStatus)
{
    // A reply with a non-zero status raises PingStatus with the replying router and the status
    // text, not PingResponce.
    script.answers.insert(kHost, EchoReply{kHopRouter, 11003, 60, 1, 0});
    QString host = QStringLiteral("127.1.1.5");
    icmp.getPing(host, 255, 1);
    EXPECT_EQ(events.log, QStringList{QStringLiteral("PingStatus(127.9.9.1,Dest Host Not Reachable (11003))")});
}

TEST_F(IcmpEcho, StatusTexts)
{
    // Known codes are named; any other code is repeated inside the text.
    const struct {
        quint32 status;
        const char* text;
    } cases[] = {
        {0, "Success (0)"},
        {11003, "Dest Host Not Reachable (11003)"},
        {11013, "TTL Exprd in Transit (11013)"},
        {11050, "General Failure (11050)"},
        {4711, "Unknown Failure - 4711 (4711)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsICMP::IcmpStatusText(c.status), QLatin1String(c.text)) << c.status;
}

TEST_F(IcmpEcho, EventsWaitingBeforeARequestRunFirst)
{
    script.answers.insert(kHost, sim::FakeEcho::from(kHost));
    bool ran = false;
    QList<bool> ranBeforeRequest;
    // Records, when the fake receives each echo, whether the queued call has already run.
    script.onEcho = [&](quint32) { ranBeforeRequest << ran; };
    // Queued before getPing, so it only runs if getPing handles waiting events before sending.
    QMetaObject::invokeMethod(&icmp, [&] { ran = true; }, Qt::QueuedConnection);
    QString host = QStringLiteral("127.1.1.5");
    icmp.getPing(host, 255, 1);
    EXPECT_EQ(ranBeforeRequest, QList<bool>{true});
}

TEST_F(IcmpEcho, ANameThatCannotBeLookedUpIsReportedAndNothingIsSent)
{
    // The first ping sets a destination, so a failed lookup could otherwise reuse it.
    script.answers.insert(kHost, sim::FakeEcho::from(kHost));
    QString first = QStringLiteral("127.1.1.5");
    icmp.getPing(first, 255, 1);
    events.log.clear();

    // The earlier destination must not be asked in the name's place.
    QString unknown = QStringLiteral("module.invalid");
    icmp.getPing(unknown, 255, 1);
    // The failed lookup gives one IcmpError with code 11001, and requests stays at the single
    // earlier one.
    EXPECT_EQ(events.log, QStringList{QStringLiteral("IcmpError(Winsock Error11001)")});
    EXPECT_EQ(script.requests.size(), 1);
}

TEST_F(IcmpEcho, AnEmptyHostIsThisComputerAndItsNameIsWrittenBack)
{
    QString host;
    // getPing takes the host by reference and writes the local host name in place of an empty one.
    icmp.getPing(host, 255, 1);
    EXPECT_EQ(host, QHostInfo::localHostName());
}

TEST_F(IcmpEcho, ATransportThatCannotOpenIsReported)
{
    // Making open fail must stop the ping before any request is sent.
    script.openError = 1;
    QString host = QStringLiteral("127.1.1.5");
    icmp.getPing(host, 255, 1);
    EXPECT_EQ(events.log, QStringList{QStringLiteral("IcmpError(ICMP Error: 1)")});
    EXPECT_TRUE(script.requests.isEmpty());
    // The text for a refused transport carries a hint naming ping_group_range.
    EXPECT_NE(icmpNotPermittedText(QStringLiteral("ICMP Error: 1")).indexOf(QLatin1String("ping_group_range")), -1);
}

TEST_F(IcmpEcho, ATraceReportsEachHopUntilTheDestination)
{
    // The router answers time to live 1 with status 11013, and any larger value reaches the host,
    // whose reply carries 63.
    script.answer = [](quint32, int ttl) -> std::optional<EchoReply> {
        if (ttl == 1)
            return EchoReply{kHopRouter, 11013, 255, 1, 0};
        return sim::FakeEcho::from(kHost, 63);
    };
    QString host = QStringLiteral("127.1.1.5");
    icmp.getTraceRT(host, 30);
    EXPECT_EQ(events.log, (QStringList{QStringLiteral("TracertStatus(Tracing Route To 127.1.1.5)"),
                                       QStringLiteral("TracertResponce(1,127.9.9.1,255)"),
                                       QStringLiteral("TracertResponce(2,127.1.1.5,63)"),
                                       QStringLiteral("TracertStatus(Route Trace has Completed)"),
                                       QStringLiteral("TracertEnd")}));
    // The whole trace uses one opening of the transport.
    EXPECT_EQ(script.opens, 1);
}

TEST_F(IcmpEcho, ATraceEndsAtItsLimit)
{
    // Every hop answers with time exceeded, so only the limit of 2 ends the trace, after exactly
    // two requests.
    script.answer = [](quint32, int) { return EchoReply{kHopRouter, 11013, 255, 1, 0}; };
    QString host = QStringLiteral("127.1.1.5");
    icmp.getTraceRT(host, 2);
    ASSERT_GE(events.log.size(), 2);
    EXPECT_EQ(events.log.mid(events.log.size() - 2),
              (QStringList{
                  QStringLiteral("TracertStatus(Reached maximum Time To Live before reaching the destination.)"),
                  QStringLiteral("TracertEnd")}));
    EXPECT_EQ(script.requests.size(), 2);
}

TEST_F(IcmpEcho, ASilentHopIsTriedSixTimesBeforeTheTraceMovesOn)
{
    // Time to live 1 gets no answer; the expected request list shows six tries at 1 and then one
    // at 2.
    script.answer = [](quint32, int ttl) -> std::optional<EchoReply> {
        if (ttl == 1)
            return std::nullopt;
        return sim::FakeEcho::from(kHost);
    };
    QString host = QStringLiteral("127.1.1.5");
    icmp.getTraceRT(host, 30);
    QList<int> ttls;
    for (const auto& r : script.requests)
        ttls << r.timeToLive;
    EXPECT_EQ(ttls, (QList<int>{1, 1, 1, 1, 1, 1, 2}));
    // The host's answer at time to live 2 is still reported as hop 1.
    EXPECT_TRUE(events.log.contains(QStringLiteral("TracertResponce(1,127.1.1.5,64)")));
}

TEST_F(IcmpEcho, HostNames)
{
    EXPECT_EQ(icmp.HostName(QStringLiteral("  not an address ")), QStringLiteral("not an address"));
    EXPECT_EQ(icmp.HostName(QStringLiteral("127.0.0.1")), QStringLiteral("localhost"));
    EXPECT_EQ(icmp.HostName(QStringLiteral(" 127.1.2.3")), QStringLiteral("127.1.2.3"));
}

} // namespace
