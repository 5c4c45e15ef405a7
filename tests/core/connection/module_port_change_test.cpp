/*
 * Checks how a module serial-port change is carried out against a simulated module, through
 * SetModuleComPort and SetModuleComPortFromSettings. The fixture starts with the link open at 9600
 * baud without parity, COM1 as the only PC port entry, and the programming-mode flag set. Each
 * case calls change(), then checks several results: the commands the module heard, the port
 * setting the module stores, the PC port's configuration and the panel's baud and parity boxes.
 * With programming mode on, a successful change sends PPM1, then PU plus port, rate code and
 * parity, then PPM0.
 */
#include "fake_port_panel.h"

#include "model/project_data.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "link/module_port_change.h"
#include "sim/linked_module_test.h"
#include "sim/simulated_link.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::sim;
using namespace ordel::test;

namespace {

// The module on COM1 at 9600 baud without parity; the link is open, the
// last listing had a programming-mode line.
class PortChange : public LinkedModuleTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because linkState() and sim only exist after it.
        LinkedModuleTest::SetUp();
        // Only entry 0 names a PC port; the "----" entries stand for absent ports, which the
        // bad-argument cases select through pcEntry 1.
        view.combo1 = FakePanelList({"COM1:", "----", "----", "----", "----", "----", "----", "----"});
        // With this flag set, the switch is wrapped in PPM1 and PPM0; the case with the flag
        // cleared shows only the PU command is sent.
        linkState().ProgModeFlag = true;
    }

    // Converts the C strings as Latin-1 and hands them to SetModuleComPort with the fixture's
    // panel, returning its success flag.
    bool change(const char* port, const char* baud, const char* parity, bool switchPc)
    {
        return SetModuleComPort(view, QString::fromLatin1(port), QString::fromLatin1(baud),
                                QString::fromLatin1(parity), switchPc);
    }
    // Time between the given command and the one before it in the module's command log. The
    // argument must be at least 1 and below the number of commands logged; for example,
    // gapBefore(2) is the time of PPM0 minus the time of the PU command.
    qint64 gapBefore(int command) const
    {
        const auto& c = sim->module.commands();
        return c.at(command).time - c.at(command - 1).time;
    }

    // combo1 holds the PC port entries, combo2 the baud rate and combo3 the parity.
    FakePortPanel view;
};

} // namespace

TEST_F(PortChange, ModuleAnswersAtTheOldRateAndTheNextCommandTravelsAtTheNew)
{
    // Drops the waits recorded during setup, so the loop below only scans waits made by this
    // change.
    sim->clock.waits.clear();
    // "19200" with switchPc set becomes rate code '1' in the PU command; the parity "None" becomes
    // 'N'.
    EXPECT_TRUE(change("1", "19200", "None", true));
    // "PPM0" is only heard when the PC follows to 19200 baud.
    EXPECT_EQ(sent(), (QList<QByteArray>{"PPM1", "PU11N", "PPM0"}));
    // Module port "1" is stored at index 0.
    EXPECT_EQ(module().ports[0], (ModulePortSetting{'1', 'N'}));
    EXPECT_FALSE(module().progMode);
    // ASSERT rather than EXPECT, so the next line never dereferences a null port.
    ASSERT_NE(sim->port(), nullptr);
    EXPECT_EQ(sim->port()->config(), (PortConfig{19200, 'N'}));
    EXPECT_EQ(view.combo2.currentText(), QStringLiteral("19200"));
    EXPECT_EQ(view.combo3.currentText(), QStringLiteral("None"));
    // At least 1000 ms pass between the PU command and the PPM0 sent at the new rate.
    EXPECT_GE(gapBefore(2), 1000);
    // The second between the two is a still one.
    bool stillSecond = false;
    // Looks for a wait of exactly 1000 ms with its input mode set to WaitInput::Exclude.
    for (const auto& w : sim->clock.waits)
        stillSecond = stillSecond || (w.end - w.start == 1000 && w.input == WaitInput::Exclude);
    EXPECT_TRUE(stillSecond);
}

