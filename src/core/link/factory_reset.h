#pragma once

#include "link/hardware_connection.h"

namespace ordel {

// "Factory" (CmdFactory): returns the module to its factory state ("PXFA"),
// after an optional memory clear ("PXEC" for each page), inside programming
// mode where the module has it. With the link open it checks that the module
// answers and, after a successful factory reset, closes the link and runs the
// search button's procedure with steps (search, connection, read-all
// question). With the link closed it finds the module itself, opens the link
// for its commands and closes it again. lblWait shows the progress.
//
// Does nothing while a transfer runs or another factory run is in progress
// (mTransferBusy, mFactoryBusy); mFactoryBusy is set while it works. A
// memory clear that the module refuses stops at that page and is reported;
// a failed "PXFA" ends programming mode again.
void CmdFactoryClick(PortPanelView& view, ProjectState& state, const ConnectionSteps& steps);

// "Reset" (cmdReset): after the question, restarts the module ("PXR", then
// "V" must name the module); a module that refuses the restart is reported.
// Nothing while the factory procedure or a transfer runs.
void cmdResetClick(PortPanelView& view);

// True while a procedure of the link panel works on the module link (a
// transfer, the factory procedure, or an exchange waiting for its reply):
// a handler that would close or take over the link (the test terminal's
// button) must then do nothing.
bool linkProcedureRunning(PortPanelView& view);

} // namespace ordel
