#pragma once

#include "link/port_panel_view.h"
#include "model/project_fwd.h"

#include <functional>

namespace ordel {

// How the transfer keeps its copy of the project before it writes the
// module (the window's autosave; AutoSaveProject when not given).
using ProjectAutoSave = std::function<bool(ProjectState&)>;

// "Refresh Dalvo" (cmdDalvoRefreshAll): writes the whole project into the
// connected module. After the checks and the question, a network factory
// value of the project that could not go to the module as it stands
// (unsendableLanSettings) stops it with a message naming the value, before
// the module hears anything. Then it recomputes the macro checksums, builds
// the memory image (a project that cannot be stored stops here, before
// anything is sent), autosaves, switches programming mode on, stops running
// macros, moves the module's and the PC's port to 19200 baud without
// parity, writes the pages (WritePages), sends the settings
// (echo flags, KNX addresses, digital flags, lock times, digital-output
// values, sub-addresses, macro checksums, network factory values, the
// customer variant's bus addresses), and then, whatever happened before,
// puts both ports back to the user's settings, ends programming mode and
// resets the module. One message tells the outcome: success, stopped by the
// user, or not all data written.
//
// Sets ExtraWait from "+Wait" (Check1). Does nothing while the factory
// procedure (mFactoryBusy) or another transfer (mTransferBusy) runs;
// mTransferBusy is set from the preparation to the end of the run.
void cmdDalvoRefreshAllClick(PortPanelView& view, ProjectState& state, const ProjectAutoSave& autoSave = {});

// "Stop" (cmdDalvoRefreshStop): asks a running transfer to stop.
void cmdDalvoRefreshStopClick(PortPanelView& view);

} // namespace ordel
