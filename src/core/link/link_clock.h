#pragma once

#include <QtGlobal>
#include <QPointer>

#include <functional>
#include <optional>
#include <limits>

namespace ordel {

class SerialPort;

// Which events a wait lets run. Exclude: the window repaints and timers,
// sockets and ports are served, but no user input reaches a handler (the
// "plain sleep that keeps the window still"). Process: every event is
// handled, so a Stop button's click runs inside the wait.
enum class WaitInput { Exclude, Process };

enum class WaitEnd { Deadline, Readable, Writable, Stopped, PortClosed };

inline constexpr qint64 kNoDeadline = std::numeric_limits<qint64>::max();

// One wait: until the deadline (absolute, on the link clock) or until one of
// the awaited things happens, whichever comes first.
struct WaitSpec {
    qint64 deadline = 0;
    WaitInput input = WaitInput::Exclude;
    // Wake when this port holds received bytes (or has failed).
    SerialPort* readable = nullptr;
    // Wake when this port accepts output.
    SerialPort* writable = nullptr;
    // Wake when this says so; asked whenever the events at hand are done.
    std::function<bool()> stop;
};

// What ends a wait right now, if anything: a watched port gone, received
// bytes, room for output, or the stop condition. Both clocks ask this.
class WaitWatch {
public:
    explicit WaitWatch(const WaitSpec& want);
    std::optional<WaitEnd> settled() const;

private:
    const WaitSpec& want_;
    QPointer<SerialPort> readable_;
    QPointer<SerialPort> writable_;
};

// Time and waiting for the link. The system clock waits in a nested event
// loop; tests install a virtual clock that jumps from event to event.
class LinkClock {
public:
    virtual ~LinkClock() = default;
    // Milliseconds on a monotonic scale.
    virtual qint64 now() = 0;
    virtual WaitEnd wait(const WaitSpec& want) = 0;
    // Handles the events pending now, without waiting.
    virtual void pump(WaitInput input) = 0;
};

// The clock of the running program.
LinkClock& systemLinkClock();

} // namespace ordel
