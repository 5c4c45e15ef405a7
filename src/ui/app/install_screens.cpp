#include "app/frm_main.h"
#include "app/frm_main_screens.h"
#include "editors/frm_eibex.h"
#include "macros/frm_macro.h"

namespace ordel {

// Each screen is opened by its own function; a section per screen keeps
// them apart.
void installScreens(frmMain& window)
{
    frmMainScreens& s = window.screens;
    (void)s;

    // IR code editor.

    // RS232 user command editor.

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

    // Status register editor.

    // Drag-and-drop macro editor.

    // Hardware memory view.
}

} // namespace ordel
