#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ordel {

// A DHCP lease as the system records it; what a record leaves out stays
// unknown (0 or nothing).
struct DhcpLease {
    QString interfaceName;
    quint32 address = 0; // the leased address
    quint32 server = 0;  // the DHCP server that gave it
    std::optional<QDateTime> obtained;
    std::optional<QDateTime> expires;
};

// The lease blocks of a dhclient lease file ("lease { ... }"), in file
// order. The start of a lease is known when its expiry and its lease time
// are.
QList<DhcpLease> parseDhclientLeases(QByteArrayView text);

// A lease file of systemd-networkd or of NetworkManager's own DHCP client
// (KEY=value lines); the interface name is the caller's.
DhcpLease parseKeyValueLease(QByteArrayView text, const QString& interfaceName);

// Every lease recorded in these folders: systemd-networkd's (files named by
// interface index, mapped through interfaceByIndex), NetworkManager's
// ("internal-<uuid>-<interface>.lease", "dhclient-*.lease") and dhclient's
// ("*.leases", "*.lease").
QList<DhcpLease> readDhcpLeases(const QStringList& folders, const QHash<int, QString>& interfaceByIndex);

// The lease that belongs to an interface holding these addresses: one for
// that interface whose address it still holds (the latest expiry first);
// nothing when there is none.
std::optional<DhcpLease> currentLease(const QList<DhcpLease>& leases, const QString& interfaceName,
                                      const QList<quint32>& addresses);

} // namespace ordel
