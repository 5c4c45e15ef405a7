/*
 * Tests the module settings panel of the main window. ShowModuleSettings fills the serial port
 * lists, the group address, the relay interlocks, the lock times and the echo switches from the
 * project, and each control writes its change back into ProjectData and marks the project
 * modified. A port change goes to the module first, with the window locked meanwhile, and the new
 * code is kept only if the module took it. Filling the controls, and any change while
 * mSuppressEvents is set, stores nothing and shows no box.
 */
#include "main_window_fixture.h"

#include "app/frm_file_info.h"

#include "controls/ole_color.h"
#include "link/connection_controls.h"
#include "model/eeprom_builder.h"
#include "model/project_file.h"
#include "support/test_files.h"
#include "support/window_input.h"
#include "text/message_texts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace ordel;
using namespace ordel::test;

namespace {

class SettingsPanel : public MainWindowTest {
protected:
    frmMain& panelWindow()
    {
        // The link is opened and the transfer controls enabled, as with a connected module, so the
        // port lists and the other module controls can be used.
        frmMain& w = startedWindow();
        openLink();
        EnableTransferControls(w.portPanel(), true); // a module is connected
        return w;
    }

    ProjectData& data() { return projectState().ProjectData; }

    // The user picks entry `entry` of a drop-down list.
    static void pick(QComboBox* list, int entry)
    {
        // setCurrentIndex alone does not emit activated, the signal Qt sends for a user's choice,
        // so it is emitted by hand.
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }

