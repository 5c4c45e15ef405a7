/*
 * Checks how the RS232 user command editor closes and which byte limits it enforces. OK marks the
 * project as modified and enables both ports on every command, while Cancel asks first and, on
 * Yes, puts the project back exactly as it was opened. Edits reach the project as they are typed,
 * which is why Cancel has to restore a copy. Length and hex checks refuse input beyond 28 bytes
 * wherever it comes from, and OK refuses an odd digit count. The fixture's scripted prompter
 * records every message and answers the questions.
 */
#include "user_cmd_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

using UserCmdClosing = UserCmdTest;
using UserCmdLimits = UserCmdTest;

// The exact question Cancel asks; the messages are compared against it as a whole.
const QString kCancelQuestion = QStringLiteral("Abbrechen ?");

TEST_F(UserCmdClosing, OkMarksTheProjectAndAllowsBothPorts)
{
    setCommand(9, "Licht", "4C", 0);
    commands().Com1Enable[9] = kFalse; // as a read-out from the module may leave it
    commands().Com2Enable[30] = kFalse;
    frmUserCmdList& e = open();
    typeInto(e.txtUserHEX[0], QStringLiteral("41"));
    // Paging forward shows commands 8 to 15, so row 1 is command index 9, whose COM1 box was
    // cleared above.
    clickAt(e.imgUpDownList[1]);
    ASSERT_FALSE(e.chkCom1Out[1]->isChecked());
    clickAt(e.cmdOK);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_TRUE(state->ProjectModified);
    // OK sets both enables on every command, including the two that were cleared before opening.
    for (int k = 0; k < kUserCommandCount; ++k) {
        EXPECT_EQ(commands().Com1Enable[static_cast<std::size_t>(k)], kTrue) << k;
        EXPECT_EQ(commands().Com2Enable[static_cast<std::size_t>(k)], kTrue) << k;
    }
    EXPECT_EQ(storedHex(0), QByteArray("41"));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(UserCmdClosing, OkWithoutEditsStillMarksTheProject)
{
    frmUserCmdList& e = open();
    clickAt(e.cmdOK);
    EXPECT_TRUE(state->ProjectModified);
}

// On No the window stays open, and the typed "Hi" is already stored as hex 4869, because edits are
// written to the project as they are typed.
TEST_F(UserCmdClosing, CancelAnsweredNoKeepsEditing)
{
    frmUserCmdList& e = open();
    typeInto(e.txtUserASC[0], QStringLiteral("Hi"));
    prompter.answers = {MsgAnswer::No};
    clickAt(e.Command2);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, kCancelQuestion);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(storedHex(0), QByteArray("4869"));
}

TEST_F(UserCmdClosing, CancelRestoresTheProjectExactly)
{
    setCommand(3, "Licht", "4C", 9);
    commands().Com1Enable[3] = kFalse; // as a read-out from the module may leave it
    commands().Com2Enable[20] = kTrue;
    state->ProjectData.DeviceInfo.ComLockTime = {4, 59};
    // A value copy taken before opening; the comparison below covers the whole project data, lock
    // times and port enables included.
    const ProjectData before = state->ProjectData;
    frmUserCmdList& e = open();
    typeInto(e.txtUserASC[0], QStringLiteral("Hi"));
    typeInto(e.txtInfo[3], QStringLiteral(" neu"));
    e.cmbDelayCOM[0]->setCurrentIndex(30);
    clickAt(e.imgUpDownList[1]);
    typeInto(e.txtUserHEX[0], QStringLiteral("99"));

    prompter.answers = {MsgAnswer::Yes};
    clickAt(e.Command2);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_TRUE(state->ProjectData == before) << "the port enables included";
    EXPECT_FALSE(state->ProjectModified);
}

// The fill option is kept in QSettings under "AscFill/On" as "0" or "1", is read back at the next
// opening, and is written at every close, whether by OK or Cancel.
TEST_F(UserCmdClosing, TheOptionIsRememberedForTheNextOpening)
{
    frmUserCmdList& e = open();
    ASSERT_TRUE(e.chkDesc->isChecked());
    clickAt(e.chkDesc);
    clickAt(e.cmdOK);
    EXPECT_EQ(QSettings().value(QStringLiteral("AscFill/On")).toString(), QStringLiteral("0"));

    frmUserCmdList& again = open();
    EXPECT_FALSE(again.chkDesc->isChecked());
    clickAt(again.chkDesc);
    prompter.answers = {MsgAnswer::Yes};
    clickAt(again.Command2);
    EXPECT_EQ(QSettings().value(QStringLiteral("AscFill/On")).toString(), QStringLiteral("1"))
        << "written at every close";
}

// Neither close() nor Escape closes the window, and it has no close button, so OK and Cancel are
// the only ways out.
TEST_F(UserCmdClosing, TheWindowCannotBeClosedOtherwise)
{
    frmUserCmdList& e = open();
    e.close();
    EXPECT_TRUE(e.isVisible());
    keyTo(e.txtInfo[0], Qt::Key_Escape);
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(e.windowFlags() & Qt::WindowCloseButtonHint);
}

