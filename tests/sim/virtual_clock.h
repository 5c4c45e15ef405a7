#pragma once

#include "link/link_clock.h"

#include <QList>
#include <cstdint>
#include <functional>
#include <map>

namespace ordel::sim {

// A link clock on virtual time: a wait jumps from one scheduled callback to
// the next until what it awaits has happened or its deadline is reached, so
// waits of seconds take no real time. Everything that happens "later" (a
// module's reply, a Stop click) is a callback scheduled on this clock.
class VirtualClock final : public LinkClock {
public:
    struct WaitRecord {
        qint64 start;
        qint64 end;
        WaitInput input;
        WaitEnd result;
    };

    qint64 now() override { return now_; }
    WaitEnd wait(const WaitSpec& want) override;
    // Runs the callbacks that are due now.
    void pump(WaitInput input) override;

    void callAt(qint64 at, std::function<void()> fn);
    void callAfter(qint64 delay, std::function<void()> fn) { callAt(now_ + delay, std::move(fn)); }
    // Moves time on by ms, running what falls due.
    void advance(qint64 ms);
    bool hasPending() const { return !queue_.empty(); }

    // Every wait, in order; tests read which events each let run.
    QList<WaitRecord> waits;
    int pumps = 0;

private:
    bool runNextUntil(qint64 limit);

    qint64 now_ = 0;
    uint64_t seq_ = 0;
    std::map<std::pair<qint64, uint64_t>, std::function<void()>> queue_;
};

} // namespace ordel::sim
