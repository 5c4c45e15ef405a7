/*
 * Drives the main window's project commands (New, Load, Save and the recent-file menu) over real
 * project files written into a temporary folder. File dialogs are answered by setting openPath and
 * savePath beforehand, and message boxes by queueing answers into prompter. Each test then checks
 * the loaded project, the modified flag, the caption, the recent-file list and the boxes shown.
 * The cases cover the save offer before a modified project is replaced, failed loads and saves
 * that leave everything unchanged, held and repeated Return keys against real question boxes, and
 * editors that must close before the project goes.
 */
#include "main_window_fixture.h"

#include "app/frm_file_info.h"
#include "app/limited_text_edit.h"
#include "model/new_project_defaults.h"
#include "model/project_file.h"
#include "model/text_helpers.h"
#include "support/gui/modal_window_guard.h"
#include "controls/held_key_gate.h"
#include "support/held_key.h"
#include "text/message_texts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

// The window over real project files in a temporary folder; the file
// dialogs are scripted by openPath and savePath.
class ProjectCommands : public MainWindowTest {
protected:
    // Every save the window makes goes through this hook, which first records the path in savedTo
    // and then writes the current project with SaveProject. An empty savedTo therefore shows that
    // no save happened at all.
    frmMain& commandsWindow()
    {
        frmMain& w = startedWindow();
        w.hooks.saveProject = [this](const QString& path, QString* errorText) {
            savedTo << path;
            return SaveProject(projectState(), path, errorText);
        };
        return w;
    }

    // The same, afresh with no key down and nothing saved yet, for each
    // round of a case.
    frmMain& freshCommandsWindow()
    {
        // SetUp runs again so each round of a loop gets its own window and project. The held-key
        // gate and savedTo are reset as well, so a key still down or a save from the previous
        // round cannot count in this one.
        SetUp();
        HeldKeyGate::instance().forgetKeys();
        savedTo.clear();
        return commandsWindow();
    }

    // A project file whose description and IR code 3 carry tag.
    QString writeProject(const QString& name, const QByteArray& tag)
    {
        // A fresh state with the new-project defaults, so only the description and the third IR
        // slot differ from a new project.
        auto s = std::make_unique<ProjectState>();
        NewProjectDefaults(*s);
        s->ProjectData.Description = tag;
        // Index 2 is the slot listed as IRCode03, so after loading, the IR list's first entry
        // reads "IRCode03 <tag>  Ein", as the tests expect.
        IrCodeSlot& slot = s->ProjectData.IrCodeSlot[2];
        slot.CodeLength = 4;
        slot.ModelText = tag;
        slot.FunctionText = "Ein";
        const QString path = file(name);
        EXPECT_TRUE(SaveProject(*s, path));
        return path;
    }

