/*
 * Pulls values out of module text replies. The helpers find a key while ignoring ASCII case, cut a
 * field that is clamped to the reply's end, read a lenient decimal, and decode a hex pair. Each
 * one returns 0, -1, an empty view or nothing instead of failing on short input.
 */
#include "link/reply_fields.h"
#include "model/hex_text.h"

#include <algorithm>
#include <climits>

namespace ordel {
namespace {

char foldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}


} // namespace

qsizetype indexOfNoCase(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    if (from < 0)
        from = 0;
    // An empty needle matches at from, including from == size (the end), and is refused only
    // beyond it.
    if (needle.isEmpty())
        return from <= text.size() ? from : -1;
    for (qsizetype i = from; i + needle.size() <= text.size(); ++i) {
        qsizetype k = 0;
        while (k < needle.size() && foldAscii(text[i + k]) == foldAscii(needle[k]))
            ++k;
        if (k == needle.size())
            return i;
    }
    return -1;
}

QByteArrayView fieldAt(QByteArrayView text, qsizetype pos, qsizetype n)
{
    if (pos < 0 || pos >= text.size() || n <= 0)
        return {};
    // The field is clamped to the text: with 10 bytes, pos 8 and n 4, only 2 bytes come back.
    return text.sliced(pos, std::min(n, text.size() - pos));
}

int32_t leadingDecimal(QByteArrayView field)
{
    int64_t value = 0;
    for (char c : field) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        // Clamping at every step keeps the value at or below INT32_MAX, so the int64 never
        // overflows; "1 2x" gives 12.
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

std::optional<uint8_t> hexPairAt(QByteArrayView field, qsizetype pos)
{
    if (pos < 0 || pos + 2 > field.size())
        return std::nullopt;
    const int hi = hexDigitValue(field[pos]);
    const int lo = hexDigitValue(field[pos + 1]);
    if (hi < 0 || lo < 0)
        return std::nullopt;
    // "aF" gives 10*16+15 = 175.
    return static_cast<uint8_t>(hi * 16 + lo);
}

} // namespace ordel
