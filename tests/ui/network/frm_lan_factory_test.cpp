// The network module screen's factory side: what its load shows, the checks,
// the factory procedure and the LAN factory reset against the emulated
// module, the key filters and the search button.
#include "lan_screen_fixture.h"

#include "controls/register_tab.h"
#include "sim/module_faults.h"
#include "support/held_key.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace ordel;
using namespace ordel::test;

namespace {

using LanFactoryScreen = LanScreenTest;

// Opening the screen with a fresh project leads to one autosave and shows the default factory
// values. The console parts sit beyond the window width and the busy label stays hidden.
TEST_F(LanFactoryScreen, LoadShowsTheProjectsFactoryValues)
{
    frmLAN& s = open();
    EXPECT_EQ(autoSaves, 1);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Kesto"));
    EXPECT_EQ(s.Combo5->currentText(), QStringLiteral("Static IP"));
    EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("192.168.112.185"));
    EXPECT_EQ(s.Combo2->currentText(), QStringLiteral("255.255.255.0")) << "without the record's padding";
    EXPECT_EQ(s.Combo3->currentText(), QStringLiteral("192.168.1.1"));
    EXPECT_EQ(s.Combo4->currentText(), QStringLiteral("6001"));
    EXPECT_EQ(s.txtFactoryUsername->text(), QStringLiteral("toska"));
    EXPECT_EQ(s.txtFactoryPassword2->text(), QStringLiteral("toska"));
    EXPECT_EQ(s.txtFactoryPassword->echoMode(), QLineEdit::Password) << "hidden unless the setting says 0";
    EXPECT_EQ(s.txtQUILL10IPAddress->text(), QStringLiteral("192.168.112.185"));
    EXPECT_EQ(s.Combo1->count(), 3);
    EXPECT_EQ(s.cboIPmode->currentText(), QStringLiteral("DHCP"));
    EXPECT_EQ(s.cboInactivity->currentText(), QString());
    EXPECT_EQ(s.cboIPaddress->itemText(0), QStringLiteral("192.168.112.185"));
    EXPECT_EQ(s.cboIPaddress->count(), 6);
    EXPECT_EQ(s.RegisterTab1->TabCount(), 2);
    EXPECT_EQ(s.RegisterTab1->GetTabCaption(2).trimmed(), QStringLiteral("LAN Config Kesto"));
    EXPECT_TRUE(s.frameRS232->isVisible());
    EXPECT_FALSE(s.frameQUILLControl->isVisibleTo(&s));
    EXPECT_FALSE(s.frameSerial->isVisibleTo(&s));
    EXPECT_GE(s.RegisterTab1->x(), s.width()) << "the console lies beyond the visible area";
    EXPECT_GE(s.Text3->x(), s.width());
    EXPECT_FALSE(s.lblFactoryBusy->isVisible());
}

