#include "link/link_wait.h"

#include "link/link_state.h"

namespace ordel {

qint64 linkNow()
{
    return linkClock().now();
}

WaitEnd waitFor(const WaitSpec& spec)
{
    return linkClock().wait(spec);
}

void sleepStill(qint64 ms)
{
    WaitSpec spec;
    spec.deadline = linkNow() + ms;
    spec.input = WaitInput::Exclude;
    waitFor(spec);
}

void sleepPumping(qint64 ms)
{
    WaitSpec spec;
    spec.deadline = linkNow() + ms;
    spec.input = WaitInput::Process;
    waitFor(spec);
}

void pumpLinkEvents()
{
    linkClock().pump(WaitInput::Process);
}

} // namespace ordel
