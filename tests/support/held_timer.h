#pragma once

#include <QPointer>
#include <QTimer>
#include <chrono>

namespace ordel::test {

// Holds a control's live timer for as long as it lives, for a test that runs
// the timer out by hand: the timer keeps running as the control started it
// (the control still sees it active, starts and stops it), but it does not
// run out by itself, however long the process is held up between two
// statements. Puts back the interval afterwards.
class HeldTimer {
public:
    explicit HeldTimer(QTimer* timer)
        : timer_(timer)
        , interval_(timer->intervalAsDuration())
    {
        timer->setInterval(std::chrono::hours(24));
    }
    ~HeldTimer()
    {
        if (timer_)
            timer_->setInterval(interval_);
    }
    HeldTimer(const HeldTimer&) = delete;
    HeldTimer& operator=(const HeldTimer&) = delete;

    // What the timer does when it runs out.
    void runOut() { QMetaObject::invokeMethod(timer_, "timeout"); }

private:
    QPointer<QTimer> timer_;
    std::chrono::milliseconds interval_;
};

} // namespace ordel::test
