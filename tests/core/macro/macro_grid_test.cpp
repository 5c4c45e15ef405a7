/*
 * Tests the macro grid: how a cell number maps to a step and a field, how cells read and caption
 * stored values, and how MacroGridEdit writes, swaps, clears, names and restores the macro it has
 * selected. Each step takes eleven cells in a row: IR1-IR4, then COM1-COM2, then DO1-DO4, then
 * Wait. Eight steps therefore fill cells 0 to 87. Edits go through an editor bound to a
 * ProjectState. Each edit test checks both the stored ProjectData and the ProjectModified flag.
 */
#include "macro/macro_grid.h"
#include "macro/macro_grid_edit.h"

#include "model/text_helpers.h"
#include "support/macro_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// A cell is step * 11 + column, so 26 = 2 * 11 + 4 is step 2's COM1 and 87 = 7 * 11 + 10 is step
// 7's Wait. Storing 2 in macro 9 must show in macro 9's cell and leave macro 8 at 0, which proves
// the macro index picks the record.
TEST(MacroGrid, EachCellReachesItsStepAndField)
{
    const struct {
        int cell;
        TileKind kind;
        int step;
        StepField field;
    } cases[] = {
        {0, TileKind::IrCode, 0, StepField::IR1},          {3, TileKind::IrCode, 0, StepField::IR4},
        {4, TileKind::UserCommand, 0, StepField::COM1},    {5, TileKind::UserCommand, 0, StepField::COM2},
        {6, TileKind::DigitalOutput, 0, StepField::DO1},   {9, TileKind::DigitalOutput, 0, StepField::DO4},
        {10, TileKind::Wait, 0, StepField::Wait},          {11, TileKind::IrCode, 1, StepField::IR1},
        {23, TileKind::IrCode, 2, StepField::IR2},         {26, TileKind::UserCommand, 2, StepField::COM1},
        {30, TileKind::DigitalOutput, 2, StepField::DO3},  {87, TileKind::Wait, 7, StepField::Wait},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellKind(c.cell), c.kind) << c.cell;
        auto state = newProjectState();
        // A value each field stands for.
        ASSERT_TRUE(storeStepValue(state->ProjectData, 9, c.step, c.field, 2));
        EXPECT_EQ(GetCellValue(state->ProjectData, 9, c.cell), 2) << c.cell;
        EXPECT_EQ(GetCellValue(state->ProjectData, 8, c.cell), 0) << c.cell;
    }
    // Any cell below 0 or from 88 on has no tile kind.
    for (int outside : {-1, 88, 1000})
        EXPECT_EQ(CellKind(outside), TileKind::None) << outside;
}

// Cells 10, 21 and 32 are the waits of steps 0, 1 and 2. A wait of 300 or -5 reads 0 while 255
// reads as stored. An IR value of 200 is returned raw even though no slot stands for it. Macro -1
// or 32 and cell 88 read 0 rather than failing.
TEST(MacroGrid, ReadingNeverFailsAndAWaitBeyondAByteReadsZero)
{
    auto state = newProjectState();
    ProjectData& d = state->ProjectData;
    d.MacroRecord[0].Wait[0] = 300;
    d.MacroRecord[0].Wait[1] = -5;
    d.MacroRecord[0].Wait[2] = 255;
    d.MacroRecord[0].IR1[0] = 200;
    EXPECT_EQ(GetCellValue(d, 0, 10), 0);
    EXPECT_EQ(GetCellValue(d, 0, 21), 0);
    EXPECT_EQ(GetCellValue(d, 0, 32), 255);
    EXPECT_EQ(GetCellValue(d, 0, 0), 200);
    EXPECT_EQ(GetCellValue(d, -1, 0), 0);
    EXPECT_EQ(GetCellValue(d, 32, 0), 0);
    EXPECT_EQ(GetCellValue(d, 0, 88), 0);
}

