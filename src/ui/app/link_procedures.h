#pragma once

#include "link/full_transfer.h"
#include "link/hardware_connection.h"
#include "link/port_panel_view.h"
#include "model/project_fwd.h"

#include <QString>
#include <functional>

namespace ordel {

// One run of a module procedure behind a button of the link panel: it drives
// the window through the view, works on the project and, where it ends in a
// connection, reads the module with steps.readOut.
using LinkRun = std::function<void(PortPanelView& view, ProjectState& state, const ConnectionSteps& steps)>;

// The module procedures the main window runs from its link panel and its
// module port boxes. The window brackets each run as a link operation (see
// frmMain::beginLinkOperation) and refuses to start one while another runs.
// A member that is not set leaves its button without effect. The program
// uses coreLinkProcedures(); tests replace single members.
//
// The stop button, the close button, the port list and the enabling of the
// window's controls have one form only and are called directly
// (connection_controls.h).
struct LinkProcedures {
    // "Hardware suchen und Verbindung herstellen" (cmdSearchCom).
    LinkRun searchHardware;
    // The read-out of the whole module into the project, after Yes to the
    // read-all question of a connection.
    ModuleReadOut readOut;
    // "Refresh Dalvo" (cmdDalvoRefreshAll): the full transfer; it saves the
    // autosave copy of the project with autoSave before it starts.
    std::function<void(PortPanelView& view, ProjectState& state, const ProjectAutoSave& autoSave)> transfer;
    // "Factory" (CmdFactory) and "Reset" (cmdReset).
    LinkRun factory;
    LinkRun reset;
    // A module port box (Combo5-Combo8) changed: SetModuleComPort.
    std::function<bool(PortPanelView& view, const QString& port, const QString& baud, const QString& parity,
                       bool switchPc)>
        setModuleComPort;
};

// The module procedures of the core library.
LinkProcedures coreLinkProcedures();

} // namespace ordel
