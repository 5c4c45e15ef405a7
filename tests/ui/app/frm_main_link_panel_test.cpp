/*
 * Tests the main window's link panel using the fixture's fake serial ports and fake link
 * procedures. It covers the view through which procedures reach controls by PanelControl name, the
 * PC port list and how it refills, and which controls the transfer and project switches enable. It
 * also covers the port close button and the lock that a link operation holds while a procedure
 * runs. connectedWindow sets up the open-link panel by hand through the view instead of through a
 * search. Later tests check what a running procedure blocks, how the read-out step closes editors
 * first, and how the test terminal closes the link and then reopens it.
 */
#include "main_window_fixture.h"

#include "app/frm_main_panel_view.h"
#include "app/locked_combo_box.h"
#include "app/picture_button.h"
#include "app/picture_label.h"
#include "controls/ole_color.h"
#include "controls/progress_bar.h"
#include "link/connection_controls.h"
#include "sim/fake_serial_port.h"
#include "text/message_texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace ordel;
using namespace ordel::test;

namespace {

class LinkPanel : public MainWindowTest {
protected:
    // The window connected to a module on COM1 (the first PC port).
    frmMain& connectedWindow()
    {
        ports.addDevice(QStringLiteral("COM1"));
        frmMain& w = startedWindow();
        openLink();
        // The panel is switched to its open look control by control, the same way procedures do it
        // through the view, so the tests start from a known open state without running a search.
        PortPanelView& view = w.portPanel();
        view.setEnabled(PanelControl::cmdSearchCom, false);
        view.setEnabled(PanelControl::cmdPortClose, true);
        view.setVisible(PanelControl::imgComOpen, true);
        view.setVisible(PanelControl::imgComClose, false);
        // Also enables cmdDalvoRefreshAll, which expectOpenState checks.
        EnableTransferControls(view, true);
        return w;
    }

    // Checks only the controls that opening and closing the link switch, not the whole panel.
    static void expectClosedState(const frmMain& w)
    {
        EXPECT_TRUE(w.ui.cmdSearchCom->isEnabled());
        EXPECT_FALSE(w.ui.cmdPortClose->isEnabled());
        EXPECT_TRUE(w.ui.imgComOpen->isHidden());
        EXPECT_FALSE(w.ui.imgComClose->isHidden());
        EXPECT_FALSE(w.ui.cmdDalvoRefreshAll->isEnabled());
        EXPECT_FALSE(w.ui.imgDalvoRefreshAllDisabled->isHidden());
    }

