/*
 * Finds the hardware address of a neighbour on Linux for an IPv4 address. arpResolver returns an
 * installed resolver or else a static SystemArpResolver. The system resolver reads the kernel's
 * ARP table file first. When the address is not listed it subscribes to netlink neighbour notices,
 * sends an empty UDP datagram to prompt resolution, and waits for a notice that settles the
 * address or reads the table again. arpTableEntry and neighbourNotice parse table text and netlink
 * messages without a socket.
 */
#include "net/pc_network_arp.h"

#include "net/api_wait.h"
#include "net/dotted_address.h"
#include "net/target_guard.h"

#include <QFile>
#include <QList>
#include <QSocketNotifier>
#include <QtEndian>
#include <cstring>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ordel {
namespace {

// The installed resolver is not owned: setArpResolver keeps the pointer as given, so the resolver
// must outlive its use, and null brings back the system resolver.
ArpResolver*& installed()
{
    static ArpResolver* r = nullptr;
    return r;
}

// Tested in the hex flags column of the ARP table; entries without this bit are skipped.
constexpr int kCompleteFlag = 0x2;
// Neighbour states that carry a hardware address.
constexpr int kKnownStates = NUD_PERMANENT | NUD_NOARP | NUD_REACHABLE | NUD_PROBE | NUD_STALE | NUD_DELAY;
constexpr quint16 kDiscardPort = 9;

// A descriptor closed when it goes out of scope.
struct Descriptor {
    explicit Descriptor(int value)
        : fd(value)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

std::optional<QByteArray> readArpTable(const QString& path, quint32 address)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return arpTableEntry(file.readAll(), address);
}

int openNeighbourNotices()
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    // Joining the neighbour group delivers a message each time the kernel adds or changes a
    // neighbour entry.
    local.nl_groups = RTMGRP_NEIGH;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads every waiting notice; the first one that settles the address wins.
std::optional<NeighbourNotice> readNotices(int fd, quint32 address)
{
    alignas(nlmsghdr) char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0)
            return std::nullopt;
        qsizetype at = 0;
        while (n - at >= qsizetype(sizeof(nlmsghdr))) {
            nlmsghdr header{};
            memcpy(&header, buffer + at, sizeof header);
            // A length shorter than the header or running past the bytes received ends the walk of
            // this datagram; the outer loop then receives the next one.
            if (header.nlmsg_len < sizeof header || at + qsizetype(header.nlmsg_len) > n)
                break;
            if (auto notice = neighbourNotice(QByteArrayView(buffer + at, header.nlmsg_len), address))
                return notice;
            at += NLMSG_ALIGN(header.nlmsg_len);
        }
    }
}

} // namespace

ArpResolver& arpResolver()
{
    static SystemArpResolver system;
    return installed() ? *installed() : system;
}

void setArpResolver(ArpResolver* resolver)
{
    installed() = resolver;
}

std::optional<QByteArray> arpTableEntry(QByteArrayView table, quint32 address)
{
    const QList<QByteArray> lines = table.toByteArray().split('\n');
    // Starts at 1 to skip the header line; simplified collapses the column padding so that split
    // gives address, hardware type, flags and hardware address as fields 0 to 3.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 4)
            continue;
        const auto entry = parseDottedQuad(QString::fromLatin1(fields[0]));
        if (!entry || *entry != address)
            continue;
        bool ok = false;
        const int flags = fields[2].toInt(&ok, 16);
        if (!ok || !(flags & kCompleteFlag))
            continue;
        QByteArray bytes;
        for (const QByteArray& part : fields[3].split(':')) {
            const int value = part.toInt(&ok, 16);
            // A part that is not exactly two hex digits ends the search with nothing instead of
            // trying later lines.
            if (!ok || part.size() != 2)
                return std::nullopt;
            bytes.append(char(value));
        }
        return bytes;
    }
    return std::nullopt;
}

