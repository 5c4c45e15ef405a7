/*
 * Tests the customer test screen on virtual time, using the fixture's project, simulated module
 * and bus port on COM3. The tests cover captions and tooltips taken from the macros, lamps, bars,
 * channels and run times taken from the module's polled state, and sends on the module link or the
 * bus. They also cover key presses, warnings, clicks made while a send waits, a closed link, the
 * offer to poll, the watchdog, hovering, the port list and closing. Each test opens the screen
 * through open(), lets pending exchanges settle, and reads what the module heard through sent().
 * runStates reads the project's 32 run-state bytes.
 */
#include "customer_test_fixture.h"

#include "controls/progress_bar.h"
#include "support/forms/drawn_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

using namespace ordel;
using namespace ordel::test;

namespace {

using CustomerScreen = CustomerScreenTest;

QByteArray runStates(const ProjectData& d)
{
    // The 32 bytes are copied raw, so zero bytes show up as well as the '0', '1' and '2'
    // characters.
    return QByteArray(reinterpret_cast<const char*>(d.PendrelSettings.MacroRunState.data()), 32);
}

} // namespace

TEST_F(CustomerScreen, OpensWithTheProjectsMacrosAndChannels)
{
    frmTestPendrel& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Test Macro Control"));
    // Button index is macro number minus one: button 2 is macro 3 "Beamer". Its tooltip holds the
    // number, the name, the module command with [CR] for the carriage return, and a bus frame in
    // hex.
    EXPECT_EQ(send(2)->text(), QStringLiteral("Beamer"));
    EXPECT_EQ(send(2)->toolTip(), QStringLiteral("3 Beamer PXIM03[CR]  5F7E0852432112050000"));
    EXPECT_TRUE(send(2)->isVisible());
    EXPECT_TRUE(w.Shp[2]->isVisible());
    // A macro without a name has neither button nor bar, but its lamp.
    EXPECT_FALSE(send(0)->isVisible());
    EXPECT_FALSE(w.Shp[0]->isVisible());
    EXPECT_TRUE(w.Shape1[0]->isVisible());
    EXPECT_TRUE(w.lblVGA->isVisible());
    EXPECT_EQ(w.lblVGA->text(), QStringLiteral("Leinwand"));
    // Channel buttons are captioned with CH and the channel number, 1-based and two digits wide.
    EXPECT_EQ(send(kFirstVgaButton + 1)->text(), QStringLiteral("CH02"));
    EXPECT_EQ(send(kFirstHdmiButton)->toolTip(), QStringLiteral("41 Monitor PXIM060001[CR]"));
    EXPECT_TRUE(send(kFirstHdmiButton + 7)->isVisible());
    // Option1[1] ticked selects the module-link path.
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(w.path(), CustomerPath::ModuleLink);
    EXPECT_TRUE(w.Check1->isEnabled());
    EXPECT_FALSE(w.Check1->isChecked());
    // The first state was read as the screen opened.
    EXPECT_EQ(sent(), QList<QByteArray>{"PXIM??"});
    EXPECT_FALSE(state->ProjectModified);
}

// Two macros of the same name, and the two rows of channel buttons, show the
// same captions; assistive technology hears which macro or row a button
// belongs to.
TEST_F(CustomerScreen, SendButtonsNameTheirMacroOrChannelRow)
{
    state->ProjectData.MacroRecord[6].Name = "Beamer";
    open();
    EXPECT_EQ(send(6)->text(), QStringLiteral("Beamer"));
    // The accessible name adds "Macro" and the two-digit number, so macros 3 and 7 with the same
    // caption can be told apart.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(send(2))->text(QAccessible::Name), QStringLiteral("Macro 03 Beamer"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(send(6))->text(QAccessible::Name), QStringLiteral("Macro 07 Beamer"));
    for (int n = 0; n < kCustomerChannels; ++n) {
        const QString channel = QStringLiteral("CH%1").arg(n + 1, 2, 10, QLatin1Char('0'));
        for (const auto& [first, row] : {std::pair{kFirstVgaButton, "VGA "}, std::pair{kFirstHdmiButton, "HDMI "}}) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(send(first + n));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(QAccessible::Name), QLatin1String(row) + channel);
        }
    }
}

