/*
 * Maps a Qt socket error to a socket error number from wsa_codes.h, one fixed number for each
 * listed Qt error kind, except NetworkError, which is told apart by comparing Qt's error text with
 * Qt's own translated strings.
 */
#include "net/socket_errors.h"

#include "net/wsa_codes.h"

#include <QCoreApplication>

namespace ordel {
namespace {

bool sameText(const QString& errorText, const char* qtSource)
{
    // True only on an exact match with the string Qt translates under the QNativeSocketEngine
    // context, so the check follows whatever language Qt runs in; any other wording, including an
    // empty text, does not match.
    return errorText == QCoreApplication::translate("QNativeSocketEngine", qtSource);
}

} // namespace

int32_t socketErrorNumber(QAbstractSocket::SocketError error, const QString& errorText)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return wsa::ConnectionRefused;
    case QAbstractSocket::RemoteHostClosedError: return wsa::ConnectionReset;
    case QAbstractSocket::HostNotFoundError: return wsa::HostNotFound;
    case QAbstractSocket::SocketAccessError: return wsa::AccessDenied;
    case QAbstractSocket::SocketResourceError: return wsa::NoBufferSpace;
    case QAbstractSocket::SocketTimeoutError: return wsa::TimedOut;
    case QAbstractSocket::DatagramTooLargeError: return wsa::MessageTooLong;
    case QAbstractSocket::AddressInUseError: return wsa::AddressInUse;
    case QAbstractSocket::SocketAddressNotAvailableError: return wsa::AddressNotAvailable;
    case QAbstractSocket::UnsupportedSocketOperationError: return wsa::OperationNotSupported;
    case QAbstractSocket::UnfinishedSocketOperationError: return wsa::InProgress;
    case QAbstractSocket::OperationError: return wsa::BadArgument;
    case QAbstractSocket::NetworkError:
        if (sameText(errorText, "Network unreachable"))
            return wsa::NetworkUnreachable;
        if (sameText(errorText, "Host unreachable"))
            return wsa::HostUnreachable;
        if (sameText(errorText, "Connection timed out"))
            return wsa::TimedOut;
        // A NetworkError whose text matches none of the three strings ends here, the same as any
        // error kind not listed above.
        return wsa::NetworkDown;
    default: return wsa::NetworkDown;
    }
}

} // namespace ordel
