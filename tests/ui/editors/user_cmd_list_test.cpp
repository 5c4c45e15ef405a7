/*
 * Drives the user command list editor as a user would, through clicks, key presses and scroll-bar
 * moves sent to its shown window, and checks both what its boxes show and what lands in the
 * project's UserCommand tables: hex, length, CRC, description, lock times and port flags. Each
 * test seeds commands with setCommand on the fixture's fresh project, optionally passes the
 * project through loadAsProjectFile so that loading's clamping applies, and only then calls
 * open(), because the editor reads the project when it is built. The fixture sets the editor's
 * runPicker to a lambda that counts runs and returns pickerResult, so pickerResult must be set
 * before the picker button is pressed; one test opens the real picker through whileModal instead.
 * The editor shows eight rows per page, so row r on page p is command 8*p+r.
 */
#include "user_cmd_fixture.h"

#include "app/picture_label.h"
#include "editors/frm_asc_code.h"
#include "model/crc1632.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

using namespace ordel;
using namespace ordel::test;

namespace {

using UserCmdList = UserCmdTest;

// Seeds two commands before loading, so the first page must show both; index 7 is the page's last
// row, numbered 8.
TEST_F(UserCmdList, OpensOnTheFirstPageWithTheProjectsCommands)
{
    setCommand(0, "Beamer an", "42 5F 4F 4E 0D", 5);
    setCommand(7, "Ton", "41 00 42", 0);
    // A port lock time above 60, as a damaged or foreign project file holds it.
    state->ProjectData.DeviceInfo.ComLockTime = {75, 12};
    // Loading runs before open(): the clamp of 75 to 60 and ProjectModified are expected from the
    // load, and open() takes the Cancel copy afterwards.
    loadAsProjectFile();
    frmUserCmdList& e = open();

    EXPECT_EQ(e.windowTitle(), QStringLiteral("List RS232 Command"));
    EXPECT_EQ(e.page(), 0);
    EXPECT_EQ(e.lblNumber[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(e.lblNumber[7]->text(), QStringLiteral("8"));
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("Beamer an"));
    EXPECT_EQ(e.txtUserHEX[0]->text(), QStringLiteral("42 5F 4F 4E 0D"));
    // Each hex pair becomes one character in the ASCII box, so 0D shows as a carriage return at
    // the end.
    EXPECT_EQ(e.txtUserASC[0]->text(), QStringLiteral("B_ON\r"));
    // A 00 byte is shown as '|', so 41 00 42 reads A|B.
    EXPECT_EQ(e.txtUserASC[7]->text(), QStringLiteral("A|B"));
    EXPECT_EQ(e.cmbDelay[0]->currentText(), QStringLiteral("    5 sek"));
    // 61 entries, 0 through 60 seconds, so index n means n seconds; item texts carry leading
    // spaces and the unit.
    EXPECT_EQ(e.cmbDelay[0]->count(), 61);
    EXPECT_EQ(e.cmbDelay[0]->itemText(60), QStringLiteral("    60 sek"));
    // The port lists use the same 0 to 60 entries, so 60 is both the longest entry and the clamped
    // value.
    EXPECT_EQ(e.cmbDelayCOM[0]->currentIndex(), 60) << "75 s shows as the longest entry";
    EXPECT_EQ(e.cmbDelayCOM[1]->currentIndex(), 12);
    EXPECT_EQ(state->ProjectData.DeviceInfo.ComLockTime[0], 60) << "and is held so";
    EXPECT_TRUE(e.chkDesc->isChecked()) << "ticked unless the user unticked it";
    // On page 0 the up arrow is hidden and only the down arrow is shown.
    EXPECT_TRUE(e.imgUpDownList[0]->isHidden());
    EXPECT_FALSE(e.imgUpDownList[1]->isHidden());
    // open() copies ProjectData to ProjectBackup; since loading already clamped 75 to 60, the copy
    // equals the clamped data.
    EXPECT_EQ(state->ProjectBackup, state->ProjectData) << "the Cancel copy is taken";
    EXPECT_TRUE(state->ProjectModified) << "the lock time beyond the list changed as the file came in";
    EXPECT_EQ(commands().Description[0].trimmedRight(), QByteArray("Beamer an"));
}

TEST_F(UserCmdList, LockListsShowChosenEntriesInYellow)
{
    // Command 1 gets lock time 3, command 0 keeps 0: the test expects yellow only for the nonzero
    // time.
    setCommand(1, "", "41", 3);
    frmUserCmdList& e = open();
    const QColor yellow(255, 255, 128);
    EXPECT_EQ(e.cmbDelay[1]->palette().color(QPalette::Button), yellow);
    EXPECT_NE(e.cmbDelay[0]->palette().color(QPalette::Button), yellow);

    // The user chooses entry 7 for command 1 with the keyboard.
    clickAt(e.txtInfo[0]);
    // Tab from a description must land on that row's lock list; the assert guards the Down keys
    // that follow.
    keyTo(e.txtInfo[0], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), e.cmbDelay[0]);
    // Seven Down presses step from entry 0 to entry 7, and the choice is stored at once as
    // LockTime[0] = 7, without pressing OK.
    for (int n = 0; n < 7; ++n)
        keyTo(e.cmbDelay[0], Qt::Key_Down);
    EXPECT_EQ(commands().LockTime[0], 7);
    EXPECT_EQ(e.cmbDelay[0]->palette().color(QPalette::Button), yellow);

    // The port lock time of COM2, chosen from its drop-down list.
    clickAt(e.cmbDelayCOM[1]);
    // Clicking the combo opens its popup; the entry is scrolled into view first so its rectangle
    // is on screen for the click at its centre.
    QAbstractItemView* popup = e.cmbDelayCOM[1]->view();
    ASSERT_TRUE(popup->isVisible());
    const QModelIndex entry = popup->model()->index(2, 0);
    popup->scrollTo(entry);
    clickAt(popup->viewport(), popup->visualRect(entry).center());
    // Entry index 2 means 2 seconds, stored straight into COM2's slot of ComLockTime.
    EXPECT_EQ(state->ProjectData.DeviceInfo.ComLockTime[1], 2);
    EXPECT_EQ(e.cmbDelayCOM[1]->palette().color(QPalette::Button), yellow);

    // Escape sent to a focused port lock list must not close the editor window.
    keyTo(e.cmbDelayCOM[1], Qt::Key_Escape);
    EXPECT_TRUE(e.isVisible()) << "Escape does not leave the editor";
}

TEST_F(UserCmdList, TypingCharactersFillsHexAndDescription)
{
    frmUserCmdList& e = open();
    // Typing in the ASCII box rebuilds the hex box with a space after each pair and stores the
    // digits without spaces, so 5 bytes give HexLength 10.
    typeInto(e.txtUserASC[0], QStringLiteral("Hello"));
    EXPECT_EQ(e.txtUserHEX[0]->text(), QStringLiteral("48 65 6C 6C 6F "));
    // chkDesc is ticked by default, so the description follows the typed characters.
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("Hello"));
    EXPECT_EQ(storedHex(0), QByteArray("48656C6C6F"));
    EXPECT_EQ(commands().HexLength[0], 10);
    EXPECT_EQ(commands().Crc8[0], 0xCF);
    EXPECT_EQ(commands().Description[0].trimmedRight(), QByteArray("Hello"));
    // A row that gets bytes has both port outputs ticked.
    EXPECT_TRUE(e.chkCom1Out[0]->isChecked());
    EXPECT_TRUE(e.chkCom2Out[0]->isChecked());

