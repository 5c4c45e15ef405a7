#pragma once

#include "link/link_clock.h"

#include <QList>

namespace ordel::sim {

// The program's own clock, keeping how each wait ended: a test on real time
// judges what ended a wait, never how long it took.
class RecordingClock final : public LinkClock {
public:
    qint64 now() override { return systemLinkClock().now(); }
    WaitEnd wait(const WaitSpec& want) override
    {
        const WaitEnd end = systemLinkClock().wait(want);
        ends << end;
        return end;
    }
    void pump(WaitInput input) override { systemLinkClock().pump(input); }

    QList<WaitEnd> ends;
};

} // namespace ordel::sim
