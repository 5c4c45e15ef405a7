/*
 * Decides whether an outgoing IPv4 packet may leave and, when it may, sends it through a
 * replaceable set of send calls. Each guarded function first runs checkNetTarget on the final
 * numeric address, and only an Allowed verdict reaches outbound(), which uses the installed shim
 * if one is set and otherwise the Qt and sendto calls of QtOutbound. The loopback-only switch and
 * the shim pointer are process-wide statics shared by every caller, and refusals are logged under
 * ordel.net.guard.
 */
#include "net/target_guard.h"

#include "net/wsa_codes.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcNetGuard, "ordel.net.guard")

namespace ordel {
namespace {

std::atomic<bool>& loopbackOnlyFlag()
{
    // Read from the environment once, on first use; after that only setNetLoopbackOnly changes it.
    // Any value other than exactly "1", unset included, starts it off.
    static std::atomic<bool> flag(qEnvironmentVariable("ORDEL_NET_LOOPBACK_ONLY") == QLatin1String("1"));
    return flag;
}

const char* pathName(NetPath path)
{
    switch (path) {
    case NetPath::TcpConnect: return "TCP connect";
    case NetPath::UdpSend: return "UDP datagram";
    case NetPath::IcmpEcho: return "ICMP echo";
    case NetPath::ArpTrigger: return "ARP request";
    }
    return "traffic";
}

class QtOutbound final : public NetOutbound {
public:
    void connectTcp(QAbstractSocket& socket, quint32 address, quint16 port) override
    {
        socket.connectToHost(QHostAddress(address), port);
    }

    qint64 sendDatagram(QUdpSocket& socket, QByteArrayView bytes, quint32 address, quint16 port) override
    {
        return socket.writeDatagram(bytes.data(), bytes.size(), QHostAddress(address), port);
    }

    qint64 sendTo(int descriptor, QByteArrayView bytes, quint32 address, quint16 port) override
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(address);
        return ::sendto(descriptor, bytes.data(), static_cast<size_t>(bytes.size()), 0,
                        reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
};

NetOutbound*& shim()
{
    static NetOutbound* s = nullptr;
    return s;
}

NetOutbound& outbound()
{
    static QtOutbound real;
    // The shim is looked up on every call, so installing or clearing it affects the very next
    // send; the pointer is not owned here, so the shim must stay alive while it is installed.
    return shim() ? *shim() : real;
}

} // namespace

void setNetLoopbackOnly(bool on)
{
    loopbackOnlyFlag() = on;
}

bool netLoopbackOnly()
{
    return loopbackOnlyFlag();
}

TargetVerdict checkNetTarget(quint32 address, NetPath path)
{
    TargetVerdict verdict = TargetVerdict::Allowed;
    if (address == 0 || address == 0xFFFFFFFFu || (address >> 28) == 0xE)
        verdict = TargetVerdict::NotATarget;
    else if (netLoopbackOnly() && (address >> 24) != 127)
        verdict = TargetVerdict::OffHost;
    if (verdict == TargetVerdict::NotATarget)
        qCWarning(lcNetGuard, "refused %s to %s: not a host address", pathName(path),
                  qPrintable(QHostAddress(address).toString()));
    else if (verdict == TargetVerdict::OffHost)
        qCWarning(lcNetGuard, "refused %s to %s: the program is restricted to loopback addresses", pathName(path),
                  qPrintable(QHostAddress(address).toString()));
    return verdict;
}

int32_t refusalError(TargetVerdict verdict)
{
    switch (verdict) {
    case TargetVerdict::Allowed: return 0;
    case TargetVerdict::NotATarget: return wsa::AddressNotAvailable;
    case TargetVerdict::OffHost: return wsa::NetworkUnreachable;
    }
    return wsa::NetworkUnreachable;
}

void setNetOutbound(NetOutbound* s)
{
    shim() = s;
}

TargetVerdict guardedConnect(QAbstractSocket& socket, quint32 address, quint16 port)
{
    const TargetVerdict verdict = checkNetTarget(address, NetPath::TcpConnect);
    if (verdict == TargetVerdict::Allowed)
        outbound().connectTcp(socket, address, port);
    return verdict;
}

TargetVerdict guardedSendDatagram(QUdpSocket& socket, QByteArrayView bytes, quint32 address, quint16 port,
                                  NetPath path, qint64& sent)
{
    // Set before the check so that a refused send hands back -1 rather than whatever value the
    // caller passed in.
    sent = -1;
    const TargetVerdict verdict = checkNetTarget(address, path);
    if (verdict == TargetVerdict::Allowed)
        sent = outbound().sendDatagram(socket, bytes, address, port);
    return verdict;
}

TargetVerdict guardedSendTo(int descriptor, QByteArrayView bytes, quint32 address, quint16 port, NetPath path,
                            qint64& sent)
{
    sent = -1;
    const TargetVerdict verdict = checkNetTarget(address, path);
    if (verdict == TargetVerdict::Allowed)
        sent = outbound().sendTo(descriptor, bytes, address, port);
    return verdict;
}

} // namespace ordel
