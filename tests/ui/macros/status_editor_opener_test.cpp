/*
 * Checks how the main window's status button opens the status editor (frmStatus) and what happens
 * to that editor when the project is replaced. The fixture starts the main window with its screens
 * installed and the customer buttons shown. It finds editors by scanning the top-level widgets,
 * and it deletes any editors still open before the base teardown runs. The plain tests cover three
 * cases: one ownerless, non-modal window that a second click reuses; New closing the editor; and
 * an editor that refuses to close. A parameterised table then drives New, Load, a bad file and a
 * recent file with scripted answers, checking when the editor closes and what gets saved.
 */
#include "ui/app/main_window_fixture.h"

#include "macro/status_matrix.h"
#include "macros/drawn_picture.h"
#include "macros/frm_status.h"
#include "model/new_project_defaults.h"
#include "model/project_file.h"
#include "model/text_helpers.h"
#include "support/window_input.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>

using namespace ordel;
using namespace ordel::test;

namespace {

// Adds what the status tests need to the main-window fixture: the status button made usable, and a
// way to find editors, which are top-level windows with no parent widget.
class StatusEditorOpener : public MainWindowTest {
protected:
    // Editors are removed before the base teardown so that none outlives the main window whose
    // project it edits. Holding them in QPointers means that an editor already destroyed by an
    // earlier delete in the loop becomes a delete of null, which does nothing.
    void TearDown() override
    {
        // Deleting an editor deletes the windows it owns (its tooltip), so
        // the editors are collected first.
        QList<QPointer<frmStatus>> editors;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<frmStatus*>(w))
                editors << editor;
        for (const QPointer<frmStatus>& editor : editors)
            delete editor.data();
        MainWindowTest::TearDown();
    }

    // Each test calls this before its first click on cmdStatus; the same started window is
    // returned for the test to drive.
    frmMain& windowWithStatusEditor()
    {
        frmMain& w = startedWindow();
        installScreens(w);
        w.setCustomerButtonsVisible(true);
        return w;
    }

    // Only visible editors count, so an editor that is closed but still waiting for its deferred
    // delete is not found. The list follows the order of the top-level widgets.
    static QList<frmStatus*> openEditors()
    {
        QList<frmStatus*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<frmStatus*>(w); editor && editor->isVisible())
                found << editor;
        return found;
    }
};

// A click yields one top-level, non-modal editor and a repeat click reuses it. After a close and a
// flush of deferred deletes, the QPointer proves that editor was destroyed, and a further click
// opens a fresh one.
TEST_F(StatusEditorOpener, OneWindowWithoutOwnerBroughtToTheFront)
{
    frmMain& w = windowWithStatusEditor();
    clickAt(w.ui.cmdStatus);
    ASSERT_EQ(openEditors().size(), 1);
    frmStatus* editor = openEditors().first();
    EXPECT_EQ(editor->parentWidget(), nullptr);
    EXPECT_FALSE(editor->isModal());

    // The main window stays usable; a second click finds the same window.
    clickAt(w.ui.cmdStatus);
    ASSERT_EQ(openEditors().size(), 1);
    EXPECT_EQ(openEditors().first(), editor);

    // Once closed, the next click opens a new one.
    QPointer<frmStatus> closed = editor;
    editor->close();
    // The editor is destroyed through a deferred delete after close. Sending the posted
    // DeferredDelete events here makes the QPointer null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    clickAt(w.ui.cmdStatus);
    EXPECT_EQ(openEditors().size(), 1);
}

