/*
 * Provides the running program's link clock: monotonic milliseconds, plus a wait that blocks in a
 * nested event loop until a deadline passes, a port is ready or destroyed, or a stop condition
 * holds. WaitWatch is the shared test of whether a wait is already over. SystemLinkClock::wait
 * asks it first, then arms a timer and connects port and dispatcher signals, each of which quits
 * the loop with a WaitEnd. Port watching is switched on for the wait and off after it.
 */
#include "link/link_clock.h"

#include "link/serial_port.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <optional>
#include <thread>

namespace ordel {
namespace {

QEventLoop::ProcessEventsFlags flagsFor(WaitInput input)
{
    return input == WaitInput::Exclude ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
}

class SystemLinkClock final : public LinkClock {
public:
    // The elapsed timer starts with the clock, so now() counts from the first call of
    // systemLinkClock.
    SystemLinkClock() { timer_.start(); }

    qint64 now() override { return timer_.elapsed(); }

    void pump(WaitInput input) override
    {
        // Without an application object there are no events to handle, so pump does nothing.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(flagsFor(input));
    }

    WaitEnd wait(const WaitSpec& want) override
    {
        // The QPointers notice a port destroyed during the wait, so it is not touched afterwards.
        QPointer<SerialPort> readable(want.readable);
        QPointer<SerialPort> writable(want.writable);
        const WaitWatch watch(want);
        auto settled = [&] { return watch.settled(); };
        // A condition that is already met returns without entering the loop.
        if (auto end = settled())
            return *end;

        // kNoDeadline stays as it is, so an endless wait never subtracts from it.
        const qint64 remaining = want.deadline == kNoDeadline ? kNoDeadline : want.deadline - now();
        if (!QCoreApplication::instance() || !QAbstractEventDispatcher::instance()) {
            // Without an event loop nothing can wake us early.
            if (remaining != kNoDeadline && remaining > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(remaining));
            return settled().value_or(WaitEnd::Deadline);
        }
        // A deadline that has already passed still gets one round of events before the final
        // check, which can pick up bytes that just arrived.
        if (remaining <= 0) {
            pump(want.input);
            return settled().value_or(WaitEnd::Deadline);
        }

        QEventLoop loop;
        WaitEnd result = WaitEnd::Deadline;
        auto finish = [&](WaitEnd end) {
            result = end;
            loop.quit();
        };
        QTimer timer;
        timer.setSingleShot(true);
        // PreciseTimer keeps millisecond accuracy rather than letting Qt round the interval.
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            // A deadline that ran out longer than the timer's int range is re-armed.
            const qint64 left = want.deadline - now();
            // For example, a deadline 3 billion ms away first arms the timer for the int maximum,
            // then for the rest.
            if (left > 0)
                timer.start(static_cast<int>(std::min<qint64>(left, std::numeric_limits<int>::max())));
            else
                finish(WaitEnd::Deadline);
        });
        // With no deadline no timer is armed, so only a port, its destruction or the stop
        // condition ends the wait.
        if (remaining != kNoDeadline)
            timer.start(static_cast<int>(std::min<qint64>(remaining, std::numeric_limits<int>::max())));

        QList<QMetaObject::Connection> connections;
        if (readable) {
            readable->watchReadable(true);
            connections << QObject::connect(readable, &SerialPort::readable, &loop, [&] {
                // A readable signal ends the wait only if settled agrees, so a signal with nothing
                // behind it leaves the loop running.
                if (auto end = settled())
                    finish(*end);
            });
            // A port destroyed mid-wait ends the wait at once as PortClosed.
            connections << QObject::connect(readable, &QObject::destroyed, &loop, [&] { finish(WaitEnd::PortClosed); });
        }
        if (writable) {
            writable->watchWritable(true);
            connections << QObject::connect(writable, &SerialPort::writable, &loop, [&] {
                if (auto end = settled())
                    finish(*end);
            });
            connections << QObject::connect(writable, &QObject::destroyed, &loop, [&] { finish(WaitEnd::PortClosed); });
        }
        if (want.stop) {
            // Asked each time the loop has handled what was pending and would
            // go to sleep, i.e. right after a handler that may have set the flag.
            connections << QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                            &loop, [&] {
                                                if (want.stop())
                                                    finish(WaitEnd::Stopped);
                                            });
        }

        // The loop runs with the wait's input filter, so Exclude keeps clicks out while ports and
        // timers are still served.
        loop.exec(flagsFor(want.input));

        // The lambdas capture locals by reference, so their connections are cut before those
        // locals go out of scope.
        for (const auto& c : connections)
            QObject::disconnect(c);
        if (readable)
            readable->watchReadable(false);
        if (writable)
            writable->watchWritable(false);
        return result;
    }

private:
    QElapsedTimer timer_;
};

} // namespace

WaitWatch::WaitWatch(const WaitSpec& want)
    : want_(want)
    , readable_(want.readable)
    , writable_(want.writable)
{
}

std::optional<WaitEnd> WaitWatch::settled() const
{
    // A port that was asked for but is now gone outranks every other outcome. A null port in the
    // spec is simply not watched.
    if ((want_.readable && !readable_) || (want_.writable && !writable_))
        return WaitEnd::PortClosed;
    if (readable_ && readable_->bytesAvailable() != 0)
        return WaitEnd::Readable;
    if (writable_ && writable_->canWrite())
        return WaitEnd::Writable;
    // The checks run in order (readable, writable, stop), and the first that holds decides.
    if (want_.stop && want_.stop())
        return WaitEnd::Stopped;
    return std::nullopt;
}

LinkClock& systemLinkClock()
{
    // As a function-local static, the clock is built on first use, once per program.
    static SystemLinkClock clock;
    return clock;
}

} // namespace ordel
