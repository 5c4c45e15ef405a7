/*
 * Implements Winsock on Qt sockets: an instance holds a QTcpSocket, QTcpServer or QUdpSocket,
 * which CreateSocket makes lazily and CloseSocket tears down. Each socket gets an integer handle,
 * registered in a process-wide table so that Accept can find a listener by the ID it announced. Qt
 * signals become posted notifications instead of events raised inside the call, except while a
 * synchronous connect waits. Outgoing connects pass the target guard, and Qt errors are mapped to
 * socket error numbers.
 */
#include "net/winsock.h"

#include "net/dotted_address.h"
#include "net/host_resolution.h"
#include "net/socket_errors.h"
#include "net/target_guard.h"
#include "net/wsa_codes.h"

#include <QHash>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <sys/socket.h>

Q_DECLARE_LOGGING_CATEGORY(lcWinsock)

namespace ordel {
namespace {

// How long a blocking connect waits for the peer, as the system would.
constexpr int kBlockingConnectMs = 30000;

// Open sockets by handle, so that Accept finds the listener a
// ConnectionRequest named.
QHash<int32_t, QPointer<Winsock>>& openSockets()
{
    // QPointer values turn null when their Winsock is destroyed, so a stale handle finds no
    // listener instead of a dangling object.
    static QHash<int32_t, QPointer<Winsock>> sockets;
    return sockets;
}

int32_t nextHandle()
{
    static int32_t last = 0;
    return ++last;
}

// Reads and drops what the system still holds for the socket, then shuts
// both directions, so that the close ends the connection in order instead of
// resetting it over unread bytes.
void drainAndShutdown(QTcpSocket& socket)
{
    if (socket.isOpen())
        socket.readAll();
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0)
        return;
    char scratch[4096];
    // Two non-blocking drains: the first empties what arrived before the shutdown, the second what
    // the peer still sent; each stops at 0 (peer closed) or -1 (nothing left, or an error).
    while (::recv(static_cast<int>(fd), scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
    }
    ::shutdown(static_cast<int>(fd), SHUT_RDWR);
    while (::recv(static_cast<int>(fd), scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
    }
}

} // namespace

Winsock::Winsock(QObject* parent)
    : QObject(parent)
{
    Initialize();
}

Winsock::~Winsock()
{
    Terminate();
}

void Winsock::Initialize()
{
    setProtocol(0);
}

void Winsock::Terminate()
{
    qCDebug(lcWinsock, "Terminating object instance.");
    cancelWait_ = true;
    CloseSocket();
    sendQueue_.clear();
}

void Winsock::setState(int32_t value)
{
    state_ = value;
    // Entering sckClosed or sckClosing raises the cancel flag, and any other state lowers it, so
    // the flag follows every state change made through here.
    cancelWait_ = value == sckClosed || value == sckClosing;
}

void Winsock::setTextMode(int32_t NewValue)
{
    if (NewValue == 0 || NewValue == 1)
        textMode_ = NewValue;
}

QString Winsock::RemoteHost() const
{
    // Once host text has been assigned it is returned as given, even when resolving it produced no
    // address.
    return hostText_.isEmpty() ? HostNameFromAddress(remoteAddress_) : hostText_;
}

void Winsock::setRemoteHost(const QString& NewValue)
{
    remoteAddress_ = ResolveHostName(NewValue);
    hostText_ = NewValue;
}

QString Winsock::RemoteHostIP() const
{
    return AddressToText(remoteAddress_);
}

QString Winsock::LocalHostName() const
{
    return ordel::LocalHostName();
}

QString Winsock::LocalIP() const
{
    return AddressToText(ResolveHostName(ordel::LocalHostName()));
}

QString Winsock::connectionLocalIP() const
{
    QHostAddress local;
    if (tcp_)
        local = tcp_->localAddress();
    else if (udp_)
        local = udp_->localAddress();
    bool ipv4 = false;
    const quint32 address = local.toIPv4Address(&ipv4);
    return ipv4 ? AddressToText(address) : QString();
}

int32_t Winsock::BytesReceived() const
{
    qint64 count = 0;
    if (tcp_)
        count = tcp_->bytesAvailable();
    else if (udp_)
        count = udpReceived_.size();
    // Clamped to the int32 range: 3,000,000,000 available bytes are reported as 2,147,483,647.
    return static_cast<int32_t>(std::min<qint64>(count, std::numeric_limits<int32_t>::max()));
}

namespace {

bool setTimeout(int32_t& target, int32_t value, int32_t handle, ApiError* failure)
{
    // A negative value is reported as the property error even without a socket; only a valid value
    // then meets the handle check.
    if (value < 0) {
        if (failure)
            *failure = ApiError(kErrInvalidPropertyValue, QStringLiteral("Winsock"), QStringLiteral("Invalid property value."));
        return false;
    }
    if (IsInvalidHandle(handle)) {
        if (failure)
            *failure = ApiError(wsa::NotASocket, QStringLiteral("Winsock"),
                                GetApiErrorText(wsa::NotASocket, QStringLiteral("\r\n")));
        return false;
    }
    target = value;
    return true;
}

} // namespace

int32_t Winsock::SendTimeout() const
{
    return IsValidHandle(handle_) ? sendTimeout_ : 0;
}

bool Winsock::setSendTimeout(int32_t NewValue, ApiError* failure)
{
    return setTimeout(sendTimeout_, NewValue, handle_, failure);
}

int32_t Winsock::ReceiveTimeout() const
{
    return IsValidHandle(handle_) ? receiveTimeout_ : 0;
}

bool Winsock::setReceiveTimeout(int32_t NewValue, ApiError* failure)
{
    return setTimeout(receiveTimeout_, NewValue, handle_, failure);
}

int32_t Winsock::CreateSocket()
{
    if (IsValidHandle(handle_))
        return handle_;
    if (protocol_ != 0 && protocol_ != 1)
        throw ApiError(kErrInvalidCall, QStringLiteral("Winsock"),
                       QStringLiteral("Unexpected error. Unsupported protocol: %1").arg(protocol_));
    if (protocol_ == 0) {
        tcp_ = new QTcpSocket(this);
        wireTcp(tcp_);
    } else {
        udp_ = new QUdpSocket(this);
        connect(udp_, &QUdpSocket::readyRead, this, &Winsock::onUdpReadable);
    }
    adoptHandle();
    setState(sckOpen);
    return handle_;
}

void Winsock::adoptHandle()
{
    // Every per-socket setting is reset together with the new handle, so timeouts and a recorded
    // Bind never carry over from a previous socket.
    handle_ = nextHandle();
    openSockets().insert(handle_, this);
    sendTimeout_ = 0;
    receiveTimeout_ = 0;
    bindAddress_ = 0;
    bindPort_ = 0;
    bindValid_ = true;
    tcpUp_ = false;
    closeError_ = 0;
    bytesGiven_ = 0;
    bytesHandedOver_ = 0;
}

void Winsock::wireTcp(QTcpSocket* socket)
{
    // tcpUp_ is recorded even during a blocking connect, but Connect and Write are posted only for
    // an asynchronous connect, because a synchronous one reports its own outcome.
    connect(socket, &QTcpSocket::connected, this, [this] {
        tcpUp_ = true;
        if (connectingBlocked_)
            return;
        post(kFdConnect, 0);
        post(kFdWrite, 0);
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        if (!connectingBlocked_)
            post(kFdClose, std::exchange(closeError_, 0));
    });
    connect(socket, &QAbstractSocket::errorOccurred, this, &Winsock::onTcpError);
    connect(socket, &QTcpSocket::readyRead, this, [this] { post(kFdRead, 0); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 count) {
        bytesHandedOver_ += count;
        handedOver_->set();
    });
}

void Winsock::newSendQueue()
{
    sendQueue_.clear();
    ++queueNumber_;
}

void Winsock::CloseSocket()
{
    if (IsInvalidHandle(handle_))
        return;
    // Notifications still waiting for this socket no longer concern anyone.
    pending_.clear();
    if (QTcpSocket* socket = tcp_) {
        tcp_ = nullptr;
        // Disconnected before draining and aborting, so the teardown itself posts no further
        // notifications from this socket.
        socket->disconnect(this);
        drainAndShutdown(*socket);
        socket->abort();
        socket->deleteLater();
    }
    if (QTcpServer* server = server_) {
        server_ = nullptr;
        server->disconnect(this);
        server->close();
        server->deleteLater();
    }
    if (QUdpSocket* socket = udp_) {
        udp_ = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    udpReceived_.clear();
    openSockets().remove(handle_);
    handle_ = -1;
    tcpUp_ = false;
    setState(sckClosed);
}

void Winsock::Accept(int32_t RequestID)
{
    // RequestID is the listener's handle. The listener may be this very object, which is why the
    // connection is taken before CloseSocket tears down its server.
    const QPointer<Winsock> listener = openSockets().value(RequestID);
    QTcpSocket* taken = listener && listener->server_ ? listener->server_->nextPendingConnection() : nullptr;
    if (!taken) {
        // A live listener with nothing pending gives WouldBlock; an unknown handle, or one that is
        // not listening, gives NotASocket. In both cases this socket is closed first.
        const int32_t error = listener && listener->server_ ? wsa::WouldBlock : wsa::NotASocket;
        CloseSocket();
        raiseError(error, QStringLiteral("Unable to accept incoming connection. ")
                              + GetApiErrorText(error, QStringLiteral("\r\n")));
        return;
    }
    // Reparented before CloseSocket, because a QTcpServer parents its pending sockets and would
    // otherwise take this one with it when it is deleted.
    taken->setParent(this);
    CloseSocket();
    tcp_ = taken;
    wireTcp(taken);
    adoptHandle();
    tcpUp_ = true;
    remoteAddress_ = taken->peerAddress().toIPv4Address();
    remotePort_ = taken->peerPort();
    newSendQueue();
    eventMask_ = kFdRead | kFdWrite | kFdClose;
    setState(sckConnected);
    // What arrived before this socket took the connection is announced now.
    if (taken->bytesAvailable() > 0)
        post(kFdRead, 0);
    if (taken->state() != QAbstractSocket::ConnectedState)
        post(kFdClose, 0);
    RaiseSocketEvent(2);
}

void Winsock::Bind(int32_t LocalPort, const QString& LocalIP)
{
    try {
        CreateSocket();
    } catch (const ApiError&) {
        return;
    }
    setState(sckOpen);
    // Starts at 0 (any address). A LocalIP that parseDottedQuad rejects leaves it empty, which
    // skips the UDP bind and, for TCP, marks the binding invalid so that Listen does not listen.
    std::optional<quint32> address = quint32(0);
    if (!LocalIP.isEmpty())
        address = parseDottedQuad(LocalIP);
    // Bind(0) with LocalPort 8080 binds 8080; Bind(9000) binds 9000 and leaves LocalPort as it
    // was.
    const quint16 port = LocalPort > 0 ? static_cast<quint16>(LocalPort) : localPort_;
    if (udp_) {
        if (address)
            udp_->bind(QHostAddress(*address), port);
        return;
    }
    bindAddress_ = address.value_or(0);
    bindPort_ = port;
    bindValid_ = address.has_value();
}

void Winsock::CloseConnection()
{
    if (state_ == sckClosed)
        return;
    const QPointer<Winsock> alive(this);
    CloseSocket();
    if (alive)
        RaiseSocketEvent(1);
}

void Winsock::failConnect(int32_t error, bool synchronous)
{
    if (!synchronous) {
        // An asynchronous failure is posted as a connect notification carrying the error and
        // leaves the socket open; a synchronous one closes the socket and raises the error at
        // once.
        post(kFdConnect, error);
        return;
    }
    CloseSocket();
    raiseError(error, GetApiErrorText(error, QStringLiteral("\r\n")));
}

void Winsock::Connect(const QString& RemoteHost, int32_t RemotePort, bool Synchronous)
{
    const QString host = RemoteHost.isEmpty() ? this->RemoteHost() : RemoteHost;
    const int32_t port = RemotePort <= 0 ? remotePort_ : RemotePort;
    try {
        CreateSocket();
    } catch (const ApiError&) {
        CloseSocket();
        return;
    }
    remotePort_ = static_cast<quint16>(port);
    setState(sckResolvingHost);
    // Cleared so that a nonzero value after the lookup can only come from ResolveHostName; while
    // it stays 0, a failed lookup is reported as HostNotFound.
    SetLastApiError(0);
    const std::optional<quint32> dotted = parseDottedQuad(host);
    remoteAddress_ = dotted ? *dotted : ResolveHostName(host);
    const bool notFound = !dotted && remoteAddress_ == 0;
    const int32_t lookupError = LastApiError() ? LastApiError() : wsa::HostNotFound;
    setState(sckHostResolved);
    eventMask_ = Synchronous ? kFdRead | kFdClose : kFdRead | kFdConnect | kFdClose;
    setState(sckConnecting);
    newSendQueue();

    if (notFound) {
        failConnect(lookupError, Synchronous);
        return;
    }
    if (udp_) {
        // A datagram socket has no peer to wait for; each datagram meets the
        // target guard when it is sent.
        setState(sckConnected);
        return;
    }
    // A TCP socket that is not unconnected gives AlreadyConnected; no TCP socket at all, as on a
    // listener, gives BadArgument.
    if (!tcp_ || tcp_->state() != QAbstractSocket::UnconnectedState) {
        failConnect(tcp_ ? wsa::AlreadyConnected : wsa::BadArgument, Synchronous);
        return;
    }
    if (bindValid_ && (bindAddress_ != 0 || bindPort_ != 0))
        tcp_->bind(QHostAddress(bindAddress_), bindPort_);
    // Set before the guarded connect so that a connected signal arriving inside waitForConnected
    // posts nothing.
    connectingBlocked_ = Synchronous;
    const TargetVerdict verdict = guardedConnect(*tcp_, remoteAddress_, remotePort_);
    if (verdict != TargetVerdict::Allowed) {
        connectingBlocked_ = false;
        failConnect(refusalError(verdict), Synchronous);
        return;
    }
    if (!Synchronous)
        return;
    const bool up = tcp_->state() == QAbstractSocket::ConnectedState || tcp_->waitForConnected(kBlockingConnectMs);
    connectingBlocked_ = false;
    if (up) {
        tcpUp_ = true;
        setState(sckConnected);
        return;
    }
    // Qt's error and text become a socket error number: a NetworkError carrying Qt's "Host
    // unreachable" text becomes HostUnreachable.
    failConnect(socketErrorNumber(tcp_->error(), tcp_->errorString()), true);
}

void Winsock::Listen()
{
    if (state_ != sckOpen)
        Bind(0, {});
    if (IsInvalidHandle(handle_))
        return;
    // Only a TCP socket turns into a listener: its client socket is dropped for a QTcpServer on
    // the recorded binding, while a UDP socket just enters sckListening.
    if (QTcpSocket* socket = tcp_) {
        tcp_ = nullptr;
        socket->disconnect(this);
        socket->deleteLater();
        server_ = new QTcpServer(this);
        connect(server_, &QTcpServer::newConnection, this, [this] { post(kFdAccept, 0); });
        connect(server_, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError error) {
            post(kFdAccept, socketErrorNumber(error, server_ ? server_->errorString() : QString()));
        });
        if (bindValid_)
            server_->listen(QHostAddress(bindAddress_), bindPort_);
    }
    newSendQueue();
    eventMask_ = kFdAccept | kFdClose;
    setState(sckListening);
}

} // namespace ordel
