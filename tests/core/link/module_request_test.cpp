/*
 * Tests SendCommand, QueryOnPort, QueryOnPortOnce and WaitReply against a fake serial port on
 * virtual time, using the FakeLinkTest fixture. The tests script each reply as timed pieces that
 * the port delivers after a write. They then check the returned bytes, the error flags, how much
 * virtual time passed, and the clock's recorded waits. A silent request costs delay + 50 ms per
 * poll + 50 ms. A reply ends after 50 ms without new bytes, and the pieces that come later are
 * purged before the next write.
 */
#include "link_fixture.h"

#include "link/line_errors.h"
#include "link/module_request.h"

using namespace ordel;
using namespace ordel::test;

using Request = FakeLinkTest;

TEST_F(Request, ClosedLinkSendsNothingAndLeavesTheFlags)
{
    bool p = true, f = true, b = true;
    EXPECT_EQ(SendCommand("V\r", 10, 0, p, f, b), QByteArray());
    // With the link closed the flags keep their old values, and no virtual time passes.
    EXPECT_TRUE(p && f && b);
    EXPECT_EQ(clock.now(), 0);
    // A handle of 0 still counts as closed, and SendCommand never opens the port itself.
    linkState().ModuleComHandle = 0;
    EXPECT_EQ(SendCommand("V\r", 10, 0, p, f, b), QByteArray());
    EXPECT_EQ(provider.openCount(QStringLiteral("COM1")), 0);
}

TEST_F(Request, SilentModuleCostsDelayPlusFiftyPerPoll)
{
    struct Case {
        int polls, delay;
        qint64 elapsed;
    };
    // elapsed = delay + 50 * (polls + 1). For example 100 polls with a 6000 ms delay gives 6000 +
    // 5050 = 11050 ms.
    const Case cases[] = {{0, 0, 50}, {0, 300, 350}, {10, 0, 550}, {100, 0, 5050}, {100, 6000, 11050}};
    sim::FakeSerialPort& port = openLink();
    for (const Case& c : cases) {
        const qint64 start = clock.now();
        EXPECT_EQ(SendCommand("V\r", c.polls, c.delay), QByteArray());
        EXPECT_EQ(clock.now() - start, c.elapsed) << c.polls << "/" << c.delay;
    }
    // One write per case, even though none was answered.
    EXPECT_EQ(port.writes.size(), 5);
}

TEST_F(Request, FirstByteMayComeUpToTheLastPoll)
{
    sim::FakeSerialPort& port = openLink();
    // 10 polls, 100 ms delay: the last read is 100 + 50 * 11 = 650 ms after the write.
    answerWith(port, {{650, "Dalvo\r\n"}});
    EXPECT_EQ(SendCommand("V\r", 10, 100), QByteArray("Dalvo\r\n"));
    // One millisecond past the last read misses the reply, and the call ends at that last read,
    // 650 ms in.
    answerWith(port, {{651, "Dalvo\r\n"}});
    const qint64 start = clock.now();
    EXPECT_EQ(SendCommand("V\r", 10, 100), QByteArray());
    EXPECT_EQ(clock.now() - start, 650);
}

TEST_F(Request, ReplyIsNotTakenBeforeTheDelayAndTheDelayKeepsTheWindowStill)
{
    sim::FakeSerialPort& port = openLink();
    answerWith(port, {{5, "OK\r\n"}});
    const qint64 start = clock.now();
    clock.waits.clear();
    EXPECT_EQ(SendCommand("PXFA\r", 100, 300), QByteArray("OK\r\n"));
    // The reply was complete long before; it is taken as soon as the delay is over.
    EXPECT_EQ(clock.now() - start, 300);
    ASSERT_FALSE(clock.waits.isEmpty());
    // The whole delay is a single Exclude wait, so input waiting during it is not handled.
    EXPECT_EQ(clock.waits.first().input, WaitInput::Exclude);
    EXPECT_EQ(clock.waits.first().end - clock.waits.first().start, 300);
}