// Page 1, row 2 is command 11 (1 × 8 + 2 + 1). "41 4" holds three digits; after the refusal the
// editor returns from page 0 to page 1 and focuses that box.
TEST_F(UserCmdLimits, OkRefusesAnOddNumberOfHexDigits)
{
    frmUserCmdList& e = open();
    clickAt(e.imgUpDownList[1]);
    typeInto(e.txtUserHEX[2], QStringLiteral("41 4"));
    clickAt(e.imgUpDownList[0]);
    clickAt(e.cmdOK);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Befehl 11: ungerade Anzahl Hex-Zeichen")))
        << prompter.messages[0].text.toStdString();
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(state->ProjectModified);
    EXPECT_EQ(e.page(), 1) << "the command is shown";
    EXPECT_EQ(QApplication::focusWidget(), e.txtUserHEX[2]);

    // Appending "2" gives "41 42", an even count, and the digits are stored without the space.
    typeInto(e.txtUserHEX[2], QStringLiteral("2"));
    clickAt(e.cmdOK);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(storedHex(10), QByteArray("4142"));
}

// Index 44 is command 45, on page 5, row 4 (5 × 8 + 4).
TEST_F(UserCmdLimits, OkRefusesACommandLongerThanTheModuleHolds)
{
    // 30 bytes, from a project of an older version.
    storeUserCommand(commands(), 44, {"", QByteArray("41").repeated(30), 0, true, true});
    frmUserCmdList& e = open();
    clickAt(e.cmdOK);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QString::fromUtf8("Befehl 45: höchstens 28 Byte")))
        << prompter.messages[0].text.toStdString();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.page(), 5);
    // 30 bytes shown as pairs with single spaces: 30 × 3 − 1 = 89 characters.
    EXPECT_EQ(e.txtUserHEX[4]->text().size(), 30 * 3 - 1) << "shown whole, not cut";

    // Shortening it is allowed.
    clickAt(e.txtUserHEX[4]);
    keyTo(e.txtUserHEX[4], Qt::Key_End);
    // Six backspaces remove two " 41" groups, leaving 28 bytes, which is 56 hex digits.
    for (int n = 0; n < 6; ++n)
        keyTo(e.txtUserHEX[4], Qt::Key_Backspace);
    EXPECT_EQ(commands().HexLength[44], 56);
    clickAt(e.cmdOK);
    EXPECT_FALSE(e.isVisible());
}

// 28 characters make 28 bytes and 56 digits; the 29th is refused with a two-language message, and
// the box and the store keep their earlier contents.
TEST_F(UserCmdLimits, CharactersBeyondTwentyEightBytesAreRefused)
{
    frmUserCmdList& e = open();
    const QString full(28, u'x');
    typeInto(e.txtUserASC[0], full);
    EXPECT_EQ(commands().HexLength[0], 56);
    EXPECT_TRUE(prompter.messages.isEmpty());
    typeInto(e.txtUserASC[0], QStringLiteral("y"));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QString::fromUtf8("Befehl 1: höchstens 28 Byte")));
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("Command 1: at most 28 bytes")));
    EXPECT_EQ(e.txtUserASC[0]->text(), full);
    EXPECT_EQ(commands().HexLength[0], 56);
    EXPECT_EQ(storedHex(0), QByteArray("78").repeated(28));
}

// A 29-byte paste through Shift+Insert is refused whole, not cut down: the box keeps "12 " and the
// store keeps 12.
TEST_F(UserCmdLimits, HexDigitsBeyondTwentyEightBytesAreRefused)
{
    frmUserCmdList& e = open();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(QByteArray("AB").repeated(29)));
    typeInto(e.txtUserHEX[1], QStringLiteral("12 "));
    keyTo(e.txtUserHEX[1], Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QString::fromUtf8("Befehl 2: höchstens 28 Byte")));
    EXPECT_EQ(e.txtUserHEX[1]->text(), QStringLiteral("12 "));
    EXPECT_EQ(storedHex(1), QByteArray("12"));

    // Digit by digit: the 57th digit is refused.
    typeInto(e.txtUserHEX[2], QString(56, u'7'));
    EXPECT_EQ(commands().HexLength[2], 56);
    typeInto(e.txtUserHEX[2], QStringLiteral("7"));
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(commands().HexLength[2], 56);
}

// A 29-byte picker result is refused with a warning and the earlier "01 02" stays; 28 bytes are
// accepted.
TEST_F(UserCmdLimits, PickerResultLongerThanTwentyEightBytesIsRefused)
{
    setCommand(5, "alt", "01 02", 0);
    frmUserCmdList& e = open();
    pickerResult = QByteArray("0D").repeated(29);
    clickAt(e.cmdAscHex[5]);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QString::fromUtf8("Befehl 6: höchstens 28 Byte")));
    EXPECT_EQ(e.txtUserHEX[5]->text(), QStringLiteral("01 02"));
    EXPECT_EQ(storedHex(5), QByteArray("0102"));

    pickerResult = QByteArray("0D").repeated(28);
    clickAt(e.cmdAscHex[5]);
    EXPECT_EQ(commands().HexLength[5], 56);
}

} // namespace