// Forty Tab presses move the focus around the screen. The top-left corner of each focused widget
// must map inside the screen's rect, so no field beyond the visible edge can take keyboard focus.
TEST_F(LanFactoryScreen, TheKeyboardStaysOnTheVisibleSide)
{
    frmLAN& s = open();
    clickAt(s.txtFactoryUsername);
    for (int i = 0; i < 40; ++i) {
        keyTo(&s, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const QPoint at = focus->mapTo(&s, QPoint(0, 0));
        EXPECT_TRUE(s.rect().contains(at)) << focus->objectName().toStdString();
    }
}

// With no link, both operation buttons are off and the warning is shown. Version 3 enables only
// the factory procedure; version 4 also enables the LAN factory reset.
TEST_F(LanFactoryScreen, TheLinkDecidesWhichOperationsAreOffered)
{
    struct Case {
        int version; // 0: no link
        bool factory, reset, warning;
    };
    for (const Case c : {Case {0, false, false, true}, Case {3, true, false, false}, Case {4, true, true, false}}) {
        SCOPED_TRACE(c.version);
        if (c.version > 0)
            linkModule(c.version);
        frmLAN& s = open();
        EXPECT_EQ(s.cmdZEVLANFactory->isEnabled(), c.factory);
        EXPECT_EQ(s.cmdLANFactoryReset->isEnabled(), c.reset);
        EXPECT_EQ(s.lblWARN->isVisible(), c.warning);
        // Each iteration drops the screen and the emulator, so the next case starts from fresh
        // link state.
        screen.reset();
        sim.reset();
    }
}

TEST_F(LanFactoryScreen, FactoryProcedureSendsTheCheckedValuesAndStoresThem)
{
    linkModule();
    frmLAN& s = open();
    retype(s.Combo4, QStringLiteral("80"));
    retype(s.txtFactoryUsername, QStringLiteral("Admin_1"));
    prompter.answers = {MsgAnswer::Yes};
    clickAt(s.cmdZEVLANFactory);

    EXPECT_EQ(sent(),
              (QList<QByteArray> {"PAIP192.168.112.185", "PASM255.255.255.000", "PADG192.168.001.001", "PALP0080",
                                  "PAMS", "PAAUAdmin_1", "PAAPtoska", "PAFA"}));
    const auto& commands = sim->module.commands();
    // The final PAFA must come at least 500 ms after the command before it.
    EXPECT_GE(commands.last().time - commands[commands.size() - 2].time, 500);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("LAN Factory durchführen ?\r\n")));
    EXPECT_EQ(prompter.messages[1].text,
              QStringLiteral("Factory Values:\r\nUsername: Admin_1\r\nPassword: *****\r\nIP-Mode: Static IP "
                             "192.168.112.185\r\nSubnet mask: 255.255.255.000\r\nGateway: 192.168.001.001\r\n"
                             "Host mode: Server\r\nListen port: 0080\r\nInactiv timeout sec: 0"));
    // The normalised mask is written back into its field, not only sent.
    EXPECT_EQ(s.Combo2->currentText(), QStringLiteral("255.255.255.000"));
    EXPECT_EQ(network().FactoryUser.trimmedRight(), QByteArray("Admin_1"));
    EXPECT_EQ(network().FactoryPort.raw(), QByteArray("0080"));
    EXPECT_EQ(network().FactoryGateway.raw(), QByteArray("192.168.001.001"));
    EXPECT_EQ(sim->module.state().networkFactoryApplied, 1);
    EXPECT_TRUE(s.cmdZEVLANFactory->isEnabled());
    EXPECT_TRUE(s.cmdLANFactoryReset->isEnabled());
    EXPECT_FALSE(s.lblFactoryBusy->isVisible());
}

// Each case makes the emulator refuse one command. Refusing PASM stops the run after the second
// command, with a warning naming the subnet mask; refusing the final PAFA comes after all eight.
// In both cases the project keeps port 6001.
TEST_F(LanFactoryScreen, ARefusedValueOrAnUnconfirmedProcedureLeavesTheProject)
{
    struct Case {
        const char* prefix;
        QString message;
        int commands;
    };
    const Case cases[] = {
        {"PASM", QStringLiteral("Factory Werte konnten nicht gesetzt werden  !\r\n(ERROR:Subnet mask)"), 2},
        {"PAFA", QStringLiteral("Factory konnten nicht durchgeführt werden !"), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        linkModule(6);
        sim->module.faults().add(sim::Fault(c.prefix, sim::FaultKind::Refuse));
        frmLAN& s = open();
        retype(s.Combo4, QStringLiteral("7000"));
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        clickAt(s.cmdZEVLANFactory);
        EXPECT_EQ(sent().size(), c.commands);
        ASSERT_EQ(prompter.messages.size(), 2);
        EXPECT_EQ(prompter.messages[1].text, c.message);
        EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);
        EXPECT_EQ(network().FactoryPort.raw(), QByteArray("6001")) << "the button stored nothing";
        EXPECT_TRUE(s.cmdZEVLANFactory->isEnabled());
        screen.reset();
        sim.reset();
    }
}

TEST_F(LanFactoryScreen, AFailedCheckOrNoSendsNothing)
{
    linkModule();
    frmLAN& s = open();
    retype(s.Combo1, QStringLiteral("192.168.1.300"));
    clickAt(s.cmdZEVLANFactory);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("IP"));
    EXPECT_EQ(s.Combo1->currentText(), QString()) << "emptied by the normalisation";

    retype(s.Combo1, QStringLiteral("10.0.0.1"));
    prompter.messages.clear();
    prompter.answers = {MsgAnswer::No};
    clickAt(s.cmdZEVLANFactory);
    ASSERT_EQ(prompter.messages.size(), 1) << "only the question";
    EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("010.000.000.001"));
    EXPECT_TRUE(sent().isEmpty());
}

