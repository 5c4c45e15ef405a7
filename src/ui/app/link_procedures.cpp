/*
 * Builds the LinkProcedures the program runs, each member forwarding to the core library's
 * procedure for the same button. Lambdas adapt the calls where the signatures differ, and readOut
 * is ReadOutModule itself.
 */
#include "app/link_procedures.h"

#include "link/factory_reset.h"
#include "link/module_port_change.h"
#include "link/module_read_out.h"

namespace ordel {

LinkProcedures coreLinkProcedures()
{
    LinkProcedures p;
    p.searchHardware = [](PortPanelView& view, ProjectState& state, const ConnectionSteps& steps) {
        cmdSearchComClick(view, state, steps);
    };
    p.setModuleComPort = [](PortPanelView& view, const QString& port, const QString& baud, const QString& parity,
                            bool switchPc) { return SetModuleComPort(view, port, baud, parity, switchPc); };
    p.readOut = ReadOutModule;
    p.transfer = [](PortPanelView& view, ProjectState& state, const ProjectAutoSave& autoSave) {
        cmdDalvoRefreshAllClick(view, state, autoSave);
    };
    p.factory = [](PortPanelView& view, ProjectState& state, const ConnectionSteps& steps) {
        CmdFactoryClick(view, state, steps);
    };
    // Reset needs only the view, so the project and steps passed to it are ignored.
    p.reset = [](PortPanelView& view, ProjectState&, const ConnectionSteps&) { cmdResetClick(view); };
    return p;
}

} // namespace ordel
