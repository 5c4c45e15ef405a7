#pragma once

#include "link/hardware_search.h"
#include "link/port_panel_view.h"
#include "model/project_fwd.h"

#include <functional>

namespace ordel {

// The two states a run of the connection ends in: the link open (connected)
// or the PC port closed (not connected).
enum class ConnectionEnd { Connected, NotConnected };

// How the read-out of the module ended.
struct ReadOutResult {
    ConnectionEnd end = ConnectionEnd::Connected;
    // A step failed or the user abandoned the read-out: the project goes
    // back to what it was before the read-out began.
    bool failed = false;
};

// The read-out of the whole module into the project, run when the user
// answers Yes to the read-all question. It finds the link open with the
// identity read, PBReadDalvo shown, and leaves its messages to itself; it
// watches SearchStopFlag.
using ModuleReadOut = std::function<ReadOutResult(PortPanelView& view, ProjectState& state)>;

struct ConnectionSteps {
    // Not set: the module is not read (as after the answer No).
    ModuleReadOut readOut;
    // Not set: probeModule on the PC's ports.
    ModuleProber probe;
};

// The search button: closes the link, refreshes the PC port list, searches
// the module, opens the link at the settings that answered, reads the
// module's identity, and offers to read the whole module into the project.
// Ends with the link open (connected) or closed; the user's project is kept
// whenever the module is not read into it.
void cmdSearchComClick(PortPanelView& view, ProjectState& state, const ConnectionSteps& steps = {});

// The error text for a module that was not found, with the problems of the
// ports the search could not use.
QString moduleNotFoundText(const QStringList& portProblems);

// The warning of the transfer, factory and reset buttons when the module no
// longer answers on the open link (or the link is closed).
QString connectionLostText();

} // namespace ordel
