/*
 * Checks frmMacroNextStep, the eight-row editor for next-step names and their links, against a
 * ProjectState the fixture owns. Each link list tried here writes its value into the row's
 * NextStepRecord as soon as it changes. It turns yellow for a nonzero value and white for 0. Name
 * boxes store up to eight bytes, with leading spaces dropped and spaces padded at the end. Opening
 * clears link values that point past the 32 macros, and that clearing marks the project.
 */
#include "status_editor_fixture.h"

#include "macros/frm_macro_next_step.h"
#include "model/new_project_defaults.h"
#include "support/kept_language_table.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

class NextSteps : public ::testing::Test {
protected:
    void SetUp() override { resetLanguageTable(); }

    // Shows the dialog on the current state and waits until it is exposed, so key and mouse input
    // reach it.
    frmMacroNextStep& open()
    {
        dialog = std::make_unique<frmMacroNextStep>(*state);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }

    QLineEdit* nameBox(int row) { return dialog->txtNextStepName[static_cast<std::size_t>(row)]; }
    NextStepRecord& step(int row) { return state->ProjectData.PendrelSettings.NextStep[static_cast<std::size_t>(row)]; }
    QByteArray storedName(int row) const
    {
        return state->ProjectData.PendrelSettings.NextStepName[static_cast<std::size_t>(row)].raw();
    }

    KeptLanguageTable keptTexts;
    // A default-constructed project; tests call NewProjectDefaults when they need the default
    // names.
    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    FakePrompter prompter;
    std::unique_ptr<frmMacroNextStep> dialog;
};

TEST_F(NextSteps, ANewProjectShowsItsNamesAndNoLinks)
{
    NewProjectDefaults(*state);
    state->ProjectData.MacroRecord[4].Name = "Szene 5 ";
    frmMacroNextStep& d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("MacroStatus Control  Next Step"));
    // Rows are numbered from 1 and names default to NStep1 to NStep8. Each link list has 33
    // entries: index 0 for none plus the 32 macros.
    for (int row = 0; row < 8; ++row) {
        const auto r = static_cast<std::size_t>(row);
        EXPECT_EQ(d.lblNumber[r]->text(), QStringLiteral("%1.").arg(row + 1));
        EXPECT_EQ(nameBox(row)->text(), QStringLiteral("NStep%1").arg(row + 1));
        EXPECT_EQ(nameBox(row)->maxLength(), 8);
        for (QComboBox* list : d.linkLists(row)) {
            EXPECT_EQ(list->count(), 33);
            EXPECT_EQ(list->currentIndex(), 0);
            EXPECT_EQ(backOf(list), kWhite);
        }
    }
    // Macro entries show the number and the name without trailing spaces: macro index 4, "Szene 5
    // ", becomes entry 5, "5 Szene 5".
    EXPECT_EQ(d.cmbMacroFollow2[0]->itemText(5), QStringLiteral("5 Szene 5"));
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(NextSteps, EachLinkIsStoredAtOnce)
{
    frmMacroNextStep& d = open();
    struct Case {
        QComboBox* list;
        int value;
        // Member pointer to the record field that the list writes.
        uint8_t NextStepRecord::*field;
        int row;
    } cases[] = {
        {d.cmbCheckBit[0], 4, &NextStepRecord::CheckBit, 0},
        {d.cmbMacroClr[3], 1, &NextStepRecord::MacroIfClear, 3},
        {d.cmbMacroSet[3], 2, &NextStepRecord::MacroIfSet, 3},
        {d.cmbMacroFollow1[6], 9, &NextStepRecord::Follow1, 6},
        {d.cmbMacroFollow2[7], 32, &NextStepRecord::Follow2, 7},
    };
    for (const Case& c : cases) {
        stepListTo(c.list, c.value);
        EXPECT_EQ(step(c.row).*c.field, c.value);
        EXPECT_EQ(backOf(c.list), kYellow);
    }
    EXPECT_TRUE(state->ProjectModified);
    // Row 3 holds exactly the two values set for it; its other fields stay 0.
    EXPECT_EQ(step(3), (NextStepRecord{0, 1, 2, 0, 0, {}}));

    stepListTo(d.cmbMacroFollow2[7], 0);
    EXPECT_EQ(step(7).Follow2, 0);
    EXPECT_EQ(backOf(d.cmbMacroFollow2[7]), kWhite);
}

TEST_F(NextSteps, NamesAreStoredTrimmedToEightCharacters)
{
    NewProjectDefaults(*state);
    open();
    QLineEdit* box = nameBox(2);
    box->setFocus();
    box->selectAll();
    // The box stops at 8 characters, so "  Tor Auf 12" becomes "  Tor Au". When stored, the
    // leading spaces go and the name is padded to 8 bytes.
    QTest::keyClicks(box, QStringLiteral("  Tor Auf 12"));
    EXPECT_EQ(box->text(), QStringLiteral("  Tor Au"));
    EXPECT_EQ(storedName(2), QByteArray("Tor Au  "));
    EXPECT_TRUE(state->ProjectModified);

    box->selectAll();
    keyTo(box, Qt::Key_Backspace);
    // An empty box stores eight spaces.
    EXPECT_EQ(storedName(2), QByteArray(8, ' '));

    // A pasted name is stored as well.
    QApplication::clipboard()->setText(QStringLiteral("Licht"));
    // Shift+Insert pastes from the clipboard, and only the edited row changes.
    keyTo(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(storedName(2), QByteArray("Licht   "));
    EXPECT_EQ(storedName(3), QByteArray("NStep4  "));
}

TEST_F(NextSteps, LinksBeyondTheMacrosAreClearedOnOpening)
{
    // Values above 32 (33, 255 and 40) are cleared to 0 on opening. 32 is a valid macro and stays,
    // and the trailing array is left as it was.
    step(1) = {33, 32, 255, 0, 40, {7, 8, 9}};
    frmMacroNextStep& d = open();
    EXPECT_EQ(step(1), (NextStepRecord{0, 32, 0, 0, 0, {7, 8, 9}}));
    EXPECT_EQ(d.cmbMacroClr[1]->currentIndex(), 32);
    EXPECT_EQ(d.cmbCheckBit[1]->currentIndex(), 0);
    EXPECT_TRUE(state->ProjectModified);
}

TEST_F(NextSteps, TheModifiedMark)
{
    NewProjectDefaults(*state);
    expectModifiedMark<frmMacroNextStep>(*state, [](frmMacroNextStep& d) { stepListTo(d.cmbCheckBit[5], 3); });
    EXPECT_EQ(step(5).CheckBit, 3);
}

} // namespace
