/*
 * Polls one terminal port, 1 or 2, on a single-shot timer and appends what arrived to a text view
 * and a hex view, followed by any line-error text. TerminalReceive disarms the timer, pumps
 * events, shows the data, pumps again, and re-arms unless stopped, closed or missing a view.
 * running_ blocks re-entry from the pumped events, and QPointer checks end the pass if the
 * receiver was deleted meanwhile. The armed timer's id is mirrored into the shared link state for
 * its port.
 */
#include "link/terminal_receiver.h"

#include "link/com_port.h"
#include "link/comm_error_text.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/terminal_view.h"
#include "model/hex_text.h"

namespace ordel {

TerminalReceiver::TerminalReceiver(int terminalPort, TerminalTextModel* textView, TerminalTextModel* hexView,
                                   QObject* owner)
    : QObject(owner)
    , terminalPort_(terminalPort == 2 ? 2 : 1)
    , textView_(textView)
    , hexView_(hexView)
{
    // Single shot: the timer is re-armed only at the end of each pass, so passes never overlap and
    // the interval counts from when a pass ends.
    timer_.setSingleShot(true);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &TerminalReceiver::TerminalReceive);
}

TerminalReceiver::~TerminalReceiver()
{
    disarm();
}

int32_t TerminalReceiver::handle() const
{
    const LinkState& s = linkState();
    return terminalPort_ == 2 ? s.TerminalHandle2 : s.TerminalHandle1;
}

int32_t& TerminalReceiver::timerId()
{
    LinkState& s = linkState();
    return terminalPort_ == 2 ? s.TerminalTimer2 : s.TerminalTimer1;
}

bool TerminalReceiver::portOpen() const
{
    const int32_t h = handle();
    // Both -1 and 0 mean no terminal port is open.
    return h != -1 && h != 0 && comPort(h) != nullptr;
}

void TerminalReceiver::disarm()
{
    timer_.stop();
    // The id is cleared when it is still ours (it is, unless something else
    // armed for this port meanwhile).
    if (armedId_ != 0 && timerId() == armedId_)
        timerId() = 0;
    armedId_ = 0;
}

void TerminalReceiver::arm()
{
    timer_.start();
    armedId_ = timer_.timerId();
    timerId() = armedId_;
}

void TerminalReceiver::stop()
{
    stopped_ = true;
    disarm();
}

void TerminalReceiver::TerminalReceive()
{
    // Any call clears an earlier stop, so a direct call restarts polling; a stop() during the pass
    // sets the flag again and prevents the re-arm.
    stopped_ = false;
    if (running_)
        return;
    running_ = true;
    QPointer<TerminalReceiver> self(this);

    disarm();
    pumpLinkEvents();
    if (!self)
        return;

    if (portOpen())
        showReceived();
    if (!self)
        return;

    pumpLinkEvents();
    if (!self)
        return;
    // The port, the views or the terminal may have gone while events ran.
    if (!stopped_ && portOpen() && textView_ && hexView_ && !timer_.isActive())
        arm();
    running_ = false;
    pumpLinkEvents();
}

void TerminalReceiver::showReceived()
{
    QByteArray data;
    uint32_t errorBits = 0;
    if (!readComQueue(handle(), data, errorBits) || data.isEmpty())
        return;
    // The data stays; the error lines follow it on a line of their own.
    QByteArray errors = CommErrorFlagsText(errorBits).toLatin1();
    // Starting the errors with a line break puts them on their own line: data "AB" is followed by
    // "\r\n" and then the error text.
    if (!errors.isEmpty() && !data.endsWith('\r') && !data.endsWith('\n'))
        errors.prepend("\r\n");

    QPointer<TerminalReceiver> self(this);
    for (const QByteArray& chunk : {data, errors}) {
        if (chunk.isEmpty())
            continue;
        if (textView_)
            AppendToTextBox(*textView_, chunk, textView_->maxLength(), false);
        if (!self)
            return;
        if (hexView_)
            AppendToTextBox(*hexView_, AsciiToHexLines(chunk, false), hexView_->maxLength(), true);
        if (!self)
            return;
    }
}

} // namespace ordel
