/*
 * Checks frmMacroSRFC, which shows the status-register fields of the 32 macros eight at a time,
 * with the page chosen by VScroll1 from 0 to 3. Row r of page p stands for macro p * 8 + r + 1.
 * Each list writes straight into that macro's record, and paging reloads the lists from the
 * project. Lists are yellow for a nonzero value and white for 0. A value that no entry stands for
 * gets an extra entry, which lasts only while its macro is shown. The Next Step button opens
 * frmMacroNextStep modally on top.
 */
#include "status_editor_fixture.h"

#include "macros/frm_macro_next_step.h"
#include "macros/frm_macro_srfc.h"
#include "support/kept_language_table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace ordel;
using namespace ordel::test;

namespace {

class StatusControl : public ::testing::Test {
protected:
    // Names every macro MakroN and every next step NStepN so the list texts are predictable.
    void SetUp() override
    {
        resetLanguageTable();
        for (int m = 0; m < kMacroCount; ++m)
            data().MacroRecord[static_cast<std::size_t>(m)].Name = QByteArray("Makro") + QByteArray::number(m + 1);
        for (int k = 0; k < kNextStepCount; ++k)
            data().PendrelSettings.NextStepName[static_cast<std::size_t>(k)] =
                QByteArray("NStep") + QByteArray::number(k + 1);
    }

    frmMacroSRFC& open()
    {
        dialog = std::make_unique<frmMacroSRFC>(*state);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }

    // The scroll bar's lower arrow, clicked as a user does.
    void nextPage()
    {
        QScrollBar* bar = dialog->VScroll1;
        // A point 4 pixels above the bottom edge lands on the down arrow, which steps one page.
        clickAt(bar, QPoint(bar->width() / 2, bar->height() - 4));
    }

    ProjectData& data() { return state->ProjectData; }
    // Takes the 1-based macro number that the dialog's texts use.
    MacroRecord& macro(int n) { return data().MacroRecord[static_cast<std::size_t>(n - 1)]; }

