// How a socket moves bytes: blocking and queued sends, reads, and the text
// conversions of TextMode.
#include "net/winsock.h"

#include "base/cp1252.h"
#include "net/host_resolution.h"
#include "net/socket_errors.h"
#include "net/target_guard.h"
#include "net/wsa_codes.h"

#include <QTcpSocket>
#include <QUdpSocket>
#include <algorithm>
#include <cstring>

namespace ordel {
namespace {

// Fixed texts that failWith puts on every send and read failure.
const QString kCouldNotSend = QStringLiteral("Could not send data.");
const QString kCouldNotRead = QStringLiteral("Could not read data.");

// ReportApiError is called first; the throw after it only guarantees the function never returns.
[[noreturn]] void failWith(int32_t error, const QString& text)
{
    ReportApiError(error, text);
    // ReportApiError throws for every non-empty text.
    throw ApiError(RaisedErrorNumber(error), QStringLiteral("MWinsock"), text);
}

} // namespace

// textMode_ 0 gives Windows-1252. Any other mode writes each UTF-16 code unit as two bytes, low
// byte first: 'A' (0x0041) becomes 0x41 0x00.
QByteArray Winsock::textBytes(const QString& text) const
{
    if (textMode_ == 0)
        return toCp1252(text);
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QString Winsock::bytesText(const QByteArray& bytes) const
{
    if (textMode_ == 0)
        return fromCp1252(bytes);
    QString text;
    // With an odd byte count the last byte becomes a character with a zero high byte: 41 00 42
    // reads as "AB".
    text.reserve((bytes.size() + 1) / 2);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto low = static_cast<uchar>(bytes[i]);
        const auto high = i + 1 < bytes.size() ? static_cast<uchar>(bytes[i + 1]) : uchar(0);
        text.append(QChar(static_cast<char16_t>(low | (high << 8))));
    }
    return text;
}

CancelFlag Winsock::cancelFlag(int32_t handle)
{
    // A wait using this flag stops when the socket is destroyed, a cancel is requested, or handle_
    // changes because the socket was closed or reopened.
    return [alive = QPointer<Winsock>(this), handle] {
        return !alive || alive->cancelWait_ || alive->handle_ != handle;
    };
}

bool Winsock::SendData(const QString& data, int32_t, bool Synchronous)
{
    return sendChecked(textBytes(data), Synchronous);
}

bool Winsock::SendData(const QByteArray& data, int32_t, bool Synchronous)
{
    // An empty asynchronous send is refused without queuing. An empty synchronous send still goes
    // through and raises its events.
    if (!Synchronous && data.isEmpty())
        return false;
    return sendChecked(data, Synchronous);
}

bool Winsock::SendData(std::span<const char> memory, int32_t DataLen, bool Synchronous)
{
    // DataLen must lie between 0 and the span's size. The Error event is raised only while the
    // handle is valid, but false is returned either way.
    if (DataLen < 0 || static_cast<size_t>(DataLen) > memory.size()) {
        if (IsValidHandle(handle_))
            raiseError(kErrInvalidCall, kCouldNotSend + QStringLiteral(" The length does not fit the data."));
        return false;
    }
    return sendChecked(QByteArrayView(memory.data(), DataLen), Synchronous);
}

bool Winsock::sendChecked(QByteArrayView bytes, bool Synchronous)
{
    // A synchronous send writes now and afterwards handles one pending notification. The
    // asynchronous path below only queues the data.
    if (Synchronous) {
        const QPointer<Winsock> alive(this);
        const bool sent = sendReporting(bytes);
        if (alive)
            PumpMessage();
        return sent;
    }
    if (IsInvalidHandle(handle_) || server_)
        return false;
    // The bytes are copied because the view points at storage the caller owns.
    sendQueue_.append(QByteArray(bytes.data(), bytes.size()));
    eventMask_ |= kFdWrite;
    const bool canTakeData = udp_ || (tcp_ && tcp_->state() == QAbstractSocket::ConnectedState);
    // Only one kFdWrite may wait in pending_. While a TCP socket is not connected, nothing is
    // posted and the block stays queued.
    const bool announced = std::any_of(pending_.begin(), pending_.end(),
                                       [](const Notification& n) { return n.code == kFdWrite; });
    if (canTakeData && !announced)
        post(kFdWrite, 0);
    return true;
}

// Turns an ApiError from SendBuffer into an Error event and false, so callers never see the
// exception.
bool Winsock::sendReporting(QByteArrayView bytes)
{
    const QPointer<Winsock> alive(this);
    try {
        SendBuffer(bytes);
        return true;
    } catch (const ApiError& e) {
        if (alive && IsValidHandle(handle_))
            raiseError(e.number, e.description);
        return false;
    }
}

void Winsock::SendBuffer(QByteArrayView bytes)
{
    // protocol_ 1 sends a datagram and 0 a stream; any other value fails.
    if (protocol_ == 1) {
        sendDatagram(bytes);
        return;
    }
    if (protocol_ != 0)
        failWith(wsa::ProtocolNotSupported, kCouldNotSend);
    if (!tcp_ || tcp_->state() != QAbstractSocket::ConnectedState)
        failWith(wsa::NotConnected, kCouldNotSend);

    const QPointer<Winsock> alive(this);
    const std::shared_ptr<WaitEvent> handedOver = handedOver_;
    const CancelFlag cancelled = cancelFlag(handle_);
    const qint64 length = bytes.size();
    // Progress is measured against bytesGiven_ before this write. With begin 100, length 50 and
    // bytesHandedOver_ 130, 30 bytes count as sent and 20 as remaining.
    const qint64 begin = bytesGiven_;
    if (length > 0 && tcp_->write(bytes.data(), length) != length)
        failWith(socketErrorNumber(tcp_->error(), tcp_->errorString()), kCouldNotSend);
    bytesGiven_ += length;
    tcp_->flush();

    qint64 reported = -1;
    for (;;) {
        // Clamping keeps earlier writes, or hand-overs past this block, out of this block's count.
        const qint64 sent = std::clamp<qint64>(bytesHandedOver_ - begin, 0, length);
        // reported starts at -1, so the first pass always raises a progress event, even for 0
        // bytes. After that an event is raised only when the count changes.
        if (sent != reported) {
            reported = sent;
            RaiseSocketEvent(7, static_cast<int32_t>(sent), static_cast<int32_t>(length - sent));
            if (!alive)
                failWith(wsa::ConnectionAborted, kCouldNotSend);
        }
        if (sent >= length)
            break;
        // The event is reset before waiting so that only a hand-over after this point wakes the
        // loop. A zero result means timeout or cancel; a cancel is reported as ConnectionAborted.
        handedOver->reset();
        if (WaitForObject(*handedOver, sendTimeout_, WaitInput::Process, cancelled) == 0)
            failWith(cancelled() ? wsa::ConnectionAborted : wsa::TimedOut, kCouldNotSend);
    }
    RaiseSocketEvent(6);
}

void Winsock::sendDatagram(QByteArrayView bytes)
{
    if (!udp_)
        failWith(wsa::NotASocket, kCouldNotSend);
    // The last error is cleared so that a failed resolution that sets none is reported as
    // HostNotFound.
    SetLastApiError(0);
    // The host text is resolved again on every datagram send.
    remoteAddress_ = ResolveAddress(hostText_);
    if (remoteAddress_ == 0)
        failWith(LastApiError() ? LastApiError() : wsa::HostNotFound, kCouldNotSend);
    const QPointer<Winsock> alive(this);
    qint64 sent = -1;
    // guardedSendDatagram may refuse the target; refusalError turns that verdict into the reported
    // error number.
    const TargetVerdict verdict =
        guardedSendDatagram(*udp_, bytes, remoteAddress_, remotePort_, NetPath::UdpSend, sent);
    if (verdict != TargetVerdict::Allowed)
        failWith(refusalError(verdict), kCouldNotSend);
    if (sent != bytes.size())
        failWith(socketErrorNumber(udp_->error(), udp_->errorString()), kCouldNotSend);
    // A datagram counts as sent at once: one progress event with 0 left, then completion.
    RaiseSocketEvent(7, static_cast<int32_t>(sent), 0);
    if (!alive)
        failWith(wsa::ConnectionAborted, kCouldNotSend);
    RaiseSocketEvent(6);
}

qint64 Winsock::wantedBytes(int32_t MaxLen) const
{
    const qint64 available = BytesReceived();
    // A negative MaxLen is passed through, and callers treat any result below 1 as nothing to
    // read. Zero, or more than is available, means everything: with 10 available, MaxLen 4 gives 4
    // and MaxLen 20 gives 10.
    if (MaxLen < 0)
        return MaxLen;
    if (MaxLen == 0 || MaxLen > available)
        return available;
    return MaxLen;
}

QByteArray Winsock::readBytes(qint64 wanted, bool peek)
{
    QByteArray bytes;
    if (tcp_) {
        bytes = peek ? tcp_->peek(wanted) : tcp_->read(wanted);
    } else if (udp_) {
        // UDP data is taken from the collected buffer, so one read may span datagram boundaries; a
        // peek leaves the buffer as it is.
        bytes = udpReceived_.left(wanted);
        if (!peek)
            udpReceived_.remove(0, bytes.size());
    }
    // A short read fails. Without a TCP socket the error is NotASocket.
    if (bytes.size() != wanted)
        failWith(tcp_ ? socketErrorNumber(tcp_->error(), tcp_->errorString()) : wsa::NotASocket, kCouldNotRead);
    // Bytes left after a read are announced again, as new arrivals are.
    if (!peek && BytesReceived() > 0)
        post(kFdRead, 0);
    return bytes;
}

bool Winsock::receiveInto(QVariant& data, int32_t DataType, int32_t MaxLen, bool peek, ApiError* failure)
{
    ReadKind kind = ReadKind::None;
    // An explicit DataType wins; otherwise the kind follows the type already held in data. Any
    // other combination fails with BadArgument.
    if (DataType == kDataTypeText || (DataType != kDataTypeBytes && data.typeId() == QMetaType::QString))
        kind = ReadKind::Text;
    else if (DataType == kDataTypeBytes || data.typeId() == QMetaType::QByteArray)
        kind = ReadKind::Bytes;
    try {
        if (kind == ReadKind::None)
            failWith(wsa::BadArgument, kCouldNotRead);
        const qint64 wanted = wantedBytes(MaxLen);
        if (kind == ReadKind::Text)
            data = wanted < 1 ? QString() : bytesText(readBytes(wanted, peek));
        else
            data = wanted < 1 ? QByteArray() : readBytes(wanted, peek);
        return true;
    } catch (const ApiError& e) {
        if (failure)
            *failure = e;
        return false;
    }
}

qsizetype Winsock::receiveInto(std::span<char> memory, int32_t MaxLen, bool peek, ApiError* failure)
{
    try {
        // The read is capped at the buffer size. An empty buffer, or no bytes available, throws
        // the invalid-call error.
        const qint64 wanted = std::min<qint64>(wantedBytes(MaxLen), static_cast<qint64>(memory.size()));
        if (wanted < 1)
            throw ApiError(kErrInvalidCall, QStringLiteral("Winsock"),
                           QStringLiteral("Invalid procedure call or argument: no bytes to read or no room for them."));
        const QByteArray bytes = readBytes(wanted, peek);
        std::memcpy(memory.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
        return bytes.size();
    } catch (const ApiError& e) {
        if (failure)
            *failure = e;
        return -1;
    }
}

bool Winsock::GetData(QVariant& data, int32_t DataType, int32_t MaxLen, ApiError* failure)
{
    return receiveInto(data, DataType, MaxLen, false, failure);
}

bool Winsock::PeekData(QVariant& data, int32_t DataType, int32_t MaxLen, ApiError* failure)
{
    return receiveInto(data, DataType, MaxLen, true, failure);
}

QString Winsock::GetDataAsString(int32_t MaxLen, ApiError* failure)
{
    QVariant data = QString();
    // On failure data keeps the empty string, so an empty result is told apart from a failed read
    // only through failure.
    receiveInto(data, kDataTypeText, MaxLen, false, failure);
    return data.toString();
}

QString Winsock::PeekDataAsString(int32_t MaxLen, ApiError* failure)
{
    QVariant data = QString();
    receiveInto(data, kDataTypeText, MaxLen, true, failure);
    return data.toString();
}

qsizetype Winsock::GetData(std::span<char> memory, int32_t MaxLen, ApiError* failure)
{
    return receiveInto(memory, MaxLen, false, failure);
}

qsizetype Winsock::PeekData(std::span<char> memory, int32_t MaxLen, ApiError* failure)
{
    return receiveInto(memory, MaxLen, true, failure);
}

} // namespace ordel
