// The IR code editor's rows and commands over a project fixture, without a
// module link.
#include "ir_editor_fixture.h"

#include "controls/ole_color.h"
#include "ir/ir_code_record.h"

#include <QMenu>
#include <QScrollBar>

using namespace ordel;
using namespace ordel::test;

namespace {

// Background of any lock time above zero, in the rows and in the base lists; a lock time of zero
// keeps the system colours.
constexpr OleColor kPaleYellow = oleRgb(255, 255, 128);
constexpr OleColor kBlack = oleRgb(0, 0, 0);

// A 50-byte code with its length in byte 0 and the marker in the last byte, so slots 0 and 5 hold
// different codes.
QByteArray someCode(int marker)
{
    QByteArray code(50, '\0');
    code[0] = 50;
    code[2] = 6;
    code[49] = static_cast<char>(marker);
    return code;
}

class IrEditor : public IrEditorTest {
protected:
    // Slots 0-6 with every kind of value the rows show.
    void fillFixture()
    {
        // The row shows this model text without its leading blanks, and OK stores it that way.
        slot(0).ModelText = "  Sony TV";
        slot(0).FunctionText = " Power";
        // Mode 0 shows as "1 Normal" but stays 0 in the slot.
        slot(0).LearnMode = 0;
        slot(0).LockTime = 5;
        // Any nonzero Repeat ticks the row. On OK a ticked row stores 60, so slot 2's 1 also
        // becomes 60.
        slot(0).Repeat = 60;
        SetIRCodeBytes(project->ProjectData, 0, someCode(1));
        slot(1).LearnMode = 2;
        slot(1).LockTime = 0;
        slot(1).FunctionText = "Mute";
        slot(2).LearnMode = 3;
        slot(2).Repeat = 1;
        slot(3).LearnMode = 4;
        // Mode 9 shows no mode text and is kept as 9 through OK.
        slot(4).LearnMode = 9;
        slot(4).LockTime = 45;
        // Opening clears Reserved3; only Cancel brings the 7 back.
        slot(5).Reserved3 = 7;
        SetIRCodeBytes(project->ProjectData, 5, someCode(5));
        // Row 6's picture. It survives Cancel, but renewing the list resets it to 0.
        irEditorState().IrIconState[6] = 3;
        // Base lock times shown by cmbDelayIR[0] to cmbDelayIR[3].
        project->ProjectData.DeviceInfo.IrLockTime = {0, 12, 60, 59};
    }