    KeptLanguageTable keptTexts;
    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    FakePrompter prompter;
    std::unique_ptr<frmMacroSRFC> dialog;
};

TEST_F(StatusControl, OpensOnTheFirstPage)
{
    macro(2).SRCheckBit = 5;
    macro(2).SRMacroIfClear = 6;
    macro(2).SRMacroIfSet = 32;
    macro(2).SRNextStep = 8;
    macro(9).SRCheckBit = 1;
    frmMacroSRFC& d = open();

    EXPECT_EQ(d.windowTitle(), QStringLiteral("MacroStatus Control"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Aufgerufene MakroID"));
    EXPECT_EQ(d.Label2->text(), QString::fromUtf8("Statusregister prüfen"));
    EXPECT_EQ(d.Label3->text(), QString::fromUtf8("Macro ausführen"));
    EXPECT_EQ(d.Label4->text(), QStringLiteral("Folgeschritt"));
    for (int i = 0; i < 8; ++i) {
        const auto r = static_cast<std::size_t>(i);
        EXPECT_EQ(d.lblNumber[r]->text(), QString::number(i + 1));
        EXPECT_EQ(d.lblMacroName[r]->text(), QStringLiteral("Makro%1").arg(i + 1));
    }
    // Macro lists hold "-" for 0 plus 32 "number name" entries; the next-step list holds 0 plus
    // eight steps.
    EXPECT_EQ(d.cmbCheckBit[0]->count(), 33);
    EXPECT_EQ(d.cmbCheckBit[0]->itemText(0), QStringLiteral("-"));
    EXPECT_EQ(d.cmbCheckBit[0]->itemText(5), QStringLiteral("5 Makro5"));
    EXPECT_EQ(d.cmbNextStep[0]->count(), 9);
    EXPECT_EQ(d.cmbNextStep[0]->itemText(8), QStringLiteral("8 NStep8"));

    EXPECT_EQ(d.cmbCheckBit[1]->currentText(), QStringLiteral("5 Makro5"));
    EXPECT_EQ(d.cmbMacroClr[1]->currentIndex(), 6);
    EXPECT_EQ(d.cmbMacroSet[1]->currentText(), QStringLiteral("32 Makro32"));
    EXPECT_EQ(d.cmbNextStep[1]->currentText(), QStringLiteral("8 NStep8"));
    // Macro 2 is row 1 of page 1. All four of its values are nonzero, so every list in the row is
    // yellow.
    for (QComboBox* list : d.rowLists(1))
        EXPECT_EQ(backOf(list), kYellow);
    for (QComboBox* list : d.rowLists(0)) {
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(backOf(list), kWhite);
    }
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(StatusControl, PagesShowAndStoreTheirOwnMacros)
{
    frmMacroSRFC& d = open();
    nextPage();
    EXPECT_EQ(d.VScroll1->value(), 1);
    EXPECT_EQ(d.lblNumber[0]->text(), QStringLiteral("9"));
    EXPECT_EQ(d.lblMacroName[1]->text(), QStringLiteral("Makro10"));

    // Macro 3 as the macro for a set bit in the second row of page 2.
    stepListTo(d.cmbMacroSet[1], 3);
    EXPECT_EQ(macro(10).SRMacroIfSet, 3);
    EXPECT_EQ(backOf(d.cmbMacroSet[1]), kYellow);
    EXPECT_TRUE(state->ProjectModified);
    // Row 7 of page 2 is macro 8 + 7 + 1 = 16.
    stepListTo(d.cmbNextStep[7], 2);
    EXPECT_EQ(macro(16).SRNextStep, 2);
    // Nothing else was touched.
    for (int n = 1; n <= 32; ++n) {
        if (n != 10 && n != 16) {
            // Every other macro equals a default record apart from its name.
            EXPECT_EQ(macro(n), MacroRecord{.Name = macro(n).Name}) << n;
        }
    }

    stepListTo(d.cmbMacroSet[1], 0);
    EXPECT_EQ(macro(10).SRMacroIfSet, 0);
    EXPECT_EQ(backOf(d.cmbMacroSet[1]), kWhite);

    // To the last page and back: each page shows what its macros hold.
    macro(25).SRCheckBit = 7;
    nextPage();
    nextPage();
    EXPECT_EQ(d.VScroll1->value(), 3);
    EXPECT_EQ(d.lblNumber[7]->text(), QStringLiteral("32"));
    EXPECT_EQ(d.cmbCheckBit[0]->currentIndex(), 7);
    EXPECT_EQ(d.cmbNextStep[7]->currentIndex(), 0);
    nextPage(); // there is no fifth page
    EXPECT_EQ(d.VScroll1->value(), 3);
    // Back on page 2, the lists show what was stored there earlier.
    d.VScroll1->setValue(1);
    EXPECT_EQ(d.cmbNextStep[7]->currentIndex(), 2);
    EXPECT_EQ(d.cmbMacroSet[1]->currentIndex(), 0);
}

TEST_F(StatusControl, PagingAloneChangesNothing)
{
    frmMacroSRFC& d = open();
    const ProjectData before = data();
    for (int i = 0; i < 3; ++i)
        nextPage();
    d.VScroll1->setValue(0);
    EXPECT_TRUE(data() == before);
    EXPECT_FALSE(state->ProjectModified);
}

TEST_F(StatusControl, OutOfRangeValuesStayUntilTheUserPicksAnEntry)
{
    // Values outside the lists: check bit 40 and macro 255 exceed 32, and next step 9 exceeds 8.
    macro(5).SRCheckBit = 40;
    macro(5).SRNextStep = 9;
    macro(5).SRMacroIfSet = 255;
    frmMacroSRFC& d = open();

    QComboBox* checkBit = d.cmbCheckBit[4];
    // The extra entry makes 34 and shows the raw value. Opening neither changes the value nor
    // marks the project.
    EXPECT_EQ(checkBit->count(), 34);
    EXPECT_EQ(checkBit->currentData().toInt(), 40);
    EXPECT_TRUE(checkBit->currentText().startsWith(QStringLiteral("40 ")));
    EXPECT_EQ(d.cmbNextStep[4]->currentData().toInt(), 9);
    EXPECT_EQ(d.cmbMacroSet[4]->currentData().toInt(), 255);
    EXPECT_EQ(macro(5).SRCheckBit, 40);
    EXPECT_FALSE(state->ProjectModified);

    // A choice in another list of the row leaves them as they are.
    stepListTo(d.cmbMacroClr[4], 2);
    EXPECT_EQ(macro(5).SRMacroIfClear, 2);
    EXPECT_EQ(macro(5).SRCheckBit, 40);
    EXPECT_EQ(macro(5).SRNextStep, 9);
    EXPECT_EQ(macro(5).SRMacroIfSet, 255);

    // Picking an entry replaces the value.
    stepListTo(checkBit, 32);
    EXPECT_EQ(macro(5).SRCheckBit, 32);

    // The extra entry belongs to the macro shown: the next page has none.
    nextPage();
    // Row 4 of page 2 is macro 13, which holds nothing out of range, so its lists have the usual 9
    // and 33 entries.
    EXPECT_EQ(d.cmbNextStep[4]->count(), 9);
    EXPECT_EQ(d.cmbMacroSet[4]->count(), 33);
}

TEST_F(StatusControl, TheModifiedMark)
{
    expectModifiedMark<frmMacroSRFC>(*state, [](frmMacroSRFC& d) { stepListTo(d.cmbCheckBit[0], 1); });
    EXPECT_EQ(macro(1).SRCheckBit, 1);
}

TEST_F(StatusControl, NextStepsOpensModalAndTheListsStayAsBuilt)
{
    frmMacroSRFC& d = open();
    withModal([&] { d.cmdNextStep->click(); },
              [&](QWidget* modal) {
                  auto* editor = qobject_cast<frmMacroNextStep*>(modal);
                  ASSERT_NE(editor, nullptr);
                  // The next-step editor opens as a child of this dialog.
                  EXPECT_EQ(editor->parentWidget(), &d);
                  // A next step renamed there ...
                  editor->txtNextStepName[1]->setFocus();
                  editor->txtNextStepName[1]->selectAll();
                  keyTo(editor->txtNextStepName[1], Qt::Key_T);
              });
    // Key T types a lowercase t, stored padded to 8 bytes.
    EXPECT_EQ(data().PendrelSettings.NextStepName[1].raw(), QByteArray("t       "));
    // ... shows here only when the window opens again.
    EXPECT_EQ(d.cmbNextStep[0]->itemText(2), QStringLiteral("2 NStep2"));
    // Reopening builds the lists anew, so the new name appears.
    dialog.reset();
    frmMacroSRFC& again = open();
    EXPECT_EQ(again.cmbNextStep[0]->itemText(2), QStringLiteral("2 t"));
}

} // namespace
