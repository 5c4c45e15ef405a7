#pragma once

#include "net/icmp_transport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace ordel {

// Echo requests through the system's ICMP sockets: a raw socket where the
// program may open one (CAP_NET_RAW), else an ICMP datagram socket (allowed
// to the groups in net.ipv4.ping_group_range). Every request passes the
// target guard. The wait for an answer blocks for at most the time-out, as a
// system echo call does.
class IcmpSocketTransport final : public IcmpTransport {
public:
    enum class Kind { Any, Raw, Datagram };
    explicit IcmpSocketTransport(Kind kind = Kind::Any);
    ~IcmpSocketTransport() override;

    bool open(int& error) override;
    void close() override;
    std::optional<EchoReply> echo(quint32 address, int timeToLive, QByteArrayView data, int timeoutMs) override;

    // The kind opened (Any while closed).
    Kind openedKind() const { return opened_; }

private:
    // Times in nanoseconds of the steady clock.
    std::optional<EchoReply> readAnswer(quint32 address, quint16 sequence, qint64 sentAt, qint64 deadline);
    std::optional<EchoReply> readErrorQueue(quint32 address, quint16 sequence, qint64 sentAt);

    Kind wanted_;
    Kind opened_ = Kind::Any;
    int fd_ = -1;
    quint16 identifier_ = 0;
    quint16 sequence_ = 0;
};

// The packets themselves, kept apart so they can be checked without a socket.
namespace icmp {

inline constexpr quint8 kEchoReply = 0;
inline constexpr quint8 kDestinationUnreachable = 3;
inline constexpr quint8 kSourceQuench = 4;
inline constexpr quint8 kEchoRequest = 8;
inline constexpr quint8 kTimeExceeded = 11;
inline constexpr quint8 kParameterProblem = 12;

// The Internet checksum of the bytes.
quint16 checksum(QByteArrayView bytes);

// An echo request message (ICMP header and data) with its checksum.
QByteArray echoRequest(quint16 identifier, quint16 sequence, QByteArrayView data);

// The status number (11002 ...) an ICMP error report of this type and code
// stands for; 11050 for a report without a number of its own.
quint32 statusOfReport(quint8 type, quint8 code);

// What one received ICMP message (from its header on) says about our request
// to target with this identifier and sequence: the answer, or nothing when
// it is about something else. An echo reply counts only from the target; an
// error report only when the request it quotes is ours. Pass
// checkIdentifier false where the system has already matched it (datagram
// sockets rewrite the identifier).
struct Judged {
    quint32 status = 0;
    qint32 dataSize = 0;
};
std::optional<Judged> judgeMessage(QByteArrayView message, quint32 from, quint32 target, quint16 identifier,
                                   quint16 sequence, bool checkIdentifier);

// A packet as a raw socket gives it (IP header first): the ICMP message,
// the sender and the time to live; nothing for a packet too short.
struct IpPacket {
    QByteArrayView message;
    quint32 source = 0;
    qint32 timeToLive = 0;
};
std::optional<IpPacket> splitIpPacket(QByteArrayView packet);

} // namespace icmp

} // namespace ordel
