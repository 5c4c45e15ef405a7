// How a socket turns what the network reports into its events.
#include "net/winsock.h"

#include "net/socket_errors.h"

#include <QLoggingCategory>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QNetworkDatagram>

// Warnings are the default level for this category, so the qCDebug traces below stay silent unless
// the category is switched on.
Q_LOGGING_CATEGORY(lcWinsock, "ordel.net.winsock", QtWarningMsg)

namespace ordel {

// Each default handler does nothing, so a receiver only overrides the events it cares about.
void IWinsockEvents::CloseConnection(Winsock&) {}
void IWinsockEvents::Connect(Winsock&) {}
void IWinsockEvents::ConnectionRequest(Winsock&, int32_t) {}
void IWinsockEvents::DataArrival(Winsock&, int32_t) {}
void IWinsockEvents::Error(Winsock&, int32_t, const QString&) {}
void IWinsockEvents::SendComplete(Winsock&) {}
void IWinsockEvents::SendProgress(Winsock&, int32_t, int32_t) {}

// A code cleared from eventMask_ is dropped here. Every accepted notification is queued and
// schedules one queued deliverOne, so notifications are handled one per event-loop turn, in
// posting order, never inside the caller's stack.
void Winsock::post(int32_t code, int32_t error)
{
    if ((eventMask_ & code) == 0)
        return;
    pending_.push_back({code, error});
    QMetaObject::invokeMethod(this, &Winsock::deliverOne, Qt::QueuedConnection);
}

void Winsock::deliverOne()
{
    // PumpMessage may already have taken the entry a scheduled call was meant for; the later call
    // then finds the queue empty.
    if (pending_.empty())
        return;
    // Copied and popped before handling, because the handler may post again (readBytes posts
    // kFdRead) and must not see this entry still queued.
    const Notification n = pending_.front();
    pending_.pop_front();
    handleNotification(n);
}

// Handles the oldest pending notification at once instead of waiting for the event loop.
void Winsock::PumpMessage()
{
    deliverOne();
}

void Winsock::onTcpError(QAbstractSocket::SocketError error)
{
    if (connectingBlocked_ || !tcp_)
        return;
    // Before the connection is up (tcpUp_ false), an error becomes a failed connect notification.
    // Afterwards only errors other than the peer's normal close are kept in closeError_.
    const int32_t number = socketErrorNumber(error, tcp_->errorString());
    if (!tcpUp_)
        post(kFdConnect, number);
    else if (error != QAbstractSocket::RemoteHostClosedError)
        closeError_ = number;
}

void Winsock::onUdpReadable()
{
    // All waiting datagrams are collected into udpReceived_, then a single kFdRead is posted for
    // the batch.
    while (udp_ && udp_->hasPendingDatagrams())
        udpReceived_ += udp_->receiveDatagram().data();
    post(kFdRead, 0);
}

void Winsock::handleNotification(const Notification& n)
{
    // Event handlers called below may destroy the socket; the QPointer turns null then, and later
    // steps check it before touching members.
    const QPointer<Winsock> alive(this);
    const QString crlf = QStringLiteral("\r\n");
    qCDebug(lcWinsock, "ErrorCode=%d; RequestID=%d", n.error, handle_);
    try {
        switch (n.code) {
        case kFdRead:
            qCDebug(lcWinsock, "FD_READ");
            if (n.error)
                raiseError(n.error, GetApiErrorText(n.error, crlf));
            else if (const int32_t total = BytesReceived(); total > 0)
                RaiseSocketEvent(4, total);
            // Once a read has been handled, kFdConnect is taken out of the mask, so a late connect
            // notification (for example from onTcpError) is dropped.
            if (alive)
                eventMask_ &= ~kFdConnect;
            break;
        case kFdWrite:
            qCDebug(lcWinsock, "FD_WRITE");
            if (n.error) {
                raiseError(n.error, GetApiErrorText(n.error, crlf));
            } else {
                // Clearing kFdWrite first means no further write notification is accepted while
                // the queue empties; sendChecked sets the bit again when it queues more data.
                eventMask_ &= ~kFdWrite;
                emptySendQueue();
            }
            break;
        case kFdAccept:
            qCDebug(lcWinsock, "FD_ACCEPT");
            if (n.error) {
                CloseSocket();
                raiseError(n.error,
                           QStringLiteral("Unable to accept incoming connection. ") + GetApiErrorText(n.error, crlf));
            } else {
                RaiseSocketEvent(3, handle_);
            }
            break;
        case kFdConnect:
            qCDebug(lcWinsock, "FD_CONNECT");
            if (n.error) {
                CloseSocket();
                raiseError(n.error, GetApiErrorText(n.error, crlf));
            } else {
                setState(sckConnected);
                RaiseSocketEvent(2);
            }
            break;
        case kFdClose: {
            qCDebug(lcWinsock, "FD_CLOSE(%d)", handle_);
            // The handle is kept so a handler that closes or reopens the socket during the error
            // event can be detected below.
            const int32_t handle = handle_;
            if (n.error) {
                raiseError(n.error, GetApiErrorText(n.error, crlf));
                // A handler that closed the socket already raised its close.
                if (!alive || handle_ != handle)
                    break;
            }
            CloseSocket();
            if (alive)
                RaiseSocketEvent(1);
            break;
        }
        default: break;
        }
    } catch (const ApiError& e) {
        // An ApiError from any case is raised as an Error event only while the socket still exists
        // with a valid handle.
        if (alive && IsValidHandle(handle_))
            raiseError(e.number, e.description);
    }
}

void Winsock::RaiseSocketEvent(int number, int32_t a, int32_t b, const QString& text)
{
    // Numbers 1-7 map to close, connect, connection request, data arrival, error, send complete
    // and send progress. An installed EventHandler receives them instead of the Qt signals, never
    // both.
    if (number < 1 || number > 7)
        return;
    // Failures of the receiving handlers stay with them.
    try {
        // Holding a copy of the shared_ptr keeps the receiver alive even if a handler replaces
        // EventHandler during the call.
        if (const std::shared_ptr<IWinsockEvents> receiver = EventHandler) {
            qCDebug(lcWinsock, "EventHandler(%d)", number);
            switch (number) {
            case 1: receiver->CloseConnection(*this); break;
            case 2: receiver->Connect(*this); break;
            case 3: receiver->ConnectionRequest(*this, a); break;
            case 4: receiver->DataArrival(*this, a); break;
            case 5: receiver->Error(*this, a, text); break;
            case 6: receiver->SendComplete(*this); break;
            case 7: receiver->SendProgress(*this, a, b); break;
            }
            return;
        }
        qCDebug(lcWinsock, "RaiseEvent(%d)", number);
        switch (number) {
        case 1: emit CloseConnectionEvent(); break;
        case 2: emit ConnectEvent(); break;
        case 3: emit ConnectionRequestEvent(a); break;
        case 4: emit DataArrivalEvent(a); break;
        case 5: emit ErrorEvent(a, text); break;
        case 6: emit SendCompleteEvent(); break;
        case 7: emit SendProgressEvent(a, b); break;
        }
    } catch (...) {
    }
}

void Winsock::emptySendQueue()
{
    const QPointer<Winsock> alive(this);
    // queueNumber_ is captured so the loop can tell when a handler started a different queue.
    const quint64 queue = queueNumber_;
    while (!sendQueue_.isEmpty()) {
        const QByteArray block = sendQueue_.takeFirst();
        // sendReporting turns a failed block into an Error event, and the loop goes on with the
        // next block.
        sendReporting(block);
        // A handler may have closed the socket or started a new queue.
        if (!alive || queue != queueNumber_)
            return;
    }
}

} // namespace ordel
