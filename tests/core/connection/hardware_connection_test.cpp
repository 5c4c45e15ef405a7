/*
 * Runs the search button handler end to end against SimulatedLink, whose emulated module answers
 * on COM1 at 38400 baud, even parity, under virtual time. Each test starts from a fresh
 * ProjectState with new-project defaults, a known description, no modified mark and a read image
 * filled with 0x11. The run is then steered through the FakePrompter answers, faults injected into
 * the module, and the readOut and probe stages in steps. Results are checked on the fake panel,
 * the shared link state, the prompter's messages and the project. expectConnected and expectClosed
 * bundle the panel state each outcome must leave, and both also require the idle state.
 */
#include "connection_texts.h"

#include "model/project_state.h"
#include "fake_port_panel.h"
#include "link/com_port.h"
#include "link/connection_controls.h"
#include "link/hardware_connection.h"
#include "link/line_errors.h"
#include "link/link_state.h"
#include "model/new_project_defaults.h"
#include "sim/simulated_link.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::sim;
using namespace ordel::test;

namespace {

using C = PanelControl;


// The search button against the emulated module on COM1, which runs at
// 38400 baud, even parity; virtual time.
class Connection : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLinkState();
        sim = std::make_unique<SimulatedLink>();
        // This setting is what lets the module answer only at the rate and parity the fixture
        // names.
        module().ports[0] = {'3', 'E'};
        state = std::make_unique<ProjectState>();
        NewProjectDefaults(*state);
        state->ProjectData.Description = "my project";
        state->ProjectModified = false;
        // The 0x11 fill lets a test tell whether the run cleared the image to 0xFF or left it
        // alone.
        state->ReadImage.bytes.fill(0x11);
    }
    // Destroys the simulated link before the fixture's other members are destroyed.
    void TearDown() override { sim.reset(); }

    ModuleState& module() { return sim->module.state(); }
    // Tests assign steps.readOut or steps.probe to take over that stage of the run.
    void run() { cmdSearchComClick(view, *state, steps); }
    // The project as the run leaves it when nothing is read: the module
    // port is set to 2 before the search, the listing fills in the rest.
    ProjectData untouched(const ProjectData& before) const
    {
        ProjectData d = before;
        d.DeviceInfo.ModulePort = 2;
        return d;
    }

    void expectConnected()
    {
        EXPECT_NE(linkState().ModuleComHandle, -1);
        EXPECT_FALSE(view.isEnabled(C::cmdSearchCom));
        EXPECT_TRUE(view.isEnabled(C::cmdPortClose));
        EXPECT_TRUE(view.isVisible(C::imgComOpen));
        EXPECT_FALSE(view.isVisible(C::imgComClose));
        EXPECT_TRUE(view.isVisible(C::lblTransferWarn));
        EXPECT_TRUE(view.isEnabled(C::cmdReset));
        EXPECT_TRUE(view.isEnabled(C::cmdDalvoRefreshAll));
        EXPECT_TRUE(view.isEnabled(C::cmdIREdit));
        // Whatever the outcome, the stop button, the search label, the progress bar and the wait
        // cursor must be gone, and the lists must have been refreshed at least once.
        expectIdle();
    }
    void expectClosed()
    {
        EXPECT_EQ(linkState().ModuleComHandle, -1);
        EXPECT_TRUE(view.isEnabled(C::cmdSearchCom));
        EXPECT_FALSE(view.isEnabled(C::cmdPortClose));
        EXPECT_FALSE(view.isVisible(C::imgComOpen));
        EXPECT_TRUE(view.isVisible(C::imgComClose));
        EXPECT_FALSE(view.isVisible(C::lblTransferWarn));
        EXPECT_FALSE(view.isEnabled(C::cmdDalvoRefreshAll));
        // The editor button stays enabled even when the run ends with the link closed.
        EXPECT_TRUE(view.isEnabled(C::cmdIREdit));
        expectIdle();
    }
    void expectIdle()
    {
        EXPECT_FALSE(view.isVisible(C::cmdSearchStopCOM));
        EXPECT_FALSE(view.isVisible(C::lblRunFind));
        EXPECT_FALSE(view.progress.visible);
        EXPECT_FALSE(view.busyCursor);
        EXPECT_GE(view.refreshes, 1);
    }

    std::unique_ptr<SimulatedLink> sim;
    std::unique_ptr<ProjectState> state;
    FakePortPanel view;
    FakePrompter prompter;
    ConnectionSteps steps;
};

} // namespace

