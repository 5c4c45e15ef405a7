// The console panel of the network module screen against the emulated
// console on a loopback address. The panel lies outside the visible area,
// so no pointer reaches it: its buttons are clicked from code.
#include "lan_screen_fixture.h"

#include "controls/register_tab.h"
#include "sim/console_emulator.h"

using namespace ordel;
using namespace ordel::test;

namespace {

// Each test gets a console emulator listening on a loopback address, with a 20 ms part gap. If
// listening fails, setup fails.
class LanConsolePanel : public LanScreenTest {
protected:
    void SetUp() override
    {
        LanScreenTest::SetUp();
        console.setPartGapMs(20);
        ASSERT_TRUE(console.listen(QStringLiteral("127.1.1.7")));
    }

    // Points the panel at the emulator, using the port read back from it, and clicks the login
    // button from code. The test waits up to 5 s for the listing to be read and fails if it is
    // not.
    void loginWithListing(frmLAN& s)
    {
        s.txtQUILL10IPAddress->setText(QStringLiteral("127.1.1.7"));
        s.txtQUILL10Port->setText(QString::number(console.port()));
        s.cmdQuill10[0]->click();
        ASSERT_TRUE(QTest::qWaitFor([] { return consoleListingRead(); }, 5000));
    }

    sim::ConsoleEmulator console;
};

// The emulator's MAC, DSR option and baud rate are set before login, so the fields show those
// values. Closing the screen then stores the listing into the project settings and logs out.
TEST_F(LanConsolePanel, TheListingFillsTheFieldsAndClosingStoresIt)
{
    console.state().macAddress = "00-01-95-0A-0B-0C";
    console.state().dsrOption = "open/close tcp";
    console.state().baudRate = "38400";
    frmLAN& s = open();
    loginWithListing(s);

    EXPECT_FALSE(s.cmdQuill10[0]->isEnabled());
    EXPECT_TRUE(s.cmdQuill10[1]->isEnabled());
    EXPECT_FALSE(s.txtQUILL10IPAddress->isEnabled());
    EXPECT_TRUE(s.lblTCPIP->text().startsWith(QStringLiteral("TCP/IP-System: Connected to 127.1.1.7")));
    EXPECT_EQ(s.lblEthernetAddress->text(), QStringLiteral("Ethernet add. [MAC]: 00-01-95-0A-0B-0C"));
    EXPECT_EQ(s.lblFirmwareRev->text(), QStringLiteral("Firmware rev.: 1.0.0"));
    EXPECT_EQ(s.cboIPmode->currentText(), QStringLiteral("Static IP"));
    EXPECT_EQ(s.cboHostmode->currentText(), QStringLiteral("TCP Server"));
    EXPECT_EQ(s.cboBaudrate->currentText(), QStringLiteral("38400"));
    // The emulator's lower-case "open/close tcp" is shown as the list entry "Open/close TCP".
    EXPECT_EQ(s.cboDSR->currentText(), QStringLiteral("Open/close TCP"));
    EXPECT_EQ(s.cboLocalport->currentText(), QStringLiteral("6001"));
    EXPECT_EQ(s.cboInactivity->currentText(), QStringLiteral("300"));
    EXPECT_EQ(s.cboDestport->currentText(), QStringLiteral("0"));
    EXPECT_EQ(s.cboDestIP->currentText(), QString());
    EXPECT_EQ(s.txtPPPOEUser->text(), QString());
    EXPECT_EQ(s.txtPassword->text(), QStringLiteral("toska"));
    // The transcript in Text4 shows the password masked, and Text3 must not show it in clear.
    EXPECT_TRUE(s.Text4->toPlainText().contains(QStringLiteral("Password:******\n")));
    EXPECT_FALSE(s.Text3->toPlainText().contains(QStringLiteral("Password: toska")));
    EXPECT_TRUE(s.Text3->toPlainText().contains(QStringLiteral("login:")));

    s.close();
    EXPECT_EQ(network().MacAddress.trimmedRight(), QByteArray("00-01-95-0A-0B-0C"));
    EXPECT_EQ(network().CurrentIp.trimmedRight(), QByteArray("192.168.112.185"));
    EXPECT_EQ(network().ConsoleUser.trimmedRight(), QByteArray("toska"));
    EXPECT_EQ(network().ConsoleLocalPort.trimmedRight(), QByteArray("6001"));
    EXPECT_EQ(network().ConsoleIpMode, 0);
    EXPECT_TRUE(state->ProjectModified);
    // Waits up to 3 s for the emulator to see the connection closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.connectionsOpen() == 0; }, 3000)) << "closing logs out";
}

TEST_F(LanConsolePanel, SaveRebootFromThePanel)
{
    frmLAN& s = open();
    loginWithListing(s);
    // Short pauses; the limits on the console's answers stay as they are.
    s.console->timings.commandPauseMs = 20;
    s.console->timings.savePauseMs = 40;
    s.cmdStdValue2->click();
    s.cboIPaddress->setEditText(QStringLiteral("127.1.1.9"));
    s.txtQUILL10IPAddress->setText(QStringLiteral("127.1.1.7"));
    s.cmdQuill10[1]->click();
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0].text, LanguageText(1031) + QStringLiteral(" !"));
    EXPECT_EQ(s.txtQUILL10IPAddress->text(), QStringLiteral("192.168.112.185"))
        << "the address field takes the project's factory address";
    EXPECT_TRUE(s.cmdQuill10[0]->isEnabled());
    EXPECT_EQ(s.lblTCPIP->text(), QStringLiteral("TCP/IP-System: Disconnecting..."));
    EXPECT_EQ(console.saved().ipAddress, QByteArray("127.1.1.9"));
    EXPECT_EQ(console.saved().inactivity, QByteArray("0"));
}

// Tab 2 shows the console panel and hides the factory frame, and tab 1 reverses that. The panel's
// state is checked with isVisibleTo relative to the screen, since it lies beyond the visible area.
TEST_F(LanConsolePanel, TabsSwitchBetweenTheFactoryFrameAndThePanel)
{
    frmLAN& s = open();
    s.RegisterTab1->setCurrentTabIndex(2);
    EXPECT_FALSE(s.frameRS232->isVisible());
    EXPECT_TRUE(s.frameQUILLControl->isVisibleTo(&s));
    s.RegisterTab1->setCurrentTabIndex(1);
    EXPECT_TRUE(s.frameRS232->isVisible());
    EXPECT_FALSE(s.frameQUILLControl->isVisibleTo(&s));
}

TEST_F(LanConsolePanel, SearchButtonOfThePanelTakesTheFoundAddress)
{
    frmLAN& s = open();
    // openLanSearch is a static hook on frmLAN. Setting it makes the search return the given
    // address without any search window.
    frmLAN::openLanSearch = [](QWidget*) { return QStringLiteral("127.1.1.8"); };
    s.Command1->click();
    EXPECT_EQ(s.txtQUILL10IPAddress->text(), QStringLiteral("127.1.1.8"));
}

} // namespace