    // A file of project size whose checksum does not match.
    QString writeCorrupt(const QString& name)
    {
        const QString path = writeProject(name, "Kaputt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        // The file is opened for reading and writing, so its contents stay and only the byte at
        // offset 1000 is overwritten; the size is unchanged.
        f.seek(1000);
        f.write("\xA5");
        return path;
    }

    // 100 bytes of 'x': a file that is not a project. It gives the model's message about an old or
    // unknown version.
    QString writeJunk(const QString& name)
    {
        const QString path = file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
        return path;
    }

    QString file(const QString& name) const { return files.filePath(name); }

    // The description as shown. It is how each test tells which project is in place: "Alpha",
    // "Beta", the edited "Bearbeitet", or empty after New.
    static QByteArray tag() { return ShownFieldText(projectState().ProjectData.Description); }

    // Loads path through the Load command, answering every box with its default.
    void load(frmMain& w, const QString& path)
    {
        // Clicking the Load button goes through the open dialog, so openDialogs counts it. The
        // boxes of this preparatory load are then cleared, so a test sees only the boxes of its
        // own command.
        openPath = path;
        w.ui.cmdLoadSave[0]->click();
        prompter.messages.clear();
    }

    // The project differs from its file.
    static void edit()
    {
        // Setting both makes the commands see a changed project and offer to save. "Bearbeitet"
        // afterwards tells whether the edit survived.
        projectState().ProjectData.Description = "Bearbeitet";
        projectState().ProjectModified = true;
    }

    // The text of a failure box is the built-in message, " !", CR LF and the path. For example,
    // failure(1162, bad) is that message followed by " !\r\n" and the bad file's path.
    static QString failure(int text, const QString& path) { return builtInMessageText(text) + QStringLiteral(" !\r\n") + path; }

    // Removed with its files when the fixture ends, so each test starts with an empty folder.
    QTemporaryDir files;
};

TEST_F(ProjectCommands, LoadShowsTheFileAndPutsItAtTheTopOfTheRecentFiles)
{
    frmMain& w = commandsWindow();
    const QString a = writeProject(QStringLiteral("a.dkp"), "Alpha");
    const QString b = writeProject(QStringLiteral("b.dkp"), "Beta");
    // A non-zero IR selection shows that loading resets it to 0.
    projectState().SelectedIrIndex = 2;
    // b is loaded first and a second, so the list shows the move to the top: a in entry 0 and b
    // pushed to entry 1.
    load(w, b);
    openPath = a;

    w.ui.cmdLoadSave[0]->click();

    // One open dialog from load() and one from this click.
    EXPECT_EQ(openDialogs, 2);
    // The project was loaded unchanged, so no save offer comes first and the only box is the load
    // notice.
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Datei geladen !\r\n") + a));
    EXPECT_EQ(tag(), "Alpha");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TALVERO Ordel - a.dkp"));
    EXPECT_EQ(w.RecentFiles.entries[0], a);
    EXPECT_EQ(w.RecentFiles.entries[1], b);
    EXPECT_EQ(w.ui.mnuRecentFileList[0]->text(), CompactPath(a, 50));
    EXPECT_TRUE(w.ui.mnuRecentFileList[1]->isVisible());
    EXPECT_EQ(w.ui.listIR->item(0)->text(), QStringLiteral("IRCode03 Alpha  Ein"));
    EXPECT_EQ(projectState().SelectedIrIndex, 0);
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST_F(ProjectCommands, CancelledOpenDialogChangesNothing)
{
    frmMain& w = commandsWindow();
    load(w, writeProject(QStringLiteral("a.dkp"), "Alpha"));
    edit();
    // A path of only blanks is the cancelled dialog. No box appears, not even the save offer, and
    // the edit stays.
    openPath = QStringLiteral("  ");
    w.cmdLoadSaveClick(0);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(tag(), "Bearbeitet");
    EXPECT_TRUE(projectState().ProjectModified);
}

TEST_F(ProjectCommands, AFileThatFailsToLoadLeavesEverythingAsItWas)
{
    struct Case {
        const char* name;
        bool corrupt; // else a foreign file
        const char* modelMessage;
    };
    // Two ways a load fails: a file that is not a project and one with a broken checksum. Each
    // shows its own model message before the command's failure box.
    const Case cases[] = {
        {"foreign", false, "ie Datei ist in einer alten oder unbekannten Version !"},
        {"checksum", true, "Daten stimmen nicht !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmMain& w = commandsWindow();
        const QString a = writeProject(QStringLiteral("a.dkp"), "Alpha");
        load(w, a);
        const QString bad = c.corrupt ? writeCorrupt(QStringLiteral("bad.dkp")) : writeJunk(QStringLiteral("junk.dkp"));
        edit(); // and discard the changes: the load fails all the same
        openPath = bad;
        // No to the save offer discards the changes, yet because the load fails they are kept. The
        // three boxes are the offer, the model's message and the failure box.
        prompter.answers = {MsgAnswer::No};

        w.cmdLoadSaveClick(0);

        ASSERT_EQ(prompter.messages.size(), 3);
        EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_TRUE(prompter.messages[1].text.startsWith(QString::fromUtf8(c.modelMessage)));
        EXPECT_EQ(prompter.messages[2].text, failure(1162, bad));
        EXPECT_EQ(prompter.messages[2].icon, MsgIcon::Critical);
        EXPECT_EQ(tag(), "Bearbeitet");
        EXPECT_TRUE(projectState().ProjectModified);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("TALVERO Ordel - a.dkp"));
        EXPECT_EQ(w.RecentFiles.entries[0], a);
        // The file that failed never enters the recent-file list.
        EXPECT_TRUE(w.RecentFiles.entries[1].isEmpty());
        EXPECT_EQ(w.ui.listIR->item(0)->text(), QStringLiteral("IRCode03 Alpha  Ein"));
        // Cleared so that the next round's three boxes are counted alone.
        prompter.messages.clear();
    }
}

// One row of the save-offer table: the answer to the offer, the save dialog's reply, whether the
// project ends up replaced by b, and whether a file is written.
struct OfferCase {
    const char* name;
    MsgAnswer answer;
    const char* savePath; // the save dialog's answer; nullptr: not asked
    bool replaced;
    bool saved;
};

class SaveOffer : public ProjectCommands, public ::testing::WithParamInterface<OfferCase> { };

TEST_P(SaveOffer, ComesBeforeAModifiedProjectIsReplaced)
{
    const OfferCase& c = GetParam();
    frmMain& w = commandsWindow();
    const QString a = writeProject(QStringLiteral("a.dkp"), "Alpha");
    const QString b = writeProject(QStringLiteral("b.dkp"), "Beta");
    load(w, a);
    edit();
    openPath = b;
    // With no save dialog expected, savePath stays empty, and saveDialogs must stay 0.
    savePath = c.savePath ? file(QString::fromLatin1(c.savePath)) : QString();
    prompter.answers = {c.answer};

    w.cmdLoadSaveClick(0);

    ASSERT_FALSE(prompter.messages.isEmpty());
    const Message& offer = prompter.messages[0];
    EXPECT_EQ(offer.text, QString::fromUtf8("Das Projekt wurde geändert. Änderungen speichern ?\r\n"
                                            "The project has been changed. Save the changes ?"));
    EXPECT_EQ(offer.icon, MsgIcon::Question);
    EXPECT_EQ(offer.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(saveDialogs, c.savePath ? 1 : 0);
    EXPECT_EQ(tag(), c.replaced ? QByteArray("Beta") : QByteArray("Bearbeitet"));
    EXPECT_EQ(projectState().ProjectModified, !c.replaced);
    // Entry 0 names what happened last: b after a replace, otherwise still a.
    EXPECT_EQ(w.RecentFiles.entries[0], c.replaced ? b : c.saved ? savePath : a);
    if (c.saved) {
        // The saved file is read back into a separate state, so the check does not rely on what
        // the window holds.
        ProjectState check;
        FakePrompter quiet;
        ASSERT_TRUE(LoadProject(check, savePath));
        EXPECT_EQ(ShownFieldText(check.ProjectData.Description), "Bearbeitet");
        // When the project was also replaced, the saved file sits below b; a is no longer at the
        // top.
        EXPECT_EQ(w.RecentFiles.entries[1], c.replaced ? savePath : a);
    }
}

// Cancel keeps everything, and No replaces without saving. Yes saves and then replaces. Yes with a
// cancelled dialog or a write into a folder that does not exist keeps the modified project, so the
// replace goes on only after a completed save.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveOffer,
    ::testing::Values(OfferCase{"cancel", MsgAnswer::Cancel, nullptr, false, false},
                      OfferCase{"discard", MsgAnswer::No, nullptr, true, false},
                      OfferCase{"save", MsgAnswer::Yes, "saved.dkp", true, true},
                      OfferCase{"save dialog cancelled", MsgAnswer::Yes, "", false, false},
                      OfferCase{"save fails", MsgAnswer::Yes, "no-such-folder/saved.dkp", false, false}),
    [](const auto& info) {
        // A test name may hold only letters, digits and underscores, so "save fails" becomes
        // "save_fails".
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

TEST_F(ProjectCommands, SaveWritesTheFileAndReportsIt)
{
    // Save puts the new file on top and the loaded one in entry 1, clears the modified flag and
    // retitles the window. The file is then read back to show the edit reached the disk.
    frmMain& w = commandsWindow();
    const QString a = writeProject(QStringLiteral("a.dkp"), "Alpha");
    load(w, a);
    edit();
    savePath = file(QStringLiteral("s.dkp"));

    w.ui.cmdLoadSave[1]->click();

    ASSERT_EQ(prompter.messages.size(), 1);
    // Unlike the failure boxes, the saved notice has no " !" before the CR LF and the path.
    EXPECT_EQ(prompter.messages[0].text, builtInMessageText(1163) + QStringLiteral("\r\n") + savePath);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TALVERO Ordel - s.dkp"));
    EXPECT_EQ(w.RecentFiles.entries[0], savePath);
    EXPECT_EQ(w.RecentFiles.entries[1], a);
    EXPECT_FALSE(projectState().ProjectModified);
    ProjectState check;
    FakePrompter quiet;
    ASSERT_TRUE(LoadProject(check, savePath));
    EXPECT_EQ(ShownFieldText(check.ProjectData.Description), "Bearbeitet");
}

TEST_F(ProjectCommands, AFailedSaveSaysWhyAndChangesNothing)
{
    frmMain& w = commandsWindow();
    const QString a = writeProject(QStringLiteral("a.dkp"), "Alpha");
    load(w, a);
    edit();
    // The folder "missing" does not exist in the temporary folder, so the write cannot succeed.
    savePath = file(QStringLiteral("missing/s.dkp"));

    EXPECT_EQ(w.cmdLoadSaveClick(1), frmMain::SaveOutcome::Failed);

    ASSERT_EQ(prompter.messages.size(), 1);
    // After the path comes one more CR LF and then the reason, which must not be empty.
    const QString prefix = failure(1164, savePath) + QStringLiteral("\r\n");
    EXPECT_TRUE(prompter.messages[0].text.startsWith(prefix)) << prompter.messages[0].text.toStdString();
    EXPECT_GT(prompter.messages[0].text.size(), prefix.size()); // the reason
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TALVERO Ordel - a.dkp"));
    EXPECT_EQ(w.RecentFiles.entries[0], a);
    EXPECT_TRUE(w.RecentFiles.entries[1].isEmpty());
    EXPECT_TRUE(projectState().ProjectModified);
    // The failed save leaves no file behind.
    EXPECT_FALSE(QFile::exists(savePath));
}

// One row of the New table: whether the project was changed first, the answers queued, how many
// boxes are expected, and whether the project is replaced.
struct NewCase {
    const char* name;
    bool modified;
    QList<MsgAnswer> answers;
    int messages;
    bool replaced;
};

class NewCommand : public ProjectCommands, public ::testing::WithParamInterface<NewCase> { };

TEST_P(NewCommand, AsksAndThenMakesANewProject)
{
    const NewCase& c = GetParam();
    frmMain& w = commandsWindow();
    load(w, writeProject(QStringLiteral("a.dkp"), "Alpha"));
    if (c.modified)
        edit();
    const QByteArray before = tag();
    // A non-zero KNX function selection shows whether New resets it to 0.
    projectState().SelectedKnxFunction = 3;
    prompter.answers = c.answers;

    w.ui.cmdNew->click();

    ASSERT_EQ(prompter.messages.size(), c.messages);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Projekt neu ?"));
    EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::YesNo);
    // A replaced project has an empty description; one that is kept still shows its old tag.
    EXPECT_EQ(tag(), c.replaced ? QByteArray() : before);
    EXPECT_EQ(projectState().ProjectModified, c.modified && !c.replaced);
    EXPECT_EQ(projectState().SelectedKnxFunction, c.replaced ? 0 : 3);
    EXPECT_EQ(w.ui.listIR->item(0)->text(),
              c.replaced ? QStringLiteral("Keine IR-Daten vorhanden !") : QStringLiteral("IRCode03 Alpha  Ein"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TALVERO Ordel - a.dkp")); // New keeps the caption
}

// New always asks "Projekt neu ?" first, and only a modified project then gets the save offer. So
// No stops at once, Yes replaces an unchanged project, and for a modified one Cancel keeps it
// while No replaces it unsaved.
INSTANTIATE_TEST_SUITE_P(
    Table, NewCommand,
    ::testing::Values(NewCase{"no", false, {MsgAnswer::No}, 1, false},
                      NewCase{"yes", false, {MsgAnswer::Yes}, 1, true},
                      NewCase{"modified_cancel", true, {MsgAnswer::Yes, MsgAnswer::Cancel}, 2, false},
                      NewCase{"modified_discard", true, {MsgAnswer::Yes, MsgAnswer::No}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectCommands, RecentFileLoadsWithoutReorderingTheList)
{
    // The entries are set directly, so two good files, a corrupt one and one that never existed
    // sit in known places.
    frmMain& w = commandsWindow();
    const QString a = writeProject(QStringLiteral("a.dkp"), "Alpha");
    const QString b = writeProject(QStringLiteral("b.dkp"), "Beta");
    const QString bad = writeCorrupt(QStringLiteral("bad.dkp"));
    const QString gone = file(QStringLiteral("gone.dkp"));
    w.RecentFiles.entries = {a, b, bad, gone};
    w.UpdateRecentFileMenu();
    // The entry whose file does not exist is hidden when the menu is built.
    EXPECT_FALSE(w.ui.mnuRecentFileList[3]->isVisible());
    // Kept to show that loading from the menu, unlike Load, leaves the order as it was.
    const auto order = w.RecentFiles.entries;

    w.ui.mnuRecentFileList[1]->trigger();
    EXPECT_EQ(tag(), "Beta");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TALVERO Ordel - b.dkp"));
    EXPECT_EQ(w.RecentFiles.entries, order);
    prompter.messages.clear();

    // Load failure: the model's box, then the command's; nothing changes.
    w.mnuRecentFileListClick(2);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[1].text, failure(1166, bad));
    EXPECT_EQ(tag(), "Beta");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TALVERO Ordel - b.dkp"));
    prompter.messages.clear();

    // A file deleted since the menu was built: its message, nothing else.
    QFile::remove(a);
    w.mnuRecentFileListClick(0);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, failure(1167, a));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(tag(), "Beta");
    EXPECT_EQ(w.RecentFiles.entries, order);
}

TEST_F(ProjectCommands, TheRecentFileButtonOpensTheMenu)
{
    // The menu runs inside click(), so the check comes from a zero timer that fires once the menu
    // is up. It records the menu's object name and closes it so click() can return.
    frmMain& w = commandsWindow();
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = menu->objectName();
            menu->close();
        }
    });
    w.ui.cmdRecentFileList->click();
    EXPECT_EQ(shown, QStringLiteral("mnuRFileList"));
}

// A recent file chosen with Return while the project is modified asks
// whether to save it first, Yes foremost; the Return held down on the entry
// answers nothing: the question stays up, and nothing is saved or loaded.
TEST_F(ProjectCommands, AHeldReturnOnARecentFileLeavesTheSaveQuestionUnanswered)
{
    const PressKey space = kPressKeys[2];
    const PressKey arrowDown{"Down", Qt::Key_Down, Qt::NoModifier};
    // Every key path is tried, each with a fresh window, so a box or key left from one round
    // cannot affect the next.
    for (KeyPath path : kKeyPaths) {
        SCOPED_TRACE(keyPathName(path));
        frmMain& w = freshCommandsWindow();
        const QString a = writeProject(QStringLiteral("a.dkp"), "Alpha");
        w.RecentFiles.entries = {a};
        w.UpdateRecentFileMenu();
        edit();
        const QString caption = w.windowTitle();
        ASSERT_TRUE(tabTo(w.ui.cmdRecentFileList));

        // Space opens the menu; Down marks the entry; Return, held, takes it.
        const KeyScript script = tapped(space) + tapped(arrowDown) + held(kPressKeys[0], 20);
        std::vector<SeenWindow> seen;
        bool menuTook = false;
        // Shows that the entry really was taken, so an unanswered question cannot be mistaken for
        // the menu never acting.
        QObject::connect(w.ui.mnuRecentFileList[0], &QAction::triggered, &w, [&] { menuTook = true; });
        {
            RealQuestionBoxes boxes(&w);
            // The inspector gets each modal window left up after the script; a message box there
            // must have Yes as its default button.
            EXPECT_TRUE(playScriptThenInspect(script, path, [&](QWidget* modal) {
                seen.push_back(seenWindow(modal));
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
                }
            }));
        }
        EXPECT_TRUE(menuTook);
        // Exactly one window is left, still open: the save question, which nothing has answered.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].open);
        // The real box shows the question with a plain line feed where the prompter's text has CR
        // LF.
        EXPECT_EQ(seen[0].text, QString::fromUtf8("Das Projekt wurde geändert. Änderungen speichern ?\n"
                                                  "The project has been changed. Save the changes ?"));
        // Closed by its close box: as Cancel.
        EXPECT_TRUE(savedTo.isEmpty());
        EXPECT_EQ(tag(), "Bearbeitet");
        EXPECT_TRUE(projectState().ProjectModified);
        EXPECT_EQ(w.windowTitle(), caption);
        // Each round ends by hand, as freshCommandsWindow ran SetUp again for it.
        TearDown();
    }
}

// Each fresh press of Return answers the question that is up, once: "New"
// asks whether to start a new project, then whether to save the changed
// one (Yes foremost), which saves it and says so.
TEST_F(ProjectCommands, EachFreshReturnAnswersTheQuestionThatIsUp)
{
    const PressKey ret = kPressKeys[0];
    for (KeyPath path : kKeyPaths) {
        SCOPED_TRACE(keyPathName(path));
        frmMain& w = freshCommandsWindow();
        // The save question's Yes writes here, through the hook that records it in savedTo.
        savePath = file(QStringLiteral("saved.dkp"));
        edit();
        ASSERT_TRUE(tabTo(w.ui.cmdNew));
        std::vector<SeenWindow> seen;
        {
            RealQuestionBoxes boxes(&w);
            // Each once the question before it is up.
            const KeyScript returns = tapped(ret) + KeyScript{timePasses()} + tapped(ret) + KeyScript{timePasses()} + tapped(ret);
            EXPECT_TRUE(playScriptThenInspect(returns, path,
                                              [&](QWidget* modal) { seen.push_back(seenWindow(modal)); }));
        }
        // Exactly one save: no tap answered two boxes, and none was lost.
        EXPECT_EQ(savedTo, QStringList{savePath});
        // What is left up: the saved notice.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].text.startsWith(QStringLiteral("Datei gespeichert"))) << seen[0].text.toStdString();
        // Its close box lets "New" go on.
        EXPECT_TRUE(tag().isEmpty());
        EXPECT_FALSE(projectState().ProjectModified);
        TearDown();
    }
}

TEST_F(ProjectCommands, OpenEditorsCloseBeforeTheProjectIsReplaced)
{
    // The editors below are tracked by the window, and New or Load must close them before the
    // project goes.
    frmMain& w = commandsWindow();
    load(w, writeProject(QStringLiteral("a.dkp"), "Alpha"));

    // The description dialog's unconfirmed text does not reach the next project.
    w.CmdFileInfoClick();
    QPointer<frmFileInfo> description;
    // The description editor is found among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmFileInfo*>(top))
            description = d;
    ASSERT_TRUE(description);
    description->txtDescription->setPlainText(QStringLiteral("Nicht bestätigt"));
    load(w, writeProject(QStringLiteral("b.dkp"), "Beta"));
    // The editor counts as closed if it was deleted (the QPointer is then null) or merely hidden.
    EXPECT_TRUE(!description || !description->isVisible());
    EXPECT_EQ(tag(), "Beta");

    // An editor that stays open keeps the project from being replaced.
    Editor editor;
    // An editor that refuses to close. New, answered Yes, asks it once to close and then leaves
    // the project as it was.
    editor.mayClose = false;
    editor.show();
    w.trackProjectEditor(&editor);
    prompter.answers = {MsgAnswer::Yes};
    w.cmdNewClick();
    EXPECT_EQ(editor.closes, 1);
    EXPECT_EQ(tag(), "Beta");

    // Once the editor may close, the second New closes it and replaces the project, so the tag is
    // empty.
    editor.mayClose = true;
    prompter.answers = {MsgAnswer::Yes};
    w.cmdNewClick();
    EXPECT_EQ(editor.closes, 2);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(tag().isEmpty());
}

// Runs `act` on the file dialog once it is up and records its title and filters.
struct FileDialogDriver {
    AskedModal<QFileDialog> asked;
    QString title;
    QStringList filters;