    static void expectOpenState(const frmMain& w)
    {
        EXPECT_FALSE(w.ui.cmdSearchCom->isEnabled());
        EXPECT_TRUE(w.ui.cmdPortClose->isEnabled());
        EXPECT_FALSE(w.ui.imgComOpen->isHidden());
        EXPECT_TRUE(w.ui.imgComClose->isHidden());
        EXPECT_TRUE(w.ui.cmdDalvoRefreshAll->isEnabled());
        EXPECT_FALSE(w.ui.imgDalvoRefreshAll->isHidden());
    }
};

TEST_F(LinkPanel, ProceduresReachEveryControlByItsName)
{
    frmMain& w = startedWindow();
    auto& view = static_cast<frmMainPanelView&>(w.portPanel());
    int controls = 0;
    // Walks PanelControl upward from its zero value until panelControlName returns empty, which
    // ends the list; each name must map to a widget with exactly that object name.
    for (auto control = PanelControl{}; !panelControlName(control).isEmpty();
         control = static_cast<PanelControl>(static_cast<int>(control) + 1), ++controls) {
        QWidget* found = view.widget(control);
        ASSERT_NE(found, nullptr) << panelControlName(control).toStdString();
        EXPECT_EQ(found->objectName(), panelControlName(control));
    }
    // Shows that the walk went past frameExp instead of stopping early at a missing name.
    EXPECT_GT(controls, static_cast<int>(PanelControl::frameExp));
    EXPECT_EQ(view.widget(PanelControl::chkEcho_3), w.ui.chkEcho[3]);
    EXPECT_EQ(view.widget(PanelControl::imgHardware_2), w.ui.imgHardware[2]);

    view.setCaption(PanelControl::lblRunFind, QStringLiteral("Search..."));
    view.setCaption(PanelControl::cmdSearchStopCOM, QStringLiteral("Übertragung abbrechen"));
    EXPECT_EQ(w.ui.lblRunFind->text(), QStringLiteral("Search..."));
    EXPECT_EQ(w.ui.cmdSearchStopCOM->text(), QStringLiteral("Übertragung abbrechen"));
    view.PBReadDalvo().setMax(128);
    // 200 is above the maximum of 128 and is kept without clamping, so callers have to keep the
    // position in range themselves.
    view.PBReadDalvo().setPosition(200); // kept as given
    view.PBReadDalvo().setVisible(true);
    EXPECT_EQ(w.ui.PBReadDalvo->Max(), 128);
    EXPECT_EQ(w.ui.PBReadDalvo->Position(), 200);
    EXPECT_FALSE(w.ui.PBReadDalvo->isHidden());
    // mTransferBusy() is a reference to the window's own flag, so assigning through the view sets
    // the window's field.
    view.mTransferBusy() = true;
    EXPECT_TRUE(w.mTransferBusy);
    view.setBusyCursor(true);
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    view.setBusyCursor(false);
    EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
}

TEST_F(LinkPanel, PortListKeepsTheChosenPlaceAcrossRefills)
{
    frmMain& w = startedWindow();
    QComboBox* shown = w.ui.Combo1;
    PanelList& list = w.portPanel().Combo1();

    // No serial port at all: eight "----", the first selected.
    ASSERT_EQ(list.count(), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(list.text(k), QStringLiteral("----"));
    EXPECT_EQ(list.currentIndex(), 0);

    qputenv(kPortsEnvVar, "COM3=/dev/ttyACM0");
    ports.addDevice(QStringLiteral("COM1"));
    ports.addDevice(QStringLiteral("COM3"));
    // Entries sit at their port number minus one, COM1 at 0 and COM3 at 2; the shown combo adds
    // the device path taken from the environment variable, while the panel list keeps the bare
    // "COM3:".
    FillComPortList(w.portPanel(), list);
    EXPECT_EQ(list.text(0), QStringLiteral("COM1:"));
    EXPECT_EQ(list.text(2), QStringLiteral("COM3:"));
    EXPECT_EQ(shown->itemText(2), QStringLiteral("COM3 (/dev/ttyACM0)"));
    list.setCurrentIndex(2);
    EXPECT_EQ(shown->currentIndex(), 2);

    // Port 3 goes away: its place stays selected.
    ports.remove(QStringLiteral("COM3"));
    FillComPortList(w.portPanel(), list);
    // The index is kept even though its entry is now "----".
    EXPECT_EQ(list.currentIndex(), 2);
    EXPECT_EQ(list.currentText(), QStringLiteral("----"));
    EXPECT_EQ(shown->currentText(), QStringLiteral("----"));

    // Nothing selected before: the first entry after.
    shown->setCurrentIndex(-1);
    FillComPortList(w.portPanel(), list);
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
    // An index past the eight entries gives an empty text.
    EXPECT_EQ(list.text(8), QString());
}

TEST_F(LinkPanel, PcPortListsTakeNoChoiceFromTheUser)
{
    frmMain& w = startedWindow();
    w.show();
    // A key press and a click on each locked list leave the choice at 0, yet the list stays
    // enabled and so is not greyed out.
    for (LockedComboBox* list : {w.ui.Combo1, w.ui.Combo2, w.ui.Combo3}) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(list, Qt::LeftButton);
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
        EXPECT_TRUE(list->isEnabled());
    }
}

TEST_F(LinkPanel, TransferControlsFollowTheLink)
{
    frmMain& w = startedWindow();
    const std::initializer_list<QWidget*> controls = {w.ui.cmdDalvoRefreshAll, w.ui.Combo5, w.ui.Combo6, w.ui.Combo7,
                                                      w.ui.Combo8, w.ui.cmdReset, w.ui.chkFastTransfer};
    // Runs true, false, true, so enabling again after a disable is checked as well; the label
    // turns red when enabled and uses the system GrayText color when disabled.
    for (bool enabled : {true, false, true}) {
        EnableTransferControls(w.portPanel(), enabled);
        for (QWidget* c : controls)
            EXPECT_EQ(c->isEnabled(), enabled) << c->objectName().toStdString();
        EXPECT_EQ(w.ui.imgDalvoRefreshAll->isHidden(), !enabled);
        EXPECT_EQ(w.ui.imgDalvoRefreshAllDisabled->isHidden(), enabled);
        EXPECT_EQ(w.ui.lblDalvoRefreshAll->palette().color(QPalette::WindowText),
                  enabled ? QColor(255, 0, 0) : colorFromOle(sysColor::GrayText));
    }
    // Project controls are not touched.
    EXPECT_TRUE(w.ui.cmdIREdit->isEnabled());
}

TEST_F(LinkPanel, ProjectControlsSwitchTogether)
{
    frmMain& w = startedWindow();
    const std::vector<QWidget*> controls = {
        w.ui.cmdDalvoRefreshAll, w.ui.Combo5, w.ui.Combo6, w.ui.Combo7, w.ui.Combo8, w.ui.cmdReset,
        w.ui.chkFastTransfer, w.ui.cmdIREdit, w.ui.cmdUserCmdEdit, w.ui.cmdMacroEdit, w.ui.chkRelaylocked[0],
        w.ui.chkRelaylocked[1], w.ui.cmbDelayRelay[0], w.ui.cmbDelayRelay[3], w.ui.VSAdrArea, w.ui.VSAdrLine,
        w.ui.cmdEIBEdit, w.ui.cmdNew, w.ui.cmdLoadSave[0], w.ui.cmdRecentFileList, w.ui.cmdLoadSave[1],
        w.ui.CmdFileInfo, w.ui.chkEcho[0], w.ui.chkEcho[6], w.ui.cmdEditLAN};
    EnableProjectControls(w.portPanel(), false);
    for (QWidget* c : controls)
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // Not project controls: the info, test and quit buttons and the factory button.
    EXPECT_TRUE(w.ui.cmdInfo->isEnabled());
    EXPECT_TRUE(w.ui.CmdFactory->isEnabled());
    // EnableProjectControls switches only enabled states, so the disabled-refresh picture that
    // start-up showed stays shown.
    EXPECT_FALSE(w.ui.imgDalvoRefreshAllDisabled->isHidden()); // pictures unchanged
    EnableProjectControls(w.portPanel(), true);
    for (QWidget* c : controls)
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_F(LinkPanel, PortCloseButtonShowsTheClosedStateThenClosesTheLink)
{
    frmMain& w = connectedWindow();
    w.ui.lblTransferWarn->show();

    // Ignored while a transfer, the factory procedure or another link
    // operation runs.
    for (int k = 0; k < 3; ++k) {
        // Pass 0 sets the transfer flag, pass 1 the factory flag and pass 2 begins a link
        // operation; since both flags are taken from k, pass 2 clears them.
        w.mTransferBusy = k == 0;
        w.mFactoryBusy = k == 1;
        if (k == 2)
            w.beginLinkOperation();
        w.cmdPortCloseClick();
        EXPECT_TRUE(linkOpen()) << k;
        expectOpenState(w);
    }
    // Ends the operation that the last pass began, so the real click below is handled.
    w.endLinkOperation();
    w.mFactoryBusy = false;

    QTest::mouseClick(w.ui.cmdPortClose, Qt::LeftButton);
    EXPECT_FALSE(linkOpen());
    expectClosedState(w);
    // The editors stay usable; the warning stays as it was.
    EXPECT_TRUE(w.ui.cmdIREdit->isEnabled());
    EXPECT_FALSE(w.ui.lblTransferWarn->isHidden());
    // The port is free for the next search.
    EXPECT_GT(ports.maxBaud(QStringLiteral("COM1")), 0);
}

TEST_F(LinkPanel, ButtonsRunTheirProcedures)
{
    frmMain& w = connectedWindow();
    // The search comes last: the close re-enables cmdSearchCom, which connectedWindow had
    // disabled, and click() on a disabled button does nothing.
    w.ui.cmdDalvoRefreshAll->click();
    w.ui.CmdFactory->click();
    w.ui.cmdReset->click();
    w.ui.cmdPortClose->click();
    w.ui.cmdSearchCom->click();
    EXPECT_EQ(link.searches, 1);
    EXPECT_EQ(link.transfers, 1);
    EXPECT_EQ(link.factories, 1);
    EXPECT_EQ(link.resets, 1);
    EXPECT_TRUE(link.steps.readOut) << "the search is given the read-out";

    linkState().SearchStopFlag = false;
    w.ui.cmdSearchStopCOM->show();
    w.ui.cmdSearchStopCOM->click();
    EXPECT_TRUE(linkState().SearchStopFlag);

    // Enabled first, since a disabled button would not deliver the click.
    w.ui.cmdDalvoRefreshStop->setEnabled(true);
    w.ui.cmdDalvoRefreshStop->click();
    EXPECT_TRUE(w.mStopTransfer);

    // A procedure that is not there leaves its button without effect.
    w.linkProcedures.transfer = nullptr;
    // The close above disabled the transfer controls; they are enabled again so that the click
    // reaches the handler, which must then do nothing and leave no lock behind.
    EnableTransferControls(w.portPanel(), true);
    w.ui.cmdDalvoRefreshAll->click();
    EXPECT_EQ(link.transfers, 1);
    EXPECT_FALSE(w.linkOperationRunning());
}

TEST_F(LinkPanel, LinkOperationLocksEverythingThatCouldDisturbIt)
{
    frmMain& w = startedWindow();
    // Shows the customer buttons so that cmdTest2 and cmdStatus take part in the lock check.
    w.setCustomerButtonsVisible(true);
    const std::initializer_list<QWidget*> locked = {w.ui.cmdTest,   w.ui.cmdInfo, w.ui.cmdTest2,
                                                    w.ui.cmdStatus, w.ui.cmdQuit, w.ui.CmdFactory};
    EXPECT_FALSE(w.linkOperationRunning());
    w.beginLinkOperation();
    EXPECT_TRUE(w.linkOperationRunning());
    for (QWidget* c : locked)
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.ui.cmdSearchStopCOM->isEnabled()); // stopping stays possible
    w.endLinkOperation();
    w.endLinkOperation(); // one end too many does no harm
    for (QWidget* c : locked)
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w.linkOperationRunning());
}

