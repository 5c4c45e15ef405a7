#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace ordel {

// Hardware addresses of neighbours on the local network.
class ArpResolver {
public:
    virtual ~ArpResolver() = default;
    // The hardware address of the address, once the neighbour was asked;
    // nothing when it did not answer.
    virtual std::optional<QByteArray> hardwareAddress(quint32 address) = 0;
};

ArpResolver& arpResolver();
// Puts in a resolver (not owned); nullptr brings back the system's.
void setArpResolver(ArpResolver* resolver);

// The kernel's neighbour table: an address known already is answered from
// it; otherwise one datagram to the address (discard port, through the
// target guard) makes the kernel ask the neighbour, and the answer is
// awaited from the kernel's neighbour notices, at most waitMs. Nothing is
// ever sent to a broadcast address, and nothing for loopback addresses,
// which have no neighbours.
class SystemArpResolver final : public ArpResolver {
public:
    explicit SystemArpResolver(QString arpTable = QStringLiteral("/proc/net/arp"), int waitMs = 3500);
    std::optional<QByteArray> hardwareAddress(quint32 address) override;

private:
    QString arpTable_;
    int waitMs_;
};

// The hardware address of a complete entry for the address in the text of
// /proc/net/arp; nothing when it has none.
std::optional<QByteArray> arpTableEntry(QByteArrayView table, quint32 address);

// What one neighbour notice of the kernel (a netlink message) says about
// the address: known with its hardware address, failed, or nothing about it.
struct NeighbourNotice {
    bool failed = false;
    QByteArray hardwareAddress;
};
std::optional<NeighbourNotice> neighbourNotice(QByteArrayView message, quint32 address);

} // namespace ordel