    // Queues a zero timer before the chooser is called. The timer fires inside the dialog's own
    // event loop, records the dialog's title and filters and rejects it, so the chooser returns an
    // empty path. An ASSERT here leaves only the lambda, so a missing dialog shows up as an empty
    // title.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->reject();
        });
    }
};

TEST(ProjectFileDialogs, LoadAndSaveUseTheProjectFileTypes)
{
    // The hooks are built with a null parent, and each chooser is called directly, so no main
    // window is needed.
    const frmMainHooks hooks = desktopHooks(nullptr);
    FileDialogDriver open;
    open.arm();
    EXPECT_TRUE(hooks.chooseProjectOpenPath().isEmpty());
    EXPECT_EQ(open.title, QString::fromUtf8("Dalvo/Kesto Einstellungen - Öffnen"));
    EXPECT_EQ(open.filters, QStringList{QStringLiteral("Dalvo/Kesto Project (*.dkp)")});

    FileDialogDriver save;
    save.arm();
    EXPECT_TRUE(hooks.chooseProjectSavePath().isEmpty());
    EXPECT_EQ(save.title, QStringLiteral("Dalvo/Kesto Project - Speichern unter"));
    EXPECT_EQ(save.filters, QStringList{QStringLiteral("Dalvo/Kesto Project (*.dkp)")});
}

} // namespace