    static QColor text(const QComboBox* list) { return list->palette().color(QPalette::Text); }
    static QColor base(const QComboBox* list) { return list->palette().color(QPalette::Base); }
};

// The background of a lock-time list at any non-zero entry; at entry 0 the list keeps the system
// window colours.
const QColor kYellow(255, 255, 128);

TEST_F(SettingsPanel, ShowsANewProject)
{
    frmMain& w = panelWindow();
    EXPECT_EQ(w.ui.Combo5->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(w.ui.Combo6->currentText(), QStringLiteral("None"));
    EXPECT_EQ(w.ui.Combo7->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(w.ui.Combo8->currentText(), QStringLiteral("None"));
    EXPECT_EQ(w.ui.txtAdrArea->text(), QStringLiteral("10"));
    EXPECT_EQ(w.ui.txtAdrLine->text(), QStringLiteral("0"));
    EXPECT_EQ(groupScrollNumber(w.ui.VSAdrArea), 10);
    EXPECT_FALSE(w.ui.chkRelaylocked[0]->isChecked());
    EXPECT_FALSE(w.ui.chkRelaylocked[1]->isChecked());
    for (QComboBox* list : w.ui.cmbDelayRelay) {
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(text(list), colorFromOle(sysColor::WindowText));
        EXPECT_EQ(base(list), colorFromOle(sysColor::Window));
    }
    // In a new project echo switches 0 to 2 are on and the others off.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(w.ui.chkEcho[static_cast<std::size_t>(k)]->isChecked(), k <= 2) << k;
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(link.portChanges.isEmpty());
}

TEST_F(SettingsPanel, ShowsStoredSettingsWithoutTouchingThem)
{
    frmMain& w = panelWindow();
    ProjectData& d = data();
    // Going by the lists below, '1' shows 19200, 'E' Even, '5' 57600 and 'O' Odd.
    d.SerialSettings.ComCodes = {'1', 'E', '5', 'O'};
    // Eight flags but seven switches. Switch k shows flag k for k below 3 and flag k + 1 from
    // there on, so flag 3 has no switch.
    d.SerialSettings.EchoFlags = {0, -1, 0, -1, -1, 0, 0, -1};
    // Shown as main group 10 and middle group 7: 87 = 10 * 8 + 7.
    d.KnxValueTables.GroupHigh = 87;
    // 1,1 interlocks outputs 1 and 2, and 2,2 interlocks outputs 3 and 4, so both switches show
    // checked.
    d.DigitalSettings.InterlockMode = {1, 1, 2, 2};
    d.DeviceInfo.DoLockTime = {0, 5, 60, 59};
    const ProjectData before = d;

    w.ShowModuleSettings();

    EXPECT_EQ(w.ui.Combo5->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(w.ui.Combo6->currentText(), QStringLiteral("Even"));
    EXPECT_EQ(w.ui.Combo7->currentText(), QStringLiteral("57600"));
    EXPECT_EQ(w.ui.Combo8->currentText(), QStringLiteral("Odd"));
    EXPECT_EQ(w.ui.txtAdrArea->text(), QStringLiteral("10"));
    EXPECT_EQ(w.ui.txtAdrLine->text(), QStringLiteral("7"));
    EXPECT_TRUE(w.ui.chkRelaylocked[0]->isChecked());
    EXPECT_TRUE(w.ui.chkRelaylocked[1]->isChecked());
    const int entries[] = {0, 5, 60, 59};
    for (int m = 0; m < 4; ++m) {
        QComboBox* list = w.ui.cmbDelayRelay[static_cast<std::size_t>(m)];
        EXPECT_EQ(list->currentIndex(), entries[m]) << m;
        EXPECT_EQ(base(list), entries[m] ? kYellow : colorFromOle(sysColor::Window)) << m;
        EXPECT_EQ(text(list), entries[m] ? QColor(0, 0, 0) : colorFromOle(sysColor::WindowText)) << m;
    }
    const bool echo[] = {false, true, false, true, false, false, true}; // flag 3 has no switch
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(w.ui.chkEcho[static_cast<std::size_t>(k)]->isChecked(), echo[k]) << k;

    // A code no list entry has leaves that list as it was.
    d.SerialSettings.ComCodes = {'X', 'N', '9', 'Q'};
    w.ShowModuleSettings();
    EXPECT_EQ(w.ui.Combo5->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(w.ui.Combo6->currentText(), QStringLiteral("None"));
    EXPECT_EQ(w.ui.Combo8->currentText(), QStringLiteral("Odd"));

    // The test itself changed the codes, so they are put back. The rest must equal the copy, which
    // shows that showing changed nothing.
    d.SerialSettings.ComCodes = before.SerialSettings.ComCodes;
    EXPECT_TRUE(d == before);
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(link.portChanges.isEmpty());
}

// A lock time beyond the list (a damaged file) is held as the longest the
// list offers once the file is loaded, and the panel shows what the project
// holds.
TEST_F(SettingsPanel, LockTimeBeyondTheListBecomesTheLongest)
{
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("long.dkp"));
    {
        auto s = newProjectState();
        // 61 and 255 exceed the longest entry, 60. The load holds them as 60, keeps 5 and 60 as
        // they are, and marks the project modified for the change.
        s->ProjectData.DeviceInfo.DoLockTime = {61, 5, 255, 60};
        ASSERT_TRUE(SaveProject(*s, path));
    }
    frmMain& w = panelWindow();
    openPath = path;
    w.ui.cmdLoadSave[0]->click();
    ProjectData& d = data();
    EXPECT_EQ(d.DeviceInfo.DoLockTime, (std::array<uint8_t, 4>{60, 5, 60, 60}));
    const int entries[] = {60, 5, 60, 60};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(w.ui.cmbDelayRelay[static_cast<std::size_t>(m)]->currentIndex(), entries[m]) << m;
        EXPECT_EQ(base(w.ui.cmbDelayRelay[static_cast<std::size_t>(m)]), kYellow) << m;
    }
    EXPECT_TRUE(projectState().ProjectModified) << "the project changed";
    for (const auto& message : prompter.messages)
        EXPECT_EQ(message.icon, MsgIcon::Information) << "only the box of the loaded file";

    projectState().ProjectModified = false;
    w.ShowModuleSettings();
    EXPECT_FALSE(projectState().ProjectModified) << "nothing left to limit";
}

// The panel only shows the project. (Every way a project enters holds a lock
// time beyond the list as the longest; only a test builds one that holds it.)
TEST_F(SettingsPanel, ShowingLeavesALockTimeBeyondTheListAsStored)
{
    frmMain& w = panelWindow();
    data().DeviceInfo.DoLockTime = {75, 5, 255, 60};
    projectState().ProjectModified = false;
    const ProjectData before = data();
    w.ShowModuleSettings();
    EXPECT_TRUE(data() == before);
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST_F(SettingsPanel, EchoSwitchesStoreTheirFlag)
{
    frmMain& w = panelWindow();
    // Switch k stores flag flagOf[k]. Flag 3 is skipped, so it keeps kFalse through all seven
    // clicks.
    const std::size_t flagOf[] = {0, 1, 2, 4, 5, 6, 7};
    for (std::size_t k = 0; k < 7; ++k) {
        projectState().ProjectModified = false;
        const auto flags = data().SerialSettings.EchoFlags;
        w.ui.chkEcho[k]->click();
        auto expected = flags;
        expected[flagOf[k]] = w.ui.chkEcho[k]->isChecked() ? kTrue : kFalse;
        EXPECT_EQ(data().SerialSettings.EchoFlags, expected) << k;
        // Each click flips the flag, whatever it held before.
        EXPECT_NE(expected[flagOf[k]], flags[flagOf[k]]) << k;
        EXPECT_TRUE(projectState().ProjectModified) << k;
    }
    EXPECT_EQ(data().SerialSettings.EchoFlags[3], kFalse);
}

TEST_F(SettingsPanel, InterlocksRecomputeTheMacroChecksumsAndWarn)
{
    frmMain& w = panelWindow();
    ProjectData& d = data();
    // With these macro values the checksum differs between locked and unlocked outputs, as the
    // checks below show; unlocked is its value with no interlock.
    d.MacroRecord[0].DO1[0] = 2;
    d.MacroExtension[0].Interlock12[0] = 3;
    ComputeMacroCRC8s(d);
    const uint8_t unlocked = d.MacroRecord[0].Crc8;
    w.RefreshMainLists();
    ASSERT_EQ(w.ui.listMacro->item(0)->text(), QStringLiteral("Macro01  No Name"));

    w.ui.chkRelaylocked[0]->click();
    EXPECT_EQ(d.DigitalSettings.InterlockMode, (std::array<uint8_t, 4>{1, 1, 0, 0}));
    EXPECT_NE(d.MacroRecord[0].Crc8, unlocked);
    w.ui.chkRelaylocked[1]->click();
    EXPECT_EQ(d.DigitalSettings.InterlockMode, (std::array<uint8_t, 4>{1, 1, 2, 2}));
    w.ui.chkRelaylocked[0]->click();
    w.ui.chkRelaylocked[1]->click();
    EXPECT_EQ(d.DigitalSettings.InterlockMode, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    // Unlocking both pairs brings the checksum back to its unlocked value.
    EXPECT_EQ(d.MacroRecord[0].Crc8, unlocked);

    ASSERT_EQ(prompter.messages.size(), 4); // on and off alike
    for (const Message& m : prompter.messages) {
        EXPECT_EQ(m.text, QString::fromUtf8("DigitalOut wurden geändert, bitte Makros anpassen !"));
        EXPECT_EQ(m.icon, MsgIcon::Warning);
    }
    EXPECT_TRUE(projectState().ProjectModified);

    // The macro list follows: with 1+2 interlocked only the interlock choice counts.
    d.MacroExtension[0].Interlock12[0] = 0;
    w.ui.chkRelaylocked[0]->click();
    EXPECT_EQ(w.ui.listMacro->item(0)->text(), QStringLiteral("Keine Makro-Sequenzen vorhanden !"));
}

TEST_F(SettingsPanel, LockTimesStoreThePickedSeconds)
{
    frmMain& w = panelWindow();
    ProjectData& d = data();
    QComboBox* list = w.ui.cmbDelayRelay[1];

    // The entry index and the stored seconds are equal: entry 5 stores 5 and entry 60 stores 60.
    pick(list, 5);
    EXPECT_EQ(d.DeviceInfo.DoLockTime[1], 5);
    EXPECT_EQ(base(list), kYellow);
    EXPECT_EQ(text(list), QColor(0, 0, 0));
    EXPECT_TRUE(projectState().ProjectModified);
    pick(list, 0);
    EXPECT_EQ(d.DeviceInfo.DoLockTime[1], 0);
    EXPECT_EQ(base(list), colorFromOle(sysColor::Window));
    pick(w.ui.cmbDelayRelay[3], 60);
    EXPECT_EQ(d.DeviceInfo.DoLockTime[3], 60);
}

// However a switch changes (here through the accessibility bus, as a screen
// reader does it), the project takes the state the switch shows.
TEST_F(SettingsPanel, SwitchesStoreEveryChangeOfState)
{
    frmMain& w = panelWindow();
    ProjectData& d = data();
    auto toggle = [](QAbstractButton* button) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->actionInterface(), nullptr);
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    // chkEcho[3] is the switch for flag 4.
    toggle(w.ui.chkEcho[3]);
    ASSERT_TRUE(w.ui.chkEcho[3]->isChecked());
    EXPECT_EQ(d.SerialSettings.EchoFlags[4], kTrue);
    EXPECT_TRUE(projectState().ProjectModified);
    toggle(w.ui.chkEcho[0]);
    ASSERT_FALSE(w.ui.chkEcho[0]->isChecked());
    EXPECT_EQ(d.SerialSettings.EchoFlags[0], kFalse);

    toggle(w.ui.chkRelaylocked[1]);
    ASSERT_TRUE(w.ui.chkRelaylocked[1]->isChecked());
    EXPECT_EQ(d.DigitalSettings.InterlockMode, (std::array<uint8_t, 4>{0, 0, 2, 2}));
    EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8("DigitalOut wurden geändert, bitte Makros anpassen !")});

    // The window's own filling stores nothing.
    projectState().ProjectModified = false;
    d.SerialSettings.EchoFlags[4] = kFalse;
    w.ShowModuleSettings();
    EXPECT_FALSE(w.ui.chkEcho[3]->isChecked());
    EXPECT_FALSE(projectState().ProjectModified);
    // Still the one warning from the interlock above; filling the controls shows no box.
    EXPECT_EQ(prompter.messages.size(), 1);
}

// stored is GroupHigh, and area and line are its shown parts, GroupHigh / 8 and GroupHigh % 8. One
// bar is moved, and after is the new byte; for example, 87 with the main group moved to 3 gives 3
// * 8 + 7 = 31.
struct GroupCase {
    uint8_t stored;
    const char* area;
    const char* line;
    int moveArea; // 0: move the middle group instead
    int moveLine;
    uint8_t after;
};

class GroupAddress : public SettingsPanel, public ::testing::WithParamInterface<GroupCase> { };

TEST_P(GroupAddress, OnlyThePartTheUserMovesChanges)
{
    const GroupCase& c = GetParam();
    frmMain& w = panelWindow();
    data().KnxValueTables.GroupHigh = c.stored;
    w.ShowModuleSettings();
    EXPECT_EQ(w.ui.txtAdrArea->text(), QString::fromLatin1(c.area));
    EXPECT_EQ(w.ui.txtAdrLine->text(), QString::fromLatin1(c.line));
    EXPECT_EQ(data().KnxValueTables.GroupHigh, c.stored);
    EXPECT_FALSE(projectState().ProjectModified);

    // Only one bar moves per row, so the other part must come from the stored byte; in 200 to 203
    // the main group 25 is kept.
    if (c.moveArea)
        setGroupScrollNumber(w.ui.VSAdrArea, c.moveArea);
    else
        setGroupScrollNumber(w.ui.VSAdrLine, c.moveLine);
    EXPECT_EQ(data().KnxValueTables.GroupHigh, c.after);
    EXPECT_TRUE(projectState().ProjectModified);
    if (c.moveArea)
        EXPECT_EQ(w.ui.txtAdrArea->text(), QString::number(c.moveArea));
    else
        EXPECT_EQ(w.ui.txtAdrLine->text(), QString::number(c.moveLine));
}

INSTANTIATE_TEST_SUITE_P(Table, GroupAddress,
                         ::testing::Values(GroupCase{87, "10", "7", 0, 0, 80},   // 10/7, middle to 0
                                           GroupCase{87, "10", "7", 3, 0, 31},   // main to 3
                                           GroupCase{2, "0", "2", 0, 5, 5},      // main 0 kept
                                           GroupCase{200, "25", "0", 0, 3, 203}, // main 25 kept
                                           GroupCase{200, "25", "0", 14, 0, 112}));

TEST_F(SettingsPanel, TheUpArrowRaisesTheGroup)
{
    frmMain& w = panelWindow();
    // Shown so the scroll bar has its real size for the click positions.
    w.show();
    QScrollBar* bar = w.ui.VSAdrLine;
    // A click near the top of the middle group's bar steps it from 0 to 1, so GroupHigh goes from
    // 80 to 81; a click near the bottom steps it back.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 2));
    EXPECT_EQ(w.ui.txtAdrLine->text(), QStringLiteral("1"));
    EXPECT_EQ(data().KnxValueTables.GroupHigh, 81);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 2));
    EXPECT_EQ(data().KnxValueTables.GroupHigh, 80);
}

