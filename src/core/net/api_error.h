#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace ordel {

// Errors of the network layer carry the socket error numbers the network
// module screens show to the user ("ErrorNr: #10061"); wsa_codes.h names
// them. Like a thread's last system error, the layer keeps the number of the
// latest failure per thread.
int32_t LastApiError();
void SetLastApiError(int32_t number);

// An error the network layer hands to its caller: the number in its raised
// form (see RaiseApiError), where it came from, and a description made of
// the caller's sentence and the error's own text.
struct ApiError : std::runtime_error {
    ApiError(int32_t number, QString source, QString description, QString helpFile = {}, int32_t helpContext = 0);
    int32_t number;
    QString source;
    QString description;
    QString helpFile;
    int32_t helpContext;
};

// One sentence describing an error number, always ending in ".", "?" or "!"
// ("." alone for a number without a text). Number 0 means the latest error of
// the thread; a number whose bit 15 is clear is looked up by its low 16 bits,
// so the raised form of an error gives the same text as the error itself.
// Line breaks inside the text become the first character of the separator
// unless the separator is CR LF. The thread's latest error is unchanged
// afterwards.
QString GetApiErrorText(int32_t number, const QString& separator);

// The raised form of an error number: number + 0x80070000, wrapping.
int32_t RaisedErrorNumber(int32_t number);

// Throws an ApiError: number 0 means the thread's latest error; an empty
// source becomes the program's name; the description is trimmed, gets a
// final "." unless it ends in ".", "?" or "!", and is followed by the
// separator and GetApiErrorText. An empty description throws nothing.
void RaiseApiError(int32_t number, QString source, QString description, QString helpFile = {}, int32_t helpContext = 0,
                   const QString& separator = QStringLiteral("\r\n"));

// The text up to its first NUL character (all of it when it has none).
QString StripNul(const QString& text);

// Bytes in the Windows-1252 code page as text: length bytes of the block, or
// with length -1 everything up to the first NUL; a length of 0 or an empty
// block gives the empty text.
QString TextFromAnsiBytes(QByteArrayView bytes, qsizetype length = -1);

// Socket handles: 0 (never made) and -1 (closed) are the two that name no
// socket.
inline bool IsValidHandle(int32_t handle)
{
    return handle < -1 || handle > 0;
}
inline bool IsInvalidHandle(int32_t handle)
{
    return !IsValidHandle(handle);
}

// Milliseconds from start to end on a 32-bit millisecond counter that wraps.
inline uint32_t TickDifference(uint32_t start, uint32_t end)
{
    return end - start;
}

} // namespace ordel
