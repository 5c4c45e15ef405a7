/*
 * Tests the serial port layer on fake devices. It covers opening by a port text with baud and
 * parity, handle numbering, error reporting through lastPortError and LastErrorText, closing,
 * writing in passes with a stall limit, reading what has arrived, and the capped input queue. The
 * fixture supplies a fake device provider, an emulated clock, and openLink, which opens the module
 * link and returns its fake port.
 */
#include "link_fixture.h"

#include "link/com_port.h"
#include "link/line_errors.h"
#include "support/fake_prompter.h"

using namespace ordel;
using namespace ordel::test;

using ComPort = FakeLinkTest;

TEST_F(ComPort, OpenPortUpperCasesParityAndOpensThatDevice)
{
    // Only COM12 exists; the trailing colon of the name is dropped, and COM12 must not be taken
    // for COM1.
    provider.addDevice(QStringLiteral("COM12"));
    QString parity = QStringLiteral("odd");
    // OpenPort writes the accepted parity back through its reference as an upper-case letter.
    ASSERT_TRUE(OpenPort(QStringLiteral("COM12:"), QStringLiteral("9600"), parity));
    EXPECT_EQ(parity, QStringLiteral("O"));
    sim::FakeSerialPort* port = provider.openPort(QStringLiteral("COM12"));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->config(), (PortConfig{9600, 'O', 8, 1}));
    EXPECT_EQ(provider.openCount(QStringLiteral("COM1")), 0);
}

TEST_F(ComPort, RefusedParityClosesTheOpenLinkAndOpensNothing)
{
    // Each pass opens the link first, so the two counted opens of COM1 come from openLink alone,
    // and a refused parity closes that link.
    for (const char* bad : {"x", ""}) {
        openLink();
        QString parity = QString::fromLatin1(bad);
        EXPECT_FALSE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity)) << bad;
        EXPECT_EQ(linkState().ModuleComHandle, -1);
        EXPECT_EQ(provider.openPort(QStringLiteral("COM1")), nullptr);
    }
    EXPECT_EQ(provider.openCount(QStringLiteral("COM1")), 2);
}