// list 5 to 8 picks Combo5 to Combo8 and entry the row in it. sent is the text the link records,
// the port number followed by the baud and parity codes; for example, "11N" for Combo5 entry 1.
// "+pc" is added when the changed port is the module's ModulePort.
struct PortCase {
    const char* name;
    int list; // 5-8: Combo5-Combo8
    int entry;
    uint8_t modulePort;
    bool pendrel;
    bool succeeds;
    const char* sent; // nullptr: nothing sent
    std::array<uint8_t, 4> codesAfter;
};

class PortChange : public SettingsPanel, public ::testing::WithParamInterface<PortCase> { };

TEST_P(PortChange, GoesToTheModuleAndIsKeptOnlyWhenItTookIt)
{
    const PortCase& c = GetParam();
    frmMain& w = panelWindow();
    data().DeviceInfo.ModulePort = c.modulePort;
    linkState().PendrelVariant = c.pendrel;
    link.switchSucceeds = c.succeeds;
    QComboBox* lists[] = {w.ui.Combo5, w.ui.Combo6, w.ui.Combo7, w.ui.Combo8};
    QComboBox* list = lists[c.list - 5];
    bool disabledMeanwhile = false;
    // Runs while the module switches. The link operation must be flagged as running, and Quit,
    // Test and all four port lists must be disabled.
    link.whileSwitching = [&] {
        disabledMeanwhile = w.linkOperationRunning() && !w.ui.cmdQuit->isEnabled() && !w.ui.cmdTest->isEnabled();
        for (QComboBox* l : lists)
            disabledMeanwhile = disabledMeanwhile && !l->isEnabled();
    };

    pick(list, c.entry);

    EXPECT_EQ(link.portChanges, c.sent ? QStringList{QString::fromLatin1(c.sent)} : QStringList{});
    EXPECT_EQ(data().SerialSettings.ComCodes, c.codesAfter);
    // The starting codes are '9', 'N', '9', 'N'; any other result means the change was stored and
    // the project modified.
    const bool stored = c.codesAfter != std::array<uint8_t, 4>{'9', 'N', '9', 'N'};
    EXPECT_EQ(projectState().ProjectModified, stored);
    // The list shows what the project holds.
    EXPECT_EQ(list->currentData().toInt(), c.codesAfter[static_cast<std::size_t>(c.list - 5)]);
    ASSERT_EQ(prompter.messages.size(), 1);
    const Message& m = prompter.messages[0];
    // The Pendrel variant refuses COM1 changes (lists 5 and 6) with its own warning before
    // anything is sent; COM2 changes still go through.
    if (c.pendrel && c.list <= 6) {
        EXPECT_EQ(m.text, QString::fromUtf8("Diese Funktion ist mit dieser Hardware nicht möglich!"));
        EXPECT_EQ(m.title, QStringLiteral("TALVERO Ordel - PendrelVersion"));
        EXPECT_EQ(m.icon, MsgIcon::Warning);
    } else if (c.succeeds) {
        EXPECT_EQ(m.text, QStringLiteral("Schnittstelle wurde umgeschaltet werden !"));
        EXPECT_EQ(m.icon, MsgIcon::Information);
        EXPECT_TRUE(disabledMeanwhile);
    } else {
        EXPECT_EQ(m.text, QStringLiteral("Schnittstelle konnte nicht umgeschaltet werden !"));
        EXPECT_EQ(m.icon, MsgIcon::Critical);
    }
    for (QComboBox* l : lists)
        EXPECT_TRUE(l->isEnabled());
    EXPECT_FALSE(w.linkOperationRunning());
    EXPECT_TRUE(w.ui.cmdQuit->isEnabled());
}

