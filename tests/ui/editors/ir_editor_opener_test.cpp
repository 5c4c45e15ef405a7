// The main window opens the real IR code editor.
#include "ui/app/main_window_fixture.h"

#include "app/picture_button.h"
#include "controls/held_key_gate.h"
#include "controls/text_listbox.h"
#include "editors/frm_ir_control.h"
#include "ir/ir_code_record.h"
#include "support/gui/modal_window_guard.h"
#include "support/held_key.h"
#include "support/window_input.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

TEST_F(MainWindowTest, TheIrButtonOpensTheEditorAndTheListsFollowItsOk)
{
    frmMain& w = startedWindow();
    installScreens(w);
    ProjectData& data = projectState().ProjectData;
    QByteArray code(46, '\0');
    code[0] = 46;
    SetIRCodeBytes(data, 3, code);
    w.RefreshMainLists();
    const int rowsBefore = w.ui.listIR->count();

    frmIRControl* shown = nullptr;
    AskedModal<frmIRControl> asked;
    auto* poll = new QTimer(&w);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, &w, [&] {
        auto* editor = qobject_cast<frmIRControl*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        poll->stop();
        shown = editor;
        EXPECT_EQ(editor->parentWidget(), &w);
        editor->tlbZEVIRData->setText2(3, QStringLiteral("Power"));
        clickAt(editor->cmdQuit);
    });
    poll->start();
    clickAt(w.ui.cmdIREdit);

    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(w.ui.listIR->count(), rowsBefore);
    EXPECT_TRUE(w.ui.listIR->item(0)->text().endsWith(QStringLiteral("Power"))) << w.ui.listIR->item(0)->text().toStdString();
}

// A key that goes down once the editor is up belongs to it: Return opens
// the editor as it comes up, and a Tab right after moves the focus on in
// the editor, not in the window behind.
TEST_F(MainWindowTest, ATabRightAfterTheKeyThatOpensTheIrEditorActsInTheEditor)
{
    // Where the editor's focus stands once the script has played.
    auto editorFocusAfter = [this](const KeyScript& script, KeyPath path, frmMain*& main) {
        SetUp();
        HeldKeyGate::instance().forgetKeys();
        frmMain& w = startedWindow();
        main = &w;
        installScreens(w);
        EXPECT_TRUE(tabTo(w.ui.cmdIREdit));
        QString focus;
        int editors = 0;
        EXPECT_TRUE(playScriptThenInspect(script, path, [&](QWidget* modal) {
            if (auto* editor = qobject_cast<frmIRControl*>(modal)) {
                ++editors;
                if (QWidget* f = editor->focusWidget())
                    focus = f->objectName();
            }
        }));
        EXPECT_EQ(editors, 1);
        return focus;
    };
    for (KeyPath path : kKeyPaths) {
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(std::string(k.name) + ", " + keyPathName(path));
            frmMain* w = nullptr;
            const QString untouched = editorFocusAfter(tapped(k), path, w);
            TearDown();
            // The Tab goes down once the program has heard the key come up.
            const QString afterTab = editorFocusAfter(tapped(k) + KeyScript{timePasses()} + tapped(kTab), path, w);
            EXPECT_NE(afterTab, untouched) << "Tab moved nothing in the editor";
            EXPECT_EQ(w->focusWidget(), w->ui.cmdIREdit) << "Tab moved the focus behind the editor";
            TearDown();
        }
    }
}

} // namespace
