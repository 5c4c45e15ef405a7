#pragma once

#include "link/bus_status_poll.h"

#include <QList>
#include <QObject>
#include <functional>

namespace ordel {

struct PendrelSettings;

// The customer-variant test's traffic: its sends (on the module link or on
// the bus port), its module commands and its status poll take turns. The
// waits for a reply handle events, so a click or a poll tick can come in
// while an exchange is still waiting:
//  - a poll tick then is skipped (the next one comes a second later);
//  - a send then waits its turn and runs, in the order of the clicks, as
//    soon as the running exchange has ended.
class CustomerExchanges : public QObject {
    Q_OBJECT
public:
    // How often a waiting send looks again while the module link is busy
    // with an exchange that is not one of these.
    static constexpr int kRetryMs = 50;

    explicit CustomerExchanges(PendrelSettings& settings, QObject* parent = nullptr);

    BusStatusPoll& poll() { return poll_; }

    // True while one of these exchanges runs or any exchange on the module
    // link waits for its reply.
    bool busy() const;

    // Runs exchange now, or in its turn; it returns whether the state is to
    // be polled right after it (as part of the same turn). sendFinished
    // follows each.
    void send(std::function<bool()> exchange);
    qsizetype waitingSends() const { return waiting_.size(); }
    // Forgets the sends still waiting (the screen closes).
    void dropWaitingSends();

signals:
    void sendFinished();

private:
    void run(const std::function<bool()>& exchange);
    void scheduleNext(int delayMs);
    void runNext();

    BusStatusPoll poll_;
    QList<std::function<bool()>> waiting_;
    bool sending_ = false;
    bool scheduled_ = false;
};

} // namespace ordel
