/*
 * Opens the other screens from the main window. Each opener does nothing when its screen is not
 * set or a link operation is running, and the project editors refresh the main lists once they
 * return.
 */
#include "app/frm_main.h"
#include "link/connection_controls.h"

#include <QPushButton>

namespace ordel {

// The refresh comes after the editor returns. With the modal editors, the lists then show what the
// editor changed.
void frmMain::openProjectEditor(const std::function<void()>& editor)
{
    if (!editor || linkOperationRunning())
        return;
    editor();
    RefreshMainLists();
}

void frmMain::reportLinkLostByScreen()
{
    reportModuleLinkLost(portPanel());
}

void frmMain::cmdIREditClick()
{
    openProjectEditor(screens.irEditor);
}

void frmMain::cmdUserCmdEditClick()
{
    openProjectEditor(screens.userCmdEditor);
}

void frmMain::cmdMacroEditClick()
{
    openProjectEditor(screens.macroEditor);
}

void frmMain::cmdEIBEditClick()
{
    openProjectEditor(screens.knxEditor);
}

void frmMain::cmdEditLANClick()
{
    if (!screens.lanScreen || linkOperationRunning())
        return;
    // The LAN screen opens after an autosave attempt; the autosave result is not checked.
    if (hooks.autoSaveProject)
        hooks.autoSaveProject();
    openProjectEditor(screens.lanScreen);
    // After the LAN screen and the customer test screen, the port panel goes through
    // reportModuleLinkLost.
    reportLinkLostByScreen();
}

void frmMain::cmdTest2Click()
{
    if (!screens.customerTest || linkOperationRunning())
        return;
    // The test terminal is closed, with its closing steps, before the customer test screen opens.
    if (screens.closeTestTerminal)
        screens.closeTestTerminal();
    screens.customerTest();
    reportLinkLostByScreen();
}

void frmMain::cmdStatusClick()
{
    if (screens.statusEditor && !linkOperationRunning())
        screens.statusEditor();
}

void frmMain::Command1Click()
{
    if (screens.dragDropMacroEditor && !linkOperationRunning())
        screens.dragDropMacroEditor();
}

} // namespace ordel
