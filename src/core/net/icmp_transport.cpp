/*
 * Hands out the transport every echo object uses and builds the text shown when echo requests are
 * not permitted. One function-local factory is shared by makeIcmpTransport and
 * setIcmpTransportFactory: while it holds a callable, each new transport comes from it, otherwise
 * an IcmpSocketTransport of kind Any is made.
 */
#include "net/icmp_transport.h"

#include "net/icmp_socket_transport.h"

#include <QCoreApplication>

namespace ordel {
namespace {

// A function-local static exists from its first call on, whatever order the other statics are
// initialised in.
IcmpTransportFactory& factory()
{
    static IcmpTransportFactory f;
    return f;
}

} // namespace

std::unique_ptr<IcmpTransport> makeIcmpTransport()
{
    if (factory())
        return factory()();
    return std::make_unique<IcmpSocketTransport>();
}

void setIcmpTransportFactory(IcmpTransportFactory f)
{
    // Moving in an empty function makes the test in makeIcmpTransport false, so the socket
    // transport is used again.
    factory() = std::move(f);
}

QString icmpNotPermittedText(const QString& detail)
{
    QString program = QCoreApplication::applicationFilePath();
    // A fixed program name stands in so the setcap command in the text never ends in an empty
    // path.
    if (program.isEmpty())
        program = QStringLiteral("ordel");
    return QString::fromUtf8("Ping (ICMP-Echo) ist nicht möglich: das Programm darf weder einen Raw-Socket "
                             "(Berechtigung CAP_NET_RAW) noch einen ICMP-Datagramm-Socket öffnen (%1).\r\n"
                             "Freigeben mit \"sudo setcap cap_net_raw+ep %2\" oder indem die Gruppe des Benutzers "
                             "in net.ipv4.ping_group_range aufgenommen wird (z. B. \"sudo sysctl -w "
                             "net.ipv4.ping_group_range='0 2147483647'\").\r\n\r\n"
                             "Ping (ICMP echo) is not possible: the program may open neither a raw socket "
                             "(capability CAP_NET_RAW) nor an ICMP datagram socket (%1).\r\n"
                             "Allow it with \"sudo setcap cap_net_raw+ep %2\" or by adding the user's group to "
                             "net.ipv4.ping_group_range (e.g. \"sudo sysctl -w "
                             "net.ipv4.ping_group_range='0 2147483647'\").")
        .arg(detail, program);
}

} // namespace ordel
