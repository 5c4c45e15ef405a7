// Lease files, the neighbour table and the routing table are read from the
// system: any content must be read without running off it, and whatever is
// taken from it must be what it says.
#include "net/dotted_address.h"
#include "net/pc_network_arp.h"
#include "net/pc_network_leases.h"
#include "net/pc_network_system.h"

#include <cstdint>
#include <cstdlib>

using namespace ordel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const DhcpLease& lease : parseDhclientLeases(text)) {
        if (lease.obtained && (!lease.expires || *lease.obtained > *lease.expires))
            std::abort(); // a start is known only with its end, and comes before it
    }
    parseKeyValueLease(text, QStringLiteral("eth0"));
    if (const auto mac = arpTableEntry(text, 0xC0A80101)) {
        if (mac->isEmpty() || !text.toByteArray().contains("192.168."))
            std::abort();
    }
    const auto gateways = defaultGateways(text);
    for (const QStringList& list : gateways) {
        for (const QString& gateway : list) {
            if (!IsIPAddress(gateway))
                std::abort();
        }
    }
    return 0;
}
