/*
 * Converts between byte texts and upper-case hexadecimal text, in spaced, compact or line-broken
 * form, and filters and checks typed hex. Every reader first drops blanks with withoutBlanks, then
 * reads two digits at a time through groupValue and hexDigitValue. The readers differ only in how
 * they treat a non-hex group and zero or control bytes.
 */
#include "model/hex_text.h"

namespace ordel {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";


// Upper-cases ASCII letters only and does not depend on the locale; every other byte passes
// through unchanged.
char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void appendPair(QByteArray& out, uint8_t b)
{
    out.append(kHexDigits[b >> 4]);
    out.append(kHexDigits[b & 0x0F]);
}

QByteArray withoutBlanks(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out.append(c);
    return out;
}

// The value of one group of one or two characters, or -1 when it is not hex.
int groupValue(QByteArrayView group)
{
    // A single digit gives its own value, so an odd last digit "F" reads as 15.
    int value = 0;
    for (char c : group) {
        const int v = hexDigitValue(c);
        if (v < 0)
            return -1;
        value = value * 16 + v;
    }
    return value;
}

} // namespace

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray AsciiToHex(QByteArrayView text, bool compact)
{
    QByteArray out;
    out.reserve(text.size() * (compact ? 2 : 3));
    for (char c : text) {
        appendPair(out, static_cast<uint8_t>(c));
        if (!compact)
            out.append(' ');
    }
    return out;
}

QByteArray AsciiToHexLines(QByteArrayView text, bool compact)
{
    // At most "0D 0A\r\n" for two bytes, "0D\r\n" or "41 " for one.
    QByteArray out(text.size() * 4, Qt::Uninitialized);
    char* at = out.data();
    auto put = [&at](uint8_t b) {
        *at++ = kHexDigits[b >> 4];
        *at++ = kHexDigits[b & 0x0F];
    };
    // Traced in spaced form, "A\r\n" gives "41 0D 0A\r\n": the CR LF pair shares one line and is
    // not followed by a blank.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        put(static_cast<uint8_t>(c));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // A CR LF pair shares one line.
            *at++ = ' ';
            put('\n');
            ++i;
        }
        // After a CR LF pair, c is still the CR, so that pair gets only one line break.
        if (c == '\r' || c == '\n') {
            *at++ = '\r';
            *at++ = '\n';
        } else if (!compact) {
            *at++ = ' ';
        }
    }
    out.truncate(at - out.constData());
    return out;
}

QByteArray HexToAscii(QByteArrayView hex, bool barForZero)
{
    if (hex.size() < 2)
        return {};
    const QByteArray digits = withoutBlanks(hex);
    if (digits.size() < 2)
        return {};
    QByteArray out;
    out.reserve(digits.size() / 2 + 1);
    // Keeps the last valid value, so a bad group repeats it: "41ZZ42" gives "AAB", and a bad first
    // group gives 0.
    int previous = 0;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int v = groupValue(QByteArrayView(digits).sliced(i, std::min<qsizetype>(2, digits.size() - i)));
        if (v >= 0)
            previous = v;
        // A zero that comes from a repeated or defaulted value is also shown as "|" when
        // barForZero is set.
        out.append(previous == 0 && barForZero ? '|' : static_cast<char>(previous));
    }
    return out;
}

std::optional<QByteArray> HexToPrintable(QByteArrayView hex)
{
    if (hex.size() < 2)
        return QByteArray();
    const QByteArray digits = withoutBlanks(hex);
    if (digits.size() < 2)
        return QByteArray();
    QByteArray out;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int v = groupValue(QByteArrayView(digits).sliced(i, std::min<qsizetype>(2, digits.size() - i)));
        if (v < 0)
            return std::nullopt;
        // Zero and every other control byte share the same "|" mark, so the output cannot be read
        // back into the original bytes.
        out.append(v < 32 ? '|' : static_cast<char>(v));
    }
    return out;
}

QByteArray FormatHexPairs(QByteArrayView hex, bool compact)
{
    QByteArray digits = withoutBlanks(hex);
    for (char& c : digits)
        c = upper(c);
    if (compact || digits.size() < 2)
        return digits;
    QByteArray out;
    out.reserve(digits.size() * 3 / 2 + 1);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        if (i > 0)
            out.append(' ');
        // An odd last digit stands alone, so "abc" becomes "AB C".
        out.append(QByteArrayView(digits).sliced(i, std::min<qsizetype>(2, digits.size() - i)));
    }
    return out;
}

QByteArray FilterHexChars(QByteArrayView text, bool noBlanks)
{
    QByteArray out;
    for (char c : text) {
        const char u = upper(c);
        // Other characters are dropped rather than rejected, so "1g 2" gives "1 2".
        if (hexDigitValue(u) >= 0 || (u == ' ' && !noBlanks))
            out.append(u);
    }
    return out;
}

bool IsHexText(QByteArrayView text)
{
    // Empty text is refused, so a cleared field never counts as valid hex.
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (hexDigitValue(c) < 0)
            return false;
    return true;
}

} // namespace ordel
