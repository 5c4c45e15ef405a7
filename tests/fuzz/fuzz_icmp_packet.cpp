// Packets from the network as the echo socket and the neighbour watch read
// them: judging them must stay inside the packet, and only an answer to our
// own request may count.
#include "net/icmp_socket_transport.h"
#include "net/pc_network_arp.h"

#include <cstdint>
#include <cstdlib>

using namespace ordel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView packet(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    constexpr quint32 target = 0x7F010105;
    constexpr quint16 identifier = 0x1234;
    constexpr quint16 sequence = 7;

    for (const QByteArrayView message : {packet, icmp::splitIpPacket(packet).value_or(icmp::IpPacket{}).message}) {
        for (const bool checkIdentifier : {true, false}) {
            const auto judged = icmp::judgeMessage(message, target, target, identifier, sequence, checkIdentifier);
            if (!judged)
                continue;
            const auto type = quint8(message[0]);
            if (type == icmp::kEchoReply) {
                if (judged->status != 0 || judged->dataSize != message.size() - 8)
                    std::abort();
            } else if (judged->status < 11001 || judged->status > 11050 || judged->dataSize != 0) {
                std::abort();
            }
        }
    }

    if (const auto notice = neighbourNotice(packet, target)) {
        if (notice->failed && !notice->hardwareAddress.isEmpty())
            std::abort();
        if (notice->hardwareAddress.size() > packet.size())
            std::abort();
    }
    return 0;
}