    // Characters beyond ASCII are their Windows-1252 bytes.
    typeInto(e.txtUserASC[1], QString::fromUtf8("ä€"));
    // Two characters give two bytes and four stored digits.
    EXPECT_EQ(storedHex(1), QByteArray("E480"));
    // A character Windows-1252 cannot hold becomes "?".
    typeInto(e.txtUserASC[2], QString::fromUtf8("Ω"));
    // 3F is the byte of '?', and the ASCII box is rewritten to show '?' in place of the typed
    // character.
    EXPECT_EQ(storedHex(2), QByteArray("3F"));
    EXPECT_EQ(e.txtUserASC[2]->text(), QStringLiteral("?"));
}

TEST_F(UserCmdList, HexBytesZeroSurviveKeysInTheCharacterBox)
{
    frmUserCmdList& e = open();
    // Hex with a 00 byte: the ASCII box and the description both read A|B.
    typeInto(e.txtUserHEX[0], QStringLiteral("41 00 42"));
    EXPECT_EQ(e.txtUserASC[0]->text(), QStringLiteral("A|B"));
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("A|B"));
    EXPECT_EQ(storedHex(0), QByteArray("410042"));
    // Six digits for three bytes.
    EXPECT_EQ(commands().HexLength[0], 6);
    EXPECT_EQ(commands().Crc8[0], 0x0F);

    // Moving through the characters changes nothing and asks nothing.
    clickAt(e.txtUserASC[0]);
    // Caret moves alone must leave the stored hex at 410042, although the box reads A|B and a
    // typed '|' would be 7C.
    keyTo(e.txtUserASC[0], Qt::Key_Left);
    keyTo(e.txtUserASC[0], Qt::Key_End);
    EXPECT_EQ(storedHex(0), QByteArray("410042"));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Typing beside the "|" keeps it a 00 byte; a typed "|" is 7C.
    typeInto(e.txtUserASC[0], QStringLiteral("C|"));
    // The existing 00 stays; the new C and '|' append as 43 and 7C.
    EXPECT_EQ(storedHex(0), QByteArray("410042437C"));
    EXPECT_EQ(e.txtUserHEX[0]->text(), QStringLiteral("41 00 42 43 7C "));
    // The CRC is compared with CRC8 over the same five raw bytes, zero included, so it is taken
    // over bytes, not over the hex text.
    EXPECT_EQ(commands().Crc8[0], CRC1632::CRC8(QByteArray("\x41\x00\x42\x43\x7C", 5)));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// One row of the hex typing table: what is typed, the hex box after Tab, the ASCII box, the stored
