#pragma once

#include <functional>

namespace ordel {

class frmMain;

// The screens of other parts of the program that the main window opens.
// Each shows its screen; a modal one returns when the screen has closed, a
// modeless one returns at once (showing it again brings the open one to the
// front). Not set: the opener does nothing.
struct frmMainScreens {
    // The project editors, modal; the window's lists are refreshed after
    // each (frmIRControl, frmUserCmdList, frmMacro, frmEIBEx, frmLAN).
    std::function<void()> irEditor;
    std::function<void()> userCmdEditor;
    std::function<void()> macroEditor;
    std::function<void()> knxEditor;
    // The project is autosaved before this one opens.
    std::function<void()> lanScreen;
    // The serial test terminal (frmTest), modal; the module link is closed
    // while it is shown.
    std::function<void()> testTerminal;
    // Closes the test terminal when it is open (its closing steps run).
    std::function<void()> closeTestTerminal;
    // The customer-variant test screen (frmTestPendrel), modal.
    std::function<void()> customerTest;
    // The status register editor (frmStatus), modeless.
    std::function<void()> statusEditor;
    // The drag-and-drop macro editor (frmMacroEx), modeless.
    std::function<void()> dragDropMacroEditor;
    // The hardware memory view (frmHardware), modeless.
    std::function<void()> hardwareView;
};

// Puts the program's real screens into window.screens.
void installScreens(frmMain& window);

} // namespace ordel
