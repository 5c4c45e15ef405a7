#include "app/frm_main.h"
#include "app/frm_main_screens.h"
#include "model/project_state.h"
#include "service/frm_hardware.h"
#include "service/frm_test.h"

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

    // Macro editor.

    // KNX allocation editor.

    // Network module screen.

    // Test terminal.
    auto terminal = std::make_shared<QPointer<frmTest>>();
    s.testTerminal = [&window, terminal] {
        frmTest screen(projectState(), &window);
        *terminal = &screen;
        screen.exec();
    };
    s.closeTestTerminal = [terminal] {
        if (*terminal)
            (*terminal)->reject();
    };

    // Customer-variant test screen.

    // Status register editor.

    // Drag-and-drop macro editor.

    // Hardware memory view.
    auto hardware = std::make_shared<QPointer<frmHardware>>();
    QPointer<frmMain> mainWindow(&window);
    s.hardwareView = [hardware, mainWindow] {
        if (*hardware) {
            (*hardware)->raise();
            (*hardware)->activateWindow();
            return;
        }
        auto* view = new frmHardware(projectState(), [mainWindow](bool visible) {
            if (mainWindow)
                mainWindow->setCustomerButtonsVisible(visible);
        });
        view->setAttribute(Qt::WA_DeleteOnClose);
        *hardware = view;
        view->show();
    };
}

} // namespace ordel
