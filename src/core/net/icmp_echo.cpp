/*
 * Runs pings and trace routes over an IcmpTransport and reports them through signals. beginCall
 * resolves the host and opens the transport. SendEchoRequests sends each request and hands answers
 * to ReportEchoReply, and the caller closes the transport afterwards. traceMode_, set in
 * beginCall, decides which signals the answers become. Link events are pumped and signals
 * delivered inside these loops, so each method keeps its own copy of alive_ and checks it after
 * every step that can run outside handlers, returning at once once the destructor has cleared it.
 */
#include "net/icmp_echo.h"

#include "link/link_wait.h"
#include "net/api_error.h"
#include "net/blank_trim.h"
#include "net/dotted_address.h"
#include "net/host_resolution.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcIcmp, "ordel.net.icmp")

namespace ordel {
namespace {

struct StatusWords {
    quint32 status;
    const char* words;
};

// Status numbers and their words; IcmpStatusText searches them in order and keeps the last match.
constexpr StatusWords kStatusWords[] = {
    {0, "Success"},
    {11001, "Buffer too Small"},
    {11002, "Dest Network Not Reachable"},
    {11003, "Dest Host Not Reachable"},
    {11004, "Dest Protocol Not Reachable"},
    {11005, "Dest Port Not Reachable"},
    {11006, "No Resources Available"},
    {11007, "Bad Option"},
    {11008, "Hardware Error"},
    {11009, "Packet too Big"},
    {11010, "Rqst Timed Out"},
    {11011, "Bad Request"},
    {11012, "Bad Route"},
    {11013, "TTL Exprd in Transit"},
    {11014, "TTL Exprd Reassemb"},
    {11015, "Parameter Problem"},
    {11016, "Source Quench"},
    {11017, "Option too Big"},
    {11018, "Bad Destination"},
    {11019, "Address Deleted"},
    {11020, "Spec MTU Change"},
    {11021, "MTU Change"},
    {11022, "Unload"},
    {11050, "General Failure"},
};

// A trace tries a silent hop this often before it moves on.
constexpr int16_t kTraceAttempts = 6;

} // namespace

clsICMP::clsICMP(QObject* parent)
    : clsICMP(makeIcmpTransport(), parent)
{
}

clsICMP::clsICMP(std::unique_ptr<IcmpTransport> transport, QObject* parent)
    : QObject(parent)
    , transport_(std::move(transport))
{
}

// Clearing the shared flag tells every loop still on the stack that the object is gone; those
// loops' own copies of the pointer keep the flag itself allocated.
clsICMP::~clsICMP()
{
    *alive_ = false;
    if (transport_)
        transport_->close();
}

QByteArray clsICMP::EchoData()
{
    // 32 bytes of letters, sent unchanged in every request.
    return QByteArrayLiteral("abcdefghijklmnopqrstuvwabcdefghi");
}

QString clsICMP::IcmpStatusText(quint32 status)
{
    QString words;
    for (const StatusWords& s : kStatusWords) {
        if (s.status == status)
            words = QLatin1String(s.words);
    }
    // For example, 11003 gives "Dest Host Not Reachable (11003)", while 42 gives "Unknown Failure
    // - 42 (42)".
    if (words.isEmpty())
        words = QStringLiteral("Unknown Failure - %1").arg(status);
    return QStringLiteral("%1 (%2)").arg(words).arg(status);
}

QString clsICMP::beginCall(QString& strHost, bool trace)
{
    traceMode_ = trace;
    const std::shared_ptr<bool> alive = alive_;
    if (strHost.isEmpty()) {
        strHost = GetLocalHostName();
        // GetLocalHostName may emit IcmpError, whose handler can delete the object.
        if (!*alive)
            return {};
    }
    const QString target = ResolveHostAddress(strHost);
    if (target.isEmpty() || !*alive || !OpenIcmpHandle())
        return {};
    return target;
}

void clsICMP::getPing(QString& strHost, int32_t lngTimeToLive, int32_t packets)
{
    const std::shared_ptr<bool> alive = alive_;
    if (beginCall(strHost, false).isEmpty())
        return;
    // A copy, because SendEchoRequests takes the time to live by reference; in ping mode it never
    // changes it.
    int32_t ttl = lngTimeToLive;
    SendEchoRequests(ttl, packets);
    if (*alive)
        CloseIcmpHandle();
}

void clsICMP::getTraceRT(QString& strHost, int32_t maxTTL)
{
    const std::shared_ptr<bool> alive = alive_;
    const QString target = beginCall(strHost, true);
    if (target.isEmpty())
        return;
    emit TracertStatus(QStringLiteral("Tracing Route To ") + target);
    if (!*alive)
        return;
    hopNumber_ = 1;
    QString reply;
    bool reached = false;
    const int32_t last = maxTTL;
    // ttl is shared with SendEchoRequests, which lowers it after a silent hop so that the loop's
    // increment sends the same hop again.
    for (int32_t ttl = 1; ttl <= last; ++ttl) {
        pumpLinkEvents();
        if (!*alive)
            return;
        reply = SendEchoRequests(ttl, 1);
        if (!*alive)
            return;
        // The trace ends when the answering address is the destination itself; every other answer
        // is one hop on the way.
        if (reply == target) {
            reached = true;
            emit TracertStatus(QStringLiteral("Route Trace has Completed"));
            if (!*alive)
                return;
            emit TracertEnd();
            if (!*alive)
                return;
            break;
        }
    }
    if (!reached) {
        emit TracertStatus(QStringLiteral("Reached maximum Time To Live before reaching the destination."));
        if (!*alive)
            return;
        emit TracertEnd();
        if (!*alive)
            return;
    }
    CloseIcmpHandle();
}

QString clsICMP::HostName(const QString& sIP) const
{
    const QString trimmed = trimBlanks(sIP).toString();
    const auto address = parseDottedQuad(trimmed);
    if (!address)
        return trimmed;
    const QString name = HostNameFromAddress(*address);
    // A found name is cut to 256 characters; without one, the trimmed text is handed back.
    return name.isEmpty() ? trimmed : name.left(256);
}

bool clsICMP::OpenIcmpHandle()
{
    int error = 0;
    if (transport_ && transport_->open(error))
        return true;
    qCWarning(lcIcmp, "no echo request can be sent: error %d", error);
    emit IcmpError(QStringLiteral("ICMP Error: %1").arg(error));
    return false;
}

void clsICMP::CloseIcmpHandle()
{
    transport_->close();
}

QString clsICMP::SendEchoRequests(int32_t& ttl, int32_t count)
{
    const std::shared_ptr<bool> alive = alive_;
    const QByteArray data = EchoData();
    QString last;
    for (int32_t i = 1; i <= count; ++i) {
        pumpLinkEvents();
        if (!*alive)
            return last;
        const std::optional<EchoReply> reply = transport_->echo(destination_, ttl, data, sendTimeout_);
        if (reply) {
            const QString address = AddressToText(reply->address);
            ReportEchoReply(address, *reply);
            last = address;
        } else if (traceMode_) {
            // A silent hop is retried until timeouts_ reaches kTraceAttempts. Starting at 0, hop 3
            // is sent six times in all; then timeouts_ returns to 0, ttl is left alone and the
            // loop moves on to hop 4.
            if (++timeouts_ >= kTraceAttempts)
                timeouts_ = 0;
            else
                --ttl;
        } else {
            emit PingStatus(QStringLiteral("Request Timeout"), QStringLiteral("0"));
        }
        if (!*alive)
            return last;
    }
    return last;
}

void clsICMP::ReportEchoReply(const QString& address, const EchoReply& reply)
{
    const std::shared_ptr<bool> alive = alive_;
    pumpLinkEvents();
    if (!*alive)
        return;
    const QString status = IcmpStatusText(reply.status);
    if (traceMode_) {
        // In a trace, every answer, error reports included, is a hop; the hop number advances only
        // when the object survived the handlers.
        emit TracertResponce(hopNumber_, address, reply.timeToLive);
        if (*alive)
            ++hopNumber_;
    } else if (reply.status != 0) {
        emit PingStatus(address, status);
    } else {
        emit PingResponce(address, QString::number(reply.dataSize), reply.timeToLive, reply.roundTripMs);
    }
}

QString clsICMP::GetLocalHostName()
{
    const QString name = LocalHostName();
    if (name.isEmpty())
        emit IcmpError(QStringLiteral("WSock32 Error%1").arg(LastApiError()));
    return name;
}

QString clsICMP::ResolveHostAddress(const QString& host)
{
    const quint32 address = ResolveAddress(trimBlanks(host).toString());
    destination_ = address;
    if (address == 0) {
        // Address 0 means the lookup failed and has already set the thread's latest error.
        emit IcmpError(QStringLiteral("Winsock Error%1").arg(LastApiError()));
        return {};
    }
    return AddressToText(address);
}

} // namespace ordel
