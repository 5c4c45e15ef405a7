/*
 * Checks what the frmMacro editor builds when it opens. This covers which macro it shows, the
 * choices each step list offers, control names, texts, sizes and places, translated labels, the
 * lists that depend on the interlock mode, the backup copy for Cancel, and the tab order. Step
 * lists are reached through list(field, row) and compared with stepChoices, so every field's lists
 * must mirror that function in all kMacroSteps rows.
 */
#include "macro_editor_fixture.h"

#include "base/cp1252.h"
#include "macro/step_choices.h"
#include "model/text_helpers.h"

#include <QGroupBox>

using namespace ordel;
using namespace ordel::test;

namespace {

using Load = MacroEditorTest;

TEST_F(Load, OpensOnTheMacroSelectedInTheMainWindow)
{
    macro(31).Name = "Letztes";
    macro(31).IR2[4] = macrofix::kNamedSlot;
    macro(5).Name = "Sechstes";
    // Pairs of main-window selection and shown macro: indices outside 0 to 31 fall back to macro 1
    // (index 0).
    const std::pair<int32_t, int> cases[] = {{31, 31}, {5, 5}, {-1, 0}, {32, 0}, {0, 0}};
    for (const auto& [selected, shown] : cases) {
        state->SelectedMacroIndex = selected;
        frmMacro& w = open();
        EXPECT_EQ(w.cmbMacroSequence->currentIndex(), shown) << selected;
        EXPECT_EQ(w.selectedMacro(), shown) << selected;
        // The name box shows the stored name as ShownFieldText gives it, decoded from cp1252.
        EXPECT_EQ(w.txtMacroName->text(), fromCp1252(ShownFieldText(macro(shown).Name))) << selected;
        EXPECT_EQ(list(StepField::IR2, 4)->selectedValue(), shown == 31 ? macrofix::kNamedSlot : 0) << selected;
        // Focus starts on the macro selector in every case.
        EXPECT_EQ(QApplication::focusWidget(), w.cmbMacroSequence);
    }
}

TEST_F(Load, EveryRowOffersTheProjectsChoices)
{
    frmMacro& w = open();
    ASSERT_EQ(w.cmbMacroSequence->count(), 32);
    // Entry text is Makro, a two-digit 1-based number and the name; item data is the 0-based
    // index.
    EXPECT_EQ(w.cmbMacroSequence->itemText(0), QStringLiteral("Makro01 - "));
    EXPECT_EQ(w.cmbMacroSequence->itemData(31).toInt(), 31);

    for (StepField field : kStepFields) {
        const StepChoices expected = stepChoices(data(), field);
        for (int r = 0; r < kMacroSteps; ++r) {
            StepComboBox* l = list(field, r);
            ASSERT_EQ(l->count(), expected.size()) << l->objectName().toStdString();
            for (int k = 0; k < l->count(); ++k) {
                EXPECT_EQ(l->itemText(k), expected[k].text) << l->objectName().toStdString();
                EXPECT_EQ(l->itemData(k).toInt(), expected[k].value) << l->objectName().toStdString();
            }
        }
    }
    // The fixture's slots as the IR lists show them: named, unnamed with a
    // code, repeat only, text only; slot 12 (empty) is missing.
    StepComboBox* ir = list(StepField::IR3, 6);
    EXPECT_EQ(ir->itemText(ir->findData(macrofix::kNamedSlot)), QStringLiteral("03 TV Power"));
    EXPECT_EQ(ir->itemText(ir->findData(macrofix::kUnnamedCodeSlot)), QStringLiteral("05  "));
    // Only slots with something to show are listed; findData gives -1 for the empty slot.
    EXPECT_EQ(ir->findData(macrofix::kEmptySlot), -1);
    // The wait list offers 32 choices.
    EXPECT_EQ(list(StepField::Wait, 7)->count(), 32);
}

TEST_F(Load, ControlsCarryTheirNamesTextsAndPlaces)
{
    frmMacro& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Macro"));
    // A fixed 875 by 725 window with no close button in its title bar.
    EXPECT_EQ(w.size(), QSize(875, 725));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // Lists are named base_row, which lets tests and the tab order find them.
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("cmbRelayLocked34_7")), list(StepField::Interlock34, 7));
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("cmbIROut1_0")), list(StepField::IR1, 0));
    EXPECT_EQ(w.lblIR1[0]->text(), QStringLiteral(" IR Ausgang 1:"));
    EXPECT_EQ(w.lblWait[7]->text(), QStringLiteral(" Wartezeit:"));
    EXPECT_EQ(w.lblNumber[7]->text(), QStringLiteral("8."));
    EXPECT_EQ(w.cmdDeleteMacro->text(), QString::fromUtf8("Makro löschen"));
    EXPECT_EQ(w.Command2->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(w.txtMacroName->maxLength(), 20);
    // Row 3 (step 4): lists at their twips inside the frame.
    EXPECT_EQ(list(StepField::COM2, 3)->geometry(), QRect(5880 / 15, (3780 + 600) / 15, 2475 / 15, 21));
    // Twips divide by 15 to give pixels: 9840 / 15 = 656 left, 240 / 15 = 16 top, 2535 / 15 = 169
    // wide. The height is a fixed 21.
    EXPECT_EQ(list(StepField::Interlock12, 0)->geometry(), QRect(9840 / 15, 240 / 15, 2535 / 15, 21));
    EXPECT_EQ(w.Frame1->geometry(), QRect(4, 36, 865, 649));
}

