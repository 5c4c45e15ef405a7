// What assistive technology is told of the editors' rows: each control of a
// row is named after the row it shows and what it holds, and the names follow
// the rows when the list is scrolled or paged.
#include "ir_editor_fixture.h"
#include "user_cmd_fixture.h"

#include "editors/frm_user_cmd_list.h"
#include "editors/row_line_edit.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace ordel;
using namespace ordel::test;

namespace {

QString accessibleName(QWidget* control)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    return a ? a->text(QAccessible::Name) : QString();
}

using IrRowNames = IrEditorTest;

TEST_F(IrRowNames, EachCellSaysItsRowAndColumn)
{
    slot(4).LockTime = 5;
    open();
    // Row 5 in the first slots, then row 61 after scrolling down.
    for (int row : {4, 60}) {
        const QString caption = QStringLiteral("IR Command %1 ").arg(row + 1, 2, 10, QLatin1Char('0'));
        QComboBox* lockTime = cell<QComboBox>(rows(), "cmb", row);
        EXPECT_EQ(accessibleName(lockTime), caption + QStringLiteral("Sperrzeit"));
        EXPECT_EQ(accessibleName(cell<QLineEdit>(rows(), "txtText", row)), caption + QStringLiteral("Hersteller/Model"));
        EXPECT_EQ(accessibleName(cell<QLineEdit>(rows(), "txtText2", row)),
                  caption + QStringLiteral("IR Funktion (Taste)"));
        EXPECT_EQ(accessibleName(cell<QCheckBox>(rows(), "chkbox", row)), caption + QStringLiteral("Repeat"));
        // The list's entry is its value.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(lockTime)->text(QAccessible::Value),
                  row == 4 ? QStringLiteral("    5 sek") : QStringLiteral("    0 sek"));
    }
}

// The import list shows the same captions as the project's rows; its cells
// say they are rows of the file.
TEST_F(IrRowNames, ImportRowsSayTheyAreRowsOfTheFile)
{
    open();
    chosenFile = QStringLiteral(ORDEL_TESTS_DIR "/ui/editors/data/codes.irc");
    clickAt(editor->cmdIRCLoad);
    ASSERT_EQ(imports().ListCount(), 4);
    for (int row : {0, 3}) {
        const QString number = QStringLiteral("%1 ").arg(row + 1, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(accessibleName(cell<QLineEdit>(imports(), "txtText", row)),
                  QStringLiteral("IRC file ") + number + QStringLiteral("Hersteller/Model"));
        EXPECT_EQ(accessibleName(cell<QLineEdit>(imports(), "txtText2", row)),
                  QStringLiteral("IRC file ") + number + QStringLiteral("IR Funktion (Taste)"));
        EXPECT_EQ(accessibleName(cell<QLineEdit>(rows(), "txtText", row)),
                  QStringLiteral("IR Command ") + number + QStringLiteral("Hersteller/Model"));
    }
}

using UserCmdRowNames = UserCmdTest;

TEST_F(UserCmdRowNames, EachControlSaysItsCommandAndWhatItHolds)
{
    frmUserCmdList& e = open();
    for (int page : {0, 2}) {
        e.VScroll1->setValue(page);
        const QString row = QStringLiteral("RS232 Command %1 ").arg(page * 8 + 4, 2, 10, QLatin1Char('0'));
        const std::pair<QWidget*, const char*> controls[] = {
            {e.txtInfo[3], "Beschreibung"}, {e.cmbDelay[3], "Sperrzeit"}, {e.txtUserASC[3], "ASCII"},
            {e.txtUserHEX[3], "HEX"},       {e.chkCom1Out[3], "COM1"},    {e.chkCom2Out[3], "COM2"},
            {e.cmdAscHex[3], "Hex/ASCII Character Codes"}};
        for (const auto& [control, what] : controls)
            EXPECT_EQ(accessibleName(control), row + QString::fromLatin1(what)) << page;
    }
}

} // namespace
