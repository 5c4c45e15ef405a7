/*
 * Turns the DHCP lease records that Linux clients leave on disk into DhcpLease values, and picks
 * the one an interface currently holds. readDhcpLeases walks each folder and chooses a parser from
 * the file name. A purely numeric name is read as KEY=value lines, with the interface taken from
 * the index map. A name matching the internal-uuid pattern is read the same way, with the
 * interface taken from the name. Other .lease and .leases files are read as dhclient blocks.
 * currentLease then filters and ranks the combined list, and any field a record lacks or that
 * fails to parse stays 0 or empty.
 */
#include "net/pc_network_leases.h"

#include "model/file_utils.h"
#include "net/dotted_address.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace ordel {
namespace {

// 0 marks a text that is not an address, the same value DhcpLease uses for unknown.
quint32 addressOf(const QByteArray& text)
{
    return parseDottedQuad(QString::fromLatin1(text)).value_or(0);
}

// "5 2024/01/05 09:01:21" (UTC) or "epoch 1704445281"; nothing for "never"
// or anything else.
std::optional<QDateTime> leaseTime(const QList<QByteArray>& words)
{
    // The epoch form takes exactly two words, and its count is seconds since the epoch in UTC, so
    // "epoch 60" is one minute past it.
    if (words.size() == 2 && words[0] == "epoch") {
        bool ok = false;
        const qint64 seconds = words[1].toLongLong(&ok);
        if (ok)
            return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        return std::nullopt;
    }
    // Otherwise exactly three words are needed; the leading number is skipped and the date and
    // time are joined, while "never" is a single word and so gives nothing.
    if (words.size() != 3)
        return std::nullopt;
    QDateTime t = QDateTime::fromString(QString::fromLatin1(words[1] + ' ' + words[2]),
                                        QStringLiteral("yyyy/M/d H:m:s"));
    if (!t.isValid())
        return std::nullopt;
    // fromString yields local time, so the spec is replaced to read the same clock fields as UTC.
    t.setTimeSpec(Qt::UTC);
    return t;
}

} // namespace

QList<DhcpLease> parseDhclientLeases(QByteArrayView text)
{
    QList<DhcpLease> leases;
    std::optional<DhcpLease> open;
    // Reset with each block, so a lease time from one block never fills in another block's start.
    qint64 leaseSeconds = -1; // not recorded
    // Text after # is dropped and whitespace collapsed, so "  option  dhcp-lease-time 600; # x"
    // becomes "option dhcp-lease-time 600;".
    for (QByteArray line : text.toByteArray().split('\n')) {
        if (const qsizetype hash = line.indexOf('#'); hash >= 0)
            line.truncate(hash);
        line = line.simplified();
        // A new lease line discards any block still open without its closing brace.
        if (line.startsWith("lease") && line.endsWith('{')) {
            open = DhcpLease{};
            leaseSeconds = -1;
            continue;
        }
        if (!open)
            continue;
        if (line == "}") {
            // The start is derived only when both values are known: an expiry at 12:10:00 with
            // dhcp-lease-time 600 gives obtained 12:00:00.
            if (open->expires && leaseSeconds >= 0)
                open->obtained = open->expires->addSecs(-leaseSeconds);
            leases << *open;
            open.reset();
            continue;
        }
        // Only statements ending in a semicolon are read; other lines inside a block are skipped.
        if (!line.endsWith(';'))
            continue;
        line.chop(1);
        QList<QByteArray> words = line.split(' ');
        const QByteArray key = words.takeFirst();
        if (key == "interface" && words.size() == 1) {
            // The quotes are removed, so a quoted "eth0" is stored as eth0.
            open->interfaceName = QString::fromUtf8(QByteArray(words[0]).replace('"', ""));
        } else if (key == "fixed-address" && words.size() == 1) {
            open->address = addressOf(words[0]);
        } else if (key == "expire") {
            // All remaining words go to leaseTime, which decides whether the form is usable.
            open->expires = leaseTime(words);
        } else if (key == "option" && words.size() == 2) {
            if (words[0] == "dhcp-server-identifier") {
                open->server = addressOf(words[1]);
            } else if (words[0] == "dhcp-lease-time") {
                bool ok = false;
                const qint64 seconds = words[1].toLongLong(&ok);
                if (ok && seconds >= 0)
                    leaseSeconds = seconds;
            }
        }
    }
    return leases;
}

DhcpLease parseKeyValueLease(QByteArrayView text, const QString& interfaceName)
{
    DhcpLease lease;
    lease.interfaceName = interfaceName;
    // Only the first = splits a line, so a value may itself contain =; lines without one, or
    // beginning with it, are skipped, and only ADDRESS and SERVER_ADDRESS are kept, so the times
    // stay unknown.
    for (const QByteArray& line : text.toByteArray().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "ADDRESS")
            lease.address = addressOf(value);
        else if (key == "SERVER_ADDRESS")
            lease.server = addressOf(value);
    }
    return lease;
}

QList<DhcpLease> readDhcpLeases(const QStringList& folders, const QHash<int, QString>& interfaceByIndex)
{
    // The second capture, everything between the uuid and .lease, is taken as the interface name.
    static const QRegularExpression networkManagerOwn(
        QStringLiteral("^internal-[0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}-(.+)\\.lease$"));
    QList<DhcpLease> leases;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // Folders are visited in the given order and files in name order within each, which fixes
        // the order of the returned list.
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        for (const QString& name : names) {
            const QString path = dir.filePath(name);
            bool isIndex = false;
            const int index = name.toInt(&isIndex);
            // A numeric name whose index is not in the map is skipped entirely rather than tried
            // as another kind of file.
            if (isIndex) {
                if (interfaceByIndex.contains(index))
                    leases << parseKeyValueLease(ReadWholeFile(path), interfaceByIndex.value(index));
            } else if (const auto match = networkManagerOwn.match(name); match.hasMatch()) {
                leases << parseKeyValueLease(ReadWholeFile(path), match.captured(2));
            } else if (name.endsWith(QLatin1String(".leases")) || name.endsWith(QLatin1String(".lease"))) {
                leases << parseDhclientLeases(ReadWholeFile(path));
            }
        }
    }
    return leases;
}

std::optional<DhcpLease> currentLease(const QList<DhcpLease>& leases, const QString& interfaceName,
                                      const QList<quint32>& addresses)
{
    std::optional<DhcpLease> best;
    for (const DhcpLease& lease : leases) {
        // Leases for other interfaces, and those without a known server, are never chosen.
        if (lease.interfaceName != interfaceName || lease.server == 0)
            continue;
        // A lease with an unknown address is kept; one with a known address must be among those
        // the interface holds.
        if (lease.address != 0 && !addresses.contains(lease.address))
            continue;
        // A candidate replaces the best so far when there is none yet, when the best has no
        // expiry, or when its own expiry is equal or later. A candidate without an expiry never
        // displaces a best that has one, and with equal expiries the later one in the list wins.
        const bool later = !best || !best->expires || (lease.expires && *lease.expires >= *best->expires);
        if (later)
            best = lease;
    }
    return best;
}

} // namespace ordel
