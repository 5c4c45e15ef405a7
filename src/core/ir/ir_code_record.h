#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace ordel {

struct ProjectData;

// The module's binary form of one infrared code: a 44-byte header followed by
// one pattern symbol per burst pair. Records are carried as QByteArrays, one
// byte per code byte. 16-bit values are little-endian.
inline constexpr int kIrHeaderSize = 44;
inline constexpr int kIrTotalLengthOffset = 0;
inline constexpr int kIrChecksumOffset = 1;
inline constexpr int kIrFixedOffset = 2; // 06 00 FF FF in every stored record
inline constexpr int kIrTriggerLengthOffset = 6;
inline constexpr int kIrCarrierOffset = 7;
inline constexpr int kIrModeOffset = 8;
inline constexpr int kIrOffTimeOffset = 9; // 8 entries, 2 bytes each
inline constexpr int kIrOnTimeOffset = 25; // 8 entries, 2 bytes each
inline constexpr int kIrPairCountOffset = 41;
inline constexpr int kIrRepeatsOffset = 42;
inline constexpr int kIrPauseOffset = 43;
inline constexpr int kIrTimingPairs = 8;
// Modes from this value on carry no repeat count and no timing table that
// the program can show.
inline constexpr int kIrFirstOpaqueMode = 16;
// A learned record is refused below this length: the rewrite touches bytes 0-5.
inline constexpr int kIrLearnedMinimumLength = 6;

// Sum of bytes 2 to the end, modulo 256.
uint8_t IrRecordChecksum(QByteArrayView record);

// Writes the checksum into byte 1 (records of two bytes or more).
void setIrRecordChecksum(QByteArray& record);

// A time in microseconds as 8-microsecond units, rounded to the nearest unit
// (halves to the even one); 0 for a time of 0 or less (an entry not in use);
// nullopt when the units do not fit 16 bits.
std::optional<uint16_t> irTimeUnits(int64_t micros);

// A stored time in microseconds.
inline int irTimeMicros(uint8_t low, uint8_t high)
{
    return (low + 256 * high) * 8;
}

// The code length a slot really holds: its stored length, at most the 230
// bytes the slot has room for (a damaged project file may claim more).
int storedIrCodeLength(const ProjectData& data, int slot);

// Stores code as the code of slot 0-95: clears all 230 code bytes, then
// copies code and sets the code length. An empty code leaves the slot empty.
// The other fields of the slot stay. A slot outside 0-95 or a code longer
// than 230 bytes changes nothing and gives false.
bool SetIRCodeBytes(ProjectData& data, int slot, QByteArrayView code);

// The stored code of slot 0-95 (at most 230 bytes); empty for an empty slot
// or a slot outside 0-95.
QByteArray GetIRCodeBytes(const ProjectData& data, int slot);

// The stored form of a code learned through the module: the first L bytes
// of the reply (L = byte 0), with bytes 1-5 rewritten to the stored header
// and the checksum computed. Empty when the reply is refused: empty, byte 2
// not 0, shorter than L, or L below 6 or above the 230 bytes a slot holds.
QByteArray FixLearnedCodeHeader(QByteArrayView reply);

// The hex view of a code: each byte as two upper-case hex digits and a
// blank, ten bytes a line, every line ended by CR LF.
QByteArray IrHexViewText(QByteArrayView code);

} // namespace ordel
