// What assistive technology is told of the macro editors: each tile of the
// drag-and-drop editor and each list of the macro editor is named after its
// step and what it sets, and holds its entry as its value; a button with a
// one-letter caption says what it does.
#include "macro_editor_fixture.h"
#include "macro_ex_fixture.h"

#include <QAccessible>

using namespace ordel;
using namespace ordel::test;

namespace {

QAccessibleInterface* accessible(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control);
}

using MacroExNames = MacroExTest;

TEST_F(MacroExNames, TilesSayTheirStepAndColumnAndWhatTheyHold)
{
    state->ProjectData.MacroRecord[0].IR1[2] = macrofix::kNamedSlot;
    frmMacroEx& e = open();
    const struct {
        int column;
        const char* name;
    } columns[] = {{0, "3. IR Ausgang 1"}, {3, "3. IR Ausgang 4"}, {4, "3. COM1 Befehl"},
                   {6, "3. Digital 1"},     {10, "3. Wartezeit"}};
    for (const auto& c : columns)
        EXPECT_EQ(accessible(tile(2 * kGridColumns + c.column))->text(QAccessible::Name), QString::fromLatin1(c.name));
    IconTbn* filled = tile(2 * kGridColumns);
    ASSERT_TRUE(filled->Text().contains(QStringLiteral("Power"))) << filled->Text().toStdString();
    EXPECT_EQ(accessible(filled)->text(QAccessible::Description), filled->Text());
    EXPECT_EQ(accessible(e.IconTbnAdd)->text(QAccessible::Name), QStringLiteral("Auswahl"));
    EXPECT_EQ(accessible(e.IconTbnDel)->text(QAccessible::Name), QString::fromUtf8("Löschen"));
}

using MacroEditorNames = MacroEditorTest;

TEST_F(MacroEditorNames, ListsSayTheirStepAndField)
{
    macro(0).IR1[2] = macrofix::kNamedSlot;
    open();
    QAccessibleInterface* ir = accessible(list(StepField::IR1, 2));
    EXPECT_EQ(ir->text(QAccessible::Name), QStringLiteral("3. IR Ausgang 1"));
    EXPECT_EQ(ir->text(QAccessible::Value), list(StepField::IR1, 2)->currentText());
    EXPECT_TRUE(ir->text(QAccessible::Value).contains(QStringLiteral("Power")));
    EXPECT_EQ(accessible(list(StepField::DO3, 0))->text(QAccessible::Name), QStringLiteral("1. Digital 3"));
    EXPECT_EQ(accessible(list(StepField::COM2, 7))->text(QAccessible::Name), QStringLiteral("8. COM2 Befehl"));
    EXPECT_EQ(accessible(list(StepField::Wait, 4))->text(QAccessible::Name), QStringLiteral("5. Wartezeit"));
}

// The "i" button keeps its caption and tells what it shows, in German and
// English as the program's own texts do.
TEST_F(MacroEditorNames, TheInfoButtonSaysItShowsTheNotesOnRunningMacros)
{
    frmMacro& w = open();
    const std::string says = "Hinweise zum Makroablauf anzeigen / Show notes on running macros";
    EXPECT_EQ(w.cmdInfo->text().toStdString(), "i");
    QAccessibleInterface* a = accessible(w.cmdInfo);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), says);
    EXPECT_EQ(w.cmdInfo->toolTip().toStdString(), says);
}

} // namespace