// The reset is run once accepted and once with PXLF refused. The single PXLF is sent either way,
// the second message reports OK or error, and the module counts a reset only when it accepted.
TEST_F(LanFactoryScreen, LanFactoryResetAsksAndReports)
{
    struct Case {
        bool refused;
        const char* message;
    };
    for (const Case c : {Case {false, "INFO: LAN Factory Reset OK"}, Case {true, "ERROR: LAN Factory Reset "}}) {
        linkModule(6);
        if (c.refused)
            sim->module.faults().add(sim::Fault("PXLF", sim::FaultKind::Refuse));
        frmLAN& s = open();
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        clickAt(s.cmdLANFactoryReset);
        EXPECT_EQ(sent(), QList<QByteArray> {"PXLF"});
        ASSERT_EQ(prompter.messages.size(), 2);
        EXPECT_EQ(prompter.messages[0].text, QStringLiteral("LAN Factory Reset ?"));
        EXPECT_EQ(prompter.messages[1].text, QString::fromLatin1(c.message));
        EXPECT_EQ(sim->module.state().lanFactoryResets, c.refused ? 0 : 1);
        EXPECT_TRUE(s.cmdLANFactoryReset->isEnabled());
        screen.reset();
        sim.reset();
    }
}

// A key held on "LAN Factory Reset" or "Kesto Factory" asks once, and the
// question stays up, unanswered, with nothing sent, however long the key is
// held.
TEST_F(LanFactoryScreen, AHeldKeyOnAFactoryButtonLeavesItsQuestionUnanswered)
{
    // Each entry pairs a getter for one of the two factory buttons with the first line of the
    // question that button asks.
    const struct {
        QAbstractButton* (*button)(frmLAN&);
        const char* question; // its first line
    } buttons[] = {
        {[](frmLAN& s) -> QAbstractButton* { return s.cmdLANFactoryReset; }, "LAN Factory Reset ?"},
        {[](frmLAN& s) { return s.cmdZEVLANFactory; }, "LAN Factory durchführen ?"},
    };
    // Every button is tried with every key in kPressKeys, and each run uses a freshly linked
    // module and a fresh screen.
    for (const auto& b : buttons) {
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(std::string(b.question) + ", " + k.name);
            linkModule(6);
            frmLAN& s = open();
            QAbstractButton* button = b.button(s);
            clickAt(s.txtFactoryUsername);
            // Tabs from the username field until the button has focus, giving up after 60 presses
            // so the assertion below fails instead of looping forever.
            for (int guard = 0; guard < 60 && QApplication::focusWidget() != button; ++guard)
                keyTo(&s, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), button);

            // The key is held on the button through the window system while its question is up.
            // The callback checks, at that moment, that nothing has been sent.
            const SeenWindow asked = playOnAskingButton(button, held(k, 8), KeyPath::WindowSystem, [this] {
                EXPECT_EQ(sent(), QList<QByteArray>()) << "while asking";
            });
            EXPECT_TRUE(asked.open);
            EXPECT_EQ(asked.text.section(u'\n', 0, 0).toStdString(), b.question);
            EXPECT_EQ(sent(), QList<QByteArray>());
            EXPECT_EQ(sim->module.state().lanFactoryResets, 0);
            EXPECT_EQ(sim->module.state().networkFactoryApplied, 0);
            EXPECT_TRUE(prompter.messages.isEmpty()) << "the real question box asked";
            screen.reset();
            sim.reset();
        }
    }
}

