// The main window opens the real IR code editor.
#include "ui/app/main_window_fixture.h"

#include "app/picture_button.h"
#include "controls/text_listbox.h"
#include "editors/frm_ir_control.h"
#include "ir/ir_code_record.h"
#include "support/gui/modal_window_guard.h"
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

} // namespace
