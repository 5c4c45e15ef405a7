#pragma once

#include "link/link_clock.h"

#include <QList>
#include <functional>

namespace ordel::sim {

// The program's own clock, keeping each wait the program asked for and how
// it ended: a test on real time judges what was asked and what ended a wait,
// never how long it took.
class RecordingClock final : public LinkClock {
public:
    struct Wait {
        // The deadline less the time the program last read from this clock,
        // i.e. the length asked for by a wait computed as "now + length";
        // kNoDeadline for a wait without one.
        qint64 length;
        qint64 deadline;
        WaitInput input;
        WaitEnd end;
    };

    qint64 now() override
    {
        lastRead_ = systemLinkClock().now();
        return lastRead_;
    }

    WaitEnd wait(const WaitSpec& want) override
    {
        // Recorded as asked, so nested waits keep the order they were asked in.
        const qsizetype index = waits.size();
        waits.append({want.deadline == kNoDeadline ? kNoDeadline : want.deadline - lastRead_, want.deadline,
                      want.input, WaitEnd::Deadline});
        WaitSpec given = want;
        if (onWait)
            onWait(given);
        const WaitEnd end = systemLinkClock().wait(given);
        waits[index].end = end;
        ends << end;
        return end;
    }

    void pump(WaitInput input) override { systemLinkClock().pump(input); }

    // Runs as each wait begins, once it is recorded: a test acts there (sends
    // the next piece of a reply ...) and may change what is really awaited
    // (the record keeps what the program asked for).
    std::function<void(WaitSpec&)> onWait;

    // Every wait in the order it was asked for (a nested wait after the one
    // it runs in) ...
    QList<Wait> waits;
    // ... and how each ended, in the order they ended.
    QList<WaitEnd> ends;

private:
    qint64 lastRead_ = 0;
};

} // namespace ordel::sim
