/*
 * Drives the frmMacroEx grid window through the MacroExTest fixture. It checks how a macro's steps
 * become tiles, how the two mode options hide unused steps, how names and deletions reach the
 * project, and how Ok, Cancel and the close box keep or undo edits. Tiles are numbered row by row
 * with eleven columns per row, as the cell numbers show: step 3 (row index 2) starts at cell 22,
 * and the Wait column of step 5 is cell 54. Whole ProjectData snapshots taken before and after an
 * action prove that nothing else changed.
 */
#include "ui/macros/macro_ex_fixture.h"

#include "controls/balloon_tool_tip.h"
#include "model/eeprom_builder.h"
#include "model/text_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

TEST_F(MacroExTest, OpensOnTheMainWindowsMacroAndDrawsItsSteps)
{
    // Macro 5 (index 4) gets a name, one filled step and some stray values. IR slot 7 (index 6)
    // and command 12 get texts so the tiles show names and not bare numbers.
    macro(4).Name = "Kino";
    MacroRecord& m = macro(4);
    // Step 3: IR2 7, COM1 12, DO3 toggle, wait code 5.
    m.IR2[2] = 7;
    m.COM1[2] = 12;
    m.DO3[2] = 3;
    m.Wait[2] = 5;
    setUserCommand(data(), 12, "Leinwand", "41", true, true);
    data().IrCodeSlot[6].ModelText = "TV";
    data().IrCodeSlot[6].FunctionText = "Power";
    // Values no tile stands for, as a foreign file may hold them.
    m.IR1[0] = 97;
    m.COM2[0] = 49;
    m.DO1[0] = 4;
    m.Wait[0] = 32;
    // The main window's selection decides which macro the editor opens on. The snapshot proves
    // that opening and drawing alone write nothing back.
    state->SelectedMacroIndex = 4;
    const ProjectData before = data();
    frmMacroEx& w = open();

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Macro"));
    EXPECT_EQ(w.parentWidget(), nullptr);
    // Thirty-two macros are listed; each entry joins a two-digit, 1-based number with the name.
    EXPECT_EQ(w.cmbMacroSequence->count(), 32);
    EXPECT_EQ(w.cmbMacroSequence->currentText(), QStringLiteral("Makro05 - Kino"));
    EXPECT_EQ(w.selectedMacro(), 4);
    EXPECT_EQ(w.txtMacroName->text(), QStringLiteral("Kino"));
    EXPECT_TRUE(w.optMode[0]->isChecked());

    // The expected row 3 is all empty strings except the four filled columns: IR2 (1), COM1 (4),
    // DO3 (8) and Wait (10).
    QStringList row3(kGridColumns);
    row3[1] = QStringLiteral("7 TV Power");
    row3[4] = QStringLiteral("12 Leinwand");
    row3[8] = QStringLiteral("Toggle (Lo/Hi)");
    row3[10] = QStringLiteral("Delay ") + WaitIndexText(5);
    EXPECT_EQ(rowTexts(2), row3);
    // Filled tiles share an img pixmap, compared by cacheKey, and have a white text background.
    // Empty tiles show img2 at their own column index on a greyer background.
    EXPECT_EQ(tile(23)->Picture().cacheKey(), w.img[1].cacheKey());
    EXPECT_EQ(tile(26)->Picture().cacheKey(), w.img[4].cacheKey());
    EXPECT_EQ(tile(30)->Picture().cacheKey(), w.img[16].cacheKey()); // half-lit bulb 3
    EXPECT_EQ(tile(32)->Picture().cacheKey(), w.img[18].cacheKey());
    EXPECT_EQ(tile(23)->TextBackColor(), 0xFFFFFFu);
    // Cells 22 to 32 form row 3; each column left unfilled there is checked.
    for (int column : {0, 2, 3, 5, 6, 7, 9}) {
        const int cell = 22 + column;
        EXPECT_EQ(tile(cell)->Picture().cacheKey(), w.img2[static_cast<std::size_t>(column)].cacheKey()) << cell;
        EXPECT_EQ(tile(cell)->TextBackColor(), 0xFAFAFAu) << cell;
    }
    // Filled tiles can be dragged, empty ones cannot.
    EXPECT_TRUE(w.tileDraggable(tile(23)));
    EXPECT_FALSE(w.tileDraggable(tile(22)));
    // A drag from an empty tile is refused and changes nothing.
    EXPECT_FALSE(drag(tile(22), tile(0)));

    // Out of range: empty tiles, the values stay as they are.
    EXPECT_EQ(rowTexts(0), QStringList(kGridColumns));
    // Even the stray values in step 1 are neither cleared nor clamped on opening, and the project
    // stays unmarked.
    EXPECT_TRUE(data() == before);
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(MacroExTest, WithoutAMacroOfTheMainWindowNothingIsDrawn)
{
    // Selection 32 lies past the last macro, so the editor opens with no macro chosen
    // (selectedMacro is -1), even though macro 1 holds data.
    macro(0).IR1[0] = 3;
    state->SelectedMacroIndex = 32;
    frmMacroEx& w = open();
    EXPECT_EQ(w.selectedMacro(), -1);
    EXPECT_TRUE(w.txtMacroName->text().isEmpty());
    EXPECT_TRUE(tile(0)->Text().isEmpty());
    EXPECT_FALSE(w.tileDraggable(tile(0)));
    // Palette drops and names reach no macro.
    const ProjectData before = data();
    dropEntry(QStringLiteral("IRC05  "), 11);
    clickAt(w.txtMacroName);
    typeTo(w.txtMacroName, QStringLiteral("X"));
    EXPECT_TRUE(data() == before);
    EXPECT_FALSE(state->ProjectModified);

    // Choosing a macro draws it.
    chooseValue(w.cmbMacroSequence, 0);
    // Choosing index 0 draws macro 1's IR1 slot 3 with the name the fixture gives that slot.
    EXPECT_EQ(tile(0)->Text(), QStringLiteral("3 TV Power"));
}

TEST_F(MacroExTest, ShowModeShowsOnlyTheUsedStepsAndWhereTheMacroEnds)
{
    // Steps 1, 2 and 5 hold values.
    MacroRecord& m = macro(0);
    m.IR1[0] = 3;
    m.COM2[1] = 2;
    m.Wait[4] = 7;
    m.DO4[6] = 9; // out of range: step 7 counts as unused
    frmMacroEx& w = open();
    // The second mode option switches to show mode, which strikes out the info label.
    clickAt(w.optMode[1]);
    EXPECT_TRUE(w.lblinfo->font().strikeOut());

    QList<int> visibleTiles;
    for (int cell = 0; cell < kGridCells; ++cell)
        if (tile(cell)->isVisible())
            visibleTiles << cell;
    // Only filled tiles stay visible: IR1 of step 1 is cell 0, COM2 of step 2 is 11 + 5 = 16, and
    // Wait of step 5 is 44 + 10 = 54.
    EXPECT_EQ(visibleTiles, (QList<int>{0, 16, 54}));
    // In show mode even a filled tile cannot be dragged.
    EXPECT_FALSE(w.tileDraggable(tile(0)));
    for (int s = 0; s < kMacroSteps; ++s) {
        const bool used = s == 0 || s == 1 || s == 4;
        EXPECT_EQ(w.lblSeq[static_cast<std::size_t>(s)]->isVisible(), used) << s;
        // Image1, Image3 and Line1 have one entry fewer than there are steps, so the last step has
        // none.
        if (s < kMacroSteps - 1) {
            const auto k = static_cast<std::size_t>(s);
            EXPECT_EQ(w.Image1[k]->isVisible(), used) << s;
            EXPECT_EQ(w.Image3[k]->isVisible(), used) << s;
            EXPECT_EQ(w.Line1[k]->isVisible(), used) << s;
        }
    }
    EXPECT_TRUE(w.lblMacroEnd->isVisible());
    // The end marker sits at a fixed offset of (30, 30) from the last used step's Image1, here
    // step index 4.
    EXPECT_EQ(w.lblMacroEnd->pos(), w.Image1[4]->pos() + QPoint(30, 30));

    // The visible tiles still take drops.
    EXPECT_TRUE(dropEntry(QStringLiteral("IRC05  "), 0));
    // Dropping the palette entry on cell 0 stores slot 5 in IR1 of step 1.
    EXPECT_EQ(m.IR1[0], 5);

    // Back in edit mode, every tile, connector and line shows again, and filled tiles can be
    // dragged again.
    clickAt(w.optMode[0]);
    EXPECT_FALSE(w.lblinfo->font().strikeOut());
    EXPECT_FALSE(w.lblMacroEnd->isVisible());
    for (int cell = 0; cell < kGridCells; ++cell)
        ASSERT_TRUE(tile(cell)->isVisible()) << cell;
    for (std::size_t k = 0; k < w.Image1.size(); ++k)
        EXPECT_TRUE(w.Image1[k]->isVisible() && w.Image3[k]->isVisible() && w.Line1[k]->isVisible()) << k;
    EXPECT_TRUE(w.tileDraggable(tile(0)));
}

TEST_F(MacroExTest, TypedNamesAreStoredAndListed)
{
    state->SelectedMacroIndex = 4;
    frmMacroEx& w = open();
    clickAt(w.txtMacroName);
    w.txtMacroName->selectAll();
    // The surrounding spaces are dropped and the stored name is padded with spaces to 20 bytes.
    // The selector entry follows at once and the project is marked.
    typeTo(w.txtMacroName, QStringLiteral("  Kino  "));
    EXPECT_EQ(macro(4).Name.raw(), QByteArray("Kino").leftJustified(20, ' '));
    EXPECT_EQ(w.cmbMacroSequence->currentText(), QStringLiteral("Makro05 - Kino"));
    EXPECT_EQ(w.cmbMacroSequence->currentIndex(), 4);
    EXPECT_TRUE(state->ProjectModified);

    w.txtMacroName->selectAll();
    // A 30-character entry is cut to 20 bytes in the project, while the box itself keeps all 30
    // characters.
    typeTo(w.txtMacroName, QStringLiteral("abcdefghijklmnopqrstuvwxyz1234"));
    EXPECT_EQ(macro(4).Name.raw(), QByteArray("abcdefghijklmnopqrst"));
    EXPECT_EQ(w.txtMacroName->text().size(), 30);
}

TEST_F(MacroExTest, DeletingClearsTheStepsKeepsTheRestAndShowsEditMode)
{
    // Besides its steps, the macro holds a name, a status check bit and an extension interlock;
    // deleting must keep all three.
    MacroRecord& m = macro(0);
    m.Name = "Licht an";
    m.IR1[0] = 3;
    m.COM1[3] = 2;
    m.Wait[7] = 4;
    m.SRCheckBit = 5;
    data().MacroExtension[0].Interlock12[0] = 2;
    frmMacroEx& w = open();
    clickAt(w.optMode[1]);

    // Answering No to the Yes/No prompt leaves the macro untouched.
    prompter.answers = {MsgAnswer::No};
    clickAt(w.cmdDeleteMacro);
    EXPECT_EQ(m.IR1[0], 3);
    EXPECT_EQ(prompter.texts().last(), QString::fromUtf8("Makro löschen ?"));
    EXPECT_EQ(prompter.messages.last().buttons, MsgButtons::YesNo);

    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.cmdDeleteMacro);
    EXPECT_EQ(m.IR1[0], 0);
    EXPECT_EQ(m.COM1[3], 0);
    EXPECT_EQ(m.Wait[7], 0);
    EXPECT_EQ(m.Name.trimmedRight(), "Licht an");
    EXPECT_EQ(m.SRCheckBit, 5);
    EXPECT_EQ(data().MacroExtension[0].Interlock12[0], 2);
    EXPECT_TRUE(state->ProjectModified);
    // Edit mode, although the option still says Show.
    EXPECT_TRUE(tile(50)->isVisible());
    EXPECT_TRUE(w.optMode[1]->isChecked());
    EXPECT_TRUE(tile(0)->Text().isEmpty());
}

