// The termios port and the system's port provider on a pseudo-terminal, in
// real time. (A pty keeps the rate but no parity, so line errors are tested
// with fake ports.)
#include "link/com_port.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_request.h"
#include "link/port_binding.h"
#include "link/termios_port.h"
#include "sim/pty_pair.h"
#include "sim/recording_clock.h"

#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace ordel;
using namespace ordel::sim;

namespace {

class PtyPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLinkState();
        ASSERT_TRUE(pty.isOpen()) << qPrintable(pty.error());
        qputenv(kPortsEnvVar, (QStringLiteral("COM1=") + pty.slavePath() +
                               QStringLiteral(",COM2=/dev/ordel-no-such-device,COM3=/dev/null"))
                                  .toLocal8Bit());
    }
    void TearDown() override
    {
        resetLinkState();
        qunsetenv(kPortsEnvVar);
    }

    // Waits until the master side has received n bytes (or 5 s passed).
    QByteArray readMaster(qsizetype n)
    {
        QByteArray got;
        const qint64 end = linkNow() + 5000;
        while (got.size() < n && linkNow() < end) {
            got += pty.readMaster();
            if (got.size() < n)
                sleepStill(5);
        }
        return got;
    }

    PtyPair pty;
    // Installed by the tests that judge the waits; outlives TearDown.
    RecordingClock clock;
};

double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

TEST_F(PtyPort, OpenWriteReadPurgeAndExclusiveOpen)
{
    const int32_t h = OpenComHandle(QStringLiteral("COM1:19200,E,8,1"));
    ASSERT_NE(h, -1) << qPrintable(LastErrorText());
    EXPECT_EQ(pty.slaveBaud(), 19200);

    EXPECT_EQ(WriteComString(h, "PXED05\r"), 1);
    EXPECT_EQ(readMaster(7), QByteArray("PXED05\r"));

    // A real FF byte (doubled by the driver's marking) and a zero byte come through as sent.
    const QByteArray reply("OK\xFF\x00\r\n", 6);
    pty.writeMaster(reply);
    QByteArray text;
    bool p = true, f = true, b = true;
    WaitSpec want;
    want.deadline = linkNow() + 5000;
    want.readable = comPort(h);
    ASSERT_EQ(waitFor(want), WaitEnd::Readable);
    EXPECT_EQ(ReadComAvailable(h, text, 0, p, f, b), 6);
    EXPECT_EQ(text, reply);
    EXPECT_FALSE(p || f || b);

    pty.writeMaster("stale");
    want.deadline = linkNow() + 5000;
    ASSERT_EQ(waitFor(want), WaitEnd::Readable);
    PurgeComPort(h);
    EXPECT_EQ(comPort(h)->bytesAvailable(), 0);

    // Held exclusively: a second open, and the port probe, are refused.
    EXPECT_EQ(OpenComHandle(QStringLiteral("COM1:9600,N,8,1")), -1);
    EXPECT_EQ(lastPortError().kind, PortError::Kind::Busy);
    EXPECT_EQ(GetComMaxBaud(QStringLiteral("COM1:")), 0);

    EXPECT_TRUE(CloseComHandle(h));
    EXPECT_GT(GetComMaxBaud(QStringLiteral("COM1:")), 0);
    const int32_t again = OpenComHandle(QStringLiteral("COM1:9600,N,8,1"));
    EXPECT_NE(again, -1);
    EXPECT_EQ(pty.slaveBaud(), 9600);
    CloseComHandle(again);
}

TEST_F(PtyPort, OpenFailuresNameTheirReason)
{
    struct Case {
        const char* settings;
        PortError::Kind kind;
    };
    const Case cases[] = {
        {"COM2:9600,N,8,1", PortError::Kind::Missing},
        {"COM3:9600,N,8,1", PortError::Kind::NotSerial},
        {"COM4:9600,N,8,1", PortError::Kind::NotBound},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenComHandle(QString::fromLatin1(c.settings)), -1) << c.settings;
        EXPECT_EQ(lastPortError().kind, c.kind) << c.settings;
        EXPECT_FALSE(LastErrorText().isEmpty()) << c.settings;
    }
    EXPECT_EQ(GetComMaxBaud(QStringLiteral("COM2:")), 0);
    EXPECT_EQ(GetComMaxBaud(QStringLiteral("COM3:")), 0);
}

