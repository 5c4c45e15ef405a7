/*
 * Drives ReadModuleInfo against the simulated module on a virtual clock: it sends "I", waits for
 * the listing, parses it into the project, updates the programming-mode flag and reports line
 * errors through three out-parameters. When the module has no serial and the listing could be
 * trusted, it also creates one, sends it with "PXEH" and tells the user through the prompter. The
 * fixture sets ModulePort to 2 and starts all three error flags true so each test sees them being
 * cleared or set.
 */
#include "link/com_port.h"

#include "model/project_state.h"
#include "link/command_args.h"
#include "link/line_errors.h"
#include "link/link_state.h"
#include "link/module_info.h"
#include "sim/linked_module_test.h"
#include "sim/module_replies.h"
#include "sim/simulated_link.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::sim;

namespace {

// The "I" listing read from the emulated module on virtual time.
class ModuleInfo : public LinkedModuleTest {
protected:
    void SetUp() override
    {
        LinkedModuleTest::SetUp();
        state = std::make_unique<ProjectState>();
        state->ProjectData.DeviceInfo.ModulePort = 2;
    }

    bool read(bool withSettings)
    {
        return ReadModuleInfo(*state, withSettings, parityError, frameError, breakDetected);
    }
    // Replaces the module's answer to "I" with the given text.
    void answerInfo(const QByteArray& reply) { sim->module.faults().add({"I", FaultKind::Answer, 1, 0, reply}); }

    std::unique_ptr<ProjectState> state;
    test::FakePrompter prompter;
    // Start true so a read that clears them is visible.
    bool parityError = true, frameError = true, breakDetected = true;
};

} // namespace

TEST_F(ModuleInfo, ClosedLinkSendsNothingAndChangesNothing)
{
    ClosePort();
    // With the port closed the read returns false before sending anything.
    const ProjectData before = state->ProjectData;
    EXPECT_FALSE(read(true));
    EXPECT_EQ(state->ProjectData, before);
    EXPECT_TRUE(sim->module.commandTexts().isEmpty());
}

TEST_F(ModuleInfo, IdentityListing)
{
    module().pcPort = 1;
    module().firmwareDate = "20230115";
    module().hardwareSerial = 0x00ABCDEF;
    module().i2cFlags = "01000000";
    module().network.user = "admin";
    module().network.password = "pw";
    state->ProjectData.SerialSettings.ComCodes = {'1', 'N', '1', 'N'};
    // Drops waits from setup so the first recorded wait is the read's own.
    sim->clock.waits.clear();

    EXPECT_TRUE(read(false));
    EXPECT_FALSE(parityError || frameError || breakDetected);
    EXPECT_EQ(sim->module.commandTexts(), QList<QByteArray>{"I"});
    // The listing is read no earlier than 650 ms after the command, in a
    // wait that lets no user input through.
    ASSERT_FALSE(sim->clock.waits.isEmpty());
    EXPECT_EQ(sim->clock.waits.first().end - sim->clock.waits.first().start, 650);
    EXPECT_EQ(sim->clock.waits.first().input, WaitInput::Exclude);

    const DeviceInfo& d = state->ProjectData.DeviceInfo;
    EXPECT_EQ(d.ModulePort, 1);
    EXPECT_EQ(d.FirmwareDate.raw(), QByteArray("20230115"));
    EXPECT_EQ(d.HardwareSerial, 0x00ABCDEF);
    EXPECT_EQ(d.I2cFlags[1], kTrue);
    EXPECT_EQ(state->ProjectData.NetworkSettings.FactoryUser.trimmedRight(), QByteArray("admin"));
    EXPECT_EQ(state->ProjectData.NetworkSettings.FactoryPassword.trimmedRight(), QByteArray("pw"));
    // Settings are not taken from an identity listing.
    EXPECT_EQ(state->ProjectData.SerialSettings.ComCodes, (std::array<uint8_t, 4>{'1', 'N', '1', 'N'}));
    // The listing carries a PM line here, so the flag is set.
    EXPECT_TRUE(linkState().ProgModeFlag);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(ModuleInfo, ProgrammingModeFollowsTheListing)
{
    linkState().ProgModeFlag = true;
    module().supportsProgMode = false;
    EXPECT_TRUE(read(false));
    // The listing decides the flag: one that was true before is cleared.
    EXPECT_FALSE(linkState().ProgModeFlag);
}

TEST_F(ModuleInfo, ReadOutListingTakesTheSettings)
{
    // COM2 is the PC's port; COM1 has settings of its own.
    module().pcPort = 2;
    module().ports[0] = {'3', 'E'};
    module().echoFlags = "10000001";
    module().groupHigh = 99;
    module().physAddr = {17, 5};
    // 61 is above one minute and comes back as 0; 60 is kept.
    module().doLockTime = {1, 2, 61, 60};
    module().macroCrc[31] = 0x5A;
    EXPECT_TRUE(read(true));
    const ProjectData& p = state->ProjectData;
    EXPECT_EQ(p.DeviceInfo.ModulePort, 2);
    // The codes come from COM1's settings '3','E' followed by '9','N'.
    EXPECT_EQ(p.SerialSettings.ComCodes, (std::array<uint8_t, 4>{'3', 'E', '9', 'N'}));
    EXPECT_EQ(p.SerialSettings.EchoFlags[7], kTrue);
    EXPECT_EQ(p.SerialSettings.EchoFlags[1], kFalse);
    EXPECT_EQ(p.KnxValueTables.GroupHigh, 99);
    EXPECT_EQ(p.KnxValueTables.PhysAddr, (std::array<uint8_t, 2>{17, 5}));
    EXPECT_EQ(p.DeviceInfo.DoLockTime, (std::array<uint8_t, 4>{1, 2, 0, 60}));
    EXPECT_EQ(p.MacroRecord[31].Crc8, 0x5A);
}

TEST_F(ModuleInfo, CustomerVariantTablesOnlyForTheVariant)
{
    module().customerVariant = true;
    module().customer.busFunc[0] = 5;
    module().customer.busData1[31] = 6;
    module().customer.powerOnStatus = 3;
    state->ProjectData.PendrelSettings.PowerOnStatus = 9;

    // The customer tables are read only when the link state names the variant; otherwise
    // PowerOnStatus keeps its 9.
    linkState().PendrelVariant = false;
    EXPECT_TRUE(read(true));
    EXPECT_EQ(state->ProjectData.PendrelSettings.PowerOnStatus, 9);

    linkState().PendrelVariant = true;
    EXPECT_TRUE(read(true));
    EXPECT_EQ(state->ProjectData.PendrelSettings.BusFunc[0], 5);
    EXPECT_EQ(state->ProjectData.PendrelSettings.BusData1[31], 6);
    EXPECT_EQ(state->ProjectData.PendrelSettings.PowerOnStatus, 3);
}

TEST_F(ModuleInfo, ModuleWithoutSerialGetsOne)
{
    module().hardwareSerial = -1;
    EXPECT_TRUE(read(false));
    const int32_t serial = state->ProjectData.DeviceInfo.HardwareSerial;
    // A generated serial replaces -1, is stored in the module through "PXEH" plus its eight hex
    // digits and is shown in an information message.
    EXPECT_NE(serial, -1);
    EXPECT_EQ(module().hardwareSerial, serial);
    EXPECT_EQ(sim->module.commandTexts(), (QList<QByteArray>{"I", "PXEH" + Hex8(serial)}));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Neue Hardware gefunden.\r\nNeue Hardware Serialnumber erstellt/gespeichert.\r\n"
                             "Hardware Serialnumber:") +
                  QString::fromLatin1(Hex8(serial)));
}

