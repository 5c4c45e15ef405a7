#pragma once

#include "net/icmp_transport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace ordel {

// Echo requests (ping) and trace routes, reported as events. Every event is
// delivered synchronously: its handlers have run when the signal returns.
// Pending events of the whole program are handled before each request and
// before each report, so handlers (a Stop button, socket events) run inside
// getPing and getTraceRT; never delete the object inside one of its events.
//
//   TracertStatus(text)                 a trace began, completed or gave up
//   TracertEnd()                        a trace is over
//   TracertResponce(hop, host, ttl)     a hop of a trace answered
//   PingStatus(host, code)              a request timed out ("Request Timeout",
//                                       "0") or was answered by an error report
//   PingResponce(host, bytes, ttl, ms)  a host answered a request
//   IcmpError(text)                     a failure: the name could not be
//                                       looked up, or no echo can be sent here
class clsICMP : public QObject {
    Q_OBJECT
public:
    // Takes its transport from makeIcmpTransport().
    explicit clsICMP(QObject* parent = nullptr);
    explicit clsICMP(std::unique_ptr<IcmpTransport> transport, QObject* parent = nullptr);
    ~clsICMP() override;

    // How long one request waits for its answer, ms; 2700 at creation.
    int32_t SendTimeout() const { return sendTimeout_; }
    void setSendTimeout(int32_t NewValue) { sendTimeout_ = NewValue; }

    // Sends packets requests to the host (a dotted address or a name) with
    // this time to live. An empty host means this computer; its name is
    // written back into strHost. A name that cannot be looked up is
    // reported and nothing is sent.
    void getPing(QString& strHost, int32_t lngTimeToLive, int32_t packets);
    // Traces the route to the host with times to live 1 to maxTTL.
    void getTraceRT(QString& strHost, int32_t maxTTL);
    // The name registered for a dotted address; otherwise the text itself,
    // trimmed of blanks.
    QString HostName(const QString& sIP) const;

    // "Dest Host Not Reachable (11003)" ...
    static QString IcmpStatusText(quint32 status);
    // The data every request carries.
    static QByteArray EchoData();

signals:
    void TracertStatus(const QString& strStatus);
    void TracertEnd();
    void TracertResponce(int32_t lngHopNumber, const QString& strRespondingHost, int32_t lngTimeToLive);
    void PingStatus(const QString& strRespondingHost, const QString& RCode);
    void PingResponce(const QString& strRespondingHost, const QString& strBytes, int32_t lngTimeToLiveMs,
                      int32_t lngRoundTripTimeMs);
    void IcmpError(const QString& MSG);

private:
    // The start of a call: the mode, this computer's name for an empty host,
    // the lookup and the opening. The destination's dotted address; empty
    // when the call ends here.
    QString beginCall(QString& strHost, bool trace);
    bool OpenIcmpHandle();
    void CloseIcmpHandle();
    // The dotted address of the last answer, empty for none.
    QString SendEchoRequests(int32_t& ttl, int32_t count);
    void ReportEchoReply(const QString& address, const EchoReply& reply);
    QString GetLocalHostName();
    // Sets the destination; empty text (and destination 0) when the name is
    // not found.
    QString ResolveHostAddress(const QString& host);

    std::unique_ptr<IcmpTransport> transport_;
    int32_t sendTimeout_ = 2700;
    bool traceMode_ = false;
    int32_t hopNumber_ = 1;
    quint32 destination_ = 0;
    int16_t timeouts_ = 0;
    // Cleared by the destructor, so a loop sees that a handler released the
    // object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace ordel
