/*
 * Turns host names and addresses into each other for the socket layer. Dotted text is always read
 * by parseDottedQuad first. Only a name that passes the empty, numeric-form, localhost and
 * loopback-only checks reaches QHostInfo, whose lookups block the calling thread. Failed lookups
 * set the thread's latest error through SetLastApiError before giving 0 or the empty text, and
 * ReportApiError can pick that error up later.
 */
#include "net/host_resolution.h"

#include "net/api_error.h"
#include "net/dotted_address.h"
#include "net/target_guard.h"
#include "net/wsa_codes.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNetGuard)

namespace ordel {
namespace {

constexpr quint32 kLocalhost = 0x7F000001u;

quint32 notFound(int32_t error)
{
    SetLastApiError(error);
    return 0;
}

} // namespace

quint32 ResolveAddress(const QString& text)
{
    if (const auto address = parseDottedQuad(text))
        return *address;
    return ResolveHostName(text);
}

quint32 ResolveHostName(const QString& name)
{
    if (const auto address = parseDottedQuad(name))
        return *address;
    // Text that QHostAddress accepts as an address, though parseDottedQuad refused it (an IPv6
    // form, for example), is never sent to the resolver.
    if (name.isEmpty() || QHostAddress().setAddress(name))
        return notFound(wsa::HostNotFound);
    // Answered here, before the loopback check, so localhost resolves in any letter case even
    // while the program is restricted.
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return kLocalhost;
    if (netLoopbackOnly()) {
        qCWarning(lcNetGuard, "refused to look up the name %s: the program is restricted to loopback addresses",
                  qPrintable(name));
        return notFound(wsa::HostNotFound);
    }
    const QHostInfo info = QHostInfo::fromName(name);
    if (info.error() == QHostInfo::HostNotFound)
        return notFound(wsa::HostNotFound);
    // Any failure other than an unknown name is reported as temporary.
    if (info.error() != QHostInfo::NoError)
        return notFound(wsa::TryAgain);
    for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toIPv4Address();
    }
    return notFound(wsa::NoData);
}

QString HostNameFromAddress(quint32 address)
{
    if (address == 0)
        return {};
    if (netLoopbackOnly()) {
        if (address == kLocalhost)
            return QStringLiteral("localhost");
        SetLastApiError(wsa::HostNotFound);
        return {};
    }
    const QString dotted = AddressToText(address);
    const QHostInfo info = QHostInfo::fromName(dotted);
    // A reverse lookup that only hands the dotted text back counts as no name.
    if (info.error() != QHostInfo::NoError || info.hostName().isEmpty() || info.hostName() == dotted) {
        SetLastApiError(wsa::HostNotFound);
        return {};
    }
    return info.hostName();
}

QString LocalHostName()
{
    return QHostInfo::localHostName();
}

void ReportApiError(int32_t& ErrorNumber, const QString& Text)
{
    if (ErrorNumber == 0)
        ErrorNumber = LastApiError();
    RaiseApiError(ErrorNumber, QStringLiteral("MWinsock"), Text, {}, 0, QStringLiteral("\r\n"));
}

} // namespace ordel
