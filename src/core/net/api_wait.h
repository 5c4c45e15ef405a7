#pragma once

#include "link/link_clock.h"

#include <functional>
#include <span>

namespace ordel {

// Waits of the network layer and its screens. They go through the link's one
// wait helper (link/link_wait.h), so they sleep in the event loop instead of
// polling, follow the clock a test installs, and let handlers run while they
// wait: with WaitInput::Process every event (socket events, a Stop button),
// with WaitInput::Exclude everything but user input.

// Asked at the start of every pass of a wait; true ends the wait. A handler
// that runs inside the wait sets what it reads.
using CancelFlag = std::function<bool()>;

// Something a wait can wait for: set by a handler, seen by the wait; it stays
// set until reset.
class WaitEvent {
public:
    void set() { set_ = true; }
    void reset() { set_ = false; }
    bool isSet() const { return set_; }

private:
    bool set_ = false;
};

// Waits ms milliseconds while events are handled; returns at once for 0 or
// less, and early when the cancel flag turns true.
void WaitMilliseconds(qint64 ms, WaitInput input = WaitInput::Process, const CancelFlag& cancel = {});

// Waits until an event is set (all of them with waitAll), the time is up
// (ms 0 or less: no limit) or the cancel flag turns true. Returns the 1-based
// index of the set event (1 with waitAll), 0 for time-out or cancel.
int WaitForObjects(std::span<const WaitEvent* const> events, bool waitAll, qint64 ms,
                   WaitInput input = WaitInput::Process, const CancelFlag& cancel = {});
int WaitForObject(const WaitEvent& event, qint64 ms, WaitInput input = WaitInput::Process,
                  const CancelFlag& cancel = {});

} // namespace ordel
