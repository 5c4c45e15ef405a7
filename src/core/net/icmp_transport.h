#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

namespace ordel {

// The answer to one echo request: from the host asked (status 0) or, for an
// error report, from the router or host that sent it (status 110xx, see
// IcmpStatusText).
struct EchoReply {
    quint32 address = 0;     // who answered (host order)
    quint32 status = 0;      // 0 success, else an ICMP status number 11001-11050
    qint32 timeToLive = 0;   // of the answering packet
    qint32 roundTripMs = 0;  // from the request to the answer
    qint32 dataSize = 0;     // bytes of echoed data
};

// What echo requests go through. One transport serves one echo object; it
// is opened for one batch of requests and closed after it.
class IcmpTransport {
public:
    virtual ~IcmpTransport() = default;
    // False with the system's error number when no echo can be sent.
    virtual bool open(int& error) = 0;
    virtual void close() = 0;
    // One request with this time to live and data; waits at most timeoutMs
    // for its answer. Nothing when none came in time or the request could
    // not be sent (a target the target guard refuses included).
    virtual std::optional<EchoReply> echo(quint32 address, int timeToLive, QByteArrayView data, int timeoutMs) = 0;
};

using IcmpTransportFactory = std::function<std::unique_ptr<IcmpTransport>()>;

// Every echo object takes its transport from here: the system's ICMP socket
// unless a test or benchmark put in its own; an empty factory brings the
// system's back.
std::unique_ptr<IcmpTransport> makeIcmpTransport();
void setIcmpTransportFactory(IcmpTransportFactory factory);

// Says that echo requests cannot be sent here and how to allow them; detail
// is the failure as the echo object reported it ("ICMP Error: 1").
QString icmpNotPermittedText(const QString& detail);

} // namespace ordel