TEST_F(Request, WaitingForTheFirstByteHandlesEveryEvent)
{
    sim::FakeSerialPort& port = openLink();
    answerWith(port, {{400, "OK\r\n"}});
    clock.waits.clear();
    EXPECT_EQ(SendCommand("PPM1\r", 100, 50), QByteArray("OK\r\n"));
    bool sawProcess = false;
    // After the 50 ms delay, the wait for the first byte is a Process wait that runs until the
    // byte comes at 400 ms.
    for (const auto& w : clock.waits)
        if (w.input == WaitInput::Process && w.start == 50 && w.end == 400)
            sawProcess = true;
    EXPECT_TRUE(sawProcess);
}

TEST_F(Request, ReplyEndsFiftyMillisecondsAfterItsLastByte)
{
    sim::FakeSerialPort& port = openLink();
    answerWith(port, {{10, "AB"}, {50, "CD"}, {90, "EF"}});
    qint64 start = clock.now();
    EXPECT_EQ(SendCommand("I\r", 100, 0), QByteArray("ABCDEF"));
    // The last piece comes at 90 ms, and 50 quiet ms later the reply ends: 140.
    EXPECT_EQ(clock.now() - start, 140);

    // A pause of more than 50 ms ends the reply early; the rest is dropped by
    // the next request's purge.
    answerWith(port, {{10, "first"}, {70, "late"}});
    start = clock.now();
    EXPECT_EQ(SendCommand("I\r", 100, 0), QByteArray("first"));
    // "first" comes at 10 ms and quiet ends the reply at 60. "late" arrives at 70, after the reply
    // has ended.
    EXPECT_EQ(clock.now() - start, 60);
    clock.advance(100);
    answerWith(port, {{30, "second"}});
    EXPECT_EQ(SendCommand("V\r", 100, 0), QByteArray("second"));
}

TEST_F(Request, PurgeDropsWhatCameBeforeTheCommand)
{
    sim::FakeSerialPort& port = openLink();
    port.deliver("stale end of an earlier reply");
    answerWith(port, {{20, "OK\r\n"}});
    EXPECT_EQ(SendCommand("PXDC\r", 100, 50), QByteArray("OK\r\n"));
    ASSERT_FALSE(port.purges.isEmpty());
    ASSERT_EQ(port.writes.size(), 1);
    // The purge happens no later than the write, so the stale bytes are not returned.
    EXPECT_LE(port.purges.last(), port.writes.last().time);
}

TEST_F(Request, LineErrorsAreReportedWithTheReply)
{
    struct Case {
        uint32_t bits;
        bool parity, frame, brk;
    };
    const Case cases[] = {
        {0, false, false, false},
        {LineError::RxParity, true, false, false},
        {LineError::Frame, false, true, false},
        {LineError::Break, false, false, true},
        {LineError::RxParity | LineError::Break, true, false, true},
    };
    sim::FakeSerialPort& port = openLink();
    for (const Case& c : cases) {
        answerWith(port, {{20, "Dalvo"}}, c.bits);
        // Each flag starts at the opposite of its expected value, so the test shows it is written
        // both ways.
        bool p = !c.parity, f = !c.frame, b = !c.brk;
        EXPECT_EQ(SendCommand("V\r", 10, 0, p, f, b), QByteArray("Dalvo"));
        EXPECT_EQ(p, c.parity);
        EXPECT_EQ(f, c.frame);
        EXPECT_EQ(b, c.brk);
    }
}

TEST_F(Request, ReplyHoldsExactlyTheBytesReceived)
{
    sim::FakeSerialPort& port = openLink();
    const QByteArray raw("A\0B\xFF\r\n", 6);
    answerWith(port, {{20, raw}});
    // NUL, 0xFF and CRLF bytes come back unchanged, and the length stays 6.
    EXPECT_EQ(SendCommand("PXED00\r", 100, 50), raw);
}

TEST_F(Request, QueryOnPortRefusesBadParityWithoutOpening)
{
    QString parity = QStringLiteral("q");
    bool pe = false;
    EXPECT_EQ(QueryOnPort(QStringLiteral("COM1:"), QStringLiteral("9600"), "V\r", 10, 0, parity, pe), QByteArray());
    // The parity letter is upper-cased and returned to the caller. "q" is refused before any port
    // is opened.
    EXPECT_EQ(parity, QStringLiteral("Q"));
    EXPECT_EQ(provider.openCount(QStringLiteral("COM1")), 0);
}

