#pragma once

#include "link/port_table.h"
#include "link/serial_port.h"

#include <cstdint>

namespace ordel {

class LinkClock;
class PortProvider;

// Everything the process holds about the module link and the PC's serial
// ports, in one place (linkState()).
struct LinkState {
    // The module link's port handle; -1 closed.
    int32_t ModuleComHandle = -1;
    // The module link was closed because its port hung up or went away;
    // set until the procedure that met it has told the user
    // (reportModuleLinkLost).
    bool moduleLinkLost = false;
    // Set by the IR editor's Stop button to end a WaitReply.
    bool LearnAbortFlag = false;
    // Milliseconds added to the command delays; set by each full transfer.
    int32_t ExtraWait = 0;
    // From the last module probe.
    int32_t ModuleVersionNumber = 0;
    bool PendrelVariant = false;
    // The last info listing had a programming-mode line.
    bool ProgModeFlag = false;
    bool PendrelMacroRunning = false;
    // The only stop of the hardware search and of the read-out.
    bool SearchStopFlag = false;
    // The test terminal's two ports and the ids of their pending receive timers (0 none).
    int32_t TerminalHandle1 = -1;
    int32_t TerminalHandle2 = -1;
    int32_t TerminalTimer1 = 0;
    int32_t TerminalTimer2 = 0;
    // Module-link exchanges in progress: above 0 while one waits for its reply
    // (an event handled meanwhile sees it above 0).
    int exchangeDepth = 0;

    // Every open port by handle.
    PortTable ports;
    // Why the last port operation failed (LastErrorText); kept until read.
    PortError lastError;

    // Where time and ports come from; nullptr means the system's. Tests put
    // in a virtual clock and fake ports.
    LinkClock* clock = nullptr;
    PortProvider* portProvider = nullptr;
};

// The process-wide link state. Allocated on first use; never moves.
LinkState& linkState();

// Closes every port and puts every value back to its start, with the
// system's clock and ports. For tests.
void resetLinkState();

// The clock and port provider in use.
LinkClock& linkClock();
PortProvider& portProvider();

} // namespace ordel
