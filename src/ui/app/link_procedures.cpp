#include "app/link_procedures.h"

#include "link/module_port_change.h"

namespace ordel {

LinkProcedures coreLinkProcedures()
{
    LinkProcedures p;
    p.searchHardware = [](PortPanelView& view, ProjectState& state, const ConnectionSteps& steps) {
        cmdSearchComClick(view, state, steps);
    };
    p.setModuleComPort = [](PortPanelView& view, const QString& port, const QString& baud, const QString& parity,
                            bool switchPc) { return SetModuleComPort(view, port, baud, parity, switchPc); };
    // Not in the core yet; until they are, their buttons do nothing and the
    // answer Yes to the read-all question reads nothing:
    //   p.readOut  - the read-out of the module (ModuleReadOut)
    //   p.transfer - the full transfer ("Refresh Dalvo")
    //   p.factory  - the factory reset
    //   p.reset    - the module reset
    return p;
}

} // namespace ordel
