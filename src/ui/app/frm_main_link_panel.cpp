#include "app/frm_main.h"

#include "app/frm_main_panel_view.h"
#include "app/picture_button.h"
#include "base/prompter.h"
#include "link/com_port.h"
#include "link/connection_controls.h"
#include "link/full_transfer.h"
#include "link/link_state.h"
#include "model/project_state.h"
#include "text/language_text.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace ordel {
namespace {

// A link operation for the lifetime of the object.
class LinkOperation {
public:
    explicit LinkOperation(frmMain& window)
        : window_(window)
    {
        window_.beginLinkOperation();
    }
    ~LinkOperation() { window_.endLinkOperation(); }
    LinkOperation(const LinkOperation&) = delete;
    LinkOperation& operator=(const LinkOperation&) = delete;

private:
    frmMain& window_;
};

} // namespace

PortPanelView& frmMain::portPanel()
{
    return *panel_;
}

void frmMain::runLinkProcedure(const LinkRun& procedure)
{
    if (!procedure || linkOperationRunning())
        return;
    bool readOut = false;
    ConnectionSteps steps;
    if (linkProcedures.readOut) {
        steps.readOut = [this, &readOut](PortPanelView& view, ProjectState& state) -> ReadOutResult {
            // An editor left open beside the window would write into the
            // project the module is read into.
            if (!closeProjectEditors()) {
                prompter().warn(LanguageText(1153) + QStringLiteral(" !"));
                return {ConnectionEnd::Connected, true};
            }
            readOut = true;
            return linkProcedures.readOut(view, state);
        };
    }
    {
        LinkOperation operation(*this);
        procedure(*panel_, projectState(), steps);
    }
    // The panel shows the module's settings once the run has settled what
    // the project holds.
    if (readOut)
        ShowModuleSettings();
}

void frmMain::cmdSearchComClick()
{
    runLinkProcedure(linkProcedures.searchHardware);
}

void frmMain::cmdSearchStopCOMClick()
{
    ordel::cmdSearchStopCOMClick();
}

void frmMain::cmdPortCloseClick()
{
    if (linkOperationRunning())
        return;
    ordel::cmdPortCloseClick(*panel_);
}

void frmMain::cmdDalvoRefreshAllClick()
{
    if (!linkProcedures.transfer)
        return;
    runLinkProcedure([this](PortPanelView& view, ProjectState& state, const ConnectionSteps&) {
        // The transfer saves the project first through the window's own
        // autosave, like the shut-down does.
        linkProcedures.transfer(view, state, [this](ProjectState&) {
            return hooks.autoSaveProject && hooks.autoSaveProject();
        });
    });
}

void frmMain::cmdDalvoRefreshStopClick()
{
    ordel::cmdDalvoRefreshStopClick(*panel_);
}

void frmMain::CmdFactoryClick()
{
    runLinkProcedure(linkProcedures.factory);
}

void frmMain::cmdResetClick()
{
    runLinkProcedure(linkProcedures.reset);
}

void frmMain::cmdTestClick()
{
    if (!screens.testTerminal || linkOperationRunning())
        return;
    // The terminal may use the module's port: the link is given up while it
    // is shown.
    const bool linkWasOpen = linkState().ModuleComHandle != -1;
    if (linkWasOpen)
        ordel::cmdPortCloseClick(*panel_);
    screens.testTerminal();
    if (linkWasOpen)
        showLinkReopened();
}

void frmMain::showLinkReopened()
{
    PortPanelView& view = *panel_;
    QString parity = view.Combo3().currentText().trimmed();
    OpenPort(view.Combo1().currentText().trimmed(), view.Combo2().currentText().trimmed(), parity);
    if (linkState().ModuleComHandle == -1) {
        // The closed state shown since the terminal opened stays.
        const QString reason = LastErrorText();
        prompter().error(LanguageText(1154) + QStringLiteral(" !") +
                         (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason));
        return;
    }
    view.setEnabled(PanelControl::cmdSearchCom, false);
    view.setEnabled(PanelControl::cmdPortClose, true);
    view.setVisible(PanelControl::imgComOpen, true);
    view.setVisible(PanelControl::imgComClose, false);
    EnableTransferControls(view, true);
}

void frmMain::listDblClick(QListWidget* list)
{
    if (mSuppressEvents || linkOperationRunning() || !list)
        return;
    listClick(list);
    QAbstractButton* editor = list == ui.listIR      ? static_cast<QAbstractButton*>(ui.cmdIREdit)
                              : list == ui.listRS232 ? ui.cmdUserCmdEdit
                              : list == ui.listMacro ? ui.cmdMacroEdit
                              : list == ui.listEIB   ? ui.cmdEIBEdit
                                                     : nullptr;
    if (editor)
        editor->click();
}

void frmMain::lblTalveroDblClick()
{
    if (linkOperationRunning() || !screens.hardwareView)
        return;
    screens.hardwareView();
}

void frmMain::setCustomerButtonsVisible(bool visible)
{
    ui.cmdStatus->setVisible(visible);
    ui.cmdTest2->setVisible(visible);
    ui.cmdStatus->update();
    ui.cmdTest2->update();
}

void frmMain::setBusyCursor(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmMain::beginLinkOperation()
{
    ++linkOperations_;
    applyLinkOperationLocks();
}

void frmMain::endLinkOperation()
{
    if (linkOperations_ > 0)
        --linkOperations_;
    applyLinkOperationLocks();
}

void frmMain::applyLinkOperationLocks()
{
    const bool idle = linkOperations_ == 0;
    // The factory procedure closes and searches the link itself: it must not
    // start inside another run. Nothing may replace the project (New, Load,
    // a recent file) or edit its description under a running link
    // operation, which works on the project it started with.
    for (QPushButton* b : {ui.cmdTest, ui.cmdInfo, ui.cmdTest2, ui.cmdStatus, ui.Command1, ui.cmdQuit, ui.CmdFactory,
                           ui.cmdNew, ui.cmdLoadSave[0], ui.cmdRecentFileList, ui.CmdFileInfo})
        b->setEnabled(idle);
}

} // namespace ordel
