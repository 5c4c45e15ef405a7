/*
 * Drives the main window's openers through clicks, key presses, list double clicks and direct
 * handler calls, and checks which screens open and in what order. windowWithScreens replaces the
 * window's autosave hook and every hook in w.screens with lambdas that append a name to the shared
 * events list. A test then compares events with the list it expects. When duringScreen is set, it
 * runs inside each screen hook, so a test can change project or link state the way a user would
 * inside that screen. events keeps growing across actions, so each test clears it before the
 * action it checks.
 */
#include "main_window_fixture.h"

#include "app/picture_button.h"
#include "link/connection_controls.h"
#include "link/hardware_connection.h"
#include "link/link_state.h"
#include "support/held_key.h"
#include "support/window_input.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

// Every opener of the main window records what it opened, in order, with
// the autosaves interleaved.
class Openers : public MainWindowTest {
protected:
    // Call this before using any opener, because the hooks it installs are what record the events;
    // without them the openers would open nothing the tests can see.
    frmMain& windowWithScreens()
    {
        frmMain& w = startedWindow();
        // Reports a successful autosave. For cmdEditLAN the expected order is "autosave" first,
        // then "lan".
        w.hooks.autoSaveProject = [this] {
            events << QStringLiteral("autosave");
            return true;
        };
        // Builds one recording hook per name. Each name is a string literal, so keeping only its
        // pointer in the capture stays valid for the whole test.
        auto screen = [this](const char* name) {
            return [this, name] {
                events << QString::fromLatin1(name);
                // duringScreen is read each time a screen opens, not when the hook is installed,
                // so a test may set it after windowWithScreens and it still runs.
                if (duringScreen)
                    duringScreen();
            };
        };
        frmMainScreens& s = w.screens;
        s.irEditor = screen("ir");
        s.userCmdEditor = screen("usercmd");
        s.macroEditor = screen("macro");
        s.knxEditor = screen("knx");
        s.lanScreen = screen("lan");
        s.closeTestTerminal = screen("closeterminal");
        s.customerTest = screen("customer");
        s.statusEditor = screen("status");
        s.dragDropMacroEditor = screen("dnd");
        return w;
    }

    // The recorded names in call order, shared by the autosave hook and all screen hooks.
    QStringList events;
    // Empty by default, and then the hooks only record.
    std::function<void()> duringScreen;
};

TEST_F(Openers, EachButtonOpensItsScreen)
{
    frmMain& w = windowWithScreens();
    // cmdStatus and cmdTest2 start hidden, so they are shown before anything clicks them.
    w.setCustomerButtonsVisible(true);
    // Each row pairs a button with the full list one click must produce: cmdEditLAN autosaves
    // before its screen, and cmdTest2 closes the test terminal before the customer screen.
    const std::vector<std::pair<QAbstractButton*, QStringList>> table = {
        {w.ui.cmdIREdit, {"ir"}},
        {w.ui.cmdUserCmdEdit, {"usercmd"}},
        {w.ui.cmdMacroEdit, {"macro"}},
        {w.ui.cmdEIBEdit, {"knx"}},
        {w.ui.cmdEditLAN, {"autosave", "lan"}},
        {w.ui.cmdTest2, {"closeterminal", "customer"}},
        {w.ui.cmdStatus, {"status"}},
    };
    for (const auto& [button, expected] : table) {
        events.clear();
        clickAt(button);
        // The button's object name labels a failing row.
        EXPECT_EQ(events, expected) << button->objectName().toStdString();
    }
}

// The editor buttons are reached by Tab and pressed by Space, Return and the
// keypad's Enter, each opening its screen once per press, however long the
// key is held and however it reaches the program.
TEST_F(Openers, EachKeyThatPressesAButtonOpensItsScreenOnce)
{
    frmMain& w = windowWithScreens();
    const std::vector<std::pair<QAbstractButton*, QStringList>> table = {
        {w.ui.cmdIREdit, {"ir"}},          {w.ui.cmdUserCmdEdit, {"usercmd"}},
        {w.ui.cmdMacroEdit, {"macro"}},    {w.ui.cmdEIBEdit, {"knx"}},
        {w.ui.cmdEditLAN, {"autosave", "lan"}},
    };
    for (const auto& [button, expected] : table) {
        // Tabs until the button has focus. The 80-press bound makes a button that Tab never
        // reaches fail the ASSERT below instead of looping forever.
        for (int guard = 0; guard < 80 && QApplication::focusWidget() != button; ++guard)
            keyTo(&w, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button) << button->objectName().toStdString();
        // Each pressing key is delivered three ways: one press, a hold of count 5, and a held
        // script of count 10 sent along the screen-reader path. Every one of them must give
        // exactly one opening.
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(button->objectName().toStdString() + ", " + k.name);
            events.clear();
            keyTo(button, k.key, k.modifiers);
            EXPECT_EQ(events, expected);
            events.clear();
            holdKeyTo(button, k.key, 5, k.modifiers);
            EXPECT_EQ(events, expected) << "held";
            events.clear();
            playScript(held(k, 10), KeyPath::ScreenReader);
            EXPECT_EQ(events, expected) << "held, with a screen reader listening";
        }
    }
}