// Captions are built by column. IR cells give the slot number, a blank and the slot text. COM
// cells give the command number, a blank and its name. DO cells give the mode for 1 to 3. Wait
// cells give "Delay " plus the wait index text.
TEST(MacroGrid, TileCaptionsOfTheValues)
{
    auto state = macroProjectState();
    const ProjectData& d = state->ProjectData;
    const struct {
        int cell;
        int value;
        QString text;
    } cases[] = {
        {1, macrofix::kNamedSlot, QStringLiteral("3 TV Power")},
        // Blank texts keep their separating blanks.
        {2, macrofix::kEmptySlot, QStringLiteral("12  ")},
        {0, macrofix::kTextOnlySlot, QStringLiteral("9  Mute")},
        {4, 2, QStringLiteral("2 Beamer an")},
        {5, 4, QStringLiteral("4 ")},
        {6, 1, QStringLiteral("Off (Low)")},
        {7, 2, QStringLiteral("On (High)")},
        {8, 3, QStringLiteral("Toggle (Lo/Hi)")},
        {10, 5, QStringLiteral("Delay ") + WaitIndexText(5)},
        {21, 31, QStringLiteral("Delay ") + WaitIndexText(31)},
        // Values the column does not stand for have no caption.
        {0, 0, QString()},
        {0, 97, QString()},
        {4, 49, QString()},
        {9, 4, QString()},
        {10, 32, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellValueText(d, c.cell, c.value), c.text) << c.cell << " " << c.value;
    // A mode of 7 yields the same text as mode 1.
    EXPECT_EQ(digitalModeText(7), QStringLiteral("Off (Low)"));
}

// Each test starts from the macro fixture with ProjectModified cleared, so the flag reflects only
// that test's own edits.
class MacroGridEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = macroProjectState();
        state->ProjectModified = false;
    }
    ProjectData& data() { return state->ProjectData; }
    MacroRecord& macro(int m) { return data().MacroRecord[static_cast<std::size_t>(m)]; }

    std::unique_ptr<ProjectState> state;
};

// Accepted ranges are IR 1-96, COM 1-48, DO 1-3 and Wait 1-31; cell 5 is COM2, so 96 is refused
// there. A refused value leaves the data byte for byte unchanged, keeps the flag false and reads
// back as 0.
TEST_F(MacroGridEditTest, EachColumnTakesOnlyItsOwnRange)
{
    const struct {
        int cell;
        int value;
        bool taken;
    } cases[] = {
        {0, 1, true},  {0, 96, true},  {0, 97, false}, {0, 0, false},  {4, 48, true},  {4, 49, false},
        {5, 96, false}, {6, 3, true},  {9, 4, false},  {9, 96, false}, {10, 31, true}, {10, 32, false},
        {10, 96, false}, {88, 1, false}, {-1, 1, false},
    };
    for (const auto& c : cases) {
        // A fresh project per case keeps an accepted value from leaking into the next case's
        // comparison.
        SetUp();
        const ProjectData before = data();
        MacroGridEdit edit(*state);
        edit.selectMacro(4);
        edit.setValue(c.cell, c.value);
        EXPECT_EQ(edit.value(c.cell), c.taken ? c.value : 0) << c.cell << " " << c.value;
        EXPECT_EQ(state->ProjectModified, c.taken) << c.cell << " " << c.value;
        EXPECT_EQ(data() == before, !c.taken) << c.cell << " " << c.value;
    }
}

// Macro 32 lies beyond 0..31, so the editor keeps macro() at -1 and every later write, clear, name
// and step clear is ignored.
TEST_F(MacroGridEditTest, WithoutAMacroNothingIsWritten)
{
    const ProjectData before = data();
    MacroGridEdit edit(*state);
    edit.selectMacro(32);
    EXPECT_EQ(edit.macro(), -1);
    edit.setValue(0, 5);
    edit.clearValue(0);
    edit.storeName("Kino");
    edit.clearSteps();
    EXPECT_TRUE(data() == before);
    EXPECT_FALSE(state->ProjectModified);
}

// Writing the value already stored, clearing an empty cell and storing the same raw name all leave
// both ProjectModified and changed() false.
TEST_F(MacroGridEditTest, WritingWhatIsThereIsNoChange)
{
    macro(1).COM1[0] = 12;
    MacroGridEdit edit(*state);
    edit.selectMacro(1);
    edit.setValue(4, 12);
    edit.clearValue(5);
    edit.storeName(macro(1).Name.raw());
    EXPECT_FALSE(state->ProjectModified);
    EXPECT_FALSE(edit.changed());
}

// A grid swap moves a value onto an empty cell or exchanges two values, across steps too; cell 14
// is step 1's IR4. When the target holds a value its own column cannot stand for (COM 60, IR 200,
// Wait 40), the source ends at 0 instead of taking it.
TEST_F(MacroGridEditTest, SwapsExchangeAndMoveButNeverCarryAForeignValue)
{
    const struct {
        int a, b;    // cells
        int va, vb;  // stored before
        int wa, wb;  // stored after
    } cases[] = {
        {4, 5, 12, 0, 0, 12},   // a move onto an empty cell
        {0, 1, 3, 9, 9, 3},     // an exchange
        {0, 14, 5, 0, 0, 5},    // across steps
        // A value a loaded file put there that the other column does not
        // stand for: overwritten, never carried into the source.
        {4, 5, 12, 60, 0, 12},
        {0, 1, 5, 200, 0, 5},
        {10, 21, 7, 40, 0, 7},
    };
    for (const auto& c : cases) {
        SetUp();
        MacroGridEdit edit(*state);
        edit.selectMacro(2);
        // The out-of-range values are planted exactly as given so the swap meets them in storage.
        restoreStepValue(data(), 2, cellStep(c.a), columnField(cellColumn(c.a)), c.va);
        restoreStepValue(data(), 2, cellStep(c.b), columnField(cellColumn(c.b)), c.vb);
        edit.swapValues(c.a, c.b);
        EXPECT_EQ(stepValue(data(), 2, cellStep(c.a), columnField(cellColumn(c.a))), c.wa) << c.a << "/" << c.b;
        EXPECT_EQ(stepValue(data(), 2, cellStep(c.b), columnField(cellColumn(c.b))), c.wb) << c.a << "/" << c.b;
    }
}

