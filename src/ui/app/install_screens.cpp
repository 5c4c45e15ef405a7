#include "app/frm_main.h"
#include "app/frm_main_screens.h"
#include "editors/frm_user_cmd_list.h"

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

    // KNX allocation editor.

    // Network module screen.

    // Test terminal.

    // Customer-variant test screen.

    // Status register editor.

    // Drag-and-drop macro editor.

    // Hardware memory view.
}

} // namespace ordel