TEST_F(Connection, FindsTheModuleAndOpensTheLink)
{
    // Both busy flags start set, to show that the run clears them.
    view.flags.mTransferBusy = true;
    view.flags.mFactoryBusy = true;
    // Answering No to the read-all question makes the run report the cancel as a warning.
    prompter.answers = {MsgAnswer::No};
    const ProjectData before = state->ProjectData;
    run();

    expectConnected();
    EXPECT_FALSE(view.flags.mTransferBusy || view.flags.mFactoryBusy);
    // Found at 38400 baud, even parity, after the same rate without parity
    // answered with parity errors.
    EXPECT_EQ(view.combo1.currentText(), QStringLiteral("COM1:"));
    EXPECT_EQ(view.combo2.currentText(), QStringLiteral("38400"));
    EXPECT_EQ(view.combo3.currentText(), QStringLiteral("Even"));
    ASSERT_NE(sim->port(), nullptr);
    EXPECT_EQ(sim->port()->config(), (PortConfig{38400, 'E'}));
    // The last command the module received is "I".
    EXPECT_EQ(sim->module.commandTexts().last(), QByteArray("I"));

    EXPECT_EQ(view.caption(C::lblModulVersionView), QStringLiteral("Version: Dalvo Module  V 06"));
    EXPECT_EQ(view.caption(C::lblCOMID), QStringLiteral("COM1"));
    EXPECT_EQ(view.caption(C::lblFirmwareDate), QStringLiteral("Firmwaredate: 20120501"));
    EXPECT_EQ(view.caption(C::lblHardwareSerial), QStringLiteral("Hardware Serialnumber: 0012D687"));
    EXPECT_EQ(view.caption(C::cmdSearchStopCOM), QStringLiteral("Übertragung abbrechen"));
    EXPECT_TRUE(view.isVisible(C::imgHardware_0));
    EXPECT_FALSE(view.isVisible(C::imgHardware_1) || view.isVisible(C::imgHardware_2));
    EXPECT_FALSE(view.isVisible(C::imgPendrel));

    EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, kCancelledByUser}));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);

    // The answer No reads nothing: the project keeps its data, the read
    // image is cleared.
    EXPECT_EQ(state->ProjectData.Description, before.Description);
    EXPECT_EQ(state->ProjectData.SerialSettings, before.SerialSettings);
    // The port ends at 1 here, while a run that finds nothing leaves it at 2 (see untouched).
    EXPECT_EQ(state->ProjectData.DeviceInfo.ModulePort, 1);
    EXPECT_FALSE(state->ProjectModified);
    // ASSERT stops at the first differing byte instead of reporting every one of them.
    for (uint8_t b : state->ReadImage.bytes)
        ASSERT_EQ(b, 0xFF);
}

TEST_F(Connection, ModuleNotFound)
{
    // The module stays silent on "V", so no combination ever answers.
    sim->module.faults().add({"V", FaultKind::Silence, -1});
    const ProjectData before = state->ProjectData;
    run();
    expectClosed();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Dalvo/Kesto nicht gefunden !\r\nMögliche Fehlerursache:\r\n\r\n"
                             "- Falschen Port oder Baudrate ausgewählt.\r\n"
                             "- Com vom Dalvo/Kesto nicht mit dem PC verbunden.\r\n"
                             "- Dalvo/Kesto ohne Stromversorgung.\r\n"
                             "- Falsche oder schlechte Kabelverbindung (1:1/Nullmodem).\r\n"
                             "- PC-COM Schnittstelle von einem anderen Programm geöffnet.\r\n"
                             "- Automatische Suche abgebrochen durch Benutzer."));
    EXPECT_EQ(view.caption(C::lblModulVersionView), QStringLiteral("Version: ???"));
    EXPECT_EQ(view.caption(C::lblFirmwareDate), QStringLiteral("Firmwaredate: ?"));
    EXPECT_EQ(view.caption(C::lblHardwareSerial), QStringLiteral("Hardware Serialnumber: 00000000"));
    // Not finding the module still sets the module port to 2 but changes nothing else in the
    // project.
    EXPECT_EQ(state->ProjectData, untouched(before));
    // The last combination tried stays selected.
    EXPECT_EQ(view.combo3.currentText(), QStringLiteral("Space"));
    EXPECT_EQ(view.combo2.currentText(), QStringLiteral("4800"));
}