// Blanks at either end are trimmed and the rest padded with spaces to 20 bytes. A 30-character
// name is cut to its first 20.
TEST_F(MacroGridEditTest, NamesAreStoredTrimmedToTwentyCharacters)
{
    MacroGridEdit edit(*state);
    edit.selectMacro(4);
    edit.storeName("  Kino  ");
    EXPECT_EQ(macro(4).Name.raw(), QByteArray("Kino").leftJustified(20, ' '));
    EXPECT_TRUE(state->ProjectModified);
    edit.storeName("abcdefghijklmnopqrstuvwxyz1234");
    EXPECT_EQ(macro(4).Name.raw(), QByteArray("abcdefghijklmnopqrst"));
}

// The editor's clearSteps zeroes the ten step arrays and Wait of macro 6 only. The name, status
// fields and Crc8 survive, and so does the whole MacroExtension, including Interlock12. Macro 5 is
// untouched.
TEST_F(MacroGridEditTest, ClearingStepsKeepsNameStatusChecksumAndExtension)
{
    MacroRecord& m = macro(6);
    m.Name = "Licht";
    m.SRMask = 0x11;
    m.SRValue = 0x01;
    m.SRCheckBit = 4;
    m.SRNextStep = 2;
    m.Crc8 = 0x5A;
    for (int s = 0; s < kMacroSteps; ++s)
        for (int column = 0; column < kGridColumns; ++column)
            restoreStepValue(data(), 6, s, columnField(column), 200);
    MacroExtension& e = data().MacroExtension[6];
    e.Interlock12[3] = 2;
    e.Text = "Notiz";
    MacroRecord expected = m;
    expected.Wait.fill(0);
    for (auto* field : {&expected.IR1, &expected.IR2, &expected.IR3, &expected.IR4, &expected.DO1, &expected.DO2,
                        &expected.DO3, &expected.DO4, &expected.COM1, &expected.COM2})
        field->fill(0);
    const MacroExtension extensionBefore = e;
    const MacroRecord otherBefore = macro(5);

    MacroGridEdit edit(*state);
    edit.selectMacro(6);
    edit.clearSteps();
    EXPECT_TRUE(m == expected);
    EXPECT_TRUE(e == extensionBefore);
    EXPECT_TRUE(macro(5) == otherBefore);
    EXPECT_TRUE(state->ProjectModified);
}

// The editor touched four values: macro 2 IR1 of step 0 (7, then 9, then 11) and Wait of step 1
// (cell 21, 300 to 4). In macro 5 it cleared COM2 of step 0 (200) and changed the name (Alt, Neu,
// Neuer). Restore must bring back the value from before the first edit of each.
TEST_F(MacroGridEditTest, RestorePutsBackOnlyWhatThisEditorChanged)
{
    macro(2).IR1[0] = 7;
    macro(2).Wait[1] = 300; // foreign, overwritten below
    macro(5).COM2[0] = 200; // foreign, cleared below
    macro(5).Name = "Alt";
    MacroGridEdit edit(*state);
    edit.selectMacro(2);
    edit.setValue(0, 9);
    edit.setValue(0, 11);
    edit.setValue(21, 4);
    edit.selectMacro(5);
    edit.clearValue(5);
    edit.storeName("Neu");
    edit.storeName("Neuer");

    // Meanwhile other windows change the project too.
    macro(2).SRMask = 0x80;
    macro(2).IR2[0] = 33;
    macro(5).DO1[0] = 2;
    macro(9).COM1[4] = 12;
    data().IrCodeSlot[0].ModelText = "DVD";
    // The expected project is the current data with only those four values back at their
    // originals, so changes made outside the editor must survive.
    const ProjectData others = [&] {
        ProjectData expected = data();
        expected.MacroRecord[2].IR1[0] = 7;
        expected.MacroRecord[2].Wait[1] = 300;
        expected.MacroRecord[5].COM2[0] = 200;
        expected.MacroRecord[5].Name = "Alt";
        return expected;
    }();

    // The flag is cleared first to show that restore itself marks the project modified.
    state->ProjectModified = false;
    edit.restore();
    EXPECT_TRUE(data() == others);
    EXPECT_TRUE(state->ProjectModified);
    EXPECT_FALSE(edit.changed());
}

} // namespace
