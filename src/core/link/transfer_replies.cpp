#include "link/transfer_replies.h"

#include "link/reply_judging.h"
#include "model/hex_text.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

namespace ordel {
namespace {

// Two hex digits at from (0-based) of text.
std::optional<uint8_t> hexPair(QByteArrayView text, qsizetype from)
{
    if (from + 2 > text.size())
        return std::nullopt;
    const int high = hexDigitValue(text[from]);
    const int low = hexDigitValue(text[from + 1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<uint8_t>(high * 16 + low);
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Removes every occurrence of word (upper case) from text, ignoring case.
QByteArray withoutWord(QByteArrayView text, QByteArrayView word)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool hit = i + word.size() <= text.size();
        for (qsizetype k = 0; hit && k < word.size(); ++k)
            hit = upper(text[i + k]) == word[k];
        if (hit) {
            i += word.size();
        } else {
            out.append(text[i]);
            ++i;
        }
    }
    return out;
}

// The first "OK" of text, ignoring case; -1 when there is none.
qsizetype firstOk(QByteArrayView text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (upper(text[i]) == 'O' && upper(text[i + 1]) == 'K')
            return i;
    return -1;
}

} // namespace

std::optional<std::array<uint8_t, kEepromPageCount>> parsePageCrcList(QByteArrayView reply)
{
    QByteArray text = withoutWord(withoutWord(reply, "CRC8"), "OK");
    text.removeIf([](char c) { return c == ' ' || c == '\r' || c == '\n'; });
    if (text.size() != 4 * kEepromPageCount)
        return std::nullopt;
    std::array<uint8_t, kEepromPageCount> crcs{};
    for (int page = 0; page < kEepromPageCount; ++page) {
        // The word's first two digits are not used, but must be hex like the rest.
        if (!hexPair(text, 4 * page))
            return std::nullopt;
        const std::optional<uint8_t> crc = hexPair(text, 4 * page + 2);
        if (!crc)
            return std::nullopt;
        crcs[static_cast<std::size_t>(page)] = *crc;
    }
    return crcs;
}

PageCrcReply judgePageCrcReply(QByteArrayView reply)
{
    if (replyAccepted(reply))
        return {parsePageCrcList(reply), false};
    return {std::nullopt, replyContains(reply, "ERROR")};
}

WriteEcho parseWriteEcho(QByteArrayView reply)
{
    QByteArrayView echo = reply;
    if (reply.size() > 10) {
        const qsizetype ok = firstOk(reply);
        const qsizetype start = std::max<qsizetype>(0, ok - 8);
        echo = ok < 0 ? QByteArrayView() : reply.sliced(start, ok - start);
        // Fewer than eight characters before "OK": the fields are counted from
        // the reply's start, so missing ones stay empty.
    }
    WriteEcho out;
    out.page = hexPair(echo, 0);
    if (const std::optional<uint8_t> offset = hexPair(echo, 2))
        out.piece = static_cast<int>(std::nearbyint(*offset / 16.0));
    out.crc = hexPair(echo, 5);
    return out;
}

} // namespace ordel
