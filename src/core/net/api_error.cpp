/*
 * Keeps a per-thread number for the latest socket error and turns such numbers into sentences and
 * thrown ApiError values. RaiseApiError resolves number 0 to the thread's latest error and builds
 * the description from the caller's sentence plus GetApiErrorText. It then throws with the number
 * in raised form. GetApiErrorText accepts the raised and the plain form alike. The two helpers at
 * the end turn NUL-terminated or Windows-1252 data into QString.
 */
#include "net/api_error.h"

#include "base/cp1252.h"
#include "net/blank_trim.h"
#include "net/wsa_codes.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ordel {
namespace {

// thread_local, so each thread sees only its own latest failure; it starts at 0.
thread_local int32_t lastError = 0;

// Null for any number without a text; GetApiErrorText turns that into ".".
const char* textOf(int32_t number)
{
    switch (number) {
    case wsa::Interrupted: return "A blocking operation was interrupted.";
    case wsa::AccessDenied: return "Access to the socket was denied.";
    case wsa::BadArgument: return "An invalid argument was supplied.";
    case wsa::WouldBlock: return "The operation could not be completed at once and goes on in the background.";
    case wsa::InProgress: return "A blocking operation is in progress.";
    case wsa::NotASocket: return "The operation was attempted on something that is not a socket.";
    case wsa::MessageTooLong: return "The datagram was too long.";
    case wsa::ProtocolNotSupported: return "The protocol is not supported.";
    case wsa::OperationNotSupported: return "The operation is not supported on this kind of socket.";
    case wsa::AddressInUse: return "The address and port are already in use.";
    case wsa::AddressNotAvailable: return "The address is not valid as a target.";
    case wsa::NetworkDown: return "The network is down.";
    case wsa::NetworkUnreachable: return "The network cannot be reached.";
    case wsa::ConnectionAborted: return "The connection was aborted on this computer.";
    case wsa::ConnectionReset: return "The connection was reset by the remote host.";
    case wsa::NoBufferSpace: return "No buffer space is available.";
    case wsa::AlreadyConnected: return "The socket is already connected.";
    case wsa::NotConnected: return "The socket is not connected.";
    case wsa::TimedOut: return "The connection attempt timed out: the remote host did not answer.";
    case wsa::ConnectionRefused: return "The connection was refused by the remote host.";
    case wsa::HostDown: return "The remote host is down.";
    case wsa::HostUnreachable: return "The remote host cannot be reached.";
    case wsa::HostNotFound: return "The host was not found.";
    case wsa::TryAgain: return "The host name could not be looked up now; try again later.";
    case wsa::NoData: return "The name is known but has no address.";
    default: return nullptr;
    }
}

bool endsSentence(const QString& text)
{
    return !text.isEmpty() && (text.endsWith(u'.') || text.endsWith(u'?') || text.endsWith(u'!'));
}

QString programName()
{
    // Without an application object there is no executable path, so a fixed name is used.
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("ordel");
}

} // namespace

int32_t LastApiError()
{
    return lastError;
}

void SetLastApiError(int32_t number)
{
    lastError = number;
}

// The base class is built before the members, so description_ is still intact when it is converted
// for what(), before it is moved.
ApiError::ApiError(int32_t number_, QString source_, QString description_, QString helpFile_, int32_t helpContext_)
    : std::runtime_error(description_.toStdString())
    , number(number_)
    , source(std::move(source_))
    , description(std::move(description_))
    , helpFile(std::move(helpFile_))
    , helpContext(helpContext_)
{
}

QString GetApiErrorText(int32_t number, const QString& separator)
{
    const int32_t saved = lastError;
    int32_t n = number;
    if (n == 0)
        n = lastError;
    else if ((n & 0x8000) == 0)
        n &= 0xFFFF;
    lastError = 0;

    const char* found = textOf(n);
    QString text = found ? QString::fromLatin1(found) : QString();
    const QString crlf = QStringLiteral("\r\n");
    // An empty separator makes left(1) empty, so line breaks are removed instead of replaced.
    if (separator != crlf)
        text.replace(crlf, separator.left(1));
    if (text.endsWith(crlf))
        text.chop(2);
    // An unknown number leaves the text empty, which then becomes ".".
    if (!endsSentence(text))
        text += u'.';

    lastError = saved;
    return text;
}

int32_t RaisedErrorNumber(int32_t number)
{
    return static_cast<int32_t>(static_cast<uint32_t>(number) + 0x80070000u);
}

void RaiseApiError(int32_t number, QString source, QString description, QString helpFile, int32_t helpContext,
                   const QString& separator)
{
    if (number == 0)
        number = lastError;
    if (source.isEmpty())
        source = programName();
    // This check comes after the source is filled in but before anything is thrown, so an empty
    // description just returns.
    if (description.isEmpty())
        return;
    description = trimBlanks(description).toString();
    if (!endsSentence(description))
        description += u'.';
    // The exception carries the raised number, while GetApiErrorText gets the plain one; the text
    // comes out the same either way.
    throw ApiError(RaisedErrorNumber(number), std::move(source),
                   description + separator + GetApiErrorText(number, separator), std::move(helpFile), helpContext);
}

QString StripNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString TextFromAnsiBytes(QByteArrayView bytes, qsizetype length)
{
    if (bytes.isEmpty() || length == 0)
        return {};
    // Any negative length, not only -1, means "up to the first NUL". "AB\0C" gives "AB" with -1,
    // and all four bytes with length 10, because the length is clamped to the block.
    if (length < 0) {
        const qsizetype nul = bytes.indexOf('\0');
        length = nul < 0 ? bytes.size() : nul;
    }
    if (length <= 0)
        return {};
    return fromCp1252(bytes.first(std::min(length, bytes.size())));
}

} // namespace ordel