// digits without spaces, their count and the expected CRC.
struct HexTypingCase {
    const char* typed;
    const char* shown;      // hex box after leaving it
    const char* characters; // ASCII box, UTF-8
    const char* stored;
    // A count of hex digits, not bytes; an odd count is kept as typed.
    int length;
    // 0xFF is expected both for the empty row and for the single digit 4.
    int crc;
};

// Joins the fixture with gtest's parameter interface, so each HexTypingCase runs on a fresh
// project and editor.
class HexTyping : public UserCmdTest, public ::testing::WithParamInterface<HexTypingCase> {};

TEST_P(HexTyping, FiltersFormatsAndStores)
{
    const HexTypingCase& c = GetParam();
    frmUserCmdList& e = open();
    // typeInto sends one key per character, so filtering happens per keystroke: in '4g1-a x' the
    // g, minus and x are dropped and a becomes A.
    typeInto(e.txtUserHEX[3], QString::fromLatin1(c.typed));
    keyTo(e.txtUserHEX[3], Qt::Key_Tab); // leaving the box puts the digits in pairs
    EXPECT_EQ(e.txtUserHEX[3]->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(e.txtUserASC[3]->text(), QString::fromUtf8(c.characters));
    EXPECT_EQ(storedHex(3), QByteArray(c.stored));
    EXPECT_EQ(commands().HexLength[3], c.length);
    EXPECT_EQ(commands().Crc8[3], c.crc);
}

// Worked cases: 414 keeps three digits, shown 41 4, its odd last digit showing as the character
// 04; 0d0a becomes 0D 0A, CR LF; three spaces leave nothing, length 0 and CRC 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexTyping,
    ::testing::Values(HexTypingCase{"414", "41 4", "A\x04", "414", 3, 0x85},
                      HexTypingCase{"4", "4", "", "4", 1, 0xFF},
                      HexTypingCase{"4g1-a x", "41 A", "A\n", "41A", 3, CRC1632::CRC8("A\n")},
                      HexTypingCase{"0d0a", "0D 0A", "\r\n", "0D0A", 4, 0x08},
                      HexTypingCase{"   ", "", "", "", 0, 0xFF}));

TEST_F(UserCmdList, ClipboardShortcutsDoNothingInTheHexBox)
{
    frmUserCmdList& e = open();
    QGuiApplication::clipboard()->setText(QStringLiteral("4142"));
    typeInto(e.txtUserHEX[0], QStringLiteral("43"));
    // The hex box ignores Ctrl+V, Ctrl+A and Ctrl+X, so it still reads 43 although the clipboard
    // holds 4142.
    keyTo(e.txtUserHEX[0], Qt::Key_V, Qt::ControlModifier);
    keyTo(e.txtUserHEX[0], Qt::Key_A, Qt::ControlModifier);
    keyTo(e.txtUserHEX[0], Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e.txtUserHEX[0]->text(), QStringLiteral("43"));
    // Pasting by other means is cleaned.
    QGuiApplication::clipboard()->setText(QStringLiteral("zz4a xy42"));
    // Shift+Insert still pastes: in zz4a xy42 the z, x and y are dropped, a becomes A and the
    // space stays, so 43 followed by 4A 42 gives 434A 42 while the stored hex has no spaces.
    keyTo(e.txtUserHEX[0], Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e.txtUserHEX[0]->text(), QStringLiteral("434A 42"));
    EXPECT_EQ(storedHex(0), QByteArray("434A42"));
}

