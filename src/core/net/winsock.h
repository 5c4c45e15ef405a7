#pragma once

#include "net/api_error.h"
#include "net/api_wait.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QVariant>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>

namespace ordel {

class Winsock;

// A receiver of a socket's events that takes the place of its signals:
// while one is set (Winsock::EventHandler) the signals stay silent.
class IWinsockEvents {
public:
    virtual ~IWinsockEvents() = default;
    virtual void CloseConnection(Winsock& Caller);
    virtual void Connect(Winsock& Caller);
    virtual void ConnectionRequest(Winsock& Caller, int32_t RequestID);
    virtual void DataArrival(Winsock& Caller, int32_t BytesTotal);
    virtual void Error(Winsock& Caller, int32_t Number, const QString& Description);
    virtual void SendComplete(Winsock& Caller);
    virtual void SendProgress(Winsock& Caller, int32_t BytesSent, int32_t BytesRemaining);
};

// States of a socket (Winsock::State).
enum WinsockState : int32_t {
    sckClosed = 0,
    sckOpen = 1,
    sckListening = 2,
    sckResolvingHost = 4,
    sckHostResolved = 5,
    sckConnecting = 6,
    sckConnected = 7,
    sckClosing = 8,
};

// What a read fills (GetData's DataType): text, or an array of bytes.
inline constexpr int32_t kDataTypeText = 8;
inline constexpr int32_t kDataTypeBytes = 8209;

// One IPv4 socket: a TCP client, a TCP listener, a connection taken from a
// listener, or a UDP socket, reporting what happens on it as events, in the
// order the network reports it:
//   CloseConnectionEvent   the peer closed (or CloseConnection closed it)
//   ConnectEvent           an asynchronous connect succeeded; Accept took a connection
//   ConnectionRequestEvent a connection waits on a listener (pass RequestID to Accept)
//   DataArrivalEvent       bytes arrived (BytesTotal at least 1)
//   ErrorEvent             a failure with its socket error number and text
//   SendCompleteEvent      a send has been handed to the network completely
//   SendProgressEvent      part of a send has been handed over
//
// Events are delivered from the event loop, never from inside the call that
// caused them (except CloseConnection's own event, Accept's Connect event
// and the errors of a synchronous Connect or of a send, which the call
// raises before it returns). Handlers may run nested: inside any wait that
// handles events, inside a blocking send (which lets one waiting event of
// its socket run before it returns) and inside each other. A handler may
// call any operation of the socket, CloseConnection included.
//
// Release a socket with deleteLater() after disconnecting its events, never
// with delete inside one of its own events; the object re-checks that it is
// still alive after everything that can raise an event.
//
// Every outgoing connect and datagram goes through the target guard
// (target_guard.h).
class Winsock : public QObject {
    Q_OBJECT
public:
    explicit Winsock(QObject* parent = nullptr);
    ~Winsock() override;

    // The early-bound receiver; none at start.
    std::shared_ptr<IWinsockEvents> EventHandler;
    // A value the caller attaches; the socket never reads it.
    QVariant UserData;

