#include "app/frm_main.h"
#include "app/frm_main_screens.h"
#include "editors/frm_eibex.h"
#include "editors/frm_ir_control.h"
#include "editors/frm_user_cmd_list.h"
#include "macros/frm_macro.h"
#include "macros/frm_macro_ex.h"
#include "macros/frm_status.h"
#include "model/project_state.h"
#include "network/frm_lan.h"
#include "network/frm_search_lan.h"
#include "service/frm_hardware.h"
#include "service/frm_msc_info.h"
#include "service/frm_test.h"
#include "service/frm_test_pendrel.h"

#include <QPointer>
#include <memory>

namespace ordel {
namespace {

// A modeless project editor: one window at a time, a second opening brings
// the open one to the front. It edits the project, so it is closed before
// the project is replaced, and it goes with the main window.
template <class Editor>
std::function<void()> modelessProjectEditor(frmMain& window)
{
    return [&window, open = std::make_shared<QPointer<Editor>>()] {
        if (!*open) {
            *open = new Editor(projectState());
            window.trackProjectEditor(*open);
            QObject::connect(&window, &QObject::destroyed, *open, &QObject::deleteLater);
        }
        Editor* editor = *open;
        editor->show();
        editor->raise();
        editor->activateWindow();
    };
}

// A screen reached through a process-wide hook serves this window only: the
// hook is put back as it was found when the window goes, so nothing opens
// the screen for a window that is no longer there.
template <class Hook>
void setHookForWindow(frmMain& window, Hook& hook, Hook value)
{
    QObject::connect(&window, &QObject::destroyed, [&hook, found = hook] { hook = found; });
    hook = std::move(value);
}

} // namespace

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
    setHookForWindow(window, frmLAN::openLanSearch, frmLAN::LanSearchOpener(openLanSearchScreen));
    s.lanScreen = [&window] {
        frmLAN screen(projectState(), window.hooks.autoSaveProject, &window);
        screen.exec();
    };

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
    s.customerTest = [&window] {
        frmTestPendrel screen(projectState(), &window);
        screen.exec();
    };

    // Macro-control listing, opened by the status register editor's hidden
    // "i" button: one window without owner, gone with the main window.
    setHookForWindow(window, frmStatus::showMacroControlListing, std::function<void()>(showMacroControlListingWindow));
    QObject::connect(&window, &QObject::destroyed, [] { closeMacroControlListingWindow(); });

    // Status register editor.
    s.statusEditor = modelessProjectEditor<frmStatus>(window);

    // Drag-and-drop macro editor.
    s.dragDropMacroEditor = modelessProjectEditor<frmMacroEx>(window);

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
