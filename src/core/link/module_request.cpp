/*
 * Carries single request-and-reply exchanges with the module, either on the open module link
 * (SendCommand, WaitReply) or on a port opened for one query only (QueryOnPort, QueryOnPortOnce).
 * The link exchanges share linkState(): they read ModuleComHandle, raise exchangeDepth through an
 * ExchangeMark for their whole length so moduleExchangeRunning() can answer event handlers, and
 * call closeModuleLinkIfLost when no reply came. Each exchange writes, may sleep, waits for the
 * first byte while handling events, and then leaves reading the rest to ReadComAvailable.
 */
#include "link/module_request.h"

#include "link/com_port.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/port_settings.h"

namespace ordel {
namespace {

// Added once per poll to the first-byte limit: with pollCount 100 and no delay, the first byte may
// come up to 50 * 101 = 5050 ms after the write.
constexpr qint64 kPollMs = 50;

// Marks an exchange on the module link for its whole length.
class ExchangeMark {
public:
    // A counter, not a flag, and restored by the destructor, so the depth returns to its old value
    // on every exit path, including the early returns after the mark is made.
    ExchangeMark() { ++linkState().exchangeDepth; }
    ~ExchangeMark() { --linkState().exchangeDepth; }
    ExchangeMark(const ExchangeMark&) = delete;
    ExchangeMark& operator=(const ExchangeMark&) = delete;
};

// Waits, handling every event, until the port holds bytes or the first-byte
// limit has passed.
void awaitFirstByte(int32_t handle, qint64 limit)
{
    // A handle with no port has nothing to wait on; the callers check comPort again before
    // reading.
    SerialPort* port = comPort(handle);
    if (!port)
        return;
    WaitSpec want;
    want.deadline = limit;
    want.input = WaitInput::Process;
    want.readable = port;
    // The wait's result is not used: takeReply reads whatever is there, so a deadline that passed
    // simply gives an empty reply.
    waitFor(want);
}

// Reads the reply that has begun (or nothing) and returns it.
QByteArray takeReply(int32_t handle, int extraQuietMs, bool& parityError, bool& frameError, bool& breakDetected)
{
    QByteArray reply;
    const int n = ReadComAvailable(handle, reply, extraQuietMs, parityError, frameError, breakDetected);
    // A count of zero or less gives an empty text, whatever reply holds.
    return n > 0 ? reply : QByteArray();
}

} // namespace

bool moduleExchangeRunning()
{
    return linkState().exchangeDepth > 0;
}

QByteArray SendCommand(QByteArrayView command, int pollCount, int delayMs, bool& parityError, bool& frameError,
                       bool& breakDetected)
{
    const int32_t handle = linkState().ModuleComHandle;
    // 0 counts as closed just like -1; in both cases nothing is sent and the flags stay as the
    // caller set them.
    if (handle == -1 || handle == 0 || !comPort(handle))
        return {};
    const ExchangeMark mark;
    // The purge drops stale bytes so that the reply read afterwards answers this command.
    PurgeComPort(handle);
    WriteComString(handle, command);
    // The first-byte limit counts from after the write, not from the call.
    const qint64 written = linkNow();
    if (delayMs > 0)
        sleepStill(delayMs);
    // Example: pollCount 100 and delayMs 80 give written + 80 + 50 * 101 = written + 5130 ms; a
    // negative count or delay counts as 0.
    awaitFirstByte(handle, written + std::max(0, delayMs) + kPollMs * (std::max(0, pollCount) + 1));
    // Events were handled during the wait, so the port may be gone by now; it is then not read.
    if (!comPort(handle))
        return {};
    const QByteArray reply = takeReply(handle, 0, parityError, frameError, breakDetected);
    // A port that hung up or went away answers nothing ever again: the link
    // is closed at once instead of counting as open.
    if (reply.isEmpty())
        closeModuleLinkIfLost();
    return reply;
}

QByteArray SendCommand(QByteArrayView command, int pollCount, int delayMs)
{
    bool p = false, f = false, b = false;
    return SendCommand(command, pollCount, delayMs, p, f, b);
}

QByteArray QueryOnPort(const QString& port, const QString& baud, QByteArrayView data, int pollCount, int delayMs,
                       QString& parity, bool& parityError)
{
    // A refused parity opens no port; otherwise parity.at(0) is the letter that goes into the
    // settings text.
    if (!normaliseParity(parity))
        return {};
    const int32_t handle = OpenComHandle(portSettingsText(port, baud, parity.at(0)));
    if (handle == -1)
        return {};
    WriteComString(handle, data);
    const qint64 written = linkNow();
    qint64 delayed = 0;
    // Long delays are rounded up to a 500 ms step and waited while handling events: 2100 gives (4
    // + 1) * 500 = 2500 ms, and 2500 gives 3000; 2000 or less is a plain sleep of exactly delayMs.
    if (delayMs > 2000) {
        delayed = (delayMs / 500 + 1) * 500;
        sleepPumping(delayed);
    } else if (delayMs > 0) {
        delayed = delayMs;
        sleepStill(delayed);
    }
    awaitFirstByte(handle, written + delayed + kPollMs * (std::max(0, pollCount) + 1));
    QByteArray reply;
    // The handle is closed below whether or not a reply could be read.
    if (comPort(handle)) {
        // Only the parity error goes back; framing and break are dropped.
        bool parity = false, frameError = false, breakDetected = false;
        reply = takeReply(handle, 0, parity, frameError, breakDetected);
        parityError = parity;
    }
    CloseComHandle(handle);
    return reply;
}

QueryOnceOutcome QueryOnPortOnce(const QString& port, const QString& baud, QByteArrayView data, QString& parity,
                                 QByteArray& reply)
{
    // Checked on the trimmed text, so " -" also attempts nothing, while the untrimmed port goes
    // into the settings text.
    const QString trimmed = port.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('-')))
        return QueryOnceOutcome::NothingAttempted;
    if (!normaliseParity(parity))
        return QueryOnceOutcome::NothingAttempted;
    const int32_t handle = OpenComHandle(portSettingsText(port, baud, parity.at(0)));
    if (handle == -1) {
        // reply is overwritten here without any exchange; only the outcome tells this text apart
        // from a real answer.
        reply = "ERROR OPEN PORT";
        return QueryOnceOutcome::PortNotOpened;
    }
    // Fixed pauses take the place of the first-byte wait used by the other exchanges: 50 ms before
    // writing, 100 ms before reading, 50 ms after closing.
    sleepStill(50);
    WriteComString(handle, data);
    sleepStill(100);
    QByteArray received;
    bool p = false, f = false, b = false;
    const int n = ReadComAvailable(handle, received, 0, p, f, b);
    reply = n > 0 ? received : QByteArray();
    CloseComHandle(handle);
    sleepStill(50);
    // ExchangeDone is returned for an empty reply as well.
    return QueryOnceOutcome::ExchangeDone;
}

QByteArray WaitReply(int extraQuietMs)
{
    LinkState& s = linkState();
    const int32_t handle = s.ModuleComHandle;
    if (handle == -1 || handle == 0 || !comPort(handle))
        return {};
    const ExchangeMark mark;
    // Cleared before waiting, so an abort left over from an earlier wait does not end this one at
    // once.
    s.LearnAbortFlag = false;
    PurgeComPort(handle);
    WaitSpec want;
    want.deadline = kNoDeadline;
    want.input = WaitInput::Process;
    want.readable = comPort(handle);
    // The flag is checked through this callback during the wait, which is how an abort set by an
    // event handler ends it.
    want.stop = [] { return linkState().LearnAbortFlag; };
    const WaitEnd end = waitFor(want);
    // An aborted wait returns empty without reading and without closing the link.
    if (end != WaitEnd::Readable || !comPort(handle))
        return {};
    bool p = false, f = false, b = false;
    // extraQuietMs lengthens the quiet gap that ends the reply.
    const QByteArray reply = takeReply(handle, extraQuietMs, p, f, b);
    if (reply.isEmpty())
        closeModuleLinkIfLost();
    return reply;
}

} // namespace ordel
