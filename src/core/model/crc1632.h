#pragma once

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

namespace ordel {

// The program's three checksums:
//  CRC-8 (poly 0x07, start 0xFF, not reflected, no final XOR)
//  CRC-16/ARC (poly 0x8005 reflected, start 0)
//  CRC-32/IEEE (poly 0x04C11DB7 reflected, start and final XOR 0xFFFFFFFF)
// Results keep the bit pattern of the CRC; CRC-16 and CRC-32 are returned as
// signed numbers because that is how files store them.
class CRC1632 {
public:
    // One CRC-8 step: the caller chooses the start value and applies no final XOR.
    static uint8_t crc8_update(uint8_t nData, uint8_t CRC8);

    static uint8_t CRC8(QByteArrayView sMessage);
    static int32_t Crc32(QByteArrayView sMessage);
    static int16_t CRC16(QByteArrayView sMessage);

    // CRC-32 of the file from the 1-based position StartOffset to its end.
    // A missing or empty file, or any read failure, gives 0; a start below 1
    // gives 0; a start beyond the end gives 0.
    static int32_t Crc32File(const QString& sFilename, int32_t StartOffset);

    // CRC-16 of the file from the 1-based position lOffset to its end. An
    // offset below 1 or beyond the file's length is replaced by 1 in the
    // caller's variable. A missing or empty file gives 0.
    static int16_t CRC16File(const QString& sFilename, int32_t& lOffset);

    // True when a directory search finds a matching normal file: not a
    // folder, not hidden, not a device or socket. Wildcards match.
    static bool IsFileExist(const QString& FileNames);

    static const std::array<uint8_t, 256>& crc8Table();
    static const std::array<uint16_t, 256>& crc16Table();
    static const std::array<uint32_t, 256>& crc32Table();

    // Running forms for data that arrives in pieces.
    static uint32_t crc32Begin() { return 0xFFFFFFFFu; }
    static uint32_t crc32Update(uint32_t crc, QByteArrayView data);
    static int32_t crc32End(uint32_t crc) { return static_cast<int32_t>(crc ^ 0xFFFFFFFFu); }
    static uint16_t crc16Update(uint16_t crc, QByteArrayView data);
};

} // namespace ordel
