#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <cstdint>

class QAbstractSocket;
class QUdpSocket;

namespace ordel {

// Every way the program puts traffic on the network, each checked by the
// target guard on its final numeric address right before the packet leaves.
enum class NetPath { TcpConnect, UdpSend, IcmpEcho, ArpTrigger };

enum class TargetVerdict {
    Allowed,
    NotATarget, // 0.0.0.0, 255.255.255.255 or a multicast group: never a host to talk to
    OffHost,    // outside 127.0.0.0/8 while the program is loopback-only
};

// The program talks to any host; with loopback-only it reaches 127.0.0.0/8
// alone and looks up no names except "localhost" (numeric addresses need no
// lookup). Every test program switches it on before its first test; the
// program starts with it on when ORDEL_NET_LOOPBACK_ONLY is 1.
void setNetLoopbackOnly(bool on);
bool netLoopbackOnly();

// May path reach address? A refusal is logged (category "ordel.net.guard"),
// so a test that aims off the host fails loudly instead of leaking.
TargetVerdict checkNetTarget(quint32 address, NetPath path);

// The socket error a refused target reports: a refused target looks like
// one that cannot be reached.
int32_t refusalError(TargetVerdict verdict);

// The calls that actually send. The guarded functions below are the only
// callers; a test puts in a recording shim to see what would have left.
class NetOutbound {
public:
    virtual ~NetOutbound() = default;
    virtual void connectTcp(QAbstractSocket& socket, quint32 address, quint16 port) = 0;
    // Bytes sent, -1 on failure.
    virtual qint64 sendDatagram(QUdpSocket& socket, QByteArrayView bytes, quint32 address, quint16 port) = 0;
    // sendto() on a descriptor of our own (ICMP sockets): bytes sent, or -1
    // with errno set.
    virtual qint64 sendTo(int descriptor, QByteArrayView bytes, quint32 address, quint16 port) = 0;
};

// Puts in a shim; nullptr brings back the real calls.
void setNetOutbound(NetOutbound* shim);

// Check, then send. On a refusal nothing is called and the verdict says why.
TargetVerdict guardedConnect(QAbstractSocket& socket, quint32 address, quint16 port);
TargetVerdict guardedSendDatagram(QUdpSocket& socket, QByteArrayView bytes, quint32 address, quint16 port,
                                  NetPath path, qint64& sent);
TargetVerdict guardedSendTo(int descriptor, QByteArrayView bytes, quint32 address, quint16 port, NetPath path,
                            qint64& sent);

} // namespace ordel
