#include "ui/app/main_window_fixture.h"

#include "macro/status_matrix.h"
#include "macros/drawn_picture.h"
#include "macros/frm_status.h"
#include "support/window_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ordel;
using namespace ordel::test;

namespace {

class StatusEditorOpener : public MainWindowTest {
protected:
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

    frmMain& windowWithStatusEditor()
    {
        frmMain& w = startedWindow();
        installScreens(w);
        w.setCustomerButtonsVisible(true);
        return w;
    }

    static QList<frmStatus*> openEditors()
    {
        QList<frmStatus*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<frmStatus*>(w); editor && editor->isVisible())
                found << editor;
        return found;
    }
};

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
    clickAt(editor->picStatus, QPoint(3 * 20 + 10, 2 * 16 + 8));
    editor->txtFunc[0]->setText(QStringLiteral("12"));
    EXPECT_EQ(projectState().ProjectData.MacroRecord[2].SRMask, 1 << 3);
    EXPECT_TRUE(projectState().ProjectModified);

    // "Neu": yes, a new project; the old one is not saved.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    w.cmdNewClick();
    EXPECT_TRUE(openEditors().isEmpty());
    const ProjectData& d = projectState().ProjectData;
    for (const MacroRecord& m : d.MacroRecord) {
        EXPECT_EQ(m.SRMask, 0);
        EXPECT_EQ(m.SRValue, 0);
    }
    EXPECT_EQ(d.PendrelSettings.BusFunc[0], 0xFF);
    EXPECT_FALSE(projectState().ProjectModified);

    // Nothing of the closed window reaches the new project later on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(projectState().ProjectData.MacroRecord[2].SRMask, 0);
    EXPECT_FALSE(projectState().ProjectModified);
}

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
    EXPECT_EQ(projectState().ProjectData.MacroRecord[0].Name.trimmedRight(), "Alt");
    EXPECT_TRUE(prompter.texts().last().contains(QStringLiteral("Makro 5")));
}

} // namespace
