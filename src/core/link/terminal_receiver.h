#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>

namespace ordel {

class TerminalTextModel;

// The receiving side of one test-terminal port (1 or 2): each pass reads what
// the port holds (TerminalHandle1 or TerminalHandle2 of the link state) and
// appends it to the port's text view and, as hex lines, to its hex view.
//
// A pass arms a one-shot 100 ms timer for the next one when it ends, so the
// passes never overlap and come about 100 ms apart. The terminal calls
// TerminalReceive() once right after it has opened the port and stop() when
// it closes it. The receiver also stops for good, without arming again, when
// a pass finds its port closed or one of its views gone, and it is destroyed
// with its owner; the next TerminalReceive() starts it again.
//
// Line errors are shown as the lines of CommErrorFlagsText after the data of
// the pass they came with. TerminalTimer1/TerminalTimer2 of the link state
// hold the pending timer's id, 0 when none is pending.
class TerminalReceiver : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;

    TerminalReceiver(int terminalPort, TerminalTextModel* textView, TerminalTextModel* hexView,
                     QObject* owner = nullptr);
    ~TerminalReceiver() override;

    int terminalPort() const { return terminalPort_; }

    // One pass (the terminal's TerminalReceive1 / TerminalReceive2). A call
    // made while a pass is running (from an event handled inside it) does not
    // start a second one; the running pass arms the timer as usual.
    void TerminalReceive();
    // Kills the pending pass; a pass running now does not arm another.
    void stop();
    // A next pass is pending.
    bool isArmed() const { return timer_.isActive(); }

private:
    int32_t handle() const;
    int32_t& timerId();
    bool portOpen() const;
    void disarm();
    void arm();
    void showReceived();

    int terminalPort_;
    QPointer<TerminalTextModel> textView_;
    QPointer<TerminalTextModel> hexView_;
    QTimer timer_;
    int32_t armedId_ = 0;
    bool running_ = false;
    bool stopped_ = false;
};

} // namespace ordel