TEST_F(UserCmdList, ClearingTheHexBoxEmptiesTheCommandAndItsPorts)
{
    setCommand(2, "Licht", "4C 49", 4);
    frmUserCmdList& e = open();
    ASSERT_TRUE(e.chkCom1Out[2]->isChecked());
    clickAt(e.txtUserHEX[2]);
    // From End, five Backspaces remove all five characters of '4C 49', emptying the row.
    keyTo(e.txtUserHEX[2], Qt::Key_End);
    for (int n = 0; n < 5; ++n)
        keyTo(e.txtUserHEX[2], Qt::Key_Backspace);
    EXPECT_EQ(commands().HexLength[2], 0);
    EXPECT_TRUE(commands().HexData[2].isBlank());
    // An empty command is stored as blank hex, length 0 and CRC 0xFF.
    EXPECT_EQ(commands().Crc8[2], 0xFF);
    EXPECT_EQ(e.txtInfo[2]->text(), QString()) << "the description follows the characters";
    // With the bytes gone both port toggles untick, and the project's Com1Enable holds kFalse.
    EXPECT_FALSE(e.chkCom1Out[2]->isChecked());
    EXPECT_FALSE(e.chkCom2Out[2]->isChecked());
    EXPECT_EQ(commands().Com1Enable[2], kFalse);

    // One digit is enough to tick both ports again.
    typeInto(e.txtUserHEX[2], QStringLiteral("7"));
    EXPECT_TRUE(e.chkCom1Out[2]->isChecked());
    EXPECT_TRUE(e.chkCom2Out[2]->isChecked());
}