    // Empty when no message has been shown.
    QString lastText() const { return prompter.messages.isEmpty() ? QString() : prompter.messages.last().text; }
};

TEST_F(IrEditor, OpensWithTheProjectsRows)
{
    fillFixture();
    // Lock times above 60, as a damaged or foreign project file holds them.
    slot(4).LockTime = 90;
    project->ProjectData.DeviceInfo.IrLockTime[3] = 99;
    // Loading as a project file lets the opening clamp lock times above 60 to 60 and mark the
    // project modified.
    loadAsProjectFile();
    // How long the opening takes is measured by bench/ir_editor_bench.
    frmIRControl& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dalvo-Control"));
    // 96 rows, captioned with two-digit numbers at opening.
    EXPECT_EQ(rows().ListCount(), 96);
    EXPECT_EQ(rows().ListIndex(), 0);
    EXPECT_EQ(rows().Caption(0), QStringLiteral("IR Command 01"));
    EXPECT_EQ(rows().Caption(95), QStringLiteral("IR Command 96"));
    EXPECT_EQ(rows().Text(0), QStringLiteral("Sony TV"));
    EXPECT_EQ(rows().Text2(0), QStringLiteral("Power"));
    EXPECT_EQ(rows().Text2(2), QString());
    EXPECT_EQ(rows().MaxLength(0), 16);
    EXPECT_EQ(rows().MaxLength2(95), 16);

    // Learn mode texts and colours; a mode above 4 shows none.
    const struct {
        int row;
        const char* text;
        OleColor colour;
    } modes[] = {{0, "1 Normal", kBlack},
                 {1, "2 Schwierig", oleRgb(200, 0, 0)},
                 {2, "3 Normal wiederholt", oleRgb(0, 0, 200)},
                 {3, "4 Schwierig wiederholt", oleRgb(200, 0, 0)},
                 {4, "", 0}};
    for (const auto& m : modes) {
        EXPECT_EQ(rows().Caption2(m.row), QString::fromLatin1(m.text)) << m.row;
        // The row with no mode text has no colour to check.
        if (m.text[0]) {
            EXPECT_EQ(rows().Caption2ForeColor(m.row), m.colour) << m.row;
        }
    }
    EXPECT_EQ(slot(0).LearnMode, 0) << "shown as mode 1, stored as it was";

    // Lock times with their colours, Repeat ticks, pictures.
    EXPECT_EQ(rows().ComboListIndex(0), 5);
    EXPECT_EQ(rows().ComboboxBackColor(0), kPaleYellow);
    EXPECT_EQ(rows().ComboboxForeColor(0), kBlack);
    EXPECT_EQ(rows().ComboListIndex(1), 0);
    EXPECT_EQ(rows().ComboboxBackColor(1), sysColor::Window);
    EXPECT_EQ(rows().ComboboxForeColor(1), sysColor::WindowText);
    EXPECT_EQ(rows().ComboListIndex(4), 60) << "90 s shows as the longest entry";
    EXPECT_EQ(slot(4).LockTime, 60) << "and is held so";
    EXPECT_TRUE(rows().CheckboxValue(0));
    EXPECT_TRUE(rows().CheckboxValue(2));
    EXPECT_FALSE(rows().CheckboxValue(1));
    EXPECT_EQ(rows().PictureID(6), 3);
    EXPECT_EQ(rows().PictureID(0), 0);
    // Entry texts start with four blanks.
    EXPECT_EQ(rows().ComboEntryText(0), QStringLiteral("    0 sek"));
    EXPECT_EQ(rows().ComboEntryText(60), QStringLiteral("    60 sek"));
    EXPECT_EQ(rows().HeadCaption(1), QStringLiteral("IR Befehl Index"));
    EXPECT_EQ(rows().HeadCaption(7), QStringLiteral("IR Sendetest"));
    EXPECT_EQ(rows().MenuCaption(0), QStringLiteral("IR Lernmodus"));
    EXPECT_EQ(rows().MenuCaption(4), QStringLiteral("4 Schwierig wiederholt"));
    EXPECT_EQ(imports().ListCount(), 0);
    EXPECT_EQ(imports().HeadCaption(2), QStringLiteral("Hersteller/Model"));

    // Base lock times; one above 60 shows as the longest and is held so.
    const int shown[] = {0, 12, 60, 60};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(w.cmbDelayIR[i]->count(), 61);
        EXPECT_EQ(w.cmbDelayIR[i]->currentIndex(), shown[i]) << i;
        const QColor base = w.cmbDelayIR[i]->palette().color(QPalette::Base);
        // The base is pale yellow only for a lock time above zero.
        EXPECT_EQ(base == QColor(255, 255, 128), shown[i] > 0) << i;
    }
    EXPECT_EQ(project->ProjectData.DeviceInfo.IrLockTime[3], 60);

    // Opening clears every slot's Reserved3 after taking the Cancel copy.
    EXPECT_EQ(slot(5).Reserved3, 0);
    // The Cancel copy was taken before Reserved3 was cleared, so it still holds 7.
    EXPECT_EQ(project->ProjectBackup.IrCodeSlot[5].Reserved3, 7);
    EXPECT_EQ(project->ProjectBackup.IrCodeSlot[0], slot(0));
    // The copy was taken after the clamping, so Cancel restores 60, not 90.
    EXPECT_EQ(project->ProjectBackup.IrCodeSlot[4].LockTime, 60) << "the copy holds what the rows show";
    EXPECT_TRUE(project->ProjectModified) << "the lock times beyond the lists changed as the file came in";
}

