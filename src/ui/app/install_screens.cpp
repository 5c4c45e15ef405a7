#include "app/frm_main.h"
#include "app/frm_main_screens.h"
#include "editors/frm_ir_control.h"
#include "model/project_state.h"

namespace ordel {

// Each screen is opened by its own function; a section per screen keeps
// them apart.
void installScreens(frmMain& window)
{
    frmMainScreens& s = window.screens;
    (void)s;

    // IR code editor.
    s.irEditor = [&window] {
        frmIRControl editor(projectState(), &window);
        editor.exec();
    };

    // RS232 user command editor.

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
