/*
 * Reads and writes IPv4 addresses as dotted text. parseDottedQuad cuts the text at each dot, and
 * readPart checks and converts each part. The parts are shifted in so that the first one ends in
 * the top byte, and AddressToText takes the bytes back out in the same order.
 */
#include "net/dotted_address.h"

#include "net/blank_trim.h"

namespace ordel {
namespace {

// One part: blanks, 1-3 digits, blanks.
std::optional<quint32> readPart(QStringView part)
{
    const QStringView digits = trimBlanks(part);
    if (digits.size() < 1 || digits.size() > 3)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar ch : digits) {
        const char16_t c = ch.unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    // Three digits at most keep the value below 1000, so it cannot overflow before this range
    // check.
    if (value > 255)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<quint32> parseDottedQuad(QStringView text)
{
    quint32 address = 0;
    int parts = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype dot = text.indexOf(u'.', start);
        const QStringView part = dot < 0 ? text.mid(start) : text.mid(start, dot - start);
        const auto value = readPart(part);
        if (!value || ++parts > 4)
            return std::nullopt;
        address = (address << 8) | *value;
        if (dot < 0)
            break;
        start = dot + 1;
    }
    if (parts != 4)
        return std::nullopt;
    return address;
}

bool IsIPAddress(QStringView text)
{
    return parseDottedQuad(text).has_value();
}

QString AddressToText(quint32 address)
{
    if (address == 0)
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

} // namespace ordel
