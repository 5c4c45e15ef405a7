/*
 * Implements the network layer's waits on top of the link's wait helper. WaitMilliseconds is
 * WaitForObjects with no events, so only the deadline or cancel can end it. WaitForObject wraps
 * one event in a span. Each pass checks cancel, then the events, and then sleeps in waitFor.
 */
#include "net/api_wait.h"

#include "link/link_wait.h"

namespace ordel {
namespace {

// 1-based index of what ends the wait now; 0 for nothing.
int signalled(std::span<const WaitEvent* const> events, bool waitAll)
{
    if (events.empty())
        return 0;
    if (waitAll) {
        for (const WaitEvent* e : events) {
            if (!e->isSet())
                return 0;
        }
        return 1;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i]->isSet())
            return static_cast<int>(i) + 1;
    }
    return 0;
}

} // namespace

void WaitMilliseconds(qint64 ms, WaitInput input, const CancelFlag& cancel)
{
    if (ms <= 0)
        return;
    WaitForObjects({}, false, ms, input, cancel);
}

int WaitForObjects(std::span<const WaitEvent* const> events, bool waitAll, qint64 ms, WaitInput input,
                   const CancelFlag& cancel)
{
    WaitSpec want;
    want.deadline = ms > 0 ? linkNow() + ms : kNoDeadline;
    want.input = input;
    // The predicate lets waitFor return as soon as a handler sets an event or the cancel flag,
    // instead of sleeping until the deadline.
    want.stop = [&] { return (cancel && cancel()) || signalled(events, waitAll) != 0; };
    for (;;) {
        // Cancel is checked before the events, so a cancelled wait returns 0 even when an event is
        // set.
        if (cancel && cancel())
            return 0;
        if (const int index = signalled(events, waitAll))
            return index;
        if (waitFor(want) == WaitEnd::Deadline)
            return signalled(events, waitAll);
    }
}

int WaitForObject(const WaitEvent& event, qint64 ms, WaitInput input, const CancelFlag& cancel)
{
    const WaitEvent* one[] = {&event};
    return WaitForObjects(one, false, ms, input, cancel);
}

} // namespace ordel