// What a run of each button meets when the user tries to interfere.
TEST_F(LinkPanel, NothingDisturbsARunningProcedure)
{
    frmMain& w = connectedWindow();
    int editorOpens = 0;
    int hardwareViews = 0;
    QObject::connect(w.ui.cmdIREdit, &QAbstractButton::clicked, [&] { ++editorOpens; });
    w.screens.hardwareView = [&] { ++hardwareViews; };

    for (QPushButton* button : {w.ui.cmdSearchCom, w.ui.cmdDalvoRefreshAll, w.ui.CmdFactory, w.ui.cmdReset}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Each button is enabled by hand, because connectedWindow left the search button disabled.
        button->setEnabled(true);
        prompter.messages.clear();
        int runs = 0;
        // The fake link calls this during the procedure's run; every nested call made here must be
        // ignored while the lock is held.
        link.whileRunning = [&] {
            ++runs;
            EXPECT_TRUE(w.linkOperationRunning());
            EXPECT_FALSE(w.ui.cmdQuit->isEnabled());
            EXPECT_FALSE(w.ui.cmdTest->isEnabled());
            EXPECT_FALSE(w.ui.CmdFactory->isEnabled());
            // No second procedure starts inside this one.
            w.cmdSearchComClick();
            w.CmdFactoryClick();
            w.cmdDalvoRefreshAllClick();
            w.cmdResetClick();
            // The link stays, and so does the window.
            w.cmdPortCloseClick();
            EXPECT_TRUE(linkOpen());
            // The window refuses to close while a procedure runs.
            EXPECT_FALSE(w.close());
            // No editor or screen opens.
            emit w.ui.listIR->itemDoubleClicked(w.ui.listIR->item(0));
            emit w.ui.lblTalvero->doubleClicked();
        };
        button->click();
        EXPECT_EQ(runs, 1);
        // The only message is the one from the run itself; the nested attempts add none.
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
        EXPECT_FALSE(w.linkOperationRunning());
        EXPECT_TRUE(w.ui.cmdQuit->isEnabled());
        EXPECT_TRUE(w.ui.CmdFactory->isEnabled());
    }
    // One run per button; the nested clicks started no procedure.
    EXPECT_EQ(link.searches + link.transfers + link.factories + link.resets, 4);
    EXPECT_EQ(editorOpens, 0);
    EXPECT_EQ(hardwareViews, 0);

    // Afterwards they open.
    link.whileRunning = nullptr;
    emit w.ui.listIR->itemDoubleClicked(w.ui.listIR->item(0));
    emit w.ui.lblTalvero->doubleClicked();
    EXPECT_EQ(editorOpens, 1);
    EXPECT_EQ(hardwareViews, 1);
}