TEST_F(StatusEditorOpener, ANewProjectClosesTheWindowFirstAndStaysUntouched)
{
    frmMain& w = windowWithStatusEditor();
    clickAt(w.ui.cmdStatus);
    ASSERT_EQ(openEditors().size(), 1);
    frmStatus* editor = openEditors().first();

    // Changes of the old project, written while it was open.
    editor->lblInfoClick(1);
    // The point is x = 70, y = 40. With 20-pixel columns and 16-pixel rows it lands in column 3,
    // row 2, which the check below shows as bit 3 set in the SRMask of macro record 2.
    clickAt(editor->picStatus, QPoint(3 * 20 + 10, 2 * 16 + 8));
    editor->txtFunc[0]->setText(QStringLiteral("12"));
    EXPECT_EQ(projectState().ProjectData.MacroRecord[2].SRMask, 1 << 3);
    EXPECT_TRUE(projectState().ProjectModified);

    // "Neu": yes, a new project; the old one is not saved.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    // Called directly rather than through a click. The editor must already be gone when this
    // returns, before the defaults are checked.
    w.cmdNewClick();
    EXPECT_TRUE(openEditors().isEmpty());
    const ProjectData& d = projectState().ProjectData;
    for (const MacroRecord& m : d.MacroRecord) {
        EXPECT_EQ(m.SRMask, 0);
        EXPECT_EQ(m.SRValue, 0);
    }
    // The first bus function is expected to hold 0xFF, not the 12 typed into txtFunc[0] above, so
    // nothing from that field carried over.
    EXPECT_EQ(d.PendrelSettings.BusFunc[0], 0xFF);
    EXPECT_FALSE(projectState().ProjectModified);

    // Nothing of the closed window reaches the new project later on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Handling the remaining events after the deferred deletes gives any queued write from the
    // closed editor a chance to land. Record 2 must still read 0 and the project must still be
    // unmodified.
    QCoreApplication::processEvents();
    EXPECT_EQ(projectState().ProjectData.MacroRecord[2].SRMask, 0);
    EXPECT_FALSE(projectState().ProjectModified);
}

// With "xy" in a data field the editor stays open when New asks it to close. New therefore stops
// after its first answer, and the project keeps the name "Alt".
TEST_F(StatusEditorOpener, AWindowThatCannotCloseKeepsTheProject)
{
    frmMain& w = windowWithStatusEditor();
    projectState().ProjectData.MacroRecord[0].Name = "Alt";
    clickAt(w.ui.cmdStatus);
    frmStatus* editor = openEditors().first();
    editor->txtData1[4]->setText(QStringLiteral("xy"));

    prompter.answers = {MsgAnswer::Yes};
    w.cmdNewClick();
    EXPECT_EQ(openEditors().size(), 1);
    // The name is compared after trimmedRight, so trailing padding of the stored field does not
    // matter.
    EXPECT_EQ(projectState().ProjectData.MacroRecord[0].Name.trimmedRight(), "Alt");
    // The last prompt names "Makro 5" for txtData1[4], one higher than the field's index.
    EXPECT_TRUE(prompter.texts().last().contains(QStringLiteral("Makro 5")));
}

// The project is replaced by New, Load or a recent file. The open editor is
// closed only when that really goes ahead: a Cancel at the save question or
// a file that fails its checks leaves it open over the old project.
enum class Replace { New, Load, LoadBadFile, Recent };

// One row of the table. name is both the test-name suffix and the PrintTo output; answers are
// queued for the prompts in order; goesAhead says whether the old project is replaced and the
// editor closed.
struct ReplaceCase {
    const char* name;
    Replace how;
    QList<MsgAnswer> answers;
    bool goesAhead;
};

// Lets GoogleTest print a case by its name instead of its raw bytes in failure messages and test
// listings.
void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatusEditorOnReplace : public StatusEditorOpener, public ::testing::WithParamInterface<ReplaceCase> {
protected:
    // Writes a default new project with the given description into the temporary directory and
    // returns its path. A failed save is recorded as a test failure, but the path is still
    // returned.
    QString writeProject(const QString& name, const QByteArray& description)
    {
        ProjectState s;
        NewProjectDefaults(s);
        s.ProjectData.Description = description;
        const QString path = files.filePath(name);
        EXPECT_TRUE(SaveProject(s, path));
        return path;
    }

    // Holds the written, broken and saved project files; it is removed together with the fixture.
    QTemporaryDir files;
};

