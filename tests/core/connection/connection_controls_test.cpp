/*
 * Tests the port panel functions against FakePortPanel, whose log records each enable, show,
 * caption, repaint and cursor call in order, so a test can check both the end state and the
 * sequence. Each test starts from a reset link state pointed at a virtual clock and a fake port
 * provider, so ports appear, vanish or refuse to open only as the test says. TearDown resets the
 * link state again, so a link a test opened is not carried into the next test.
 */
#include "fake_port_panel.h"
#include "link/com_port.h"
#include "link/connection_controls.h"
#include "link/link_state.h"
#include "sim/fake_port_provider.h"
#include "sim/virtual_clock.h"

#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

class PortPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset first, then point the shared link state at this fixture's clock and provider; both
        // are fixture members and so live as long as every call the test makes.
        resetLinkState();
        linkState().clock = &clock;
        linkState().portProvider = &provider;
    }
    void TearDown() override { resetLinkState(); }

    // FillComPortList fills combo1 and returns the problems it met, one message per busy or
    // refused port.
    QStringList fill() { return FillComPortList(view, view.combo1); }
    // ASSERT_TRUE inside a void helper only leaves the helper, so a failed open still lets the
    // calling test run on.
    void openLink(const char* port)
    {
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(OpenPort(QString::fromLatin1(port), QStringLiteral("9600"), parity));
    }

    sim::VirtualClock clock;
    sim::FakePortProvider provider;
    FakePortPanel view;
};

// The text a list place shows when no usable port is there.
const QString kAbsent = QStringLiteral("----");

} // namespace

// With no ports, all eight places read kAbsent, the first is selected and no problems come back;
// the log runs from the wait cursor to the normal cursor.
TEST_F(PortPanel, NoPortsAtAll)
{
    EXPECT_TRUE(fill().isEmpty());
    EXPECT_EQ(view.combo1.texts, QStringList(8, kAbsent));
    EXPECT_EQ(view.combo1.current, 0);
    // Wait cursor while the ports are looked at, the normal one after.
    EXPECT_EQ(view.log.first(), QStringLiteral("cursor 1"));
    EXPECT_EQ(view.log.last(), QStringLiteral("cursor 0"));
}

// A present port fills the place of its number, so COM4 lands at index 3, written with a trailing
// colon; its label only has to start with the port name.
TEST_F(PortPanel, PresentPortsAreListedByTheirPortText)
{
    provider.addDevice(QStringLiteral("COM1"));
    provider.addDevice(QStringLiteral("COM4"));
    fill();
    EXPECT_EQ(view.combo1.texts, (QStringList{"COM1:", kAbsent, kAbsent, "COM4:", kAbsent, kAbsent, kAbsent, kAbsent}));
    EXPECT_TRUE(view.combo1.labels[0].startsWith(QStringLiteral("COM1")));
}

// The selected index survives a refill even when its port is gone: index 2 stays selected and now
// reads kAbsent.
TEST_F(PortPanel, SelectionIsKeptByItsPlace)
{
    provider.addDevice(QStringLiteral("COM3"));
    fill();
    view.combo1.current = 2;
    provider.remove(QStringLiteral("COM3"));
    fill();
    EXPECT_EQ(view.combo1.current, 2);
    EXPECT_EQ(view.combo1.currentText(), kAbsent);
}

// COM1 is busy because the test opened it, and COM2 refuses with a permission error; both places
// read kAbsent, and the reasons come back in port order.
TEST_F(PortPanel, PortsInUseOrForbiddenShowAsAbsentWithTheReason)
{
    provider.addDevice(QStringLiteral("COM1"));
    provider.addDevice(QStringLiteral("COM2"));
    provider.refuse(QStringLiteral("COM2"),
                    {PortError::Kind::Permission, QStringLiteral("COM2: no permission, join group dialout")});
    openLink("COM1:");
    const QStringList problems = fill();
    EXPECT_EQ(view.combo1.text(0), kAbsent);
    EXPECT_EQ(view.combo1.text(1), kAbsent);
    EXPECT_EQ(problems,
              (QStringList{QStringLiteral("COM1 busy"), QStringLiteral("COM2: no permission, join group dialout")}));
    // The link is untouched by the look.
    EXPECT_NE(linkState().ModuleComHandle, -1);
}

