/*
 * Checks the numbered choice lists that macro step fields offer, and the label of the macro
 * selector, all built from project states that the test fixtures supply. Each list starts with
 * value 0 shown as "-". IR slots and commands join a list only when they hold something. The
 * digital, interlock and wait lists are fixed and take their words from the language text table.
 * The last test ties sample step fields to the lists they use.
 */
#include "macro/step_choices.h"

#include "support/macro_fixture.h"
#include "support/test_files.h"
#include "text/language_text.h"

#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// Builds a list from value and text pairs in the given order, so one equality compares a whole
// list, order included.
StepChoices expected(std::initializer_list<std::pair<int, const char*>> entries)
{
    StepChoices out;
    for (const auto& [value, text] : entries)
        out.append({value, QString::fromUtf8(text)});
    return out;
}

TEST(StepChoices, NewProjectListsNothingButTheEmptyChoice)
{
    const auto state = newProjectState();
    EXPECT_EQ(irChoices(state->ProjectData), expected({{0, "-"}}));
    EXPECT_EQ(commandChoices(state->ProjectData), expected({{0, "-"}}));
    // The index is zero-based and the label one-based with two digits, so index 0 gives "Makro01"
    // and 31 gives "Makro32". An empty name still leaves the " - " separator.
    EXPECT_EQ(macroSelectorText(state->ProjectData, 0), QStringLiteral("Makro01 - "));
    EXPECT_EQ(macroSelectorText(state->ProjectData, 31), QStringLiteral("Makro32 - "));
}

TEST(StepChoices, IrSlotsWithTextRepeatOrCodeAreListedUnderTheirNumber)
{
    const auto state = macroProjectState();
    // Slot 5 has a code but neither text nor repeat: it is listed so that a
    // step playing it can show it; slot 12 is empty and left out.
    EXPECT_EQ(irChoices(state->ProjectData), expected({{0, "-"},
                                                       {3, "03 TV Power"},
                                                       {5, "05  "},
                                                       {7, "07 * "},
                                                       {9, "09  Mute"}}));
}

TEST(StepChoices, IrEntryPositionIsNotItsSlot)
{
    auto state = newProjectState();
    // Array element 11 is slot 12, so the entry must carry value 12 even though it sits second in
    // the list, right after "-".
    state->ProjectData.IrCodeSlot[11].FunctionText = "Play";
    const StepChoices ir = irChoices(state->ProjectData);
    ASSERT_EQ(ir.size(), 2);
    EXPECT_EQ(ir[1], (StepChoice{12, QStringLiteral("12  Play")}));
}

TEST(StepChoices, CommandsShowDescriptionOrTheirBytes)
{
    const auto state = macroProjectState();
    // Command 6 holds only blanks and 8 nothing: both left out. A zero byte
    // and other control characters show as "|".
    EXPECT_EQ(commandChoices(state->ProjectData), expected({{0, "-"},
                                                            {2, "02 Beamer an"},
                                                            {4, "04 A|BC"},
                                                            {10, "10 ||"},
                                                            {40, "40 Licht"}}));
}

TEST(StepChoices, NameIsShownWithoutSurroundingBlanksAndNuls)
{
    auto state = newProjectState();
    ProjectData& d = state->ProjectData;
    d.MacroRecord[2].Name = "  Kino ";
    // A name made only of zero bytes shows as empty.
    d.MacroRecord[3].Name.bytes.fill(0);
    EXPECT_EQ(macroSelectorText(d, 2), QStringLiteral("Makro03 - Kino"));
    EXPECT_EQ(macroSelectorText(d, 3), QStringLiteral("Makro04 - "));
    // Index 32 is past the last macro and yields an empty string rather than a label.
    EXPECT_EQ(macroSelectorText(d, 32), QString());
}

TEST(StepChoices, FixedListsFollowTheTextTable)
{
    EXPECT_EQ(digitalChoices(), expected({{0, "-"}, {1, "OFF"}, {2, "ON"}, {3, "Toggle"}}));
    // Argument 0 names relays 1 and 2, and argument 1 names relays 3 and 4.
    EXPECT_EQ(interlockChoices(0), expected({{0, "-"}, {1, "1 OFF | 2 OFF"}, {2, "1 ON  | 2 OFF"}, {3, "1 OFF | 2 ON"}}));
    EXPECT_EQ(interlockChoices(1), expected({{0, "-"}, {1, "3 OFF | 4 OFF"}, {2, "3 ON  | 4 OFF"}, {3, "3 OFF | 4 ON"}}));

    // Text 1073 is the word at position 2. The test swaps it, shows that the list picks up the new
    // word when built, and restores the saved text so later tests see the original table.
    const QString saved = LanguageText(1073);
    languageTable().setText(1073, QStringLiteral("EIN"));
    EXPECT_EQ(digitalChoices()[2].text, QStringLiteral("EIN"));
    languageTable().setText(1073, saved);
}

TEST(StepChoices, WaitListHoldsEveryCodeWithItsDuration)
{
    const StepChoices wait = waitChoices();
    // Codes 0 to 31 each sit at the position equal to their value.
    ASSERT_EQ(wait.size(), 32);
    const std::pair<int, const char*> samples[] = {
        {0, "-"}, {1, "  100 msek"}, {2, "  500 msek"}, {3, "    1  sek"}, {21, "   90  sek"},
        {22, "   2   min"}, {23, "   2.5 min"}, {31, "  20   min"}};
    for (const auto& [code, text] : samples) {
        EXPECT_EQ(wait[code].value, code);
        EXPECT_EQ(wait[code].text, QString::fromLatin1(text)) << code;
    }
    // Every duration is padded to ten characters so the column lines up; only "-" is shorter.
    for (int code = 1; code < 32; ++code)
        EXPECT_EQ(wait[code].text.size(), 10) << code;
}

TEST(StepChoices, EachFieldGetsItsList)
{
    const auto state = macroProjectState();
    const ProjectData& d = state->ProjectData;
    EXPECT_EQ(stepChoices(d, StepField::IR4), irChoices(d));
    EXPECT_EQ(stepChoices(d, StepField::DO2), digitalChoices());
    EXPECT_EQ(stepChoices(d, StepField::Interlock12), interlockChoices(0));
    EXPECT_EQ(stepChoices(d, StepField::Interlock34), interlockChoices(1));
    EXPECT_EQ(stepChoices(d, StepField::COM2), commandChoices(d));
    EXPECT_EQ(stepChoices(d, StepField::Wait), waitChoices());
}

} // namespace
