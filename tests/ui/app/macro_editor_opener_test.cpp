/*
 * Tests that a double-click on the macro list and the edit button both open the modal macro editor
 * on the macro the list shows. Because the editor blocks in its own loop, whenEditorShown polls on
 * a timer for the active modal widget. It then runs the test's checks inside that loop and ends by
 * clicking the editor's quit button, so the opening call can return.
 */
#include "main_window_fixture.h"

#include "app/frm_main_screens.h"
#include "app/picture_button.h"
#include "macros/frm_macro.h"
#include "support/gui/modal_window_guard.h"
#include "support/window_input.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

using MacroEditorOpener = MainWindowTest;

// Runs whileOpen on the macro editor once it is shown modal (it is looked
// for until it appears).
void whenEditorShown(const std::function<void(frmMacro&)>& whileOpen)
{
    // The timer has no parent; it stops itself and is deleted once the editor turns up.
    auto* poll = new QTimer;
    poll->setInterval(5);
    // The shared pointer keeps the AskedModal alive as long as the lambda that holds it.
    QObject::connect(poll, &QTimer::timeout, [poll, whileOpen, asked = std::make_shared<AskedModal<frmMacro>>()] {
        auto* editor = qobject_cast<frmMacro*>(QApplication::activeModalWidget());
        // Until the editor is the active modal widget, each tick returns and polling goes on.
        if (!editor)
            return;
        // Stopping first makes whileOpen run only once, even though it closes the editor from
        // inside the tick.
        poll->stop();
        poll->deleteLater();
        whileOpen(*editor);
    });
    poll->start();
}

TEST_F(MacroEditorOpener, ButtonAndListDoubleClickOpenTheEditorOnTheListsMacro)
{
    frmMain& w = startedWindow();
    installScreens(w);
    ProjectData& d = projectState().ProjectData;
    d.MacroRecord[6].Name = "Kino";
    d.MacroRecord[6].Wait[0] = 3;
    w.RefreshMainLists();
    // Only record 6 has a step, so the list holds a single row.
    ASSERT_EQ(w.ui.listMacro->count(), 1);

    int shownMacro = -1;
    whenEditorShown([&](frmMacro& editor) {
        shownMacro = editor.selectedMacro();
        EXPECT_EQ(editor.parentWidget(), &w);
        clickAt(editor.cmdQuit);
    });
    doubleClickAt(w.ui.listMacro, w.ui.listMacro->visualItemRect(w.ui.listMacro->item(0)).center());
    // Row 0 stands for record 6, and the editor opens on that record.
    EXPECT_EQ(shownMacro, 6);
    EXPECT_TRUE(projectState().ProjectModified);

    // "Makros bearbeiten": the name typed in the editor reaches the main list.
    whenEditorShown([&](frmMacro& editor) {
        shownMacro = editor.selectedMacro();
        editor.txtMacroName->setFocus();
        editor.txtMacroName->selectAll();
        typeTo(editor.txtMacroName, QStringLiteral("Heimkino"));
        clickAt(editor.cmdQuit);
    });
    clickAt(w.ui.cmdMacroEdit);
    EXPECT_EQ(shownMacro, 6);
    ASSERT_EQ(w.ui.listMacro->count(), 1);
    EXPECT_TRUE(w.ui.listMacro->item(0)->text().endsWith(QStringLiteral("Heimkino")));
}

} // namespace