// The macro editor's changes and another window's changes made meanwhile.
class MacroExClosing : public MacroExTest {
protected:
    // Macros 1 and 2 each start with one filled step, so the drop and the drag below have
    // something to work on. The editor opens on macro 1.
    void SetUp() override
    {
        MacroExTest::SetUp();
        macro(0).IR1[0] = 3;
        macro(1).COM1[0] = 2;
        state->SelectedMacroIndex = 0;
    }

    // One drop into macro 1, a move in macro 2, a new name for macro 2;
    // then another window changes macro 1 and the IR texts.
    void editAndChangeElsewhere()
    {
        // The drop on cell 1 puts IR slot 5 into IR2 of step 1 of macro 1. The drag moves macro
        // 2's COM1 value from cell 4 to cell 5, its COM2.
        frmMacroEx& w = open();
        ASSERT_TRUE(dropEntry(QStringLiteral("IRC05  "), 1));
        chooseValue(w.cmbMacroSequence, 1);
        ASSERT_TRUE(drag(tile(4), tile(5)));
        clickAt(w.txtMacroName);
        typeTo(w.txtMacroName, QStringLiteral("B"));
        // These three writes bypass the window and act as another window's edits. opened records
        // the project with both kinds of change.
        macro(0).SRMask = 0x40;
        macro(0).IR1[5] = 9;
        data().IrCodeSlot[20].ModelText = "DVD";
        opened = data();
    }

