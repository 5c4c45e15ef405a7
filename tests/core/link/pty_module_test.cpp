// The command operations end to end: system port provider, termios port,
// pseudo-terminal, emulated module, real time.
#include "link/com_port.h"
#include "link/customer_send.h"
#include "link/link_state.h"
#include "link/module_commands.h"
#include "link/module_request.h"
#include "link/port_binding.h"
#include "model/project_data.h"
#include "sim/pty_module.h"
#include "sim/recording_clock.h"

#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::sim;

namespace {

class PtyModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLinkState();
        ASSERT_TRUE(sim.isOpen()) << qPrintable(sim.error());
        qputenv(kPortsEnvVar, sim.portsValue(QStringLiteral("COM2")).toLocal8Bit());
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(OpenPort(QStringLiteral("COM2:"), QStringLiteral("9600"), parity)) << qPrintable(LastErrorText());
    }
    void TearDown() override
    {
        resetLinkState();
        qunsetenv(kPortsEnvVar);
    }

    PtyModule sim;
    // Installed by the tests that judge the waits; outlives TearDown.
    RecordingClock clock;
};

} // namespace

TEST_F(PtyModuleTest, CommandsReachTheModule)
{
    EXPECT_TRUE(IsModuleConnected());
    EXPECT_TRUE(StopMacros());
    EXPECT_TRUE(SendKnxAddresses(80, 17, 5));
    EXPECT_TRUE(WriteHardwareSerial(255));
    EXPECT_TRUE(ProgModeOn());
    EXPECT_EQ(sim.module.commandTexts(),
              (QList<QByteArray>{"V", "PXDC", "PMSP", "PKAG080", "PKAP017005", "PXEH000000FF", "PPM1"}));
    EXPECT_EQ(sim.module.state().physAddr, (std::array<uint8_t, 2>{17, 5}));
    EXPECT_EQ(sim.module.state().hardwareSerial, 255);
    EXPECT_TRUE(sim.module.state().progMode);
}

TEST_F(PtyModuleTest, PortSwitchIsAnsweredAtTheOldRateAndFollowedAtTheNew)
{
    EXPECT_EQ(SendCommand("PU11N\r", 100, 50), QByteArray("OK\r\n"));
    // The module has moved to 19200; at 9600 it hears nothing.
    EXPECT_EQ(SendCommand("V\r", 2, 0), QByteArray());
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(OpenPort(QStringLiteral("COM2:"), QStringLiteral("19200"), parity));
    EXPECT_EQ(SendCommand("V\r", 10, 0), QByteArray("Dalvo Module  V 06\r\n"));
}

TEST_F(PtyModuleTest, ThrottledDumpArrivesWholeAtTheLineRate)
{
    sim.module.setThrottle(true);
    sim.module.setTurnaround(2);
    const QByteArray dump = SendCommand("PXED7F\r", 100, 50);
    EXPECT_EQ(dump.size(), 617);
    EXPECT_TRUE(dump.startsWith("7F DUMP"));
}

TEST_F(PtyModuleTest, ProbeOnItsOwnPortWhileTheLinkIsClosed)
{
    QString parity = QStringLiteral("n");
    bool parityError = true;
    // The link holds the port: a probe cannot open it.
    EXPECT_EQ(QueryOnPort(QStringLiteral("COM2:"), QStringLiteral("9600"), "V\r", 10, 0, parity, parityError),
              QByteArray());
    ClosePort();
    EXPECT_EQ(QueryOnPort(QStringLiteral("COM2:"), QStringLiteral("9600"), "V\r", 10, 0, parity, parityError),
              QByteArray("Dalvo Module  V 06\r\n"));
    EXPECT_FALSE(parityError);
    EXPECT_EQ(parity, QStringLiteral("N"));
    // At another rate the module stays silent.
    EXPECT_EQ(QueryOnPort(QStringLiteral("COM2:"), QStringLiteral("38400"), "V\r", 10, 0, parity, parityError),
              QByteArray());
}

// A line that hangs up (the adapter pulled) closes the link at once: the
// next exchange does not wait out its polling, and the link no longer
// counts as open.
TEST_F(PtyModuleTest, HangUpClosesTheLinkAtOnce)
{
    sim.module.faults().add({"PXDC", FaultKind::HangUp});
    linkState().clock = &clock;
    EXPECT_EQ(SendCommand("PXDC\r", 100, 0), QByteArray());
    // The hang-up ends the wait for the reply; no wait runs out its time.
    EXPECT_FALSE(clock.ends.isEmpty());
    EXPECT_EQ(clock.ends.count(WaitEnd::Deadline), 0) << "the hang-up is noticed, not waited out";
    EXPECT_EQ(linkState().ModuleComHandle, -1);
    EXPECT_TRUE(linkState().moduleLinkLost);
    EXPECT_FALSE(IsModuleConnected());

    // Opening a link again starts afresh.
    QString parity = QStringLiteral("N");
    EXPECT_FALSE(OpenPort(QStringLiteral("COM2:"), QStringLiteral("9600"), parity));
    EXPECT_FALSE(linkState().moduleLinkLost);
}

namespace {

// The customer variant with its bus on a second pseudo-terminal, bound as COM3.
class PtyCustomerBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLinkState();
        ASSERT_TRUE(sim.isOpen()) << qPrintable(sim.error());
        ASSERT_TRUE(sim.addBus());
        sim.module.state().customerVariant = true;
        sim.module.state().customer.busFunc[2] = 0x21;
        qputenv(kPortsEnvVar, (sim.portsValue(QStringLiteral("COM2")) + QStringLiteral(",COM3=") +
                               sim.busSlavePath()).toLocal8Bit());
    }
    void TearDown() override
    {
        resetLinkState();
        qunsetenv(kPortsEnvVar);
    }

    PtyModule sim;
};

} // namespace

TEST_F(PtyCustomerBusTest, TheBusFrameGoesOutOnItsOwnPort)
{
    PendrelSettings settings;
    settings.BusFunc.fill(0xFF);
    settings.BusFunc[2] = 0x21;
    settings.BusData1[2] = 0x05;
    sim.module.state().customer.busAnswer = "\x06";
    const CustomerSendResult r = SendCustomerTrigger(settings, 2, CustomerPath::Bus, QStringLiteral("COM3:"));
    EXPECT_EQ(sim.module.state().customer.busFrames,
              QList<QByteArray>{QByteArray("\x5F\x7E\x08\x52\x43\x21\x12\x05\x00\x00", 10)});
    EXPECT_EQ(r.lastInput, QByteArray("LastInput: 06 "));
    EXPECT_EQ(sim.module.state().customer.triggeredMacros, QList<int>{3});
    // The module link was not involved.
    EXPECT_TRUE(sim.module.commandTexts().isEmpty());
}
