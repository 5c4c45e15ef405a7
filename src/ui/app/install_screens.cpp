#include "app/frm_main.h"
#include "app/frm_main_screens.h"
#include "editors/frm_eibex.h"
#include "editors/frm_user_cmd_list.h"
#include "macros/frm_macro.h"
#include "macros/frm_status.h"
#include "model/project_state.h"
#include "service/frm_msc_info.h"
#include "service/frm_test_pendrel.h"

#include <QPointer>
#include <memory>

namespace ordel {

// Each screen is opened by its own function; a section per screen keeps
// them apart.
void installScreens(frmMain& window)
{
    frmMainScreens& s = window.screens;
    (void)s;

    // IR code editor.

    // RS232 user command editor.
    s.userCmdEditor = [&window] {
        frmUserCmdList editor(projectState(), &window);
        editor.exec();
    };

    // Macro editor.
    s.macroEditor = [&window] {
        frmMacro editor(&window);
        editor.exec();
    };

    // KNX allocation editor.
    s.knxEditor = [&window] { showKnxAllocationEditor(&window); };

    // Network module screen.

    // Test terminal.

    // Customer-variant test screen.
    s.customerTest = [&window] {
        frmTestPendrel screen(projectState(), &window);
        screen.exec();
    };

    // Macro-control listing, opened by the status register editor's hidden
    // "i" button: one window without owner, gone with the main window.
    frmStatus::showMacroControlListing = showMacroControlListingWindow;
    QObject::connect(&window, &QObject::destroyed, [] { closeMacroControlListingWindow(); });

    // Status register editor.
    // One window at a time: a second click brings the open one to the front.
    // It edits the project, so it is closed before the project is replaced,
    // and it goes with the main window.
    s.statusEditor = [&window, open = std::make_shared<QPointer<frmStatus>>()] {
        if (!*open) {
            *open = new frmStatus(projectState());
            window.trackProjectEditor(*open);
            QObject::connect(&window, &QObject::destroyed, *open, &QObject::deleteLater);
        }
        frmStatus* editor = *open;
        editor->show();
        editor->raise();
        editor->activateWindow();
    };

    // Drag-and-drop macro editor.

    // Hardware memory view.
}

} // namespace ordel