    // Project state right after both the window's edits and the outside edits.
    ProjectData opened;
};

TEST_F(MacroExClosing, OkKeepsEverythingAndMarksTheProject)
{
    editAndChangeElsewhere();
    // The flag is cleared first, so the check below shows that Ok marks the project by itself.
    state->ProjectModified = false;
    clickAt(editor->cmdQuit);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    ProjectData expected = opened;
    // Closing recomputes the macro CRC8 values, so the expected snapshot gets them as well.
    ComputeMacroCRC8s(expected);
    EXPECT_TRUE(data() == expected);
    EXPECT_EQ(macro(0).IR2[0], 5);
    EXPECT_TRUE(state->ProjectModified);
}

TEST_F(MacroExClosing, CancelUndoesOnlyThisWindowsChanges)
{
    // atStart predates every edit. Cancel must return to it yet keep the three outside changes.
    const ProjectData atStart = data();
    editAndChangeElsewhere();

    // Declining the prompt keeps the window open with every edit in place.
    prompter.answers = {MsgAnswer::No};
    clickAt(editor->Command2);
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("Abbrechen ?"));
    EXPECT_TRUE(data() == opened);

    prompter.answers = {MsgAnswer::Yes};
    clickAt(editor->Command2);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    ProjectData expected = atStart;
    expected.MacroRecord[0].SRMask = 0x40;
    expected.MacroRecord[0].IR1[5] = 9;
    expected.IrCodeSlot[20].ModelText = "DVD";
    ComputeMacroCRC8s(expected);
    EXPECT_TRUE(data() == expected);
}