TEST_F(ModuleInfo, RefusedSerialIsReportedAndForgotten)
{
    module().hardwareSerial = -1;
    // The module refuses PXEH, so the serial stays -1 and the user gets a warning instead.
    sim->module.faults().add({"PXEH", FaultKind::Refuse});
    // The serial step does not make the listing incomplete.
    EXPECT_TRUE(read(false));
    EXPECT_EQ(state->ProjectData.DeviceInfo.HardwareSerial, -1);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Neue Hardware gefunden.\r\n"
                             "Es konnte keine Hardware Serialnumber erstellt/gespeichert werden !"));
}

TEST_F(ModuleInfo, NoNewSerialFromAListingThatCannotBeTrusted)
{
    module().hardwareSerial = -1;
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    const Case cases[] = {
        {"line error", [this] { sim->module.faults().add({"I", FaultKind::LineError, 1, LineError::Frame}); }},
        {"incomplete", [this] { answerInfo(infoReply(module()).replace("\r\nIB", "\r\nXX")); }},
        {"silent", [this] { sim->module.faults().add({"I", FaultKind::Silence}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log per case keeps commandTexts to this case's commands.
        sim->module.clearLog();
        c.fault();
        // A line error, an incomplete listing (IB key renamed) or no answer makes the read fail
        // and sends no PXEH.
        EXPECT_FALSE(read(false));
        EXPECT_EQ(sim->module.commandTexts(), QList<QByteArray>{"I"});
        EXPECT_EQ(state->ProjectData.DeviceInfo.HardwareSerial, -1);
        EXPECT_EQ(module().hardwareSerial, -1);
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(ModuleInfo, LineErrorsComeBack)
{
    sim->module.faults().add({"I", FaultKind::LineError, 1, LineError::RxParity | LineError::Break});
    EXPECT_FALSE(read(false));
    // Each LineError bit set by the fault maps to its own flag; Frame was not raised, so
    // frameError comes back false.
    EXPECT_TRUE(parityError);
    EXPECT_FALSE(frameError);
    EXPECT_TRUE(breakDetected);
}

TEST_F(ModuleInfo, MalformedListingLeavesTheProjectAsItWas)
{
    linkState().ProgModeFlag = true;
    module().supportsProgMode = false;
    module().hardwareSerial = -1;
    // IFZZ makes the lock times unreadable, so the parse is malformed.
    answerInfo(infoReply(module()).replace("\r\nIF", "\r\nIFZZ"));
    state->ProjectData.DeviceInfo.ModulePort = 2;
    const ProjectData before = state->ProjectData;
    EXPECT_FALSE(read(true));
    // A malformed listing writes nothing into the project, leaves the programming-mode flag as it
    // was and sends no serial command.
    EXPECT_EQ(state->ProjectData, before);
    EXPECT_TRUE(linkState().ProgModeFlag);
    EXPECT_EQ(sim->module.commandTexts(), QList<QByteArray>{"I"});
}
