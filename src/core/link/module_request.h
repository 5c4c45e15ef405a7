#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ordel {

// One request to the module and its reply. A reply has no end marker: it has
// ended when the line stayed quiet for 50 ms after its last byte. None of
// these judges the reply (reply_judging.h does).
//
// Timing of an exchange with poll count p and delay d (ms after the write):
//  - the reply is never taken before d has passed (a plain sleep: the window
//    repaints but no handler runs);
//  - its first byte may come up to d + 50 * (p + 1) ms after the write; while
//    waiting for it every event is handled, so a Stop button can act;
//  - it ends 50 ms after its last byte (no user input meanwhile).

// True while an exchange on the module link (SendCommand, WaitReply) waits for
// its reply, i.e. when asked from an event handled inside that wait. Such a
// handler must not start another exchange on the link.
bool moduleExchangeRunning();

// Sends command (already ended by CR) on the module link after a purge and
// returns the reply, or an empty text when the link is closed (-1 or 0; then
// nothing is sent and the flags are not touched) or nothing came in time.
QByteArray SendCommand(QByteArrayView command, int pollCount, int delayMs, bool& parityError, bool& frameError,
                       bool& breakDetected);
// The same, for callers that do not look at the line errors.
QByteArray SendCommand(QByteArrayView command, int pollCount, int delayMs);

// One exchange on a port opened for it alone and closed again; the module
// link is not involved. parity comes back as its upper-cased letter; a
// refused letter or a port that cannot be opened gives an empty text. Only
// the parity error of the exchange is reported. Delays above 2000 ms are
// waited in 500 ms slices, handling every event, (d / 500 + 1) times.
QByteArray QueryOnPort(const QString& port, const QString& baud, QByteArrayView data, int pollCount, int delayMs,
                       QString& parity, bool& parityError);

enum class QueryOnceOutcome { NothingAttempted, ExchangeDone, PortNotOpened };

// A single write and a single read, 100 ms later, on a port opened for it.
// A port text that is empty or starts with "-" or a refused parity attempts
// nothing and leaves reply as it was; a port that cannot be opened gives the
// reply "ERROR OPEN PORT".
QueryOnceOutcome QueryOnPortOnce(const QString& port, const QString& baud, QByteArrayView data, QString& parity,
                                 QByteArray& reply);

// Waits on the module link, without a time limit, until data arrives or
// LearnAbortFlag is set (which it clears when it starts); the reply ends at a
// quiet gap of 50 + extraQuietMs ms. Empty when the link is closed or the
// wait was aborted.
QByteArray WaitReply(int extraQuietMs);

} // namespace ordel
