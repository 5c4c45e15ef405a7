/*
 * Sends ICMP echo requests through a Linux socket and waits for their answers. open() takes a raw
 * socket when it can, otherwise a datagram ICMP socket, and picks a fresh identifier. echo()
 * builds the request with icmp::echoRequest, sends it through guardedSendTo and hands a deadline
 * to readAnswer. readAnswer polls until then, sorting packets through splitIpPacket and
 * judgeMessage and error reports through readErrorQueue. open must come before echo; fd_, opened_,
 * identifier_ and sequence_ are the state these calls share.
 */
#include "net/icmp_socket_transport.h"

#include "net/target_guard.h"

#include <QtEndian>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ordel {
namespace icmp {
namespace {

quint16 read16(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.data() + at);
}

quint32 read32(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.data() + at);
}

constexpr qsizetype kHeaderSize = 8;
constexpr qsizetype kMinIpHeader = 20;

} // namespace

// The Internet checksum: big-endian 16-bit words are added, carries are folded back in, and the
// result is inverted; an odd last byte counts as a high byte. For bytes 00 01 FF FF, the sum
// 0x10000 folds to 1 and gives 0xFFFE.
quint16 checksum(QByteArrayView bytes)
{
    quint32 sum = 0;
    qsizetype i = 0;
    for (; i + 1 < bytes.size(); i += 2)
        sum += read16(bytes, i);
    if (i < bytes.size())
        sum += quint32(quint8(bytes[i])) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

QByteArray echoRequest(quint16 identifier, quint16 sequence, QByteArrayView data)
{
    QByteArray message(kHeaderSize, '\0');
    message[0] = char(kEchoRequest);
    qToBigEndian<quint16>(identifier, message.data() + 4);
    qToBigEndian<quint16>(sequence, message.data() + 6);
    message.append(data.data(), data.size());
    // The checksum is taken while its own field is still zero and only then written in; the order
    // matters.
    qToBigEndian<quint16>(checksum(message), message.data() + 2);
    return message;
}

// Turns an error report's type and code into the status numbers of clsICMP's table. A
// time-exceeded report with code 1 gives 11014 and any other gives 11013; an unlisted type gives
// 11050.
quint32 statusOfReport(quint8 type, quint8 code)
{
    switch (type) {
    case kDestinationUnreachable:
        switch (code) {
        case 0:
        case 6:
        case 9:
        case 11: return 11002; // the network
        case 2: return 11004;  // the protocol
        case 3: return 11005;  // the port
        case 4: return 11009;  // needs fragmenting
        case 5: return 11012;  // source route failed
        default: return 11003; // the host
        }
    case kTimeExceeded: return code == 1 ? 11014 : 11013;
    case kParameterProblem: return 11015;
    case kSourceQuench: return 11016;
    default: return 11050;
    }
}

std::optional<Judged> judgeMessage(QByteArrayView message, quint32 from, quint32 target, quint16 identifier,
                                   quint16 sequence, bool checkIdentifier)
{
    if (message.size() < kHeaderSize)
        return std::nullopt;
    const auto type = quint8(message[0]);
    const auto code = quint8(message[1]);
    if (type == kEchoReply) {
        // An echo reply counts only when it comes from the target and carries this request's
        // sequence; an error report may come from any router on the path.
        if (from != target || read16(message, 6) != sequence)
            return std::nullopt;
        if (checkIdentifier && read16(message, 4) != identifier)
            return std::nullopt;
        // The data size leaves out the 8-byte header: a 40-byte reply to EchoData's 32 bytes gives
        // 32.
        return Judged{0, qint32(message.size() - kHeaderSize)};
    }
    if (type != kDestinationUnreachable && type != kTimeExceeded && type != kParameterProblem &&
        type != kSourceQuench)
        return std::nullopt;
    // An error report quotes the IP header and the first 8 bytes of the
    // request it is about.
    const QByteArrayView quoted = message.sliced(kHeaderSize);
    if (quoted.size() < kMinIpHeader)
        return std::nullopt;
    // The header length is the low nibble of the first byte in 4-byte words: 0x45 gives 20.
    const qsizetype ipLength = (quint8(quoted[0]) & 0x0F) * 4;
    if (ipLength < kMinIpHeader || quoted.size() < ipLength + kHeaderSize)
        return std::nullopt;
    // The quoted packet must be ICMP sent to the target, so reports about other traffic are
    // ignored.
    if (quint8(quoted[9]) != IPPROTO_ICMP || read32(quoted, 16) != target)
        return std::nullopt;
    const QByteArrayView request = quoted.sliced(ipLength);
    if (quint8(request[0]) != kEchoRequest || read16(request, 6) != sequence)
        return std::nullopt;
    if (checkIdentifier && read16(request, 4) != identifier)
        return std::nullopt;
    return Judged{statusOfReport(type, code), 0};
}

std::optional<IpPacket> splitIpPacket(QByteArrayView packet)
{
    if (packet.size() < kMinIpHeader)
        return std::nullopt;
    const qsizetype ipLength = (quint8(packet[0]) & 0x0F) * 4;
    if (ipLength < kMinIpHeader || packet.size() < ipLength)
        return std::nullopt;
    // Raw sockets deliver the IP header too: the source sits at offset 12 and the time to live at
    // byte 8.
    return IpPacket{packet.sliced(ipLength), read32(packet, 12), quint8(packet[8])};
}

} // namespace icmp

