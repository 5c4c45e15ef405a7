/*
 * Serialises the customer-variant test's exchanges on the module link. A send runs at once when
 * nothing is busy; otherwise it joins a queue that a single pending single-shot timer drains in
 * order. The status poll is held off while a send runs. Each finished poll or send schedules the
 * next waiting one, so polls and sends never overlap.
 */
#include "link/customer_exchanges.h"

#include "link/module_request.h"

#include <QPointer>
#include <QTimer>

namespace ordel {

CustomerExchanges::CustomerExchanges(PendrelSettings& settings, QObject* parent)
    : QObject(parent)
    , poll_(settings, this)
{
    // A poll tick checks this and skips itself while one of the sends is running.
    poll_.setHeldOff([this] { return sending_; });
    connect(&poll_, &BusStatusPoll::pollFinished, this, [this] { scheduleNext(0); });
}

bool CustomerExchanges::busy() const
{
    return sending_ || poll_.isPolling() || moduleExchangeRunning();
}

void CustomerExchanges::send(std::function<bool()> exchange)
{
    if (busy() || !waiting_.isEmpty()) {
        waiting_.append(std::move(exchange));
        // Even when nothing is busy, a non-empty queue makes the new send wait behind the earlier
        // ones, so clicks keep their order.
        scheduleNext(busy() ? kRetryMs : 0);
        return;
    }
    run(exchange);
}

void CustomerExchanges::dropWaitingSends()
{
    waiting_.clear();
}

void CustomerExchanges::run(const std::function<bool()>& exchange)
{
    QPointer<CustomerExchanges> self(this);
    sending_ = true;
    // The exchange handles events while it waits, so this object may be destroyed meanwhile; self
    // then turns null and no member is touched again.
    const bool pollAfter = exchange();
    if (!self)
        return;
    sending_ = false;
    if (pollAfter)
        poll_.pollNow();
    if (!self)
        return;
    emit sendFinished();
    if (self)
        scheduleNext(0);
}

void CustomerExchanges::scheduleNext(int delayMs)
{
    if (scheduled_ || waiting_.isEmpty())
        return;
    scheduled_ = true;
    QTimer::singleShot(delayMs, this, [this] {
        scheduled_ = false;
        runNext();
    });
}

void CustomerExchanges::runNext()
{
    if (waiting_.isEmpty())
        return;
    // The exchange that holds the link may be none of ours: nothing then
    // tells when it ends, so the waiting send looks again a little later.
    if (busy()) {
        scheduleNext(kRetryMs);
        return;
    }
    run(waiting_.takeFirst());
}

} // namespace ordel