// Settings for the factory login and the PPPoE password fill the login fields when the screen
// opens. Standard then resets the mode, address and gateway, and copies the login settings into
// the factory fields.
TEST_F(LanFactoryScreen, StandardPutsTheStandardValuesAndTheLoginSetting)
{
    QSettings().setValue(QStringLiteral("Network/FactoryUser"), QStringLiteral("site"));
    QSettings().setValue(QStringLiteral("Network/FactoryPassword"), QStringLiteral("s3cret"));
    QSettings().setValue(QStringLiteral("Network/PppoePassword"), QStringLiteral("ppp_2"));
    frmLAN& s = open();
    EXPECT_EQ(s.txtUserID->text(), QStringLiteral("site")) << "the console's login starts as the setting";
    EXPECT_EQ(s.txtPassword2->text(), QStringLiteral("s3cret"));
    EXPECT_EQ(s.txtPPPOEPassword->text(), QStringLiteral("ppp_2"));
    s.Combo5->setCurrentIndex(1);
    retype(s.Combo1, QStringLiteral("1.2.3.4"));
    clickAt(s.cmdStdValue);
    EXPECT_EQ(s.Combo5->currentText(), QStringLiteral("Static IP"));
    EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("192.168.112.185"));
    EXPECT_EQ(s.Combo3->currentText(), QStringLiteral("192.168.1.1"));
    EXPECT_EQ(s.txtFactoryUsername->text(), QStringLiteral("site"));
    EXPECT_EQ(s.txtFactoryPassword->text(), QStringLiteral("s3cret"));
    EXPECT_EQ(s.txtFactoryPassword2->text(), QStringLiteral("s3cret"));
}

// Each filter drops the characters it does not take: the address keeps digits and dots ("1a9.-0 "
// → "19.0"), the port keeps only digits, and the username keeps letters, digits and underscore. A
// paste with Ctrl+V into the port is refused too.
TEST_F(LanFactoryScreen, KeyFiltersTakeOnlyTheirCharacters)
{
    frmLAN& s = open();
    retype(s.Combo1, QStringLiteral("1a9.-0 "));
    EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("19.0"));
    retype(s.Combo4, QStringLiteral("8.0x1"));
    EXPECT_EQ(s.Combo4->currentText(), QStringLiteral("801"));
    retype(s.txtFactoryUsername, QStringLiteral("ab-c d_Z9"));
    EXPECT_EQ(s.txtFactoryUsername->text(), QStringLiteral("abcd_Z9"));

    QGuiApplication::clipboard()->setText(QStringLiteral("99\r\nPXFA"));
    clickAt(s.Combo4);
    keyTo(s.Combo4, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s.Combo4->currentText(), QStringLiteral("801")) << "Ctrl+V is refused like a character";
}

// Checking the box shows both factory passwords in clear. On close, setting 1 records 0 while
// setting 2 stays 1. The reopened screen shows the box unchecked and the password still in clear.
TEST_F(LanFactoryScreen, PasswordDisplayFollowsTheBoxAndIsRemembered)
{
    frmLAN& s = open();
    clickAt(s.chkFactoryPassword);
    EXPECT_EQ(s.txtFactoryPassword->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(s.txtFactoryPassword2->echoMode(), QLineEdit::Normal);
    s.close();
    EXPECT_EQ(QSettings().value(QStringLiteral("Password Hidden 1/Value")).toString(), QStringLiteral("0"));
    EXPECT_EQ(QSettings().value(QStringLiteral("Password Hidden 2/Value")).toString(), QStringLiteral("1"));
    screen.reset();
    frmLAN& again = open();
    EXPECT_FALSE(again.chkFactoryPassword->isChecked());
    EXPECT_EQ(again.txtFactoryPassword->echoMode(), QLineEdit::Normal);
}

// Without a search hook the button does nothing. With a hook, the screen is passed as owner; a
// blank answer leaves the address unchanged, and any other answer is taken as returned, trailing
// space included.
TEST_F(LanFactoryScreen, SearchButtonTakesTheFoundAddress)
{
    frmLAN& s = open();
    clickAt(s.cmdFindQuill);
    EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("192.168.112.185")) << "no search screen: nothing happens";

    QStringList answers = {QStringLiteral("   "), QStringLiteral("10.0.0.5 ")};
    QWidget* owner = nullptr;
    frmLAN::openLanSearch = [&](QWidget* o) {
        owner = o;
        return answers.takeFirst();
    };
    clickAt(s.cmdFindQuill);
    EXPECT_EQ(owner, &s);
    EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("192.168.112.185")) << "a blank answer changes nothing";
    clickAt(s.cmdFindQuill);
    EXPECT_EQ(s.Combo1->currentText(), QStringLiteral("10.0.0.5 "));
}

} // namespace
