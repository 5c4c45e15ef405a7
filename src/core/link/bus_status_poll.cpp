/*
 * Drives ReadBusModuleState from a single-shot timer, so each poll starts one interval after the
 * previous one ended. pollNow refuses to run while a poll is already running, while another link
 * exchange runs, or while the caller holds it off.
 */
#include "link/bus_status_poll.h"

#include "link/bus_module_commands.h"
#include "link/module_request.h"

#include <QPointer>

namespace ordel {

BusStatusPoll::BusStatusPoll(PendrelSettings& settings, QObject* parent)
    : QObject(parent)
    , settings_(settings)
{
    timer_.setSingleShot(true);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &BusStatusPoll::tick);
}

void BusStatusPoll::setActive(bool active)
{
    active_ = active;
    if (!active)
        timer_.stop();
    else if (!polling_ && !timer_.isActive())
        timer_.start();
}

bool BusStatusPoll::pollNow()
{
    if (polling_ || moduleExchangeRunning() || (heldOff_ && heldOff_()))
        return false;
    polling_ = true;
    timer_.stop();
    // Slots connected to the signals may delete the poll. After that, the code returns without
    // touching any member.
    QPointer<BusStatusPoll> self(this);
    emit pollStarted();
    const bool taken = self && ReadBusModuleState(settings_, true);
    if (!self)
        return true;
    emit pollFinished(taken);
    if (!self)
        return true;
    polling_ = false;
    if (active_ && !timer_.isActive())
        timer_.start();
    return true;
}

void BusStatusPoll::tick()
{
    // A skipped tick restarts the timer, so polling goes on while the poll is active.
    if (!pollNow() && active_ && !polling_)
        timer_.start();
}

} // namespace ordel