TEST_F(Load, TranslatedTextsComeFromTheTextTable)
{
    // Texts are read while the window is built. Language 1 is active only during open(), yet the
    // labels keep the translated texts. lblIR1[0] and lblIR1[7] read separate table entries, and
    // the title stays untranslated.
    setLanguageId(1);
    languageTable().setText(381, QStringLiteral(" IR output 1:")); // row 7
    languageTable().setText(444, QStringLiteral(" IR out 1 (row 1):"));
    languageTable().setText(259, QStringLiteral("Okay"));
    frmMacro& w = open();
    setLanguageId(0);
    EXPECT_EQ(w.lblIR1[7]->text(), QStringLiteral(" IR output 1:"));
    EXPECT_EQ(w.lblIR1[0]->text(), QStringLiteral(" IR out 1 (row 1):"));
    EXPECT_EQ(w.cmdQuit->text(), QStringLiteral("Okay"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Macro"));
}

// One interlock case: the values for InterlockMode[0] and [2], and whether the pair lists for
// outputs 1+2 and 3+4 should show.
struct InterlockCase {
    uint8_t mode0;
    uint8_t mode2;
    bool pair12;
    bool pair34;
};

TEST_F(Load, InterlockModesChooseThePairLists)
{
    // Only mode 1 in the first slot shows the 1+2 pair, and only mode 2 in the third slot shows
    // the 3+4 pair; the swapped case shows neither. A pair list replaces its two single DO lists,
    // while both row labels stay.
    const InterlockCase cases[] = {
        {0, 0, false, false}, {1, 0, true, false}, {0, 2, false, true},
        {1, 2, true, true},   {2, 1, false, false},
    };
    for (const InterlockCase& c : cases) {
        data().DigitalSettings.InterlockMode = {c.mode0, 1, c.mode2, 2};
        frmMacro& w = open();
        for (int r = 0; r < kMacroSteps; ++r) {
            EXPECT_EQ(list(StepField::Interlock12, r)->isVisible(), c.pair12) << int(c.mode0);
            EXPECT_EQ(list(StepField::DO1, r)->isVisible(), !c.pair12);
            EXPECT_EQ(list(StepField::DO2, r)->isVisible(), !c.pair12);
            EXPECT_EQ(list(StepField::Interlock34, r)->isVisible(), c.pair34) << int(c.mode2);
            EXPECT_EQ(list(StepField::DO3, r)->isVisible(), !c.pair34);
            EXPECT_EQ(list(StepField::DO4, r)->isVisible(), !c.pair34);
            EXPECT_TRUE(w.lblDigital12[static_cast<std::size_t>(r)]->isVisible());
            EXPECT_TRUE(w.lblDigital34[static_cast<std::size_t>(r)]->isVisible());
        }
    }
}

TEST_F(Load, OpeningTakesTheCancelCopy)
{
    macro(2).Name = "Vorher";
    frmMacro& w = open();
    (void)w;
    // Opening copies the project into ProjectBackup, the state Cancel returns to.
    EXPECT_TRUE(state->ProjectBackup == state->ProjectData);
}

TEST_F(Load, TabLeadsThroughTheRowsThenTheButtons)
{
    data().DigitalSettings.InterlockMode = {1, 0, 0, 0};
    frmMacro& w = open();
    // The walk starts on the selector and runs row by row through each row's lists. It then passes
    // through the buttons and the name box and wraps back to the selector.
    QStringList expected{QStringLiteral("cmbMacroSequence")};
    const char* const rowOrder[] = {"cmbIROut1", "cmbIROut2", "cmbIROut3", "cmbIROut4", "cmbRelay3",
                                    "cmbRelay4", "cmbRelayLocked12", "cmbCOM1", "cmbCOM2", "cmbWait"};
    // With outputs 1+2 interlocked, the hidden single lists are skipped and
    // the pair list is reached in its place in the order.
    for (int r = 0; r < kMacroSteps; ++r)
        for (const char* name : rowOrder)
            expected << QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(r);
    expected << QStringLiteral("cmdQuit") << QStringLiteral("txtMacroName") << QStringLiteral("cmdDeleteMacro")
             << QStringLiteral("cmdImport") << QStringLiteral("cmdExport") << QStringLiteral("cmdInfo")
             << QStringLiteral("Command2") << QStringLiteral("cmbMacroSequence");
    QStringList seen{QApplication::focusWidget()->objectName()};
    for (int k = 1; k < expected.size(); ++k) {
        keyTo(&w, Qt::Key_Tab);
        seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(seen, expected);
}

} // namespace