// A switch the module refuses still sends the request but keeps the old codes. The variant refuses
// COM1 at once and sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PortChange,
    ::testing::Values(
        PortCase{"com1_baud_wired", 5, 1, 1, false, true, "11N+pc", {'1', 'N', '9', 'N'}},
        PortCase{"com1_parity_wired_elsewhere", 6, 2, 2, false, true, "19E", {'9', 'E', '9', 'N'}},
        PortCase{"com2_baud", 7, 4, 1, false, true, "24N", {'9', 'N', '4', 'N'}},
        PortCase{"com2_parity_wired", 8, 4, 2, false, true, "29S+pc", {'9', 'N', '9', 'S'}},
        PortCase{"refused_by_module", 5, 3, 1, false, false, "15N+pc", {'9', 'N', '9', 'N'}},
        PortCase{"customer_variant_com1", 5, 1, 1, true, true, nullptr, {'9', 'N', '9', 'N'}},
        PortCase{"customer_variant_com2", 8, 1, 1, true, true, "29O", {'9', 'N', '9', 'O'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanel, APortChangeWithoutLinkFailsAndShowsTheLinkClosed)
{
    frmMain& w = panelWindow();
    w.ui.cmdSearchCom->setEnabled(false);
    w.ui.cmdPortClose->setEnabled(true);
    w.ui.imgComOpen->show();
    w.ui.imgComClose->hide();
    link.switchSucceeds = false;
    // The port closes during the switch, so the pick fails. The window must then show the link
    // closed: search enabled, close disabled, the closed picture shown, and the port lists and
    // refresh button off.
    link.whileSwitching = [] { ClosePort(); }; // the link went down
    pick(w.ui.Combo7, 2);
    EXPECT_EQ(data().SerialSettings.ComCodes[2], '9');
    EXPECT_EQ(w.ui.Combo7->currentText(), QStringLiteral("9600"));
    for (QComboBox* l : {w.ui.Combo5, w.ui.Combo6, w.ui.Combo7, w.ui.Combo8})
        EXPECT_FALSE(l->isEnabled());
    EXPECT_FALSE(w.ui.cmdDalvoRefreshAll->isEnabled());
    EXPECT_TRUE(w.ui.cmdSearchCom->isEnabled());
    EXPECT_FALSE(w.ui.cmdPortClose->isEnabled());
    EXPECT_TRUE(w.ui.imgComOpen->isHidden());
    EXPECT_FALSE(w.ui.imgComClose->isHidden());

    // With no setModuleComPort procedure at all, the pick still fails with one critical box.
    w.linkProcedures.setModuleComPort = nullptr;
    prompter.messages.clear();
    pick(w.ui.Combo7, 2);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
}

// While the module switches its port, nothing may replace the project (its
// port code is stored once the module has taken it) or edit it beside.
TEST_F(SettingsPanel, APortChangeLocksWhatCouldReplaceTheProject)
{
    frmMain& w = panelWindow();
    w.show();
    const std::array<QPushButton*, 4> replacing{w.ui.cmdNew, w.ui.cmdLoadSave[0], w.ui.cmdRecentFileList,
                                                w.ui.CmdFileInfo};
    openPath = programFile(QStringLiteral("other.dkp"));
    bool lockedMeanwhile = true;
    // Each control that could replace or edit the project is checked as disabled and clicked, and
    // then each handler is called directly; none may open a dialog, a box or an editor.
    link.whileSwitching = [&] {
        for (QPushButton* b : replacing) {
            lockedMeanwhile = lockedMeanwhile && !b->isEnabled();
            clickAt(b);
        }
        // Also when reached another way (a shortcut, the menu).
        w.cmdNewClick();
        w.cmdLoadSaveClick(0);
        w.mnuRecentFileListClick(0);
        w.CmdFileInfoClick();
    };
    pick(w.ui.Combo7, 2);
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_EQ(openDialogs, 0);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Schnittstelle wurde umgeschaltet werden !")});
    const QWidgetList tops = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(tops.begin(), tops.end(),
                             [](QWidget* t) { return qobject_cast<frmFileInfo*>(t) && t->isVisible(); }));
    // The port change itself still completes and stores Combo7's new code.
    EXPECT_EQ(data().SerialSettings.ComCodes[2], '3');
    for (QPushButton* b : replacing)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(SettingsPanel, HandlersDoNothingWhileTheWindowFillsItsControls)
{
    frmMain& w = panelWindow();
    const ProjectData before = data();
    // While this is set, clicks, picks and scroll moves must leave the data, the modified flag,
    // the boxes and the link untouched.
    w.mSuppressEvents = true;
    w.ui.chkEcho[4]->click();
    w.ui.chkRelaylocked[0]->click();
    pick(w.ui.cmbDelayRelay[0], 9);
    pick(w.ui.Combo5, 2);
    setGroupScrollNumber(w.ui.VSAdrArea, 3);
    w.mSuppressEvents = false;
    EXPECT_TRUE(data() == before);
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(link.portChanges.isEmpty());
}

} // namespace