TEST_F(LinkPanel, AListDoubleClickPicksTheRowAndOpensItsEditor)
{
    frmMain& w = startedWindow();
    // Giving macro 4 a wait time makes it the first row of the macro list, so a double click on
    // row 0 must select index 4 before the editor button is clicked.
    projectState().ProjectData.MacroRecord[4].Wait[0] = 1;
    w.RefreshMainLists();
    int macroEditors = 0;
    QObject::connect(w.ui.cmdMacroEdit, &QAbstractButton::clicked, [&] {
        ++macroEditors;
        EXPECT_EQ(projectState().SelectedMacroIndex, 4);
    });
    w.ui.listMacro->setCurrentRow(0);
    emit w.ui.listMacro->itemDoubleClicked(w.ui.listMacro->item(0));
    EXPECT_EQ(macroEditors, 1);

    // Not while the window fills its lists.
    w.mSuppressEvents = true;
    emit w.ui.listMacro->itemDoubleClicked(w.ui.listMacro->item(0));
    w.mSuppressEvents = false;
    EXPECT_EQ(macroEditors, 1);
}

TEST_F(LinkPanel, TheReadOutClosesTheEditorsAndEndsWithTheModulesSettingsShown)
{
    frmMain& w = connectedWindow();
    Editor editor;
    editor.show();
    w.trackProjectEditor(&editor);
    int readOuts = 0;
    // Replaces the read-out; its codes for the module's ports are what the panel must show
    // afterwards.
    w.linkProcedures.readOut = [&](PortPanelView& view, ProjectState& state) {
        ++readOuts;
        EXPECT_EQ(&view, &w.portPanel());
        EXPECT_FALSE(editor.isVisible());
        state.ProjectData.SerialSettings.ComCodes = {'5', 'E', '3', 'O'};
        return ReadOutResult{};
    };
    // Starts as not connected and failed, so the checks below prove that the window's read-out
    // step set both values.
    ReadOutResult result{ConnectionEnd::NotConnected, true};
    link.whileRunning = [&] {
        ASSERT_TRUE(link.steps.readOut);
        // Calls the window's read-out step, which closes the tracked editors before the replaced
        // read-out runs.
        result = link.steps.readOut(w.portPanel(), projectState());
    };
    w.cmdSearchComClick();
    EXPECT_EQ(readOuts, 1);
    EXPECT_EQ(editor.closes, 1);
    EXPECT_EQ(result.end, ConnectionEnd::Connected);
    EXPECT_FALSE(result.failed);
    // Port code '5' is shown as 57600 baud and 'O' as odd parity.
    EXPECT_EQ(w.ui.Combo5->currentText(), QStringLiteral("57600"));
    EXPECT_EQ(w.ui.Combo8->currentText(), QStringLiteral("Odd"));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // An editor that stays open: nothing is read, the project comes back.
    editor.mayClose = false;
    editor.show();
    w.trackProjectEditor(&editor);
    w.cmdSearchComClick();
    EXPECT_EQ(readOuts, 1);
    EXPECT_EQ(result.end, ConnectionEnd::Connected);
    EXPECT_TRUE(result.failed);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, builtInMessageText(1153) + QStringLiteral(" !"));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
    editor.mayClose = true;
}