TEST_F(PortChange, OtherModulePortLeavesThePcAlone)
{
    // The pointer is kept so the identity check below shows the PC port was not reopened.
    FakeSerialPort* pcPort = sim->port();
    EXPECT_TRUE(change("2", "3", "E", false));
    EXPECT_EQ(sent(), (QList<QByteArray>{"PPM1", "PU23E", "PPM0"}));
    // Module port "2" is stored at index 1, with rate code '3' and parity 'E'.
    EXPECT_EQ(module().ports[1], (ModulePortSetting{'3', 'E'}));
    EXPECT_EQ(sim->port(), pcPort);
    EXPECT_EQ(pcPort->config(), (PortConfig{9600, 'N'}));
    // No selection was ever made in the baud box, so the panel still shows the PC's own rate.
    EXPECT_TRUE(view.combo2.selections.isEmpty());
    EXPECT_GE(gapBefore(2), 1000);
}

TEST_F(PortChange, BadArgumentsSendNothing)
{
    // pcEntry is written to combo1.current before each call: 0 is COM1, 1 is an absent "----"
    // entry and -1 means no entry is chosen.
    struct Case {
        const char* name;
        const char* port;
        const char* baud;
        const char* parity;
        bool switchPc;
        int pcEntry;
    };
    const Case cases[] = {
        {"lower-case parity", "1", "1", "n", false, 0},
        {"lower-case odd", "1", "1", "o", true, 0},
        {"full rate without switchPc", "1", "19200", "N", false, 0},
        {"port 3", "3", "1", "N", false, 0},
        {"unknown rate", "1", "7", "N", false, 0},
        {"empty port", "", "1", "N", false, 0},
        {"empty parity", "1", "1", "", true, 0},
        {"PC port shown as absent", "1", "1", "N", true, 1},
        {"no PC port chosen", "1", "1", "N", true, -1},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message, because all of them share one loop.
        SCOPED_TRACE(c.name);
        view.combo1.current = c.pcEntry;
        EXPECT_FALSE(change(c.port, c.baud, c.parity, c.switchPc));
    }
    // An entry reading "-" also counts as no PC port.
    view.combo1.texts[0] = QStringLiteral("-");
    view.combo1.current = 0;
    EXPECT_FALSE(change("1", "1", "N", true));
    // Checked once after all the cases, so a command sent by any one of them fails this line.
    EXPECT_TRUE(sent().isEmpty());

    // Restores the port name, so only the closed link below can cause the refusal.
    view.combo1.texts[0] = QStringLiteral("COM1:");
    ClosePort();
    // Port 2 without switchPc does not depend on the PC entry; the refusal comes from the closed
    // link alone.
    EXPECT_FALSE(change("2", "1", "N", false));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(PortChange, WithoutProgrammingModeOnlyTheSwitchIsSent)
{
    linkState().ProgModeFlag = false;
    EXPECT_TRUE(change("1", "5", "O", true));
    EXPECT_EQ(sent(), QList<QByteArray>{"PU15O"});
    // Rate code '5' opens the PC port at 57600 baud, with odd parity.
    EXPECT_EQ(sim->port()->config(), (PortConfig{57600, 'O'}));
    // The parity code 'O' appears in the box as "Odd".
    EXPECT_EQ(view.combo3.currentText(), QStringLiteral("Odd"));
}

TEST_F(PortChange, RefusedProgrammingModeStopsEverything)
{
    // Refusing PPM1 ends the change before the switch, so nothing after PPM1 is sent.
    sim->module.faults().add({"PPM1", FaultKind::Refuse});
    EXPECT_FALSE(change("1", "1", "N", true));
    EXPECT_EQ(sent(), QList<QByteArray>{"PPM1"});
}

TEST_F(PortChange, RefusedSwitchStillEndsProgrammingMode)
{
    FakeSerialPort* pcPort = sim->port();
    // Refuses the switch; PPM0 is still sent afterwards, as the next lines show.
    sim->module.faults().add({"PU", FaultKind::Refuse});
    EXPECT_FALSE(change("1", "1", "N", true));
    EXPECT_EQ(sent(), (QList<QByteArray>{"PPM1", "PU11N", "PPM0"}));
    EXPECT_FALSE(module().progMode);
    // The module keeps its rate code '9', the fixture's 9600 baud.
    EXPECT_EQ(module().ports[0], (ModulePortSetting{'9', 'N'}));
    // The PC port object is unchanged and the baud box was never touched, because the PC only
    // follows a successful switch.
    EXPECT_EQ(sim->port(), pcPort);
    EXPECT_TRUE(view.combo2.selections.isEmpty());
}

TEST_F(PortChange, RefusedEndOfProgrammingModeKeepsTheNewSettings)
{
    sim->module.faults().add({"PPM0", FaultKind::Refuse});
    // The call reports failure, yet the module and the PC both stay at the new 19200 baud.
    EXPECT_FALSE(change("1", "1", "N", true));
    EXPECT_EQ(module().ports[0], (ModulePortSetting{'1', 'N'}));
    EXPECT_EQ(sim->port()->config(), (PortConfig{19200, 'N'}));
}

// The module has switched; a link reopened at the old settings would seem
// open and meet nothing but time-outs. It stays closed, and the user learns
// where the module is now.
TEST_F(PortChange, PcPortThatCannotTakeTheNewRateLeavesTheLinkClosed)
{
    // Collects the messages the code under test shows to the user.
    FakePrompter prompter;
    // Opening the PC port succeeds at any rate except 19200, where a Setup error is returned with
    // the port name in its text.
    sim->provider.checkOpen = [](const QString& name, const PortConfig& config) {
        return config.baud == 19200 ? PortError{PortError::Kind::Setup, name + QStringLiteral(" cannot do 19200")}
                                    : PortError{};
    };
    EXPECT_FALSE(change("1", "1", "N", true));
    // No PPM0 is sent, because the PC port could not be opened at the rate the module now uses.
    EXPECT_EQ(sent(), (QList<QByteArray>{"PPM1", "PU11N"}));
    // A handle of -1 marks the link as closed.
    EXPECT_EQ(linkState().ModuleComHandle, -1);
    EXPECT_EQ(sim->port(), nullptr);
    EXPECT_EQ(module().ports[0], (ModulePortSetting{'1', 'N'}));
    // The boxes show the settings the module runs at, not the PC's old 9600.
    EXPECT_EQ(view.combo2.currentText(), QStringLiteral("19200")) << "the settings the module runs at";
    EXPECT_EQ(view.combo3.currentText(), QStringLiteral("None"));
    // Exactly one message is shown; it ends with the port error's own text.
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Die Schnittstelle des PCs lässt sich mit 19200,None nicht öffnen. Das Modul arbeitet "
                             "jetzt mit 19200,None; \"Hardware suchen\" findet es.\r\n"
                             "The PC port cannot be opened at 19200,None. The module now runs at 19200,None; a "
                             "hardware search finds it.\r\nCOM1 cannot do 19200"));
}

TEST_F(PortChange, ModulePortBoxesUseTheProjectCodes)
{
    ProjectData data;
    // Holds a rate code and a parity code for each module port in turn: '5','O' for port 1 and
    // '3','E' for port 2, as the PU commands below show.
    data.SerialSettings.ComCodes = {'5', 'O', '3', 'E'};
    // The PC port followed the change only for port 1, which equals this value: the call for port
    // 2 leaves the PC at 9600, and the call for port 1 moves it to 57600.
    data.DeviceInfo.ModulePort = 1;
    EXPECT_TRUE(SetModuleComPortFromSettings(view, data, 2));
    EXPECT_EQ(sim->port()->config(), (PortConfig{9600, 'N'}));
    EXPECT_TRUE(SetModuleComPortFromSettings(view, data, 1));
    // Each call makes its own PPM1, PU, PPM0 sequence, so six commands are logged in all.
    EXPECT_EQ(sent(), (QList<QByteArray>{"PPM1", "PU23E", "PPM0", "PPM1", "PU15O", "PPM0"}));
    EXPECT_EQ(sim->port()->config(), (PortConfig{57600, 'O'}));
    EXPECT_EQ(view.combo2.currentText(), QStringLiteral("57600"));
}
