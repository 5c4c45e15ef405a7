#pragma once

#include <functional>

namespace ordel {

// The screens of other parts of the program that the main window opens.
// Each shows its screen; a modal one returns when the screen has closed.
// Not set: the opener does nothing.
struct frmMainScreens {
    // The serial test terminal (frmTest), modal; the module link is closed
    // while it is shown.
    std::function<void()> testTerminal;
    // The hardware memory view (frmHardware), modeless.
    std::function<void()> hardwareView;
};

} // namespace ordel
