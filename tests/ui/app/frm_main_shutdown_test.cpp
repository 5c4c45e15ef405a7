/*
 * Tests how the main window closes: the quit question, saving a modified project through the save
 * dialog, the autosave, storing the recent-file list and an exit marker in the settings, closing
 * the link and calling the end hook. runningWindow shows a started window with two recent entries
 * and an open link, so each test can tell which of these steps ran. prompter.answers scripts the
 * replies to the questions in order. autoSaves, saveDialogs, endCalls, savedTo and the settings
 * record the outcome. In the No and failed-save cases, the window stays visible, the link stays
 * open and no exit marker is written.
 */
#include "main_window_fixture.h"

#include "text/message_texts.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace ordel;
using namespace ordel::test;

namespace {

// The settings key the tests expect to read "TRUE" after a completed shutdown and to be absent
// after a refused one.
const QString kExitMarker = QStringLiteral("Current Programm Exit/Value");

class ShutDown : public MainWindowTest {
protected:
    frmMain& runningWindow()
    {
        frmMain& w = startedWindow();
        w.show();
        // Slots 0 and 2 are filled and slot 1 is left empty. This lets the tests see empty slots
        // written too, and the entries move down when a new path is put in front.
        w.RecentFiles.entries[0] = QStringLiteral("/projects/a.dkp");
        w.RecentFiles.entries[2] = QStringLiteral("/projects/c.dkp");
        // The link is opened so that each test can check whether shutdown closed it.
        openLink();
        return w;
    }

    // Tests compare the first message with this text to tell the quit question apart from the
    // other prompts.
    QString quitQuestion() const { return builtInMessageText(1165) + QStringLiteral(" ?"); }
};

TEST_F(ShutDown, NoKeepsTheProgramRunningWithTheRecentListStored)
{
    frmMain& w = runningWindow();
    // The single reply, No, answers the quit question.
    prompter.answers = {MsgAnswer::No};

    EXPECT_FALSE(w.close());

    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, quitQuestion());
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(w.isVisible());
    // Even on No, all ten recent slots are written, empty ones included, and slot 2 keeps its
    // path. No other shutdown step happens.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(hasSetting(QStringLiteral("RecentFileList/%1").arg(i))) << i;
    EXPECT_EQ(setting(QStringLiteral("RecentFileList/2")), QStringLiteral("/projects/c.dkp"));
    EXPECT_EQ(autoSaves, 0);
    EXPECT_TRUE(linkOpen());
    EXPECT_FALSE(hasSetting(kExitMarker));
    EXPECT_EQ(endCalls, 0);
}

TEST_F(ShutDown, UnmodifiedProjectIsAutosavedWithoutSaveDialog)
{
    frmMain& w = runningWindow();
    prompter.answers = {MsgAnswer::Yes};

    QTest::mouseClick(w.ui.cmdQuit, Qt::LeftButton);

    EXPECT_FALSE(w.isVisible());
    // Only the quit question is asked. An unmodified project opens no save dialog, yet the
    // autosave still runs once before the link closes and the end hook is called.
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_EQ(autoSaves, 1);
    EXPECT_FALSE(linkOpen());
    EXPECT_EQ(setting(kExitMarker), QStringLiteral("TRUE"));
    EXPECT_EQ(setting(QStringLiteral("RecentFileList/0")), QStringLiteral("/projects/a.dkp"));
    EXPECT_EQ(endCalls, 1);
}

TEST_F(ShutDown, ModifiedProjectSavedInTheDialogEntersTheStoredRecentList)
{
    frmMain& w = runningWindow();
    // A modified project makes Yes lead on to the save dialog, and the fixture answers the dialog
    // with savePath.
    projectState().ProjectModified = true;
    savePath = QStringLiteral("/projects/new.dkp");
    prompter.answers = {MsgAnswer::Yes};

    EXPECT_TRUE(w.close());

    EXPECT_EQ(savedTo, QStringList{savePath});
    ASSERT_EQ(prompter.messages.size(), 2);
    // The second message confirms the save: the built-in text, CR LF, then the path.
    EXPECT_EQ(prompter.messages[1].text, builtInMessageText(1163) + QStringLiteral("\r\n") + savePath);
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Information);
    EXPECT_FALSE(projectState().ProjectModified);
    // The saved file's name goes into the title, and its path heads the stored recent list, which
    // moves a.dkp from slot 0 to slot 1.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TALVERO Ordel - new.dkp"));
    EXPECT_EQ(setting(QStringLiteral("RecentFileList/0")), savePath);
    EXPECT_EQ(setting(QStringLiteral("RecentFileList/1")), QStringLiteral("/projects/a.dkp"));
    EXPECT_EQ(autoSaves, 1);
    EXPECT_EQ(setting(kExitMarker), QStringLiteral("TRUE"));
    EXPECT_EQ(endCalls, 1);
}