TEST_P(StatusEditorOnReplace, ClosesTheEditorOnlyWhenTheProjectIsReplaced)
{
    const ReplaceCase& c = GetParam();
    frmMain& w = windowWithStatusEditor();
    // Routes the window's save through SaveProject on the shared project state. A Yes at the save
    // question then writes a real file, which is loaded back at the end of the test.
    w.hooks.saveProject = [](const QString& path, QString* errorText) {
        return SaveProject(projectState(), path, errorText);
    };
    const QString beta = writeProject(QStringLiteral("beta.dkp"), "Beta");
    const QString bad = files.filePath(QStringLiteral("bad.dkp"));
    {
        // bad.dkp gets 100 'x' bytes, which the load_bad_file row expects to fail the file checks.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
    }
    // The old project is marked "Alt" so the saved file can be told apart from beta's "Beta" and
    // from a new project's empty description.
    projectState().ProjectData.Description = "Alt";
    clickAt(w.ui.cmdStatus);
    ASSERT_EQ(openEditors().size(), 1);
    QPointer<frmStatus> editor = openEditors().first();
    editor->lblInfoClick(1);
    clickAt(editor->picStatus, QPoint(3 * 20 + 10, 2 * 16 + 8));
    ASSERT_EQ(projectState().ProjectData.MacroRecord[2].SRMask, 1 << 3);
    ASSERT_TRUE(projectState().ProjectModified);
    // A full copy of the project data; cases that do not go ahead compare against it to show
    // nothing changed.
    const ProjectData before = projectState().ProjectData;

    // savePath is where a Yes at the save question writes, and openPath is the file the load
    // button opens.
    savePath = files.filePath(QStringLiteral("saved.dkp"));
    prompter.answers = c.answers;
    switch (c.how) {
    case Replace::New:
        clickAt(w.ui.cmdNew);
        break;
    case Replace::Load:
    case Replace::LoadBadFile:
        openPath = c.how == Replace::Load ? beta : bad;
        clickAt(w.ui.cmdLoadSave[0]);
        break;
    case Replace::Recent:
        // Sets the recent list to beta alone and rebuilds the menu, so the first recent-file
        // action opens beta.
        w.RecentFiles.entries = {beta};
        w.UpdateRecentFileMenu();
        w.ui.mnuRecentFileList[0]->trigger();
        break;
    }

    if (!c.goesAhead) {
        ASSERT_EQ(openEditors().size(), 1);
        EXPECT_EQ(openEditors().first(), editor.data());
        EXPECT_EQ(projectState().ProjectData, before);
        EXPECT_TRUE(projectState().ProjectModified);
        // The editor still works on the project it shows.
        clickAt(editor->picStatus, QPoint(4 * 20 + 10, 2 * 16 + 8));
        EXPECT_EQ(projectState().ProjectData.MacroRecord[2].SRMask, (1 << 3) | (1 << 4));
        return;
    }
    EXPECT_TRUE(openEditors().isEmpty());
    EXPECT_FALSE(projectState().ProjectModified);
    // A new project has an empty description, while both Load and Recent bring in beta's "Beta".
    EXPECT_EQ(ShownFieldText(projectState().ProjectData.Description),
              c.how == Replace::New ? QByteArray() : QByteArray("Beta"));
    EXPECT_EQ(projectState().ProjectData.MacroRecord[2].SRMask, 0);
    // The old project, saved at the question, holds what the editor wrote.
    ProjectState saved;
    FakePrompter quiet;
    ASSERT_TRUE(LoadProject(saved, savePath));
    EXPECT_EQ(ShownFieldText(saved.ProjectData.Description), "Alt");
    EXPECT_EQ(saved.ProjectData.MacroRecord[2].SRMask, 1 << 3);
}

// New asks two questions (a new project? then save?), while Load and Recent ask only the save
// question. The bad-file row answers No, so nothing is saved and the failed load leaves the old
// project in place. Each instance is named after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusEditorOnReplace,
    ::testing::Values(ReplaceCase{"new_cancel", Replace::New, {MsgAnswer::Yes, MsgAnswer::Cancel}, false},
                      ReplaceCase{"new_save", Replace::New, {MsgAnswer::Yes, MsgAnswer::Yes}, true},
                      ReplaceCase{"load_cancel", Replace::Load, {MsgAnswer::Cancel}, false},
                      ReplaceCase{"load_save", Replace::Load, {MsgAnswer::Yes}, true},
                      ReplaceCase{"load_bad_file", Replace::LoadBadFile, {MsgAnswer::No}, false},
                      ReplaceCase{"recent_cancel", Replace::Recent, {MsgAnswer::Cancel}, false},
                      ReplaceCase{"recent_save", Replace::Recent, {MsgAnswer::Yes}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