TEST_F(LinkPanel, TheTestTerminalBorrowsTheLinkAndGivesItBack)
{
    frmMain& w = connectedWindow();
    int terminals = 0;
    w.screens.testTerminal = [&] {
        ++terminals;
        // While the terminal runs, the link is closed and the panel shows the closed state, so the
        // terminal can open COM1 itself.
        EXPECT_FALSE(linkOpen());
        expectClosedState(w);
        EXPECT_GT(ports.maxBaud(QStringLiteral("COM1")), 0); // the terminal may take COM1
    };
    w.ui.cmdTest->click();
    EXPECT_EQ(terminals, 1);
    EXPECT_TRUE(linkOpen());
    expectOpenState(w);
    EXPECT_TRUE(prompter.messages.isEmpty());
    ASSERT_NE(ports.openPort(QStringLiteral("COM1")), nullptr);
    // Afterwards the link is open again on COM1 at 9600 baud with no parity.
    EXPECT_EQ(ports.openPort(QStringLiteral("COM1"))->config(), (PortConfig{9600, 'N'}));

    // The port cannot be opened again: the window says so and shows the
    // link closed, as it is.
    w.screens.testTerminal = [&] {
        ++terminals;
        // The terminal leaves COM1 refusing opens as busy, so reopening fails: the window shows a
        // critical message starting with text 1154 and shows the link closed.
        ports.refuse(QStringLiteral("COM1"), {PortError::Kind::Busy, QStringLiteral("COM1 is busy")});
    };
    w.ui.cmdTest->click();
    EXPECT_EQ(terminals, 2);
    EXPECT_FALSE(linkOpen());
    expectClosedState(w);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(builtInMessageText(1154) + QStringLiteral(" !")));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);

    // A closed link is left closed.
    ports.addDevice(QStringLiteral("COM1"));
    prompter.messages.clear();
    const int opens = ports.openCount(QStringLiteral("COM1"));
    w.screens.testTerminal = [&] { ++terminals; };
    w.ui.cmdTest->click();
    EXPECT_EQ(terminals, 3);
    EXPECT_FALSE(linkOpen());
    EXPECT_EQ(ports.openCount(QStringLiteral("COM1")), opens);
    expectClosedState(w);
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Without a terminal the button does nothing.
    openLink();
    // Without a terminal the open link is not touched.
    w.screens.testTerminal = nullptr;
    w.ui.cmdTest->click();
    EXPECT_TRUE(linkOpen());
}

} // namespace