TEST_F(Openers, TheHiddenButtonStillOpensTheDragAndDropEditor)
{
    frmMain& w = windowWithScreens();
    // A hidden button cannot be clicked, so its handler is called directly.
    EXPECT_FALSE(w.ui.Command1->isVisible());
    w.Command1Click();
    EXPECT_EQ(events, QStringList{QStringLiteral("dnd")});
}

TEST_F(Openers, ListsAreRefreshedAfterTheProjectEditors)
{
    frmMain& w = windowWithScreens();
    // The editor names a user command; the list shows it once it closes.
    duringScreen = [] {
        // Runs inside the user-command editor and fills slot 2 with a description, hex data and a
        // length of 2, as the editor would.
        UserCommand& c = projectState().ProjectData.UserCommand;
        c.Description[2].assign(QByteArrayLiteral("Beamer an"));
        c.HexData[2].assign(QByteArrayLiteral("41"));
        c.HexLength[2] = 2;
    };
    clickAt(w.ui.cmdUserCmdEdit);
    // The list is read only after clickAt returns, so finding the name there shows that the list
    // is refreshed once the editor's hook is done.
    ASSERT_GE(w.ui.listRS232->count(), 1);
    EXPECT_TRUE(w.ui.listRS232->item(0)->text().contains(QStringLiteral("Beamer an")))
        << w.ui.listRS232->item(0)->text().toStdString();
}

TEST_F(Openers, AListDoubleClickPicksTheRowAndOpensItsEditor)
{
    frmMain& w = windowWithScreens();
    const std::vector<std::pair<QListWidget*, QString>> table = {
        {w.ui.listIR, QStringLiteral("ir")},
        {w.ui.listRS232, QStringLiteral("usercmd")},
        {w.ui.listMacro, QStringLiteral("macro")},
        {w.ui.listEIB, QStringLiteral("knx")},
    };
    for (const auto& [list, expected] : table) {
        events.clear();
        // Mouse events of a list go to its viewport, so the double click lands there, at the
        // centre of row 0.
        QWidget* rows = list->viewport();
        doubleClickAt(rows, list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(events, QStringList{expected}) << list->objectName().toStdString();
    }
    // The KNX list's fifth row: the editor opens on COM1's block.
    events.clear();
    // Row 4 may lie outside the visible area. Scrolling to it first makes visualItemRect give a
    // point inside the viewport.
    w.ui.listEIB->scrollToItem(w.ui.listEIB->item(4));
    doubleClickAt(w.ui.listEIB->viewport(), w.ui.listEIB->visualItemRect(w.ui.listEIB->item(4)).center());
    EXPECT_EQ(events, QStringList{QStringLiteral("knx")});
    // The double click also stores the row index, 4, as the selected KNX function.
    EXPECT_EQ(projectState().SelectedKnxFunction, 4);
}

TEST_F(Openers, NothingOpensWhileALinkOperationRuns)
{
    frmMain& w = windowWithScreens();
    w.setCustomerButtonsVisible(true);
    // The handlers are called directly, which bypasses any disabled buttons, so only the window's
    // own busy guard can keep the screens shut.
    w.beginLinkOperation();
    w.cmdIREditClick();
    w.cmdEditLANClick();
    w.cmdTest2Click();
    w.cmdStatusClick();
    w.Command1Click();
    w.listDblClick(w.ui.listMacro);
    w.endLinkOperation();
    // On failure, the names joined by commas show what opened anyway.
    EXPECT_TRUE(events.isEmpty()) << events.join(u',').toStdString();
}

TEST_F(Openers, ALinkLostInsideAScreenIsReportedOnceWhenItCloses)
{
    frmMain& w = windowWithScreens();
    w.setCustomerButtonsVisible(true);
    // Both the LAN opener and the customer-test opener must deal with a link lost inside their
    // screen.
    for (QWidget* opener : std::initializer_list<QWidget*>{w.ui.cmdEditLAN, w.ui.cmdTest2}) {
        prompter.messages.clear();
        // What the link layer records when the module's line hangs up.
        duringScreen = [] { linkState().moduleLinkLost = true; };
        clickAt(opener);
        // Exactly one connection-lost message per opening. After it, the flag is cleared and the
        // port controls are back in the closed state: search enabled, close disabled.
        EXPECT_EQ(prompter.texts(), QStringList{connectionLostText()}) << opener->objectName().toStdString();
        EXPECT_FALSE(linkState().moduleLinkLost);
        EXPECT_TRUE(w.ui.cmdSearchCom->isEnabled());
        EXPECT_FALSE(w.ui.cmdPortClose->isEnabled());
    }
    prompter.messages.clear();
    // With no hook, the link stays up. A further opening must then show no message, which proves
    // the earlier loss was cleared and not kept for a second report.
    duringScreen = nullptr;
    clickAt(w.ui.cmdEditLAN);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(Openers, AScreenNotBuiltDoesNothing)
{
    // Only autosave is hooked here, and every screen is left unset.
    frmMain& w = startedWindow();
    w.hooks.autoSaveProject = [this] {
        events << QStringLiteral("autosave");
        return true;
    };
    clickAt(w.ui.cmdEditLAN);
    // Not even the autosave runs when the LAN screen is unset, so the opener checks for its screen
    // before autosaving.
    EXPECT_TRUE(events.isEmpty());
}

} // namespace