namespace {

constexpr qint64 kNsPerMs = 1000000;
constexpr qint64 kNsPerSecond = 1000000000;

qint64 nowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

qint32 msSince(qint64 startNs)
{
    return qint32((nowNs() - startNs) / kNsPerMs);
}

// Identifiers of raw requests: one per transport, so two echo objects (or two
// programs) do not take each other's answers.
quint16 nextIdentifier()
{
    static quint16 counter = 0;
    // Truncated to 16 bits; with process id 1000, the first call gives 16000 ^ 1 = 16001.
    return quint16((quint32(::getpid()) << 4) ^ ++counter);
}

constexpr std::size_t kReceiveSize = 2048;

} // namespace

IcmpSocketTransport::IcmpSocketTransport(Kind kind)
    : wanted_(kind)
{
}

IcmpSocketTransport::~IcmpSocketTransport()
{
    close();
}

bool IcmpSocketTransport::open(int& error)
{
    close();
    error = 0;
    // Kind::Any tries raw first and falls back to datagram; Raw and Datagram each try only their
    // own kind.
    if (wanted_ != Kind::Datagram) {
        fd_ = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ >= 0) {
            opened_ = Kind::Raw;
        } else {
            error = errno;
        }
    }
    if (fd_ < 0 && wanted_ != Kind::Raw) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ >= 0) {
            opened_ = Kind::Datagram;
            // IP_RECVTTL brings the reply's time to live as a control message, and IP_RECVERR
            // sends error reports to the error queue that readErrorQueue reads.
            const int on = 1;
            ::setsockopt(fd_, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
            ::setsockopt(fd_, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
        } else if (error == 0 || errno != EACCES) {
            // When both kinds fail and the datagram socket is refused with EACCES, the raw
            // socket's error is the one reported.
            error = errno;
        }
    }
    if (fd_ < 0)
        return false;
    identifier_ = nextIdentifier();
    error = 0;
    return true;
}

void IcmpSocketTransport::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    opened_ = Kind::Any;
}