TEST_F(CustomerScreen, WithoutChannelMacrosNoChannelRowsShow)
{
    // With every BusData1 at 0x01, no macro carries the VGA or HDMI mark, so neither channel row
    // has a macro.
    for (auto& data : state->ProjectData.PendrelSettings.BusData1)
        data = 0x01;
    frmTestPendrel& w = open();
    EXPECT_FALSE(w.lblVGA->isVisible());
    EXPECT_FALSE(w.lblHDMI->isVisible());
    for (int i = kFirstVgaButton; i < kCustomerSendButtons; ++i)
        EXPECT_FALSE(send(i)->isVisible()) << i;
}

TEST_F(CustomerScreen, ThePollShowsTheModulesState)
{
    module().customer.runStates = "12" + QByteArray(30, '0');
    module().customer.vga = 3;
    module().customer.hdmi = 4;
    module().customer.running = true;
    module().customer.totalSeconds = 120;
    module().customer.elapsedSeconds = 45;
    frmTestPendrel& w = open();

    // From the polled states "12" then '0's: '1' shows green, '2' yellow and '0' red. Macro 3's
    // bar follows its lamp.
    EXPECT_EQ(backOf(w.Shape1[0]), kGreen);
    EXPECT_EQ(backOf(w.Shape1[1]), kYellow);
    EXPECT_EQ(backOf(w.Shape1[2]), kRed);
    EXPECT_EQ(backOf(w.Shp[2]), kRed);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("VGA Ch 3"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("HDMI Ch 4"));
    EXPECT_TRUE(w.lblMacroRun->isVisible());
    EXPECT_EQ(w.ProgressBar1->Min(), 0);
    EXPECT_EQ(w.ProgressBar1->Max(), 120);
    EXPECT_EQ(w.ProgressBar1->Position(), 45);
    // Times show as minutes:seconds, so 120 s gives 02:00 and 45 s gives 00:45, and the bar runs
    // from 0 to the total.
    EXPECT_EQ(w.lblMacroTotalTime->text(), QStringLiteral("02:00"));
    EXPECT_EQ(w.lblMacroRuntime->text(), QStringLiteral("00:45"));
    // A macro runs: no trigger can be sent meanwhile.
    for (QPushButton* b : w.cmdSend)
        EXPECT_FALSE(b->isEnabled());
    // The polled states are copied into the project.
    EXPECT_EQ(runStates(state->ProjectData), "12" + QByteArray(30, '0'));

    // Polling on: the macro has ended, every lamp follows, the buttons come back.
    module().customer.runStates = QByteArray(31, '0') + '1';
    module().customer.running = false;
    clickAt(w.Check1);
    EXPECT_TRUE(w.Check1->isChecked());
    // Polls run on the 20 ms poll timer, so the test waits for the lamp to change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backOf(w.Shape1[1]) == kRed; }, 2000));
    EXPECT_EQ(backOf(w.Shape1[31]), kGreen);
    EXPECT_FALSE(w.lblMacroRun->isVisible());
    EXPECT_EQ(w.lblMacroTotalTime->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(send(2)->isEnabled());
    // No button was pressed, so every command heard is a poll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent().size() >= 4; }, 2000));
    for (const QByteArray& command : sent())
        EXPECT_EQ(command, QByteArray("PXIM??"));

    // Polling off: no more polls.
    clickAt(w.Check1);
    settle();
    const qsizetype polls = sent().size();
    // After settling, 100 ms is five poll intervals, so any poll still running would show up here.
    QTest::qWait(100);
    EXPECT_EQ(sent().size(), polls);
    EXPECT_FALSE(w.lblPolling->isVisible());
    // Poll results stay in the project without marking it modified.
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(CustomerScreen, AStoredOddStateShowsRedAtTheFirstDisplay)
{
    // With polls left unanswered, the first display can only use the stored states. Zero bytes
    // show red and are stored back as '0'.
    sim->module.faults().add({"PXIM??", sim::FaultKind::Silence});
    state->ProjectData.PendrelSettings.MacroRunState.fill(0);
    state->ProjectData.PendrelSettings.MacroRunState[4] = '1';
    frmTestPendrel& w = open();
    EXPECT_EQ(backOf(w.Shape1[0]), kRed);
    EXPECT_EQ(backOf(w.Shape1[4]), kGreen);
    EXPECT_EQ(runStates(state->ProjectData), "00001" + QByteArray(27, '0'));
}

// The line end of a reply does not push "LastInput" out of its line: the
// last command and the last reply read whole, one below the other.
TEST_F(CustomerScreen, TheLastReplyStaysOnItsOwnLine)
{
    frmTestPendrel& w = open();
    clickAt(send(2));
    settle();
    // The stored reply keeps its CR LF, but the label draws it as one piece without a break.
    // Neither label is cut, and the command's text ends above the reply's.
    ASSERT_EQ(w.lblLastInput->text(), QStringLiteral("LastInput: OK\r\n"));
    const QList<DrawnText> command = drawnTexts(w.lblLastCmd);
    const QList<DrawnText> input = drawnTexts(w.lblLastInput);
    ASSERT_EQ(command.size(), 1);
    ASSERT_EQ(input.size(), 1);
    EXPECT_EQ(input[0].text, QStringLiteral("LastInput: OK"));
    EXPECT_FALSE(command[0].cut());
    EXPECT_FALSE(input[0].cut());
    EXPECT_LT(command[0].box.translated(w.lblLastCmd->pos()).bottom(),
              input[0].box.translated(w.lblLastInput->pos()).top());
}

TEST_F(CustomerScreen, SendsOnTheModuleLinkAndOnTheBus)
{
    frmTestPendrel& w = open();
    // The log is cleared so the poll made at opening is not counted.
    sim->module.clearLog();
    clickAt(send(2));
    settle();
    // A trigger on the module link is followed by a poll.
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXIM03", "PXIM??"}));
    EXPECT_EQ(w.lblLastCmd->text(), QStringLiteral("LastCommand: PXIM03\r"));
    EXPECT_EQ(w.lblLastInput->text(), QStringLiteral("LastInput: OK\r\n"));
    EXPECT_FALSE(w.lblWait->isVisible());
    // The poll after the send shows what the macro did.
    EXPECT_EQ(backOf(w.Shape1[2]), kGreen);

    clickAt(w.Option1[0]);
    EXPECT_EQ(w.path(), CustomerPath::Bus);
    // Item texts go on after "COM3:", so the entry is found by its start.
    const int com3 = w.Combo1->findText(QStringLiteral("COM3:"), Qt::MatchStartsWith);
    ASSERT_GE(com3, 0);
    w.Combo1->setCurrentIndex(com3);
    sim->module.clearLog();
    clickAt(send(kFirstHdmiButton + 2));
    settle();
    ASSERT_EQ(module().customer.busFrames.size(), 1);
    EXPECT_EQ(module().customer.busFrames.first(), QByteArray("\x5F\x7E\x08\x52\x43\x4A\xA4\x03\x00\x00", 10));
    // On the bus path the frame reaches the bus port, and the module link only hears the poll that
    // follows.
    EXPECT_EQ(sent(), QList<QByteArray>{"PXIM??"});
    // A bus send is shown as spaced uppercase hex bytes.
    EXPECT_EQ(w.lblLastCmd->text(), QStringLiteral("LastCommand: 5F 7E 08 52 43 4A A4 03 00 00 "));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("HDMI Ch 3"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// A focused send button sends its trigger on Return and on the keypad's
// Enter as on Space, once per press, however long the key is held.
TEST_F(CustomerScreen, ReturnEnterAndSpaceOnAFocusedSendButtonSendOnce)
{
    frmTestPendrel& w = open();
    // A click brings the focus to the button (and sends).
    clickAt(send(2));
    settle();
    ASSERT_EQ(QApplication::focusWidget(), send(2));
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Space", Qt::Key_Space, Qt::NoModifier}};
    for (const auto& k : keys) {
        // With 0 and with 5 auto-repeats, each key press must send the trigger only once, followed
        // by its poll.
        for (const int repeats : {0, 5}) {
            sim->module.clearLog();
            w.lblLastCmd->clear();
            holdKeyTo(send(2), k.key, repeats, k.modifiers);
            settle();
            EXPECT_EQ(sent(), (QList<QByteArray>{"PXIM03", "PXIM??"})) << k.name << ", repeated " << repeats;
            EXPECT_EQ(w.lblLastCmd->text(), QStringLiteral("LastCommand: PXIM03\r")) << k.name;
        }
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(CustomerScreen, BusPathWarnings)
{
    frmTestPendrel& w = open();
    clickAt(w.Option1[0]);
    // "----" is the entry for no port chosen.
    w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("----")));
    struct Case {
        const char* name;
        int button;
        QStringList warnings;
        QList<QByteArray> sent;
    };
    // Macro 3 gets the port warning, sends nothing and is then polled. Macro 4, whose bus function
    // is 0xFF, gets the port warning and then the function warning, and no poll follows.
    const Case cases[] = {
        // No port: warned, nothing goes out, the state is polled.
        {"no port", 2, {QString::fromUtf8("COM1 Schnittstelle nicht ausgewählt !")}, {"PXIM??"}},
        // No bus function: warned, no poll.
        {"no bus function", 3,
         {QString::fromUtf8("COM1 Schnittstelle nicht ausgewählt !"), QStringLiteral("MacroFunc Adr Value = 0xFF ")},
         {}},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        sim->module.clearLog();
        clickAt(send(c.button));
        settle();
        EXPECT_EQ(prompts.texts(), c.warnings) << c.name;
        EXPECT_EQ(sent(), c.sent) << c.name;
        EXPECT_TRUE(module().customer.busFrames.isEmpty()) << c.name;
        // The wait label is hidden again after each case.
        EXPECT_FALSE(w.lblWait->isVisible()) << c.name;
    }
}

TEST_F(CustomerScreen, AClickWhileASendWaitsRunsInItsTurn)
{
    state->ProjectData.MacroRecord[6].Name = "Rollo";
    frmTestPendrel& w = open();
    sim->module.clearLog();
    // The Late fault holds back the reply to PXIM03, so at 100 ms on the virtual clock the first
    // send still waits. The click on macro 7 is queued, and a poll tick is refused.
    sim->module.faults().add({"PXIM03", sim::FaultKind::Late, 1, 200});
    sim->clock.callAfter(100, [&] {
        EXPECT_TRUE(w.lblWait->isVisible());
        clickAt(send(6));
        // A poll tick meanwhile is skipped.
        EXPECT_FALSE(w.poll().pollNow());
    });
    clickAt(send(2));
    settle();
    // The queued trigger goes out only after the first trigger and its poll, and gets its own poll
    // afterwards.
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXIM03", "PXIM??", "PXIM07", "PXIM??"}));
    EXPECT_EQ(w.lblLastCmd->text(), QStringLiteral("LastCommand: PXIM07\r"));
}

TEST_F(CustomerScreen, ClosedLinkSendsNothingAndPollsNothing)
{
    ClosePort();
    frmTestPendrel& w = open();
    // With the port closed, polling and the watchdog cannot be switched on.
    EXPECT_FALSE(w.Check1->isEnabled());
    EXPECT_FALSE(w.cmdWatchDog->isEnabled());
    EXPECT_EQ(backOf(w.Shape1[0]), kGreen);
    clickAt(send(2));
    settle();
    // The command is still shown, but nothing goes out and no reply is shown.
    EXPECT_EQ(w.lblLastCmd->text(), QStringLiteral("LastCommand: PXIM03\r"));
    EXPECT_EQ(w.lblLastInput->text(), QStringLiteral("LastInput: "));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(CustomerScreen, OfferToSwitchPollingOnOnlyWithAnOpenLink)
{
    for (const bool linkOpen : {false, true}) {
        if (!linkOpen)
            ClosePort();
        else {
            QString parity = QStringLiteral("N");
            ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
        }
        prompts.messages.clear();
        // The screen is made directly, without open(), so the offer timer keeps running. Its 1000
        // ms interval is shortened to 10 ms before showing.
        screen_ = std::make_unique<frmTestPendrel>(*state);
        ASSERT_TRUE(screen_->Timer2->isActive());
        EXPECT_EQ(screen_->Timer2->interval(), 1000);
        screen_->Timer2->setInterval(10);
        screen_->show();
        // The start timer runs once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen_->Timer2->isActive(); }, 5000));
        settle();
        // The question comes only with the link open, and only then do the tick box and the poll
        // end up on.
        EXPECT_EQ(prompts.texts(), linkOpen ? QStringList{QStringLiteral("MacroStatus Abfrage Polling einschalten ?")}
                                            : QStringList{});
        EXPECT_EQ(screen_->Check1->isChecked(), linkOpen);
        EXPECT_EQ(screen_->poll().isActive(), linkOpen);
        screen_.reset();
    }
}

TEST_F(CustomerScreen, WatchdogAfterTheQuestion)
{
    frmTestPendrel& w = open();
    sim->module.clearLog();
    // The first question is answered No, so nothing is sent. The second is answered Yes, so PXWL
    // goes out.
    prompts.answers = {MsgAnswer::No, MsgAnswer::Yes};
    clickAt(w.cmdWatchDog);
    settle();
    EXPECT_TRUE(sent().isEmpty());
    clickAt(w.cmdWatchDog);
    settle();
    EXPECT_EQ(sent(), QList<QByteArray>{"PXWL"});
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Watchdog test, simulate system hang for 4 seconds"));
}

TEST_F(CustomerScreen, HoverNamesTheLampUnderTheMouse)
{
    frmTestPendrel& w = open();
    moveTo(w.Picture1, QPoint(lampLeftOf(w, 2) + 5, 5));
    EXPECT_EQ(w.lblMacroInfo->text(), QStringLiteral("Macro3 Beamer"));
    // The point 21 pixels right of and below lamp 31's left edge is still on the lamp. Macro 32
    // has no name, so only "Macro32 " shows. At y = 30 the pointer is off the lamps and the text
    // is cleared.
    moveTo(w.Picture1, QPoint(lampLeftOf(w, 31) + 21, 21));
    EXPECT_EQ(w.lblMacroInfo->text(), QStringLiteral("Macro32 "));
    moveTo(w.Picture1, QPoint(lampLeftOf(w, 2) + 5, 30));
    EXPECT_EQ(w.lblMacroInfo->text(), QString());
}

TEST_F(CustomerScreen, ThePortListProbesSixteenPorts)
{
    frmTestPendrel& w = open();
    // Sixteen ports are listed. Entry 0 is "----" and COM3 is entry 2, which is not selected at
    // first.
    ASSERT_EQ(w.Combo1->count(), 16);
    // COM1 carries the module link and cannot be opened again.
    EXPECT_EQ(w.Combo1->itemText(0), QStringLiteral("----"));
    EXPECT_TRUE(w.Combo1->itemText(2).startsWith(QStringLiteral("COM3:")));
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    w.Combo1->setCurrentIndex(2);
    // After COM3 is removed and the list is read again, the selected entry keeps its place but
    // shows "----".
    sim->provider.remove(QStringLiteral("COM3"));
    clickAt(w.cmdPortRefresh);
    EXPECT_EQ(w.Combo1->currentIndex(), 2);
    EXPECT_EQ(w.Combo1->itemText(2), QStringLiteral("----"));
}

// The port list's refresh button keeps the screen's caption "R" and tells
// what it does, in German and English as the program's own texts do.
TEST_F(CustomerScreen, TheRefreshButtonSaysItReadsThePortsAgain)
{
    frmTestPendrel& w = open();
    const std::string says = "Schnittstellen neu einlesen / Refresh ports";
    EXPECT_EQ(w.cmdPortRefresh->text().toStdString(), "R");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.cmdPortRefresh);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), says);
    EXPECT_EQ(w.cmdPortRefresh->toolTip().toStdString(), says);
}

TEST_F(CustomerScreen, ClosingStopsThePoll)
{
    frmTestPendrel& w = open();
    clickAt(w.Check1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent().size() >= 2; }, 2000));
    // After quitting and settling, no further polls arrive within 100 ms.
    clickAt(w.cmdQuit);
    settle();
    EXPECT_FALSE(w.isVisible());
    const qsizetype polls = sent().size();
    QTest::qWait(100);
    EXPECT_EQ(sent().size(), polls);
}