TEST_F(Connection, StopDuringTheSearch)
{
    // The stop click fires from inside the run at virtual time 3000; the run must end before 5000,
    // and all three lists return to their first entry.
    sim->clock.callAt(3000, [] { cmdSearchStopCOMClick(); });
    run();
    expectClosed();
    EXPECT_EQ(view.combo1.current, 0);
    EXPECT_EQ(view.combo2.current, 0);
    EXPECT_EQ(view.combo3.current, 0);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Dalvo/Kesto nicht gefunden !")));
    EXPECT_LT(sim->clock.now(), 5000);
}

TEST_F(Connection, FailedIdentityListingKeepsTheProject)
{
    // A frame error on "I" makes the identity listing fail, and the text of that line error
    // appears in the message.
    sim->module.faults().add({"I", FaultKind::LineError, 1, LineError::Frame});
    state->ProjectModified = true;
    const ProjectData before = state->ProjectData;
    run();
    expectClosed();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Fehler beim lesen der InfoDaten !\r\nCOMError:\r\nFrame Error\r\n")});
    EXPECT_EQ(state->ProjectData, untouched(before));
    // A failed listing leaves the modified mark as it was.
    EXPECT_TRUE(state->ProjectModified);
}

TEST_F(Connection, YesReadsTheModuleIntoTheProject)
{
    prompter.answers = {MsgAnswer::Yes};
    int reads = 0;
    // readOut is called with the link open, the progress bar shown and the project already marked
    // modified; what it writes stays in the project.
    steps.readOut = [&](PortPanelView& v, ProjectState& s) {
        ++reads;
        EXPECT_EQ(&v, &view);
        EXPECT_NE(linkState().ModuleComHandle, -1);
        EXPECT_TRUE(view.progress.visible);
        EXPECT_TRUE(s.ProjectModified);
        s.ProjectData.Description = "from the module";
        return ReadOutResult{ConnectionEnd::Connected, false};
    };
    run();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(view.saves, 0);
    expectConnected();
    EXPECT_EQ(state->ProjectData.Description.trimmedRight(), QByteArray("from the module"));
    EXPECT_TRUE(state->ProjectModified);
}

TEST_F(Connection, ModifiedProjectIsSavedBeforeTheReadOut)
{
    prompter.answers = {MsgAnswer::Yes};
    state->ProjectModified = true;
    // The save clears the modified mark and succeeds, so the readout goes ahead after exactly one
    // save.
    view.onSave = [this] {
        state->ProjectModified = false;
        return true;
    };
    int reads = 0;
    steps.readOut = [&](PortPanelView&, ProjectState&) {
        ++reads;
        return ReadOutResult{};
    };
    run();
    EXPECT_EQ(view.saves, 1);
    EXPECT_EQ(reads, 1);
    expectConnected();
}

// With no onSave the save fails: the read is skipped, the link stays open, and the cancel message
// comes last.
TEST_F(Connection, CancelledSaveReadsNothing)
{
    prompter.answers = {MsgAnswer::Yes};
    state->ProjectModified = true;
    int reads = 0;
    steps.readOut = [&](PortPanelView&, ProjectState&) {
        ++reads;
        return ReadOutResult{};
    };
    const ProjectData before = state->ProjectData;
    run();
    EXPECT_EQ(view.saves, 1);
    EXPECT_EQ(reads, 0);
    expectConnected();
    EXPECT_EQ(prompter.texts().last(), kCancelledByUser);
    EXPECT_EQ(state->ProjectData.Description, before.Description);
    EXPECT_TRUE(state->ProjectModified);
}

