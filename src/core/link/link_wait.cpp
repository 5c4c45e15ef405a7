/*
 * Routes the link's time and waits through the installed link clock. The two sleeps differ only in
 * whether user input is excluded or processed until the deadline.
 */
#include "link/link_wait.h"

#include "link/link_state.h"

namespace ordel {

qint64 linkNow()
{
    return linkClock().now();
}

WaitEnd waitFor(const WaitSpec& want)
{
    return linkClock().wait(want);
}

void sleepStill(qint64 ms)
{
    WaitSpec want;
    want.deadline = linkNow() + ms;
    want.input = WaitInput::Exclude;
    waitFor(want);
}

void sleepPumping(qint64 ms)
{
    WaitSpec want;
    want.deadline = linkNow() + ms;
    want.input = WaitInput::Process;
    waitFor(want);
}

void pumpLinkEvents()
{
    linkClock().pump(WaitInput::Process);
}

} // namespace ordel