TEST_F(MacroExClosing, TheCloseBoxKeepsTheChangesMarkedAsModified)
{
    editAndChangeElsewhere();
    // The window's own edits have already marked the project.
    EXPECT_TRUE(state->ProjectModified);
    state->ProjectModified = false;
    editor->close();
    // Nothing changed after the flag was cleared; the changes stay.
    ProjectData expected = opened;
    ComputeMacroCRC8s(expected);
    EXPECT_TRUE(data() == expected);
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(MacroExTest, AChangeAfterASaveMarksTheProjectAgain)
{
    frmMacroEx& w = open();
    state->ProjectModified = false; // as a save in the main window leaves it
    // Cell 2 is IR3 of step 1. The drop marks the project again, and closing the window keeps the
    // flag.
    ASSERT_TRUE(dropEntry(QStringLiteral("IRC05  "), 2));
    EXPECT_TRUE(state->ProjectModified);
    w.close();
    EXPECT_TRUE(state->ProjectModified);
    EXPECT_EQ(macro(0).IR3[0], 5);
}

TEST_F(MacroExTest, TheGridPanelsTooltipNeverShows)
{
    frmMacroEx& w = open();
    // The grid panel's balloon tooltip is fully configured, yet after a hover inside Picture1 it
    // stays disabled with no text.
    CBalloonToolTip* tip = w.findChild<CBalloonToolTip*>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Style(), 0);
    EXPECT_EQ(tip->Icon(), 1);
    EXPECT_EQ(tip->Title(), QStringLiteral("Macro"));
    EXPECT_EQ(tip->DelayTime(), 100);
    EXPECT_EQ(tip->VisibleTime(), 30000);
    EXPECT_EQ(tip->tipParent(), w.Picture1);
    moveTo(w.Picture1, QPoint(5, 3));
    EXPECT_FALSE(tip->Enabled());
    EXPECT_TRUE(tip->TipText().isEmpty());
}

} // namespace