    // 0 TCP, 1 UDP. Any other value is stored and makes the next socket
    // creation fail.
    int32_t Protocol() const { return protocol_; }
    void setProtocol(int32_t NewValue) { protocol_ = NewValue; }
    // How text travels: 0 Windows-1252 (one byte per character), 1 UTF-16
    // little-endian; other values are ignored.
    int32_t TextMode() const { return textMode_; }
    void setTextMode(int32_t NewValue);
    // The host text last assigned; without one, the name of the peer's
    // address. Assigning resolves the text at once.
    QString RemoteHost() const;
    void setRemoteHost(const QString& NewValue);
    // The peer's dotted address; empty for none.
    QString RemoteHostIP() const;
    // Ports keep the low 16 bits of what is assigned.
    int32_t RemotePort() const { return remotePort_; }
    void setRemotePort(int32_t NewValue) { remotePort_ = static_cast<quint16>(NewValue); }
    int32_t LocalPort() const { return localPort_; }
    void setLocalPort(int32_t NewValue) { localPort_ = static_cast<quint16>(NewValue); }
    QString LocalHostName() const;
    // The first IPv4 address of this computer's host name.
    QString LocalIP() const;
    // The dotted local address the socket is bound to or connected from,
    // read from the socket itself (no name lookup); empty without one.
    QString connectionLocalIP() const;
    // Bytes that can be read now.
    int32_t BytesReceived() const;
    int32_t SocketHandle() const { return handle_; }
    int32_t State() const { return state_; }
    // Limits of the waits inside sends and reads, in ms (0: no limit); 0
    // without a socket. Setting a negative value fails with error 380,
    // setting it without a socket with the socket error; failures go to
    // *failure when given.
    int32_t SendTimeout() const;
    bool setSendTimeout(int32_t NewValue, ApiError* failure = nullptr);
    int32_t ReceiveTimeout() const;
    bool setReceiveTimeout(int32_t NewValue, ApiError* failure = nullptr);

    // Takes the connection waiting on the listener whose handle RequestID is
    // (from ConnectionRequestEvent) into this socket, closing whatever this
    // socket held; then ConnectEvent. A listener may accept into itself.
    void Accept(int32_t RequestID);
    // Makes the socket and binds it to the port (0: the LocalPort property)
    // and address (empty: any). The LocalPort property keeps its value.
    void Bind(int32_t LocalPort = 0, const QString& LocalIP = {});
    // Closes the socket and raises CloseConnectionEvent; does nothing when
    // the socket is closed already.
    void CloseConnection();
    // Connects to the host and port (empty and 0: the properties). Without
    // Synchronous it returns in state sckConnecting and the outcome arrives
    // as ConnectEvent or ErrorEvent; with Synchronous it returns connected
    // (no event) or closed after raising ErrorEvent. A host that cannot be
    // resolved or an address the target guard refuses connects nowhere and
    // is reported as an error.
    void Connect(const QString& RemoteHost = {}, int32_t RemotePort = 0, bool Synchronous = false);
    void Listen();

    // Reads up to MaxLen bytes (0: all that can be read now) into data:
    // DataType kDataTypeText gives a QString, kDataTypeBytes a QByteArray,
    // anything else keeps data's own kind (QString or QByteArray). A failed
    // read returns false, leaves a text unchanged and fills *failure.
    bool GetData(QVariant& data, int32_t DataType = 0, int32_t MaxLen = 0, ApiError* failure = nullptr);
    QString GetDataAsString(int32_t MaxLen = 0, ApiError* failure = nullptr);
    // Reads into caller memory: the count read; nothing wanted or no room
    // fails with error 5.
    qsizetype GetData(std::span<char> memory, int32_t MaxLen, ApiError* failure = nullptr);
    // As the reads above, but the bytes stay to be read again.
    bool PeekData(QVariant& data, int32_t DataType = 0, int32_t MaxLen = 0, ApiError* failure = nullptr);
    QString PeekDataAsString(int32_t MaxLen = 0, ApiError* failure = nullptr);
    qsizetype PeekData(std::span<char> memory, int32_t MaxLen, ApiError* failure = nullptr);

    // Sends text (per TextMode; DataLen is not used), all bytes of an array
    // (DataLen is not used) or DataLen bytes of caller memory. Synchronous:
    // returns when everything has been handed to the network (events run
    // meanwhile), then lets one waiting event of this socket run. Otherwise
    // queues a copy that leaves when the socket can take data. Returns false
    // when the bytes were not sent (or, queued, not accepted); a failure on
    // an open socket is also raised as ErrorEvent. After a send ran out of
    // SendTimeout the rest of its bytes may still leave: close the socket.
    bool SendData(const QString& data, int32_t DataLen, bool Synchronous);
    bool SendData(const QByteArray& data, int32_t DataLen, bool Synchronous);
    bool SendData(std::span<const char> memory, int32_t DataLen, bool Synchronous);