TEST_F(Connection, FailedReadOutPutsTheProjectBack)
{
    prompter.answers = {MsgAnswer::Yes};
    ProjectData before;
    // readOut records the project it was handed, spoils it and reports failure; the run must
    // restore that project, clear the modified mark and reset the read image to 0xFF.
    steps.readOut = [&](PortPanelView&, ProjectState& s) {
        before = s.ProjectData;
        s.ProjectData.Description = "half read";
        s.ReadImage.bytes.fill(0x22);
        return ReadOutResult{ConnectionEnd::NotConnected, true};
    };
    run();
    expectClosed();
    EXPECT_EQ(state->ProjectData, before);
    EXPECT_EQ(state->ProjectData.Description.trimmedRight(), QByteArray("my project"));
    EXPECT_FALSE(state->ProjectModified);
    EXPECT_EQ(state->ReadImage.bytes[5], 0xFF);
}

TEST_F(Connection, StopWhileTheIdentityIsReadSkipsTheReadOut)
{
    prompter.answers = {MsgAnswer::Yes};
    // The stop click arrives while the module handles "I", so the readout is skipped, yet the link
    // stays open.
    sim->module.onCommand = [](const QByteArray& command, const QByteArray&) {
        if (command == "I")
            cmdSearchStopCOMClick();
    };
    int reads = 0;
    steps.readOut = [&](PortPanelView&, ProjectState&) {
        ++reads;
        return ReadOutResult{};
    };
    run();
    EXPECT_EQ(reads, 0);
    expectConnected();
    EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, kCancelledByUser}));
    EXPECT_EQ(state->ProjectData.Description.trimmedRight(), QByteArray("my project"));
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(Connection, CustomerVariantPictureFollowsTheVersionRule)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool picture;
    };
    const Case cases[] = {
        {"variant", [this] { module().customerVariant = true; }, true},
        {"I before character 17",
         [this] { sim->module.faults().add({"V", FaultKind::Answer, -1, 0, "Dalvo FIRMWARE V06\r\n"}); }, false},
    };
    // Each case first clears the faults and the variant flag, so nothing carries over from the
    // previous case; the second case replaces the "V" answer with one that leaves the picture
    // hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim->module.faults().clear();
        module().customerVariant = false;
        c.setUp();
        prompter.answers = {MsgAnswer::No};
        run();
        EXPECT_EQ(view.isVisible(C::imgPendrel), c.picture);
        EXPECT_EQ(linkState().PendrelVariant, c.picture);
    }
}

TEST_F(Connection, PortThatCannotBeOpenedAfterTheSearch)
{
    // The probe reports a found module but refuses COM1 first, so opening the port after the
    // search fails and its reason is shown.
    steps.probe = [this](const QString&, const QString&, const QString&, int) {
        sim->provider.refuse(QStringLiteral("COM1"),
                             {PortError::Kind::Busy, QStringLiteral("COM1 is used by another program")});
        return ProbeOutcome{QStringLiteral("Dalvo Module  V 06"), {}};
    };
    run();
    expectClosed();
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("Schnittstelle konnte nicht geöffnet werden !\r\nCOM1 is used by another program")});
}

TEST_F(Connection, NotFoundNamesThePortsThatCouldNotBeUsed)
{
    // With COM1 refused there is nothing to find; the not-found message ends with the refusal
    // reason after a blank line, and every place in the port list reads "----".
    sim->provider.refuse(QStringLiteral("COM1"),
                         {PortError::Kind::Permission, QStringLiteral("COM1: no permission, join group dialout")});
    run();
    expectClosed();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.endsWith(
        QStringLiteral("abgebrochen durch Benutzer.\r\n\r\nCOM1: no permission, join group dialout")));
    EXPECT_EQ(view.combo1.texts, QStringList(8, QStringLiteral("----")));
}