TEST_F(Request, QueryOnPortOpensItsOwnPortAndClosesIt)
{
    provider.onOpen = [this](sim::FakeSerialPort& port) { answerWith(port, {{30, "Dalvo Module"}}, LineError::RxParity); };
    QString parity = QStringLiteral("even");
    bool pe = false;
    EXPECT_EQ(QueryOnPort(QStringLiteral("COM1:"), QStringLiteral("38400"), "V\r", 10, 0, parity, pe),
              QByteArray("Dalvo Module"));
    // "even" is shortened to "E", and the RxParity bit sets pe. The port is opened once and closed
    // again, and the link handle stays -1.
    EXPECT_EQ(parity, QStringLiteral("E"));
    EXPECT_TRUE(pe);
    EXPECT_EQ(provider.openCount(QStringLiteral("COM1")), 1);
    EXPECT_EQ(provider.openPort(QStringLiteral("COM1")), nullptr);
    EXPECT_EQ(linkState().ModuleComHandle, -1);
}

TEST_F(Request, QueryOnPortCannotUseThePortOfTheOpenLink)
{
    openLink();
    QString parity = QStringLiteral("N");
    bool pe = false;
    // COM1 is already held by the link, so the query returns empty without spending any virtual
    // time.
    EXPECT_EQ(QueryOnPort(QStringLiteral("COM1:"), QStringLiteral("9600"), "V\r", 10, 0, parity, pe), QByteArray());
    EXPECT_EQ(clock.now(), 0);
}

TEST_F(Request, QueryOnPortWaitsLongDelaysInSlicesThatHandleEvents)
{
    provider.onOpen = [this](sim::FakeSerialPort& port) { answerWith(port, {{2600, "OK"}}); };
    QString parity = QStringLiteral("N");
    bool pe = false;
    clock.waits.clear();
    EXPECT_EQ(QueryOnPort(QStringLiteral("COM1:"), QStringLiteral("9600"), "PAFA\r", 10, 2500, parity, pe),
              QByteArray("OK"));
    // (2500 / 500 + 1) slices of 500 ms: the reply is taken at 3000 ms.
    EXPECT_EQ(clock.now(), 3000);
    ASSERT_FALSE(clock.waits.isEmpty());
    // The reply at 2600 ms falls in the sixth slice, and each slice is a Process wait.
    EXPECT_EQ(clock.waits.first().input, WaitInput::Process);

    // Up to 2000 ms it is one plain sleep.
    provider.onOpen = [this](sim::FakeSerialPort& port) { answerWith(port, {{10, "OK"}}); };
    clock.waits.clear();
    const qint64 start = clock.now();
    EXPECT_EQ(QueryOnPort(QStringLiteral("COM1:"), QStringLiteral("9600"), "V\r", 10, 2000, parity, pe),
              QByteArray("OK"));
    EXPECT_EQ(clock.now() - start, 2000);
    EXPECT_EQ(clock.waits.first().input, WaitInput::Exclude);
}

TEST_F(Request, QueryOnPortOnceSkipsEmptyOrDashedPortsAndBadParity)
{
    QByteArray reply = "unchanged";
    // Blank or dashed names, like a bad parity letter below, give NothingAttempted without opening
    // anything or touching reply.
    for (const char* port : {"----", "  ", "-", ""}) {
        QString parity = QStringLiteral("N");
        EXPECT_EQ(QueryOnPortOnce(QString::fromLatin1(port), QStringLiteral("9600"), "x", parity, reply),
                  QueryOnceOutcome::NothingAttempted);
    }
    QString parity = QStringLiteral("z");
    EXPECT_EQ(QueryOnPortOnce(QStringLiteral("COM1:"), QStringLiteral("9600"), "x", parity, reply),
              QueryOnceOutcome::NothingAttempted);
    EXPECT_EQ(reply, QByteArray("unchanged"));
    EXPECT_EQ(provider.openCount(QStringLiteral("COM1")), 0);
}