// The port toggles and their warning bars lie beyond the row box, where no
// one sees them: no one reaches them either.
TEST_F(UserCmdList, PortTogglesAreOutOfEveryonesReach)
{
    setCommand(0, "Licht", "4C", 0);
    // The row has bytes, yet COM1 is off in the project, so open() must show the toggle unticked
    // with its warning.
    commands().Com1Enable[0] = kFalse; // as a read-out from the module may leave it
    frmUserCmdList& e = open();
    EXPECT_FALSE(e.chkCom1Out[0]->isChecked());
    EXPECT_FALSE(e.shpCom1OutWarn[0]->isHidden()) << "the row's warning is kept";
    // Each of the six widgets must report not visible; the object name in the message tells which
    // one failed.
    for (QWidget* w : std::initializer_list<QWidget*>{e.chkCom1Out[0], e.chkCom2Out[0], e.shpCom1OutWarn[0],
                                                      e.shpCom2OutWarn[0], e.lblCom1[0], e.lblCom2[0]})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // Each toggle is also off the keyboard and disabled, so neither Tab nor a click can change it.
    for (QPushButton* toggle : {e.chkCom1Out[0], e.chkCom2Out[0]}) {
        EXPECT_EQ(toggle->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(toggle->isEnabled());
        // Assistive technology acts through the accessibility interface.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(toggle);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->state().disabled);
        EXPECT_TRUE(a->state().invisible);
        ASSERT_NE(a->actionInterface(), nullptr);
        // Every action the interface offers is run, then events are processed so any queued effect
        // lands before the checks below.
        for (const QString& action : a->actionInterface()->actionNames())
            a->actionInterface()->doAction(action);
        QApplication::processEvents();
    }
    // After all that, COM1 is still unticked and COM2 still ticked, as seeded.
    EXPECT_FALSE(e.chkCom1Out[0]->isChecked());
    EXPECT_TRUE(e.chkCom2Out[0]->isChecked());

    // From the hex box the keyboard goes on to the picker button, and Space
    // there does what it shows.
    clickAt(e.txtUserHEX[0]);
    // Tab from the hex box skips the hidden toggles and reaches the row's picker button.
    keyTo(e.txtUserHEX[0], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.cmdAscHex[0]);
    pickerResult = "41";
    // Space presses the picker button; the fixture's runPicker returns 41 and counts the run.
    keyTo(e.cmdAscHex[0], Qt::Key_Space);
    EXPECT_EQ(pickerRuns, 1);
    EXPECT_EQ(commands().Com1Enable[0], kTrue) << "the editor still ticks both ports for the row's bytes";
}

// What the keyboard focus is on stays where the user sees it.
bool shownWhole(const QWidget* w)
{
    // A null or hidden widget fails at once.
    if (!w || !w->isVisible())
        return false;
    QRect area = w->rect();
    // Walks up to the window, moving the rectangle into each parent's coordinates and cutting it
    // to that parent's rect. Example: a 100-wide box at x=50 in a 120-wide parent keeps 70, so the
    // size differs and the result is false.
    for (const QWidget* p = w; !p->isWindow(); p = p->parentWidget()) {
        area.translate(p->pos());
        area &= p->parentWidget()->rect();
    }
    return area.size() == w->size();
}

TEST_F(UserCmdList, TabbingThroughTheWindowNeverLosesTheVisibleFocus)
{
    setCommand(2, "Licht", "4C 49", 4);
    frmUserCmdList& e = open();
    clickAt(e.txtInfo[0]);
    QList<QWidget*> visited;
    // Sixty Tabs, then sixty Backtabs; after every press the focused widget must be shown whole,
    // which rules out focus on the hidden port toggles.
    for (int n = 0; n < 60; ++n) {
        keyTo(e.txtInfo[0], Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(shownWhole(focus)) << n << " " << (focus ? focus->objectName().toStdString() : "none");
        visited << focus;
    }
    // Sixty presses must reach row 2's picker button and the OK button on the way.
    EXPECT_TRUE(visited.contains(e.cmdAscHex[2]));
    EXPECT_TRUE(visited.contains(e.cmdOK));
    for (int n = 0; n < 60; ++n) {
        keyTo(e.txtInfo[0], Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(shownWhole(focus)) << n << " " << (focus ? focus->objectName().toStdString() : "none");
    }
}

TEST_F(UserCmdList, DescriptionTypedIsStored)
{
    frmUserCmdList& e = open();
    // Unticking chkDesc first means typing characters later must leave the typed description
    // alone.
    clickAt(e.chkDesc);
    ASSERT_FALSE(e.chkDesc->isChecked());
    typeInto(e.txtInfo[4], QStringLiteral("  Leinwand auf"));
    // The box keeps the two leading spaces, yet the stored description starts at the L.
    EXPECT_EQ(commands().Description[4].trimmedRight(), QByteArray("Leinwand auf"));
    typeInto(e.txtUserASC[4], QStringLiteral("L"));
    EXPECT_EQ(e.txtInfo[4]->text(), QStringLiteral("  Leinwand auf")) << "unticked: the description stays";
    typeInto(e.txtInfo[4], QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxx"));
    // Twenty-four more characters typed into a box already holding 14 leave 24 in all, so the box
    // stops at 24.
    EXPECT_EQ(e.txtInfo[4]->text().size(), 24) << "24 typed characters at most";
}

TEST_F(UserCmdList, EnterMovesOnAndTheLastRowTurnsThePage)
{
    frmUserCmdList& e = open();
    clickAt(e.txtInfo[2]);
    // Enter moves description, characters, hex, then on to the next row's description.
    keyTo(e.txtInfo[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e.txtUserASC[2]);
    keyTo(e.txtUserASC[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e.txtUserHEX[2]);
    keyTo(e.txtUserHEX[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e.txtInfo[3]);

    // Clicks near the bottom of the scroll bar hit its down arrow; two of them move from page 0 to
    // page 2.
    clickAt(e.VScroll1, QPoint(8, e.VScroll1->height() - 4)); // down arrow: page 2
    clickAt(e.VScroll1, QPoint(8, e.VScroll1->height() - 4));
    ASSERT_EQ(e.page(), 2);
    clickAt(e.txtUserHEX[7]);
    // Enter in the last row's hex box turns to the next page and focuses its first description; on
    // page 3 the first row is command 24, numbered 25.
    keyTo(e.txtUserHEX[7], Qt::Key_Return);
    EXPECT_EQ(e.page(), 3);
    EXPECT_EQ(e.lblNumber[0]->text(), QStringLiteral("25"));
    EXPECT_EQ(QApplication::focusWidget(), e.txtInfo[0]);

    // Scroll value 5 is the last page; Enter in its last row wraps to page 0.
    e.VScroll1->setValue(5);
    clickAt(e.txtUserHEX[7]);
    keyTo(e.txtUserHEX[7], Qt::Key_Return);
    EXPECT_EQ(e.page(), 0);
    EXPECT_EQ(e.lblNumber[0]->text(), QStringLiteral("1"));
}

TEST_F(UserCmdList, PageArrowsAndScrollBarShowEachPage)
{
    frmUserCmdList& e = open();
    for (int p = 1; p < frmUserCmdList::kPages; ++p) {
        // Each click on the down arrow advances one page, and the first row's number is 8p+1.
        clickAt(e.imgUpDownList[1]);
        EXPECT_EQ(e.page(), p);
        EXPECT_EQ(e.lblNumber[0]->text(), QString::number(8 * p + 1));
    }
    // On the last page the down arrow hides and the up arrow shows; one click on it goes back from
    // page 5 to page 4.
    EXPECT_TRUE(e.imgUpDownList[1]->isHidden());
    EXPECT_FALSE(e.imgUpDownList[0]->isHidden());
    clickAt(e.imgUpDownList[0]);
    EXPECT_EQ(e.page(), 4);
}

TEST_F(UserCmdList, PageSwitchingKeepsEditsAndEveryCommandsLockTime)
{
    setCommand(8, "Neun", "39", 10);
    setCommand(9, "Zehn", "31 30", 0);
    frmUserCmdList& e = open();
    // Edits on page 0 must survive a round trip to page 1 and back, and page 1 must show its own
    // commands' lock times, not page 0's.
    clickAt(e.chkDesc); // descriptions stay as typed
    typeInto(e.txtUserHEX[0], QStringLiteral("01 02"));
    typeInto(e.txtInfo[0], QStringLiteral("Eins"));
    // setCurrentIndex without user input still stores: LockTime[0] and [1] read 5 and 33 later.
    e.cmbDelay[0]->setCurrentIndex(5);
    e.cmbDelay[1]->setCurrentIndex(33);

    clickAt(e.imgUpDownList[1]);
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("Neun"));
    // Rows on page 1 are commands 8 and 9, seeded with 10 and 0.
    EXPECT_EQ(e.cmbDelay[0]->currentIndex(), 10);
    EXPECT_EQ(e.cmbDelay[1]->currentIndex(), 0);
    EXPECT_EQ(commands().LockTime[8], 10);
    EXPECT_EQ(commands().LockTime[9], 0);
    EXPECT_EQ(storedHex(8), QByteArray("39"));

    clickAt(e.imgUpDownList[0]);
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("Eins"));
    EXPECT_EQ(e.txtUserHEX[0]->text(), QStringLiteral("01 02"));
    EXPECT_EQ(e.cmbDelay[0]->currentIndex(), 5);
    EXPECT_EQ(commands().LockTime[0], 5);
    EXPECT_EQ(commands().LockTime[1], 33);
    EXPECT_EQ(commands().LockTime[8], 10);
}

// With "Ascii-Text als Beschreibung übernehmen" ticked, only an edit of a
// row's bytes lets its description follow the characters.
TEST_F(UserCmdList, ShowingAPageNeverChangesADescription)
{
    // Command 8's description differs from its characters AB, so any resync from the characters
    // would show.
    setCommand(8, "anders", "41 42", 7);
    setCommand(9, "", "43", 0);
    setCommand(47, "Letzter", "FF 00", 0);
    // A full copy of the tables, compared with UserCommand's == after paging.
    const UserCommand before = commands();
    frmUserCmdList& e = open();
    ASSERT_TRUE(e.chkDesc->isChecked());
    clickAt(e.imgUpDownList[1]);
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("anders"));
    EXPECT_EQ(e.txtUserASC[0]->text(), QStringLiteral("AB"));
    EXPECT_EQ(e.txtInfo[1]->text(), QString());
    // Scroll value 5 shows commands 40 to 47, so row 7 is command 47.
    e.VScroll1->setValue(5);
    EXPECT_EQ(e.txtInfo[7]->text(), QStringLiteral("Letzter"));
    e.VScroll1->setValue(1);
    EXPECT_TRUE(commands() == before) << "showing stores nothing";

    // Keys that edit nothing leave it too.
    clickAt(e.txtUserHEX[0]);
    keyTo(e.txtUserHEX[0], Qt::Key_Left);
    keyTo(e.txtUserHEX[0], Qt::Key_End);
    clickAt(e.txtUserASC[0]);
    keyTo(e.txtUserASC[0], Qt::Key_Home);
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("anders"));
    EXPECT_EQ(commands().Description[8].trimmedRight(), QByteArray("anders"));

    // An edit of the bytes does: typed in either box, or picked.
    typeInto(e.txtUserHEX[0], QStringLiteral(" 43"));
    EXPECT_EQ(e.txtInfo[0]->text(), QStringLiteral("ABC"));
    EXPECT_EQ(commands().Description[8].trimmedRight(), QByteArray("ABC"));
    typeInto(e.txtUserASC[1], QStringLiteral("D"));
    EXPECT_EQ(commands().Description[9].trimmedRight(), QByteArray("CD"));
    // The picker result 45 46 replaces row 2 on page 1, command 10, and its description follows as
    // EF.
    pickerResult = "45 46";
    clickAt(e.cmdAscHex[2]);
    EXPECT_EQ(commands().Description[10].trimmedRight(), QByteArray("EF"));

    // OK must not rewrite descriptions of commands off the shown page, such as 47.
    clickAt(e.cmdOK);
    EXPECT_EQ(commands().Description[47].trimmedRight(), QByteArray("Letzter"));
}

// A project file (damaged or foreign) with lock times above the 60 s the
// lists offer, loaded: the editor shows 60 and the project holds 60.
TEST_F(UserCmdList, StoredLockTimeAboveSixtyShowsSixtyAndIsStoredSo)
{
    setCommand(0, "x", "41", 0);
    setCommand(12, "y", "42", 0);
    // Times above 60 are written after setCommand, which takes a uint8_t, and then pass through
    // loading.
    commands().LockTime[0] = 90;
    commands().LockTime[12] = 200;
    loadAsProjectFile();
    frmUserCmdList& e = open();
    EXPECT_EQ(e.cmbDelay[0]->currentText(), QStringLiteral("    60 sek"));
    EXPECT_EQ(commands().LockTime[0], 60);
    // Command 12 is on page 1, not shown at open, yet it is clamped too.
    EXPECT_EQ(commands().LockTime[12], 60) << "on every page";
    EXPECT_TRUE(state->ProjectModified);
    EXPECT_EQ(state->ProjectBackup.UserCommand.LockTime[0], 60) << "Cancel keeps what was shown";
    // Row 4 of page 1 is command 12.
    clickAt(e.imgUpDownList[1]);
    EXPECT_EQ(e.cmbDelay[4]->currentText(), QStringLiteral("    60 sek"));

    // OK closes the editor and keeps the clamped values.
    clickAt(e.cmdOK);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(commands().LockTime[0], 60);
    EXPECT_EQ(commands().LockTime[12], 60);
}

// selected is SelectedUserCmdIndex before open; page is the expected page; focusRow is the row
// whose description should get focus.
struct OpenCase {
    int selected;
    int page;
    int focusRow; // -1: the editor chooses no row
};

class OpeningSelection : public UserCmdTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpeningSelection, ShowsThePageOfTheSelectedCommand)
{
    state->SelectedUserCmdIndex = GetParam().selected;
    frmUserCmdList& e = open();
    EXPECT_EQ(e.page(), GetParam().page);
    EXPECT_EQ(e.lblNumber[0]->text(), QString::number(8 * GetParam().page + 1));
    if (GetParam().focusRow >= 0) {
        EXPECT_EQ(QApplication::focusWidget(), e.txtInfo[static_cast<std::size_t>(GetParam().focusRow)]);
    }
}

// 47 and 40 both give page 5, rows 7 and 0; 9 gives page 1, row 1; -1 and 48 lie outside the 48
// commands and open page 0 without a focus check.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningSelection,
                         ::testing::Values(OpenCase{47, 5, 7}, OpenCase{40, 5, 0}, OpenCase{9, 1, 1},
                                           OpenCase{-1, 0, -1}, OpenCase{48, 0, -1}));

TEST_F(UserCmdList, DoubleClickOnAHexPairSelectsItsCharacter)
{
    setCommand(0, "", "41 42 43", 0);
    frmUserCmdList& e = open();
    RowLineEdit* hex = e.txtUserHEX[0];
    const QFontMetrics m = hex->fontMetrics();
    // x lies within the pair 42: the average of the widths of '41 ' and '41 42', plus 4 pixels.
    const int x = (m.horizontalAdvance(QStringLiteral("41 ")) + m.horizontalAdvance(QStringLiteral("41 42"))) / 2 + 4;
    doubleClickAt(hex, QPoint(x, hex->height() / 2));
    // A double click on a pair moves focus to the ASCII box and selects that pair's character, B.
    EXPECT_EQ(QApplication::focusWidget(), e.txtUserASC[0]);
    EXPECT_EQ(e.txtUserASC[0]->selectedText(), QStringLiteral("B"));
}

TEST_F(UserCmdList, PickerResultReplacesTheRowsBytes)
{
    setCommand(1, "", "41 42", 0);
    frmUserCmdList& e = open();
    // The picker returns 0D0A without spaces; the editor groups it into pairs and stores the same
    // digits with the CRC for CR LF.
    pickerResult = "0D0A";
    clickAt(e.cmdAscHex[1]);
    EXPECT_EQ(pickerRuns, 1);
    EXPECT_EQ(e.txtUserHEX[1]->text(), QStringLiteral("0D 0A"));
    EXPECT_EQ(storedHex(1), QByteArray("0D0A"));
    EXPECT_EQ(commands().Crc8[1], 0x08);

    // Nothing picked: the row stays.
    pickerResult = "  ";
    clickAt(e.cmdAscHex[1]);
    EXPECT_EQ(storedHex(1), QByteArray("0D0A"));
}

TEST_F(UserCmdList, ThePickerButtonOpensThePicker)
{
    // The editor's own picker, as a user works it.
    auto real = std::make_unique<frmUserCmdList>(*state);
    real->show();
    (void)QTest::qWaitForWindowExposed(real.get());
    // whileModal polls for the picker while the opening click runs, clicks List1's items at rows
    // 0x31 and 0x00, then presses CmdHex[2], which the checks below show hands back 31 00.
    const bool seen = whileModal<frmAscCode>([&] { clickAt(real->cmdAscHex[2]); },
                                             [](frmAscCode& picker) {
                                                 for (int code : {0x31, 0x00}) {
                                                     QListWidgetItem* item = picker.List1->item(code);
                                                     picker.List1->scrollToItem(item);
                                                     clickAt(picker.List1->viewport(),
                                                             picker.List1->visualItemRect(item).center());
                                                 }
                                                 clickAt(picker.CmdHex[2]);
                                             });
    // seen is false if no picker showed within the poll's two seconds.
    EXPECT_TRUE(seen);
    EXPECT_EQ(real->txtUserHEX[2]->text(), QStringLiteral("31 00"));
    // 00 shows as '|' after the 1.
    EXPECT_EQ(real->txtUserASC[2]->text(), QStringLiteral("1|"));
    EXPECT_EQ(storedHex(2), QByteArray("3100"));
}

} // namespace