std::optional<NeighbourNotice> neighbourNotice(QByteArrayView message, quint32 address)
{
    const auto headerSize = qsizetype(NLMSG_LENGTH(sizeof(ndmsg)));
    if (message.size() < headerSize)
        return std::nullopt;
    nlmsghdr header{};
    memcpy(&header, message.data(), sizeof header);
    if (header.nlmsg_type != RTM_NEWNEIGH)
        return std::nullopt;
    ndmsg neighbour{};
    memcpy(&neighbour, message.data() + NLMSG_HDRLEN, sizeof neighbour);
    if (neighbour.ndm_family != AF_INET)
        return std::nullopt;
    bool forAddress = false;
    QByteArray hardware;
    // Attributes start after the aligned ndmsg; each one is read by its rta_len and advanced by
    // RTA_ALIGN, and the walk stops at a length that is too short or runs past the message.
    qsizetype at = NLMSG_HDRLEN + NLMSG_ALIGN(sizeof(ndmsg));
    while (message.size() - at >= qsizetype(sizeof(rtattr))) {
        rtattr attribute{};
        memcpy(&attribute, message.data() + at, sizeof attribute);
        if (attribute.rta_len < sizeof attribute || at + attribute.rta_len > message.size())
            break;
        const QByteArrayView payload = message.sliced(at + RTA_LENGTH(0), attribute.rta_len - RTA_LENGTH(0));
        if (attribute.rta_type == NDA_DST && payload.size() == 4)
            forAddress = qFromBigEndian<quint32>(payload.data()) == address;
        else if (attribute.rta_type == NDA_LLADDR)
            hardware = payload.toByteArray();
        at += RTA_ALIGN(attribute.rta_len);
    }
    if (!forAddress)
        return std::nullopt;
    // A failed state settles the wait as a definite no, even without a hardware address.
    if (neighbour.ndm_state & NUD_FAILED)
        return NeighbourNotice{true, {}};
    if ((neighbour.ndm_state & kKnownStates) && !hardware.isEmpty())
        return NeighbourNotice{false, hardware};
    return std::nullopt;
}

SystemArpResolver::SystemArpResolver(QString arpTable, int waitMs)
    : arpTable_(std::move(arpTable))
    , waitMs_(waitMs)
{
}

std::optional<QByteArray> SystemArpResolver::hardwareAddress(quint32 address)
{
    // Loopback addresses are this computer's own: no neighbour to ask.
    if ((address >> 24) == 127)
        return std::nullopt;
    if (checkNetTarget(address, NetPath::ArpTrigger) != TargetVerdict::Allowed)
        return std::nullopt;
    if (auto known = readArpTable(arpTable_, address))
        return known;

    // Listen before asking, so the answer cannot slip by.
    Descriptor notices(openNeighbourNotices());
    Descriptor datagram(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (datagram.fd < 0)
        return std::nullopt;
    qint64 sent = -1;
    // An empty datagram to port 9 of the address needs the neighbour's hardware address, which
    // makes the kernel resolve it; the target guard may refuse the send.
    if (guardedSendTo(datagram.fd, QByteArrayView(), address, kDiscardPort, NetPath::ArpTrigger, sent) !=
            TargetVerdict::Allowed ||
        sent < 0)
        return std::nullopt;

    if (notices.fd < 0) {
        // Without notices, a fixed wait of one second gives resolution time before the table is
        // read once more.
        WaitMilliseconds(1000, WaitInput::Exclude);
        return readArpTable(arpTable_, address);
    }
    WaitEvent arrived;
    QSocketNotifier notifier(notices.fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&arrived] { arrived.set(); });
    std::optional<NeighbourNotice> settled;
    // Passed to the wait: notices are read only after the notifier has fired, and it returns true
    // once one of them has settled the address.
    const auto cancel = [&] {
        if (arrived.isSet()) {
            arrived.reset();
            settled = readNotices(notices.fd, address);
        }
        return settled.has_value();
    };
    WaitMilliseconds(waitMs_, WaitInput::Exclude, cancel);
    if (settled)
        return settled->failed ? std::nullopt : std::optional<QByteArray>(settled->hardwareAddress);
    // No notice settled the address within waitMs_, but the table may have been filled meanwhile.
    return readArpTable(arpTable_, address);
}

} // namespace ordel