TEST_F(PtyPort, ReplyInPiecesEndsAtTheFirstQuietGap)
{
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    const int32_t h = linkState().ModuleComHandle;
    SerialPort* port = comPort(h);
    pty.writeMaster("AB");
    WaitSpec want;
    want.deadline = linkNow() + 5000;
    want.readable = port;
    ASSERT_EQ(waitFor(want), WaitEnd::Readable);

    // Each further piece comes while the reader waits out the gap after the
    // one before, and is let arrive however slow the machine; after the last
    // one nothing comes, and the gap runs out on the real clock.
    linkState().clock = &clock;
    QList<QByteArray> pieces = {"CD", "EF"};
    QList<qint64> gapsAsked;
    clock.onWait = [&](WaitSpec& wait) {
        gapsAsked << wait.deadline - port->lastReceiveTime();
        if (pieces.isEmpty())
            return;
        pty.writeMaster(pieces.takeFirst());
        wait.deadline = std::max(wait.deadline, systemLinkClock().now() + 5000);
    };
    QByteArray text;
    bool p, f, b;
    EXPECT_EQ(ReadComAvailable(h, text, 0, p, f, b), 6);
    EXPECT_EQ(text, QByteArray("ABCDEF"));
    // A gap of 50 ms counted from the last byte received, each time.
    EXPECT_EQ(gapsAsked, (QList<qint64>{50, 50, 50}));
    EXPECT_EQ(clock.ends, (QList<WaitEnd>{WaitEnd::Readable, WaitEnd::Readable, WaitEnd::Deadline}));

    // What comes after the gap is the next read's.
    clock.onWait = nullptr;
    linkState().clock = nullptr;
    pty.writeMaster("late");
    want.deadline = linkNow() + 5000;
    ASSERT_EQ(waitFor(want), WaitEnd::Readable);
    text.clear();
    EXPECT_EQ(ReadComAvailable(h, text, 0, p, f, b), 4);
    EXPECT_EQ(text, QByteArray("late"));
}

TEST_F(PtyPort, WaitingBurnsNoProcessorTime)
{
    const int32_t h = OpenComHandle(QStringLiteral("COM1:9600,N,8,1"));
    ASSERT_NE(h, -1);
    const double before = cpuSeconds();
    WaitSpec want;
    want.deadline = linkNow() + 400;
    want.input = WaitInput::Process;
    want.readable = comPort(h);
    want.stop = [] { return linkState().SearchStopFlag; };
    EXPECT_EQ(waitFor(want), WaitEnd::Deadline);
    EXPECT_LT(cpuSeconds() - before, 0.05);
    CloseComHandle(h);
}

TEST_F(PtyPort, AStopSetByAHandlerEndsTheWait)
{
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    linkState().clock = &clock;
    // Bounded here, so that a stop that is not seen fails instead of hanging.
    clock.onWait = [](WaitSpec& wait) { wait.deadline = std::min(wait.deadline, systemLinkClock().now() + 5000); };
    bool stopClicked = false;
    QTimer::singleShot(100, [&] {
        stopClicked = true;
        linkState().LearnAbortFlag = true;
    });
    EXPECT_EQ(WaitReply(750), QByteArray());
    // One wait without end that let the handler run, ended by its stop.
    EXPECT_TRUE(stopClicked);
    ASSERT_EQ(clock.waits.size(), 1);
    EXPECT_EQ(clock.waits[0].deadline, kNoDeadline);
    EXPECT_EQ(clock.waits[0].input, WaitInput::Process);
    EXPECT_EQ(clock.waits[0].end, WaitEnd::Stopped);
}

TEST_F(PtyPort, AVanishedDeviceFailsReadsInsteadOfSpinning)
{
    auto far = std::make_unique<PtyPair>();
    PortError error;
    std::unique_ptr<TermiosPort> port = TermiosPort::open(far->slavePath(), PortConfig{}, error);
    ASSERT_TRUE(port) << qPrintable(error.text);
    far->writeMaster("last words");
    WaitSpec want;
    want.deadline = linkNow() + 5000;
    want.readable = port.get();
    ASSERT_EQ(waitFor(want), WaitEnd::Readable);
    far.reset(); // the other end hangs up
    const double before = cpuSeconds();
    sleepStill(100);
    EXPECT_LT(cpuSeconds() - before, 0.05);
    const PortRead r = port->read();
    EXPECT_EQ(r.data, QByteArray("last words"));
    EXPECT_EQ(port->bytesAvailable(), -1);
    EXPECT_FALSE(port->read().ok);
}

TEST_F(PtyPort, APortThatCollectsOnlyWhenAskedStaysQuietYetWakesAWaitForBytes)
{
    const int32_t h = OpenComHandle(QStringLiteral("COM1:115200,N,8,1"));
    ASSERT_NE(h, -1) << qPrintable(LastErrorText());
    SerialPort* port = comPort(h);
    port->collectOnArrival(false);
    int wakes = 0;
    QObject::connect(port, &SerialPort::readable, [&] { ++wakes; });

    // Reads until n bytes came (or 5 s passed).
    const auto readPort = [port](qsizetype n) {
        QByteArray got;
        const qint64 end = linkNow() + 5000;
        while (got.size() < n && linkNow() < end) {
            got += port->read().data;
            if (got.size() < n)
                sleepStill(5);
        }
        return got;
    };

    // Arriving bytes wake nobody while no one waits for them ...
    pty.writeMaster("first");
    sleepStill(100);
    EXPECT_EQ(wakes, 0);
    // ... and are all there when read.
    EXPECT_EQ(readPort(5), QByteArray("first"));

    // A wait for bytes is woken by their arrival all the same.
    QTimer::singleShot(50, [&] { pty.writeMaster("second"); });
    WaitSpec want;
    want.deadline = linkNow() + 5000;
    want.readable = port;
    ASSERT_EQ(waitFor(want), WaitEnd::Readable);
    EXPECT_EQ(port->read().data, QByteArray("second"));

    // After the wait the port is quiet again.
    wakes = 0;
    pty.writeMaster("third");
    sleepStill(100);
    EXPECT_EQ(wakes, 0);
    EXPECT_EQ(readPort(5), QByteArray("third"));
    CloseComHandle(h);
}