TEST_F(IrEditor, WithoutALinkNoSendButtonsAndNoLearning)
{
    frmIRControl& w = open();
    EXPECT_FALSE(rows().EnabledButton());
    EXPECT_FALSE(w.cmdIRCLearn->isEnabled());
    EXPECT_FALSE(w.cmdIRCLearnAll->isEnabled());
    EXPECT_FALSE(w.cmdIRCStop->isEnabled());
    EXPECT_FALSE(w.cmdAddCCFData->isVisible());
    EXPECT_TRUE(w.cmdQuit->isEnabled());
    EXPECT_FALSE(sendButton(1, 0)->isVisible());
    // Clicking the learn buttons' places does nothing.
    clickAt(w.cmdIRCLearn);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(IrEditor, TypedTextsAndTicksReachTheSlotsOnOk)
{
    fillFixture();
    frmIRControl& w = open();
    QLineEdit* model = cell<QLineEdit>(rows(), "txtText", 2);
    clickAt(model);
    // 18 characters are typed, and the row keeps only the first 16.
    QTest::keyClicks(model, QStringLiteral("Panasonic-Beamer-X"));
    QTest::keyRelease(model, Qt::Key_X);
    EXPECT_EQ(rows().Text(2), QStringLiteral("Panasonic-Beamer")) << "16 characters at most";
    QCheckBox* repeat = cell<QCheckBox>(rows(), "chkbox", 1);
    clickAt(repeat);
    EXPECT_TRUE(rows().CheckboxValue(1));
    EXPECT_EQ(slot(1).Repeat, 0) << "the tick waits for OK";

    clickAt(w.cmdQuit);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(project->ProjectModified);
    EXPECT_EQ(slot(2).ModelText.raw(), QByteArray("Panasonic-Beamer"));
    // Stored texts are padded with blanks to 16 bytes: the 7-character model text plus 9 blanks.
    EXPECT_EQ(slot(0).ModelText.raw(), QByteArray("Sony TV         ")) << "leading blanks are lost";
    EXPECT_EQ(slot(0).FunctionText.raw(), QByteArray("Power           "));
    // The tick clicked on row 1 stores 60 on OK.
    EXPECT_EQ(slot(1).Repeat, 60);
    EXPECT_EQ(slot(2).Repeat, 60);
    EXPECT_EQ(slot(0).LockTime, 5);
    EXPECT_EQ(slot(4).LockTime, 45);
    EXPECT_EQ(slot(4).LearnMode, 9);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(IrEditor, OkWithoutChangesStillMarksTheProject)
{
    open();
    clickAt(editor->cmdQuit);
    // OK marks the project modified even when nothing changed.
    EXPECT_TRUE(project->ProjectModified);
}

TEST_F(IrEditor, CancelAsksAndPutsTheProjectBack)
{
    fillFixture();
    const ProjectData before = project->ProjectData;
    frmIRControl& w = open();
    // Changes that reach the project at once.
    pickRow(rows(), 0);
    // Delete and the base lock choice write to the project at once, before OK or Cancel.
    clickAt(w.cmdIRCRemove);
    w.cmbDelayIR[2]->setFocus();
    keyTo(w.cmbDelayIR[2], Qt::Key_Home);
    EXPECT_EQ(project->ProjectData.DeviceInfo.IrLockTime[2], 0);
    EXPECT_EQ(slot(0).CodeLength, 0);

    // No keeps the window open and leaves those changes in place.
    prompter.answers = {MsgAnswer::No};
    clickAt(w.Command2);
    EXPECT_EQ(lastText(), QStringLiteral("Abbrechen ?"));
    EXPECT_EQ(prompter.messages.last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(slot(0).CodeLength, 0);

    // Yes restores the slots, Reserved3, the device info and the unmodified flag from the copy
    // taken at opening.
    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.Command2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(slot(0), before.IrCodeSlot[0]);
    EXPECT_EQ(slot(5).Reserved3, 7);
    EXPECT_EQ(project->ProjectData.DeviceInfo, before.DeviceInfo);
    EXPECT_FALSE(project->ProjectModified);
    EXPECT_EQ(irEditorState().IrIconState[6], 3) << "the row pictures survive a Cancel";
}

TEST_F(IrEditor, EscapeAsksTheCancelQuestion)
{
    frmIRControl& w = open();
    prompter.answers = {MsgAnswer::No};
    // Escape on any control leads to the same question as Cancel.
    keyTo(w.cmdQuit, Qt::Key_Escape);
    EXPECT_EQ(lastText(), QStringLiteral("Abbrechen ?"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(IrEditor, ALearnModeChosenInTheRowMenuIsStoredAtOnce)
{
    fillFixture();
    open();
    int offered = -1;
    int choice = 3;
    // The runner receives the built menu and returns the chosen index. Index 0 is the "IR
    // Lernmodus" heading, and 1 to 4 are the modes.
    rows().setMenuRunner([&](QMenu& menu) {
        offered = int(menu.actions().size());
        return choice;
    });
    pickRow(rows(), 1);
    clickAt(cell<QToolButton>(rows(), "cmdMenu", 1));
    // The menu holds the heading plus the four modes.
    EXPECT_GT(offered, 4);
    EXPECT_EQ(rows().Caption2(1), QStringLiteral("3 Normal wiederholt"));
    EXPECT_EQ(rows().Caption2ForeColor(1), oleRgb(0, 0, 200));
    // The chosen mode reaches the slot at once, without OK.
    EXPECT_EQ(slot(1).LearnMode, 3);

    choice = 0; // dismissed
    clickAt(cell<QToolButton>(rows(), "cmdMenu", 1));
    EXPECT_EQ(slot(1).LearnMode, 3);
    EXPECT_EQ(rows().Caption2(1), QStringLiteral("3 Normal wiederholt"));
}

TEST_F(IrEditor, BaseLockChoiceReachesTheDeviceAtOnce)
{
    fillFixture();
    frmIRControl& w = open();
    QComboBox* list = w.cmbDelayIR[0];
    list->setFocus();
    // End picks 60 seconds, which is written to the device info at once.
    keyTo(list, Qt::Key_End);
    EXPECT_EQ(project->ProjectData.DeviceInfo.IrLockTime[0], 60);
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(255, 255, 128));
    keyTo(list, Qt::Key_Home);
    EXPECT_EQ(project->ProjectData.DeviceInfo.IrLockTime[0], 0);
    EXPECT_NE(list->palette().color(QPalette::Base), QColor(255, 255, 128));
}

// Rows share the list's twelve slots as it scrolls: each shows its own
// lock time, one beyond the list as the longest.
TEST_F(IrEditor, EveryRowShowsItsOwnLockTimeAfterScrolling)
{
    // LockTime is k % 7, so neighbouring rows differ. The 75 and 255 below are above the list and
    // become 60.
    for (int k = 0; k < kIrSlotCount; ++k)
        slot(k).LockTime = static_cast<uint8_t>(k % 7);
    slot(20).LockTime = 75;
    slot(95).LockTime = 255;
    loadAsProjectFile();
    frmIRControl& w = open();
    EXPECT_TRUE(project->ProjectModified);
    EXPECT_EQ(slot(20).LockTime, 60);
    EXPECT_EQ(slot(95).LockTime, 60);

    auto* bar = rows().findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    ASSERT_NE(bar, nullptr);
    // Up to 120 clicks on the down arrow, until the top row is 84 and rows 84 to 95 fill the
    // twelve cells.
    for (int n = 0; n < 120 && rows().TopIndex() < 84; ++n) {
        clickAt(bar, QPoint(bar->width() / 2, bar->height() - 4)); // the down arrow
        const int top = rows().TopIndex();
        for (int s = 0; s < 12; ++s) {
            auto* list = rows().findChild<QComboBox*>(QStringLiteral("cmb(%1)").arg(s));
            ASSERT_NE(list, nullptr);
            // Cell s must show the lock time of row top + s after every scroll step.
            ASSERT_EQ(list->currentIndex(), slot(top + s).LockTime) << "row " << top + s;
        }
    }
    ASSERT_EQ(rows().TopIndex(), 84);
    // At top 84, cell 11 is row 95, whose 255 was clamped to 60.
    EXPECT_EQ(rows().findChild<QComboBox*>(QStringLiteral("cmb(11)"))->currentText(), QStringLiteral("    60 sek"));

    clickAt(w.cmdQuit);
    EXPECT_EQ(slot(20).LockTime, 60);
    // Row 21 holds 21 % 7 = 0 and is unchanged by OK.
    EXPECT_EQ(slot(21).LockTime, 0);
}

TEST_F(IrEditor, ARowLockChoiceTakesItsColourAndWaitsForOk)
{
    open();
    QComboBox* lock = cell<QComboBox>(rows(), "cmb", 3);
    lock->setFocus();
    // Down from 0 picks 1 second and gives the pale colour at once.
    keyTo(lock, Qt::Key_Down);
    EXPECT_EQ(rows().ComboListIndex(3), 1);
    EXPECT_EQ(rows().ComboboxBackColor(3), kPaleYellow);
    EXPECT_EQ(slot(3).LockTime, 0);
    clickAt(editor->cmdQuit);
    EXPECT_EQ(slot(3).LockTime, 1);
}

TEST_F(IrEditor, DeleteEmptiesTheSelectedRowAndMovesOn)
{
    fillFixture();
    irEditorState().IrIconState[0] = 1;
    frmIRControl& w = open();
    pickRow(rows(), 0);
    clickAt(w.cmdIRCRemove);
    // Delete clears the code, lock time and Repeat of the slot at once, while the texts wait for
    // OK.
    EXPECT_EQ(slot(0).CodeLength, 0);
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 0), QByteArray());
    EXPECT_EQ(slot(0).LockTime, 0);
    EXPECT_EQ(slot(0).Repeat, 0);
    EXPECT_EQ(slot(0).ModelText.raw(), QByteArray("  Sony TV       ")) << "texts go on OK";
    EXPECT_EQ(rows().Text(0), QString());
    EXPECT_EQ(rows().Text2(0), QString());
    EXPECT_EQ(rows().ComboListIndex(0), 0);
    EXPECT_EQ(rows().ComboboxBackColor(0), sysColor::Window);
    EXPECT_FALSE(rows().CheckboxValue(0));
    EXPECT_EQ(rows().Caption2(0), QStringLiteral("1 Normal"));
    // Picture 1, the same picture a failed learn sets.
    EXPECT_EQ(rows().PictureID(0), 1);
    // The selection moves to the next row; on the last row, 95, it stays there.
    EXPECT_EQ(rows().ListIndex(), 1);
    EXPECT_TRUE(prompter.messages.isEmpty());

    slot(95).LockTime = 9;
    pickRow(rows(), 95);
    clickAt(w.cmdIRCRemove);
    EXPECT_EQ(slot(95).LockTime, 0);
    EXPECT_EQ(rows().ListIndex(), 95);
}

TEST_F(IrEditor, DeleteWithoutASelectedRowChangesNothing)
{
    fillFixture();
    frmIRControl& w = open();
    rows().Clear(); // no row, no selection
    const ProjectData before = project->ProjectData;
    // The handler is called directly, since with no rows there is nothing to click.
    w.cmdIRCRemoveClick();
    EXPECT_EQ(project->ProjectData.IrCodeSlot, before.IrCodeSlot);
}

TEST_F(IrEditor, RenewingTheListClearsEverySlot)
{
    fillFixture();
    frmIRControl& w = open();
    prompter.answers = {MsgAnswer::No};
    clickAt(w.cmdIRCRemoveAll);
    EXPECT_EQ(lastText(), QString::fromUtf8("Alle IR-Befehl löschen bzw. neu ? "));
    // Answered No, so slot 0 keeps its 50-byte code.
    EXPECT_EQ(slot(0).CodeLength, 50);

    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.cmdIRCRemoveAll);
    EXPECT_EQ(rows().ListCount(), 96);
    EXPECT_EQ(rows().ListIndex(), 0);
    // Renewed captions drop the leading zero ("IR Command 7"), unlike the "IR Command 01" form
    // shown at opening.
    EXPECT_EQ(rows().Caption(6), QStringLiteral("IR Command 7"));
    EXPECT_EQ(rows().Caption(95), QStringLiteral("IR Command 96"));
    for (int k : {0, 4, 5, 6}) {
        EXPECT_EQ(rows().Caption2(k), QStringLiteral("1 Normal")) << k;
        EXPECT_EQ(rows().Text(k), QString()) << k;
        EXPECT_EQ(rows().ComboListIndex(k), 0) << k;
        EXPECT_FALSE(rows().CheckboxValue(k)) << k;
        EXPECT_EQ(rows().PictureID(k), 0) << k;
        EXPECT_EQ(slot(k).CodeLength, 0) << k;
        EXPECT_EQ(slot(k).LearnMode, 0) << k;
        EXPECT_EQ(slot(k).LockTime, 0) << k;
        EXPECT_EQ(slot(k).Repeat, 0) << k;
        // Renewing resets the picture states, which Cancel does not.
        EXPECT_EQ(irEditorState().IrIconState[static_cast<std::size_t>(k)], 0) << k;
    }
    EXPECT_EQ(project->ProjectData.DeviceInfo.IrLockTime[1], 12) << "base lock times stay";
    EXPECT_EQ(w.cmbDelayIR[1]->currentIndex(), 12);

    // The texts reach the slots on OK.
    clickAt(w.cmdQuit);
    EXPECT_TRUE(slot(0).ModelText.isBlank());
}

TEST_F(IrEditor, ResetsOfLockTimesAndRepeatFlags)
{
    fillFixture();
    frmIRControl& w = open();
    // Both reset questions are answered Yes.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    clickAt(w.cmbDelayreset);
    EXPECT_EQ(prompter.messages.at(0).text, QStringLiteral("Alle Sperrzeiten auf null ?"));
    clickAt(w.cmdRepeatClear);
    EXPECT_EQ(prompter.messages.at(1).text, QStringLiteral("Alle Wiederholungen (Repeat)-einstellungen löschen ?"));
    for (int k = 0; k < 96; ++k) {
        EXPECT_EQ(slot(k).LockTime, 0) << k;
        EXPECT_EQ(slot(k).Repeat, 0) << k;
        EXPECT_EQ(rows().ComboListIndex(k), 0) << k;
        EXPECT_FALSE(rows().CheckboxValue(k)) << k;
    }
    EXPECT_EQ(rows().ComboboxBackColor(0), sysColor::Window);
    // The row resets leave the base lock times untouched.
    EXPECT_EQ(project->ProjectData.DeviceInfo.IrLockTime[2], 60);

    // Answered No, nothing changes.
    slot(3).LockTime = 4;
    // Row and slot are both set to 4, so a No answer can be checked against them.
    rows().setComboListIndex(3, 4);
    prompter.answers = {MsgAnswer::No};
    clickAt(w.cmbDelayreset);
    EXPECT_EQ(slot(3).LockTime, 4);
}

TEST_F(IrEditor, InformationBox)
{
    frmIRControl& w = open();
    clickAt(w.cmdInfo);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("\r\nIRVersion: ???\r\n")));
}

} // namespace