    // Runs the construction steps or the destruction steps again.
    void Initialize();
    void Terminate();

signals:
    void CloseConnectionEvent();
    void ConnectEvent();
    void ConnectionRequestEvent(int32_t RequestID);
    void DataArrivalEvent(int32_t BytesTotal);
    void ErrorEvent(int32_t Number, const QString& Description);
    void SendCompleteEvent();
    void SendProgressEvent(int32_t BytesSent, int32_t BytesRemaining);

private:
    // A notification of the network, waiting to be handled.
    struct Notification {
        int32_t code;
        int32_t error;
    };
    enum class ReadKind { Text, Bytes, None };
    static constexpr int32_t kFdRead = 1;
    static constexpr int32_t kFdWrite = 2;
    static constexpr int32_t kFdAccept = 8;
    static constexpr int32_t kFdConnect = 16;
    static constexpr int32_t kFdClose = 32;

    void setState(int32_t value);
    int32_t CreateSocket();
    void CloseSocket();
    void adoptHandle();
    void wireTcp(QTcpSocket* socket);
    void newSendQueue();
    void failConnect(int32_t error, bool synchronous);

    // Notification handling and event dispatch.
    void post(int32_t code, int32_t error);
    void deliverOne();
    void PumpMessage();
    void handleNotification(const Notification& n);
    void RaiseSocketEvent(int number, int32_t a = 0, int32_t b = 0, const QString& text = {});
    void raiseError(int32_t number, const QString& description) { RaiseSocketEvent(5, number, 0, description); }
    void onTcpError(QAbstractSocket::SocketError error);
    void onUdpReadable();
    void emptySendQueue();

    // Data transfer.
    bool sendChecked(QByteArrayView bytes, bool Synchronous);
    bool sendReporting(QByteArrayView bytes);
    void SendBuffer(QByteArrayView bytes);
    void sendDatagram(QByteArrayView bytes);
    QByteArray readBytes(qint64 wanted, bool peek);
    bool receiveInto(QVariant& data, int32_t DataType, int32_t MaxLen, bool peek, ApiError* failure);
    qsizetype receiveInto(std::span<char> memory, int32_t MaxLen, bool peek, ApiError* failure);
    qint64 wantedBytes(int32_t MaxLen) const;
    QByteArray textBytes(const QString& text) const;
    QString bytesText(const QByteArray& bytes) const;
    CancelFlag cancelFlag(int32_t handle);

    int32_t protocol_ = 0;
    int32_t state_ = sckClosed;
    int32_t textMode_ = 0;
    int32_t handle_ = 0;
    QString hostText_;
    quint32 remoteAddress_ = 0;
    quint16 remotePort_ = 0;
    quint16 localPort_ = 0;
    int32_t eventMask_ = 0;
    bool cancelWait_ = true;
    int32_t sendTimeout_ = 0;
    int32_t receiveTimeout_ = 0;
    // Where a TCP socket is bound when it listens or connects.
    quint32 bindAddress_ = 0;
    quint16 bindPort_ = 0;
    bool bindValid_ = true;

    QPointer<QTcpSocket> tcp_;
    QPointer<QTcpServer> server_;
    QPointer<QUdpSocket> udp_;
    QByteArray udpReceived_;
    // Set while a blocking connect waits, so its outcome raises no event.
    bool connectingBlocked_ = false;
    // Qt reported the TCP connection up.
    bool tcpUp_ = false;
    // The error that ends a connection, reported when Qt says it is closed.
    int32_t closeError_ = 0;

    std::deque<Notification> pending_;
    QList<QByteArray> sendQueue_;
    // Counts the send queues made, so a send loop sees a new queue.
    quint64 queueNumber_ = 0;
    // Bytes given to Qt and bytes Qt handed to the network, over the
    // socket's life; a send is through when the second passes its end.
    qint64 bytesGiven_ = 0;
    qint64 bytesHandedOver_ = 0;
    std::shared_ptr<WaitEvent> handedOver_ = std::make_shared<WaitEvent>();
};

} // namespace ordel
