/*
 * Holds the program's single LinkState and resolves its clock and port provider, falling back to
 * the system ones when none is installed. Tests can install their own.
 */
#include "link/link_state.h"

#include "link/link_clock.h"
#include "link/port_provider.h"

#include <memory>

namespace ordel {
namespace {

std::unique_ptr<LinkState>& instance()
{
    static std::unique_ptr<LinkState> state = std::make_unique<LinkState>();
    return state;
}

} // namespace

LinkState& linkState()
{
    return *instance();
}

void resetLinkState()
{
    // Ports close while the old clock is still installed.
    instance()->ports.clear();
    *instance() = LinkState{};
}

LinkClock& linkClock()
{
    LinkClock* c = linkState().clock;
    // A null clock means the system clock, and a null port provider below means the system
    // provider.
    return c ? *c : systemLinkClock();
}

PortProvider& portProvider()
{
    PortProvider* p = linkState().portProvider;
    return p ? *p : systemPortProvider();
}

} // namespace ordel