std::optional<EchoReply> IcmpSocketTransport::echo(quint32 address, int timeToLive, QByteArrayView data,
                                                   int timeoutMs)
{
    if (fd_ < 0)
        return std::nullopt;
    const int ttl = timeToLive;
    if (::setsockopt(fd_, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0) {
        // An out-of-range value: the request leaves with the system's default.
    }
    // The sequence grows with every request and wraps from 65535 to 0; it ties each answer to its
    // request.
    const quint16 sequence = ++sequence_;
    const QByteArray request = icmp::echoRequest(identifier_, sequence, data);
    const qint64 sentAt = nowNs();
    qint64 sent = -1;
    if (guardedSendTo(fd_, request, address, 0, NetPath::IcmpEcho, sent) != TargetVerdict::Allowed || sent < 0)
        return std::nullopt;
    // A negative timeout counts as 0, so the poll does not wait. With 2700 ms, the deadline lies
    // 2,700,000,000 ns after the send.
    return readAnswer(address, sequence, sentAt, sentAt + qMax(0, timeoutMs) * kNsPerMs);
}

std::optional<EchoReply> IcmpSocketTransport::readAnswer(quint32 address, quint16 sequence, qint64 sentAt,
                                                         qint64 deadline)
{
    std::array<char, kReceiveSize> buffer{};
    std::array<char, 512> control{};
    for (;;) {
        // The time left is worked out again on each pass, so unrelated packets do not stretch the
        // wait; 2,700,000,000 ns left becomes 2 s and 700,000,000 ns.
        const qint64 left = qMax<qint64>(0, deadline - nowNs());
        const timespec wait{time_t(left / kNsPerSecond), long(left % kNsPerSecond)};
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::ppoll(&p, 1, &wait, nullptr);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        // POLLERR signals a queued error report; when it is not about this request and nothing
        // else is readable, the loop polls again.
        if (p.revents & POLLERR) {
            if (auto report = readErrorQueue(address, sequence, sentAt))
                return report;
            if (!(p.revents & POLLIN))
                continue;
        }
        sockaddr_in from{};
        iovec io{buffer.data(), buffer.size()};
        msghdr msg{};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = control.data();
        msg.msg_controllen = control.size();
        const ssize_t n = ::recvmsg(fd_, &msg, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return std::nullopt;
        }
        const QByteArrayView packet(buffer.data(), n);
        const quint32 source = qFromBigEndian<quint32>(&from.sin_addr.s_addr);
        QByteArrayView message = packet;
        qint32 replyTtl = 0;
        // A raw socket's packets start with the IP header, which also holds the reply's time to
        // live; a datagram socket gives only the ICMP message, with the time to live as a control
        // message.
        if (opened_ == Kind::Raw) {
            const auto ip = icmp::splitIpPacket(packet);
            if (!ip)
                continue;
            message = ip->message;
            replyTtl = ip->timeToLive;
        } else {
            for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
                if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) {
                    int value = 0;
                    memcpy(&value, CMSG_DATA(c), sizeof value);
                    replyTtl = value;
                }
            }
        }
        // Identifiers are checked on raw sockets only, because on a datagram socket the kernel
        // picks the identifier itself.
        const auto judged = icmp::judgeMessage(message, source, address, identifier_, sequence, opened_ == Kind::Raw);
        // Packets about other requests or from other hosts are skipped, and the wait goes on.
        if (!judged)
            continue;
        return EchoReply{source, judged->status, replyTtl, msSince(sentAt), judged->dataSize};
    }
}

// A datagram socket hands error reports to its error queue: the request they
// are about, the report's type and code, and who sent it.
std::optional<EchoReply> IcmpSocketTransport::readErrorQueue(quint32 address, quint16 sequence, qint64 sentAt)
{
    std::array<char, kReceiveSize> buffer{};
    std::array<char, 512> control{};
    iovec io{buffer.data(), buffer.size()};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control.data();
    msg.msg_controllen = control.size();
    const ssize_t n = ::recvmsg(fd_, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
    if (n < 0) {
        // Not a queued report but a plain socket error: take it, so the
        // socket stops signalling it.
        int pending = 0;
        socklen_t size = sizeof pending;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &pending, &size);
        return std::nullopt;
    }
    if (n < 8)
        return std::nullopt;
    // The error queue returns the request as it was sent, so its type and sequence show which
    // request the report is about.
    const QByteArrayView request(buffer.data(), n);
    if (quint8(request[0]) != icmp::kEchoRequest || qFromBigEndian<quint16>(request.data() + 6) != sequence)
        return std::nullopt;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
            continue;
        auto* report = reinterpret_cast<sock_extended_err*>(CMSG_DATA(c));
        sock_extended_err err{};
        memcpy(&err, report, sizeof err);
        // Only reports that came in as ICMP messages count; other origins give no answer.
        if (err.ee_origin != SO_EE_ORIGIN_ICMP)
            return std::nullopt;
        sockaddr_in who{};
        memcpy(&who, SO_EE_OFFENDER(report), sizeof who);
        // The offender is the host that sent the report; when the kernel gives no IPv4 address,
        // the target address is used instead.
        const quint32 offender =
            who.sin_family == AF_INET ? qFromBigEndian<quint32>(&who.sin_addr.s_addr) : address;
        return EchoReply{offender, icmp::statusOfReport(err.ee_type, err.ee_code), 0, msSince(sentAt), 0};
    }
    return std::nullopt;
}

} // namespace ordel
