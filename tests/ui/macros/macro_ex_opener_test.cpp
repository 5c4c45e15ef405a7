/*
 * Tests that the main window's hidden button opens the drag-and-drop macro editor as one
 * ownerless, non-modal window on the selected macro, that a second click reuses it, and that a new
 * project closes it and clears the macro data. The fixture finds editors among the application's
 * top-level widgets.
 */
#include "ui/app/main_window_fixture.h"

#include "controls/icon_tbn.h"
#include "macros/frm_macro_ex.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

class MacroExOpener : public MainWindowTest {
protected:
    void TearDown() override
    {
        // Guarded pointers are collected first, so an editor already destroyed when its turn comes
        // is deleted as null, which does nothing.
        QList<QPointer<frmMacroEx>> editors;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<frmMacroEx*>(w))
                editors << editor;
        for (const QPointer<frmMacroEx>& editor : editors)
            delete editor.data();
        MainWindowTest::TearDown();
    }

    // Only visible editors count, so a closed one still awaiting deletion is left out.
    static QList<frmMacroEx*> openEditors()
    {
        QList<frmMacroEx*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<frmMacroEx*>(w); editor && editor->isVisible())
                found << editor;
        return found;
    }
};

TEST_F(MacroExOpener, TheHiddenButtonOpensOneWindowWithoutOwner)
{
    frmMain& w = startedWindow();
    installScreens(w);
    EXPECT_FALSE(w.ui.Command1->isVisible());
    projectState().SelectedMacroIndex = 2;
    w.ui.Command1->click();
    ASSERT_EQ(openEditors().size(), 1);
    frmMacroEx* editor = openEditors().first();
    EXPECT_EQ(editor->parentWidget(), nullptr);
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(editor->selectedMacro(), 2);

    // The main window stays usable; a second click finds the same window.
    w.ui.Command1->click();
    ASSERT_EQ(openEditors().size(), 1);
    EXPECT_EQ(openEditors().first(), editor);
}

TEST_F(MacroExOpener, ANewProjectClosesTheWindowFirst)
{
    frmMain& w = startedWindow();
    installScreens(w);
    projectState().SelectedMacroIndex = 0;
    w.ui.Command1->click();
    ASSERT_EQ(openEditors().size(), 1);
    QPointer<frmMacroEx> editor = openEditors().first();
    // A palette drop on cell 0 writes 1 into the first step's IR1, giving the new project
    // something to clear.
    editor->IconTbnDragDrop(0, {TileSource::Palette, -1});
    EXPECT_EQ(projectState().ProjectData.MacroRecord[0].IR1[0], 1);

    // "Neu": yes, a new project; the old one is not saved.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    w.cmdNewClick();
    EXPECT_TRUE(openEditors().isEmpty());
    // The closed editor goes only when deferred deletions run; afterwards the guarded pointer is
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(projectState().ProjectData.MacroRecord[0].IR1[0], 0);
    EXPECT_FALSE(projectState().ProjectModified);
}

} // namespace
