/*
 * Tests opening the user-command editor from the main window's RS232 list. The fixture stores one
 * command in the project, refreshes the lists, and double-clicks the first entry, which opens
 * frmUserCmdList modally. Each test runs its steps inside that editor. Afterwards it checks the
 * stored project and the refreshed list text.
 */
#include "ui/app/main_window_fixture.h"
#include "user_cmd_fixture.h"

#include "editors/frm_user_cmd_list.h"
#include "editors/row_line_edit.h"
#include "model/new_project_defaults.h"
#include "support/window_input.h"
#include "usercmd/user_command_row.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace ordel;
using namespace ordel::test;

namespace {

// The main window with one user command, which the RS232 list shows.
class UserCmdOpener : public MainWindowTest {
protected:
    frmMain& windowWithCommand(int k, const UserCommandRow& row)
    {
        // The command is stored before RefreshMainLists so the list already shows it. This helper
        // also sets list, which editFromList and listed read, so it must run before them.
        frmMain& w = startedWindow();
        installScreens(w);
        storeUserCommand(projectState().ProjectData.UserCommand, k, row);
        w.RefreshMainLists();
        list = w.ui.listRS232;
        EXPECT_GE(list->count(), 1);
        return w;
    }

    // Double-clicks the command's entry and runs step in the editor it opens.
    bool editFromList(const std::function<void(frmUserCmdList&)>& step)
    {
        // The double-click lands on the centre of item 0's rectangle, the entry windowWithCommand
        // left there. The result, called seen by the tests, tells whether the modal editor
        // appeared.
        return whileModal<frmUserCmdList>(
            [&] { doubleClickAt(list->viewport(), list->visualItemRect(list->item(0)).center()); }, step);
    }

    QString listed() const { return list->item(0)->text(); }

    QListWidget* list = nullptr;
};

TEST_F(UserCmdOpener, DoubleClickOnACommandEditsItAndTheListFollows)
{
    frmMain& w = windowWithCommand(12, {"Beamer", "42 65 61 6D 65 72", 0, true, true});
    ASSERT_TRUE(listed().contains(QStringLiteral("Beamer")));

    const bool seen = editFromList([&](frmUserCmdList& e) {
        EXPECT_EQ(e.parentWidget(), &w);
        // Both tests expect page k / 8 and box k % 8. Command 12 gives page 1, box 4, and command
        // 47 in the next test gives page 5, box 7.
        EXPECT_EQ(e.page(), 1) << "the page of the chosen command";
        EXPECT_EQ(QApplication::focusWidget(), e.txtInfo[4]);
        keyTo(e.txtInfo[4], Qt::Key_End);
        typeTo(e.txtInfo[4], QStringLiteral("!"));
        clickAt(e.cmdOK);
    });
    ASSERT_TRUE(seen);
    // Ok after an edit both marks the project and refreshes the list entry.
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_TRUE(listed().contains(QStringLiteral("Beamer!"))) << listed().toStdString();
}

// Looking at a command changes nothing of it: Ok right after the opening
// keeps its description, whatever characters its bytes make.
TEST_F(UserCmdOpener, OkWithoutEditsKeepsTheDescriptionOfTheChosenCommand)
{
    windowWithCommand(47, {"Letzter", "FF 00", 0, true, true});
    ASSERT_TRUE(listed().contains(QStringLiteral("Letzter")));

    const bool seen = editFromList([&](frmUserCmdList& e) {
        EXPECT_EQ(e.page(), 5);
        EXPECT_TRUE(e.chkDesc->isChecked());
        EXPECT_EQ(e.txtInfo[7]->text(), QStringLiteral("Letzter"));
        clickAt(e.cmdOK);
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(projectState().ProjectData.UserCommand.Description[47].trimmedRight(), QByteArray("Letzter"));
    EXPECT_TRUE(listed().contains(QStringLiteral("Letzter"))) << listed().toStdString();
}

} // namespace
