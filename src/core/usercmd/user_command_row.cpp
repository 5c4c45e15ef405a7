/*
 * Writes user commands into the parallel per-command arrays of a UserCommand and turns stored data
 * back into what the editor shows. storeUserCommand trims a row's text and hands it to
 * storeUserCommandBytes, which sets the description, digits, length, lock time and CRC-8 together
 * so they describe the same command; only storeUserCommand touches the port enables. The other
 * helpers serve the editor: the hex box text, the byte count, character-view edits and the lock
 * list entries.
 */
#include "usercmd/user_command_row.h"

#include "base/cp1252.h"
#include "model/crc1632.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"

#include <algorithm>

namespace ordel {

void storeUserCommand(UserCommand& uc, int k, const UserCommandRow& row)
{
    if (k < 0 || k >= kUserCommandCount)
        return;
    const auto i = static_cast<std::size_t>(k);
    // The hex text is passed through FormatHexPairs with true, the compact form that
    // storeUserCommandBytes then counts and checksums.
    storeUserCommandBytes(uc, k, trimBlanks(row.description), FormatHexPairs(row.hexText, true), row.lockTime);
    uc.Com1Enable[i] = row.com1 ? kTrue : kFalse;
    uc.Com2Enable[i] = row.com2 ? kTrue : kFalse;
}

void storeUserCommandBytes(UserCommand& uc, int k, const QByteArray& description, const QByteArray& compactHex,
                           uint8_t lockTime)
{
    if (k < 0 || k >= kUserCommandCount)
        return;
    const auto i = static_cast<std::size_t>(k);
    uc.Description[i] = description;
    uc.HexData[i] = compactHex;
    // The length is clamped to INT16_MAX so that a very long text cannot wrap into a negative
    // int16_t, which shownHexText would read as no command.
    uc.HexLength[i] = static_cast<int16_t>(std::min<qsizetype>(compactHex.size(), INT16_MAX));
    uc.LockTime[i] = lockTime;
    // The checksum is taken over the bytes the digits stand for, not over the digit text.
    uc.Crc8[i] = CRC1632::CRC8(HexToAscii(compactHex, false));
}

QByteArray shownHexText(const UserCommand& uc, int k)
{
    if (k < 0 || k >= kUserCommandCount)
        return {};
    const auto i = static_cast<std::size_t>(k);
    // A damaged file may hold a negative length; it shows no command.
    const int length = uc.HexLength[i];
    const QByteArray stored = uc.HexData[i].raw();
    if (length <= 0 || stored.startsWith('\0'))
        return {};
    // A stored length of 120 still reads only the first 90 digits.
    return FormatHexPairs(stored.left(std::min<int>(length, kUserCommandHexChars)), false);
}

int hexTextByteCount(QByteArrayView hexText)
{
    const qsizetype digits = std::count_if(hexText.begin(), hexText.end(), [](char c) { return c != ' '; });
    // A last single digit rounds up: "ABC" has 3 digits and gives 2 bytes; "AB CD" has 4 and gives
    // 2.
    return int((digits + 1) / 2);
}

QByteArray bytesAfterCharacterEdit(QByteArrayView bytes, const QString& before, const QString& after,
                                   qsizetype caret)
{
    // Without one character per byte there is no mapping back to the old bytes.
    if (before.size() != bytes.size())
        return toCp1252(after);
    const qsizetype shorter = std::min(before.size(), after.size());
    // The changed stretch ends at the caret or behind it.
    const qsizetype maxTail = (caret >= 0 && caret <= after.size()) ? std::min(shorter, after.size() - caret) : shorter;
    qsizetype tail = 0;
    while (tail < maxTail && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    qsizetype head = 0;
    // head is bounded by shorter - tail so that head and tail never claim the same character.
    while (head < shorter - tail && before[head] == after[head])
        ++head;
    QByteArray out = bytes.first(head).toByteArray();
    out += toCp1252(after.mid(head, after.size() - head - tail));
    out += bytes.last(tail);
    return out;
}

QString lockTimeEntryText(int seconds)
{
    // Four blanks go in front and at most six characters are kept: 5 gives "    5 sek", 60 gives "
    // 60 sek".
    return (QStringLiteral("    ") + QString::number(seconds)).right(6) + QStringLiteral(" sek");
}

int lockTimeEntry(int storedSeconds)
{
    // A stored 75 shows entry 60; a negative value shows entry 0.
    return std::clamp(storedSeconds, 0, kUserCommandMaxLockTime);
}

} // namespace ordel