TEST_F(ShutDown, ModifiedProjectWithTheDialogCancelledEndsAfterTheAutosave)
{
    frmMain& w = runningWindow();
    projectState().ProjectModified = true;
    savePath = QStringLiteral("   "); // blank counts as cancelled
    prompter.answers = {MsgAnswer::Yes};

    EXPECT_TRUE(w.close());

    EXPECT_EQ(saveDialogs, 1);
    EXPECT_TRUE(savedTo.isEmpty());
    // A cancelled dialog is not a failure. No message follows, the project stays modified, and
    // shutdown still autosaves, closes the link and ends.
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(autoSaves, 1);
    EXPECT_FALSE(linkOpen());
    EXPECT_EQ(setting(kExitMarker), QStringLiteral("TRUE"));
    EXPECT_EQ(endCalls, 1);
}

TEST_F(ShutDown, ModifiedProjectWhoseSaveFailsKeepsTheProgramRunning)
{
    frmMain& w = runningWindow();
    projectState().ProjectModified = true;
    savePath = QStringLiteral("/read-only/p.dkp");
    saveSucceeds = false;
    prompter.answers = {MsgAnswer::Yes};

    // A failed save refuses the close. A critical message names the path, and the title, recent
    // list, autosave, link, marker and end hook are all left untouched.
    EXPECT_FALSE(w.close());

    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[1].text, builtInMessageText(1164) + QStringLiteral(" !\r\n") + savePath);
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(w.RecentFiles.entries[0], QStringLiteral("/projects/a.dkp"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" TALVERO Ordel"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(autoSaves, 0);
    EXPECT_TRUE(linkOpen());
    EXPECT_FALSE(hasSetting(kExitMarker));
    EXPECT_EQ(endCalls, 0);

    // A second try that saves ends the program.
    saveSucceeds = true;
    // The answers are set again for the second quit question.
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(w.close());
    EXPECT_EQ(endCalls, 1);
}

TEST_F(ShutDown, IsRefusedWhileALinkOperationRuns)
{
    frmMain& w = runningWindow();
    w.beginLinkOperation();
    w.beginLinkOperation(); // a factory run that searches anew
    // While a link operation runs, the quit, test and info buttons are disabled.
    EXPECT_FALSE(w.ui.cmdQuit->isEnabled());
    EXPECT_FALSE(w.ui.cmdTest->isEnabled());
    EXPECT_FALSE(w.ui.cmdInfo->isEnabled());

    EXPECT_FALSE(w.close());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    // The close is refused with an information message in place of the quit question, and the
    // recent list is not stored.
    EXPECT_NE(prompter.messages[0].text, quitQuestion());
    EXPECT_FALSE(hasSetting(QStringLiteral("RecentFileList/0")));

    // Link operations nest. One end still leaves quit disabled; the second end, matching the two
    // begins, enables it again.
    w.endLinkOperation();
    EXPECT_FALSE(w.ui.cmdQuit->isEnabled());
    w.endLinkOperation();
    EXPECT_TRUE(w.ui.cmdQuit->isEnabled());
    EXPECT_TRUE(w.ui.cmdTest->isEnabled());

    // The busy flags of the transfer and the factory run refuse it too.
    prompter.messages.clear();
    w.mTransferBusy = true;
    EXPECT_FALSE(w.close());
    w.mTransferBusy = false;
    w.mFactoryBusy = true;
    EXPECT_FALSE(w.close());
    // Each busy flag on its own refuses the close with one message, which makes two in all.
    EXPECT_EQ(prompter.messages.size(), 2);
    w.mFactoryBusy = false;

    prompter.answers = {MsgAnswer::Yes};
    // With every flag clear, the same window closes and the end hook runs once.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(endCalls, 1);
}

TEST_F(ShutDown, ChoosingALanguageStoresItAndAsksToQuit)
{
    writeLanguageFile();
    frmMain& w = runningWindow();
    // Ok answers the language notice, and No answers the quit question that follows it.
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};

    w.ui.mnuLanguageList[2]->trigger();

    ASSERT_EQ(prompter.messages.size(), 2);
    const Message& notice = prompter.messages[0];
    EXPECT_EQ(notice.text, QStringLiteral("Anwendung beenden zum übernehmen/close Application to refresh !"));
    EXPECT_EQ(notice.title, QStringLiteral("Spache/Language"));
    EXPECT_EQ(notice.icon, MsgIcon::Information);
    EXPECT_EQ(notice.buttons, MsgButtons::Ok);
    EXPECT_EQ(prompter.messages[1].buttons, MsgButtons::YesNo); // the quit question
    // Menu entry 2 is stored as ID 3, one more than its index.
    EXPECT_EQ(setting(QStringLiteral("Language/ID")), QStringLiteral("3"));
    EXPECT_TRUE(w.isVisible());
    // The choice applies only from the next start, so LanguageId keeps 2 for now.
    EXPECT_EQ(LanguageId(), 2); // the running program keeps its language

    // The next start uses the chosen language.
    window.reset();
    // Dropping the window and the loaded table acts as a restart, so Language/ID is read again.
    resetLanguageTable();
    frmMain& next = startedWindow();
    EXPECT_EQ(LanguageId(), 3);
    EXPECT_EQ(next.ui.cmdQuit->text(), QStringLiteral("Quitter"));
}

} // namespace
