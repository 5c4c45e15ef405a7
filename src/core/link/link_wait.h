#pragma once

#include "link/link_clock.h"

namespace ordel {

// The one way the link waits. Every sleep and every "wait and handle events"
// loop of the module procedures goes through these, on the clock installed in
// the link state (the system clock unless a test put in its own).

// Milliseconds on the link clock.
qint64 linkNow();

WaitEnd waitFor(const WaitSpec& want);

// A plain sleep: the window repaints, ports and timers are served, no user
// input is handled.
void sleepStill(qint64 ms);

// A sleep during which every pending event is handled.
void sleepPumping(qint64 ms);

// Handles the events pending now (all of them), without waiting.
void pumpLinkEvents();

} // namespace ordel