// Both states run in one loop, so a state left over from the first pass would show up in the
// second; exactly one of the two pictures is visible each time.
TEST_F(PortPanel, TransferControlsShowExactlyOnePicture)
{
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        EnableTransferControls(view, on);
        for (PanelControl c : {PanelControl::cmdDalvoRefreshAll, PanelControl::Combo5, PanelControl::Combo6,
                               PanelControl::Combo7, PanelControl::Combo8, PanelControl::cmdReset,
                               PanelControl::chkFastTransfer})
            EXPECT_EQ(view.isEnabled(c), on) << qPrintable(panelControlName(c));
        EXPECT_EQ(view.isVisible(PanelControl::imgDalvoRefreshAll), on);
        EXPECT_EQ(view.isVisible(PanelControl::imgDalvoRefreshAllDisabled), !on);
        EXPECT_EQ(view.colours[PanelControl::lblDalvoRefreshAll], on ? PanelColour::Red : PanelColour::GrayText);
    }
}

// The log must match call for call, which fixes the order of the enables and of the four frame
// repaints that come between the file buttons and the echo checkboxes.
TEST_F(PortPanel, ProjectControlsInTheirOrder)
{
    EnableProjectControls(view, false);
    const QStringList expected{
        "enable cmdDalvoRefreshAll 0", "enable Combo5 0", "enable Combo6 0", "enable Combo7 0", "enable Combo8 0",
        "enable cmdReset 0", "enable chkFastTransfer 0", "enable cmdIREdit 0", "enable cmdUserCmdEdit 0",
        "enable cmdMacroEdit 0", "enable chkRelaylocked_0 0", "enable chkRelaylocked_1 0", "enable cmbDelayRelay_0 0",
        "enable cmbDelayRelay_1 0", "enable cmbDelayRelay_2 0", "enable cmbDelayRelay_3 0", "enable VSAdrArea 0",
        "enable VSAdrLine 0", "enable cmdEIBEdit 0", "enable cmdNew 0", "enable cmdLoadSave_0 0",
        "enable cmdRecentFileList 0", "enable cmdLoadSave_1 0", "enable CmdFileInfo 0", "repaint Frame2RS232",
        "repaint FrameTransfer", "repaint picOptions", "repaint frameExp", "enable chkEcho_0 0", "enable chkEcho_1 0",
        "enable chkEcho_2 0", "enable chkEcho_3 0", "enable chkEcho_4 0", "enable chkEcho_5 0", "enable chkEcho_6 0",
        "enable cmdEditLAN 0"};
    EXPECT_EQ(view.log, expected);
}

// cmdIREdit is switched on beforehand so the test can see that closing leaves it enabled; the
// first log entry shows the search button coming back before anything else.
TEST_F(PortPanel, CloseButtonClosesAnOpenLink)
{
    provider.addDevice(QStringLiteral("COM1"));
    openLink("COM1:");
    view.enabled[PanelControl::cmdIREdit] = true;
    cmdPortCloseClick(view);
    EXPECT_EQ(linkState().ModuleComHandle, -1);
    EXPECT_TRUE(view.showsLinkClosed());
    // The editors stay usable.
    EXPECT_TRUE(view.isEnabled(PanelControl::cmdIREdit));
    // The window shows the closed state before the port goes.
    EXPECT_EQ(view.log.first(), QStringLiteral("enable cmdSearchCom 1"));
}

// Either busy flag alone blocks the close: the link stays open and nothing is logged in either
// pass.
TEST_F(PortPanel, CloseButtonDoesNothingWhileTheLinkIsBusy)
{
    provider.addDevice(QStringLiteral("COM1"));
    openLink("COM1:");
    for (bool transfer : {true, false}) {
        view.flags.mTransferBusy = transfer;
        view.flags.mFactoryBusy = !transfer;
        cmdPortCloseClick(view);
        EXPECT_NE(linkState().ModuleComHandle, -1);
        EXPECT_TRUE(view.log.isEmpty());
    }
}

// The stop click takes no view; it only sets the shared stop flag.
TEST_F(PortPanel, StopButtonSetsTheStopFlag)
{
    cmdSearchStopCOMClick();
    EXPECT_TRUE(linkState().SearchStopFlag);
}
