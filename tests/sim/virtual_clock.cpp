/*
 * Keeps callbacks in a map keyed by time and then by a sequence number, so callbacks due at the
 * same time run in the order they were scheduled. pump, advance and wait all run callbacks one at
 * a time through runNextUntil, which moves now forward to each callback's time before running it.
 */
#include "sim/virtual_clock.h"

#include "link/serial_port.h"

#include <QPointer>
#include <QtGlobal>
#include <optional>

namespace ordel::sim {

void VirtualClock::callAt(qint64 at, std::function<void()> fn)
{
    // A time in the past is raised to now, so time never runs backwards.
    queue_.emplace(std::make_pair(std::max(at, now_), seq_++), std::move(fn));
}

bool VirtualClock::runNextUntil(qint64 limit)
{
    if (queue_.empty() || queue_.begin()->first.first > limit)
        return false;
    // Taken out of the map before it runs, so the callback may schedule new ones.
    auto node = queue_.extract(queue_.begin());
    now_ = std::max(now_, node.key().first);
    node.mapped()();
    return true;
}

void VirtualClock::pump(WaitInput)
{
    ++pumps;
    while (runNextUntil(now_)) {
    }
}

void VirtualClock::advance(qint64 ms)
{
    const qint64 until = now_ + ms;
    while (runNextUntil(until)) {
    }
    now_ = std::max(now_, until);
}

WaitEnd VirtualClock::wait(const WaitSpec& want)
{
    const WaitWatch watch(want);
    const qint64 start = now_;
    WaitEnd result = WaitEnd::Deadline;
    for (;;) {
        if (auto end = watch.settled()) {
            result = *end;
            break;
        }
        if (runNextUntil(want.deadline))
            continue;
        if (want.deadline == kNoDeadline)
            qFatal("VirtualClock: a wait without deadline that nothing scheduled can end");
        // No callback is left before the deadline, so time jumps to it: with now at 100, the last
        // callback at 200 and a deadline of 350, the wait ends at 350 with Deadline.
        now_ = std::max(now_, want.deadline);
        break;
    }
    waits.append({start, now_, want.input, result});
    return result;
}

} // namespace ordel::sim
