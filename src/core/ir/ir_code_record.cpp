/*
 * Builds, checks and copies IR code records. It provides checksums over the bytes from offset 2
 * on, conversion of times to 8-microsecond units, and slot storage in a ProjectData. It also
 * rewrites a learned module reply into the stored header and produces a hex view.
 */
#include "ir/ir_code_record.h"

#include "model/hex_text.h"
#include "model/project_data.h"

#include <algorithm>
#include <cmath>

namespace ordel {

uint8_t IrRecordChecksum(QByteArrayView record)
{
    unsigned sum = 0;
    // Starting at offset 2 keeps the length byte and the checksum byte itself out of the sum.
    for (qsizetype i = kIrFixedOffset; i < record.size(); ++i)
        sum += static_cast<uint8_t>(record[i]);
    return static_cast<uint8_t>(sum & 0xFF);
}

void setIrRecordChecksum(QByteArray& record)
{
    if (record.size() > kIrChecksumOffset)
        record[kIrChecksumOffset] = static_cast<char>(IrRecordChecksum(record));
}

std::optional<uint16_t> irTimeUnits(int64_t micros)
{
    if (micros <= 0)
        return uint16_t{0};
    // With the default rounding mode, 12 microseconds gives 1.5 units, which becomes 2, and 20
    // microseconds gives 2.5, which also becomes 2.
    const double units = std::nearbyint(static_cast<double>(micros) / 8.0);
    if (units > 65535.0)
        return std::nullopt;
    return static_cast<uint16_t>(units);
}

int storedIrCodeLength(const ProjectData& data, int slot)
{
    if (slot < 0 || slot >= kIrSlotCount)
        return 0;
    return std::min<int>(data.IrCodeSlot[static_cast<std::size_t>(slot)].CodeLength, kIrCodeBytes);
}

bool SetIRCodeBytes(ProjectData& data, int slot, QByteArrayView code)
{
    if (slot < 0 || slot >= kIrSlotCount || code.size() > kIrCodeBytes)
        return false;
    IrCodeSlot& s = data.IrCodeSlot[static_cast<std::size_t>(slot)];
    // Clearing first leaves no bytes of a longer earlier code behind the new one.
    s.Code.fill(0);
    s.CodeLength = static_cast<uint8_t>(code.size());
    std::copy(code.begin(), code.end(), s.Code.begin());
    return true;
}

QByteArray GetIRCodeBytes(const ProjectData& data, int slot)
{
    const int length = storedIrCodeLength(data, slot);
    if (length == 0)
        return {};
    const IrCodeSlot& s = data.IrCodeSlot[static_cast<std::size_t>(slot)];
    return QByteArray(reinterpret_cast<const char*>(s.Code.data()), length);
}

QByteArray FixLearnedCodeHeader(QByteArrayView reply)
{
    // Byte 2 of the reply must be 0; the rewrite below sets it to 6.
    if (reply.size() <= kIrFixedOffset || reply[kIrFixedOffset] != 0)
        return {};
    const int length = static_cast<uint8_t>(reply[kIrTotalLengthOffset]);
    // A reply cut short is refused, for example L = 50 with only 40 bytes received.
    if (length < kIrLearnedMinimumLength || length > kIrCodeBytes || reply.size() < length)
        return {};
    QByteArray record = reply.first(length).toByteArray();
    record[0] = static_cast<char>(length);
    record[1] = 0;
    record[2] = 6;
    record[3] = 0;
    record[4] = static_cast<char>(0xFF);
    record[5] = static_cast<char>(0xFF);
    setIrRecordChecksum(record);
    return record;
}

QByteArray IrHexViewText(QByteArrayView code)
{
    constexpr qsizetype kLineChars = 30;
    const QByteArray hex = AsciiToHex(code, false);
    QByteArray out;
    // Thirty hex characters per line are ten bytes of two digits and a blank each.
    for (qsizetype i = 0; i < hex.size(); i += kLineChars)
        out += hex.mid(i, kLineChars) + "\r\n";
    return out;
}

} // namespace ordel