TEST_F(ComPort, OpenFailureGivesMinusOneAndKeepsTheReason)
{
    FakePrompter boxes;
    // A refused device carries a kind and a reason text, both readable after the failure.
    provider.refuse(QStringLiteral("COM2"),
                    {PortError::Kind::Permission, QStringLiteral("no permission: join the group \"dialout\"")});
    EXPECT_EQ(OpenComHandle(QStringLiteral("COM2:9600,N,8,1")), -1);
    EXPECT_EQ(lastPortError().kind, PortError::Kind::Permission);
    EXPECT_EQ(LastErrorText(), QStringLiteral("no permission: join the group \"dialout\""));
    // Read once, then gone.
    EXPECT_EQ(LastErrorText(), QString());
    EXPECT_EQ(lastPortError().kind, PortError::Kind::None);

    // An unknown device reports Missing, and an unknown parity letter reports Settings before any
    // device is opened.
    EXPECT_EQ(OpenComHandle(QStringLiteral("COM7:9600,N,8,1")), -1);
    EXPECT_EQ(lastPortError().kind, PortError::Kind::Missing);
    EXPECT_EQ(OpenComHandle(QStringLiteral("COM1:9600,Z,8,1")), -1);
    EXPECT_EQ(lastPortError().kind, PortError::Kind::Settings);
    EXPECT_EQ(provider.openCount(QStringLiteral("COM1")), 0);
    provider.refuse(QStringLiteral("COM1"), {PortError::Kind::Setup, QStringLiteral("cannot be set up")});
    QString parity = QStringLiteral("N");
    EXPECT_FALSE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    EXPECT_EQ(lastPortError().kind, PortError::Kind::Setup);
    // The port layer leaves telling the user to its callers.
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(ComPort, HandlesAreNeverStandardDescriptorsNorReused)
{
    // Five open and close rounds; each handle is at least 3, so never a standard descriptor, and
    // none repeats.
    QList<int32_t> seen;
    for (int i = 0; i < 5; ++i) {
        const int32_t h = OpenComHandle(QStringLiteral("COM1:9600,N,8,1"));
        ASSERT_GE(h, 3);
        EXPECT_FALSE(seen.contains(h));
        seen << h;
        EXPECT_TRUE(CloseComHandle(h));
    }
    // A stale handle finds nothing and breaks nothing.
    EXPECT_EQ(comPort(seen.first()), nullptr);
    QByteArray text;
    bool p = true, f = true, b = true;
    EXPECT_EQ(ReadComAvailable(seen.first(), text, 0, p, f, b), 0);
    EXPECT_EQ(WriteComString(seen.first(), "V\r"), 0);
}

TEST_F(ComPort, CloseComHandleOfMinusOneIsFalseOtherwiseTrue)
{
    EXPECT_FALSE(CloseComHandle(-1));
    // Any handle other than -1 closes as true, even one that was never opened.
    EXPECT_TRUE(CloseComHandle(12345));
    const int32_t h = OpenComHandle(QStringLiteral("COM1:9600,N,8,1"));
    EXPECT_TRUE(CloseComHandle(h));
    EXPECT_EQ(provider.openPort(QStringLiteral("COM1")), nullptr);
}

TEST_F(ComPort, SecondOpenOfAnOpenPortFails)
{
    const int32_t h = OpenComHandle(QStringLiteral("COM1:9600,N,8,1"));
    ASSERT_NE(h, -1);
    // A second open of an open port fails as Busy, and GetComMaxBaud gives 0 until it is closed;
    // an unknown device also gives 0.
    EXPECT_EQ(OpenComHandle(QStringLiteral("COM1:19200,N,8,1")), -1);
    EXPECT_EQ(lastPortError().kind, PortError::Kind::Busy);
    EXPECT_EQ(GetComMaxBaud(QStringLiteral("COM1:")), 0);
    CloseComHandle(h);
    EXPECT_GT(GetComMaxBaud(QStringLiteral("COM1:")), 0);
    EXPECT_EQ(GetComMaxBaud(QStringLiteral("COM5:")), 0);
}

TEST_F(ComPort, ClosePortPurgesAndClosesTheLink)
{
    sim::FakeSerialPort& port = openLink();
    bool closed = false;
    int purgesAtClose = -1;
    // The close hook records how many purges had happened, proving the purge comes before the
    // close.
    port.onClose = [&] {
        closed = true;
        purgesAtClose = static_cast<int>(port.purges.size());
    };
    const int purgesBefore = static_cast<int>(port.purges.size());
    ClosePort();
    EXPECT_TRUE(closed);
    EXPECT_GT(purgesAtClose, purgesBefore);
    EXPECT_EQ(linkState().ModuleComHandle, -1);
    ClosePort(); // already closed: nothing happens
}

TEST_F(ComPort, WriteComStringWritesEverythingInPasses)
{
    sim::FakeSerialPort& port = openLink();
    // The fake takes 3 bytes per write, so the 9-byte command needs three writes, each followed by
    // one event pump; the result 1 means everything was written.
    port.acceptPerWrite = 3;
    const int pumpsBefore = clock.pumps;
    EXPECT_EQ(WriteComString(linkState().ModuleComHandle, "PXEP0000\r"), 1);
    EXPECT_EQ(port.written(), QByteArray("PXEP0000\r"));
    EXPECT_EQ(port.writes.size(), 3);
    // Events are handled after each pass.
    EXPECT_EQ(clock.pumps - pumpsBefore, 3);
}

TEST_F(ComPort, WriteComStringRefusesEmptyTextClosedHandleAndAStall)
{
    sim::FakeSerialPort& port = openLink();
    const int32_t h = linkState().ModuleComHandle;
    // Empty text and handle -1 write nothing and return 0.
    EXPECT_EQ(WriteComString(h, ""), 0);
    EXPECT_EQ(WriteComString(-1, "V\r"), 0);
    EXPECT_TRUE(port.writes.isEmpty());

    port.acceptPerWrite = 0;
    const qint64 start = clock.now();
    // With nothing accepted, the 10 bytes get 10 × 2 = 20 ms of the emulated clock before the
    // write returns 0.
    EXPECT_EQ(WriteComString(h, "0123456789"), 0);
    // A stalled device gets 2 ms per byte, then the write gives up.
    EXPECT_EQ(clock.now() - start, 20);
}

TEST_F(ComPort, ReadComAvailableWithNothingReceived)
{
    openLink();
    QByteArray text = "keep";
    bool p = true, f = true, b = true;
    // The result is the length of text after reading, here the untouched 4 bytes, and all three
    // error flags are cleared.
    EXPECT_EQ(ReadComAvailable(linkState().ModuleComHandle, text, 0, p, f, b), 4);
    EXPECT_EQ(text, QByteArray("keep"));
    EXPECT_FALSE(p || f || b);

    QByteArray empty;
    EXPECT_EQ(ReadComAvailable(linkState().ModuleComHandle, empty, 0, p, f, b), 0);
    // A closed handle touches neither text nor flags.
    p = f = b = true;
    // Handles 0 and -1 both count as closed.
    EXPECT_EQ(ReadComAvailable(0, text, 0, p, f, b), 0);
    EXPECT_EQ(ReadComAvailable(-1, text, 0, p, f, b), 0);
    EXPECT_TRUE(p && f && b);
}

TEST_F(ComPort, ReadComAvailableFailsOnAFailedDevice)
{
    sim::FakeSerialPort& port = openLink();
    port.deliver("partial");
    port.fail();
    QByteArray text;
    bool p = false, f = false, b = false;
    // What came before the failure is still handed out; then the failure shows.
    EXPECT_EQ(ReadComAvailable(linkState().ModuleComHandle, text, 0, p, f, b), 0);
    EXPECT_EQ(text, QByteArray("partial"));
}

TEST_F(ComPort, InputQueueOverflowIsReportedNotGrown)
{
    sim::FakeSerialPort& port = openLink();
    // Delivers 90 bytes more than the queue holds; the read returns exactly kQueueSize bytes and
    // reports RxQueueFull.
    port.deliver(QByteArray(SerialPort::kQueueSize - 10, 'a'));
    port.deliver(QByteArray(100, 'b'));
    QByteArray data;
    uint32_t errors = 0;
    ASSERT_TRUE(readComQueue(linkState().ModuleComHandle, data, errors));
    EXPECT_EQ(data.size(), SerialPort::kQueueSize);
    EXPECT_EQ(errors, LineError::RxQueueFull);
}