TEST_F(Request, QueryOnPortOnceReportsAPortThatDoesNotOpen)
{
    QByteArray reply;
    QString parity = QStringLiteral("N");
    // COM6 is not a device of the provider.
    EXPECT_EQ(QueryOnPortOnce(QStringLiteral("COM6:"), QStringLiteral("9600"), "x", parity, reply),
              QueryOnceOutcome::PortNotOpened);
    EXPECT_EQ(reply, QByteArray("ERROR OPEN PORT"));
}

TEST_F(Request, QueryOnPortOnceWritesAfter50AndReadsOnce100Later)
{
    QList<qint64> writeTimes;
    provider.onOpen = [&](sim::FakeSerialPort& port) {
        port.onWrite = [&, target = QPointer<sim::FakeSerialPort>(&port)](QByteArrayView) {
            writeTimes << clock.now();
            clock.callAfter(90, [target] { if (target) target->deliver("ack"); });
            clock.callAfter(200, [target] { if (target) target->deliver("too late"); });
        };
    };
    QByteArray reply;
    QString parity = QStringLiteral("N");
    EXPECT_EQ(QueryOnPortOnce(QStringLiteral("COM1:"), QStringLiteral("9600"), "frame", parity, reply),
              QueryOnceOutcome::ExchangeDone);
    // The write comes 50 ms after the open, and "ack" arrives at 140. "too late" (at 250) is never
    // read, because the port is already closed by then.
    EXPECT_EQ(writeTimes, QList<qint64>{50});
    EXPECT_EQ(reply, QByteArray("ack"));
    // Read at 150, quiet from 140 + 50, closed, then 50 ms more.
    EXPECT_EQ(clock.now(), 240);
    EXPECT_EQ(provider.openPort(QStringLiteral("COM1")), nullptr);
}

TEST_F(Request, WaitReplyOnAClosedLinkReturnsAtOnce)
{
    // With the link closed, WaitReply returns empty and spends no time.
    EXPECT_EQ(WaitReply(750), QByteArray());
}

TEST_F(Request, WaitReplyEndsOnlyAtTheLongerQuietGap)
{
    sim::FakeSerialPort& port = openLink();
    // WaitReply clears the flag when it starts, so only a Stop set during the wait ends it.
    linkState().LearnAbortFlag = true; // a Stop pressed before the wait does not end it
    clock.callAt(3000, [&] { port.deliver("part1"); });
    clock.callAt(3700, [&] { port.deliver("part2"); });
    clock.callAt(4600, [&] { port.deliver("other"); });
    // The 700 ms pause between parts does not end the wait, but 800 ms of quiet does: it ends at
    // 4500, before "other" at 4600.
    EXPECT_EQ(WaitReply(750), QByteArray("part1part2"));
    EXPECT_EQ(clock.now(), 3700 + 800);
    EXPECT_FALSE(linkState().LearnAbortFlag);
}

TEST_F(Request, WaitReplyStopsWhenTheAbortFlagIsSet)
{
    openLink();
    clock.callAt(12000, [] { linkState().LearnAbortFlag = true; });
    clock.waits.clear();
    EXPECT_EQ(WaitReply(750), QByteArray());
    // With no bytes coming, the wait runs until the flag is set at 12000 ms. It is recorded as a
    // Process wait that ended Stopped.
    EXPECT_EQ(clock.now(), 12000);
    ASSERT_FALSE(clock.waits.isEmpty());
    EXPECT_EQ(clock.waits.first().input, WaitInput::Process);
    EXPECT_EQ(clock.waits.first().result, WaitEnd::Stopped);
}

TEST_F(Request, LinkClosedByAHandlerDuringThePollsEndsTheExchange)
{
    openLink();
    // The port is closed by a timer handler during the polls. SendCommand notices and returns
    // empty at 200 ms instead of polling on.
    clock.callAt(200, [] { ClosePort(); });
    bool p = false, f = false, b = false;
    EXPECT_EQ(SendCommand("V\r", 100, 0, p, f, b), QByteArray());
    EXPECT_EQ(clock.now(), 200);
}