namespace {

TEST_F(UserCmdList, TextsOfTheChosenLanguage)
{
    // Language 1 with eight texts set by index; the editor must take its button, label and
    // checkbox texts from that table.
    setLanguageId(1);
    const std::pair<int, const char*> texts[] = {{665, "Cancel"},           {757, "Description:"},
                                                 {674, "Description 8:"},   {756, "HEX 1:"},
                                                 {760, "Port 2"},           {762, "Lock after sending"},
                                                 {758, "Text as description"}, {759, "Done"}};
    for (const auto& [index, text] : texts)
        languageTable().setText(index, QString::fromLatin1(text));
    frmUserCmdList& e = open();
    EXPECT_EQ(e.Command2->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(e.lblInfo[0]->text(), QStringLiteral("Description:"));
    EXPECT_EQ(e.lblInfo[7]->text(), QStringLiteral("Description 8:"));
    EXPECT_EQ(e.lblHEX[0]->text(), QStringLiteral("HEX 1:"));
    EXPECT_EQ(e.lblDelayCOM[1]->text(), QStringLiteral("Port 2"));
    EXPECT_EQ(e.Label1->text(), QStringLiteral("Lock after sending"));
    EXPECT_EQ(e.chkDesc->text(), QStringLiteral("Text as description"));
    EXPECT_EQ(e.cmdOK->text(), QStringLiteral("Done"));
    // The caption is not taken from the table, and the lock lists keep their 61 entries.
    EXPECT_EQ(e.windowTitle(), QStringLiteral("List RS232 Command")) << "the caption stays";
    EXPECT_EQ(e.cmbDelay[0]->count(), 61);
}

} // namespace
