/*
 * Computes the program's CRC-8, CRC-16 and CRC-32 from 256-entry lookup tables that are built and
 * checked at compile time. Each CRC-16 and CRC-32 routine feeds its bytes through one running
 * update function. The whole-message forms wrap that update with the start value and final step,
 * and the file forms call the same update once per file chunk. forEachFileChunk reads a file from
 * a 0-based position in pieces and calls pumpEvents at every 10000-byte boundary, so a long file
 * does not freeze the window. The file forms return 0 for a missing or empty file and for any
 * failed read.
 */
#include "model/crc1632.h"

#include "base/event_pump.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordel {
namespace {

// The CRC-8 table is built most significant bit first. Entry i is the register after eight shifts
// with i loaded.
constexpr std::array<uint8_t, 256> makeCrc8Table()
{
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        uint8_t c = static_cast<uint8_t>(i);
        for (int k = 0; k < 8; ++k)
            c = (c & 0x80) ? static_cast<uint8_t>((c << 1) ^ 0x07) : static_cast<uint8_t>(c << 1);
        t[static_cast<std::size_t>(i)] = c;
    }
    return t;
}

// The reflected tables shift right, least significant bit first, and XOR the reversed polynomial.
// CRC-16 and CRC-32 use this form.
template <class T>
constexpr std::array<T, 256> makeReflectedTable(T poly)
{
    std::array<T, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        T c = static_cast<T>(i);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? static_cast<T>((c >> 1) ^ poly) : static_cast<T>(c >> 1);
        t[i] = c;
    }
    return t;
}

constexpr auto kCrc8 = makeCrc8Table();
constexpr auto kCrc16 = makeReflectedTable<uint16_t>(0xA001);
constexpr auto kCrc32 = makeReflectedTable<uint32_t>(0xEDB88320u);

// These asserts pin three sample entries of each table, so a change to the table builders fails at
// compile time.
static_assert(kCrc8[1] == 0x07 && kCrc8[0x80] == 0x89 && kCrc8[0xFF] == 0xF3);
static_assert(kCrc16[1] == 0xC0C1 && kCrc16[0x80] == 0xA001 && kCrc16[0xFF] == 0x4040);
static_assert(kCrc32[1] == 0x77073096u && kCrc32[0x80] == 0xEDB88320u && kCrc32[0xFF] == 0x2D02EF8Du);

// The window gets a chance to run after every this many bytes of a file.
constexpr qint64 kPumpInterval = 10000;

// Feeds the bytes of the file from the 0-based position start to its end
// into step, in pieces ending at multiples of kPumpInterval. False on a read
// failure.
template <class Step>
bool forEachFileChunk(QFile& file, qint64 start, Step step)
{
    // A failed seek counts as a read failure. The caller then returns 0.
    if (!file.seek(start))
        return false;
    qint64 pos = start;
    const qint64 size = file.size();
    while (pos < size) {
        // Each piece ends at the next multiple of kPumpInterval or at the file end. For a start of
        // 25000, the first piece is 5000 bytes and the following pieces are 10000.
        const qint64 boundary = (pos / kPumpInterval + 1) * kPumpInterval;
        const qint64 want = std::min(boundary, size) - pos;
        const QByteArray chunk = file.read(want);
        // A short read stops the whole checksum instead of letting it cover part of the file.
        if (chunk.size() != want)
            return false;
        step(QByteArrayView(chunk));
        pos += want;
        // The events are pumped only when a piece ends on a boundary, not after a short last
        // piece.
        if (pos % kPumpInterval == 0)
            pumpEvents();
    }
    return true;
}

} // namespace

const std::array<uint8_t, 256>& CRC1632::crc8Table() { return kCrc8; }
const std::array<uint16_t, 256>& CRC1632::crc16Table() { return kCrc16; }
const std::array<uint32_t, 256>& CRC1632::crc32Table() { return kCrc32; }

uint8_t CRC1632::crc8_update(uint8_t nData, uint8_t CRC8)
{
    // The register is only 8 bits wide, so after eight shifts nothing is left of the old value.
    // One lookup of data XOR crc is the whole step.
    return kCrc8[static_cast<uint8_t>(nData ^ CRC8)];
}

uint8_t CRC1632::CRC8(QByteArrayView sMessage)
{
    uint8_t crc = 0xFF;
    for (char c : sMessage)
        crc = kCrc8[static_cast<uint8_t>(static_cast<uint8_t>(c) ^ crc)];
    return crc;
}

uint32_t CRC1632::crc32Update(uint32_t crc, QByteArrayView data)
{
    for (char c : data)
        crc = (crc >> 8) ^ kCrc32[(crc ^ static_cast<uint8_t>(c)) & 0xFF];
    return crc;
}

uint16_t CRC1632::crc16Update(uint16_t crc, QByteArrayView data)
{
    for (char c : data)
        crc = static_cast<uint16_t>((crc >> 8) ^ kCrc16[(crc ^ static_cast<uint8_t>(c)) & 0xFF]);
    return crc;
}

int32_t CRC1632::Crc32(QByteArrayView sMessage)
{
    return crc32End(crc32Update(crc32Begin(), sMessage));
}

int16_t CRC1632::CRC16(QByteArrayView sMessage)
{
    // The CRC-16 starts at 0 and has no final XOR, so the raw register is the result, kept as its
    // bit pattern.
    return static_cast<int16_t>(crc16Update(0, sMessage));
}

int32_t CRC1632::Crc32File(const QString& sFilename, int32_t StartOffset)
{
    if (!IsFileExist(sFilename))
        return 0;
    QFile file(sFilename);
    // StartOffset is 1-based, so a value below 1 has no byte to start at.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || StartOffset < 1)
        return 0;
    uint32_t crc = crc32Begin();
    // The 1-based offset becomes the 0-based seek position.
    if (!forEachFileChunk(file, qint64(StartOffset) - 1, [&](QByteArrayView d) { crc = crc32Update(crc, d); }))
        return 0;
    return crc32End(crc);
}

int16_t CRC1632::CRC16File(const QString& sFilename, int32_t& lOffset)
{
    if (!IsFileExist(sFilename))
        return 0;
    QFile file(sFilename);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return 0;
    // lOffset is a reference, so the replacement value 1 also reaches the caller.
    if (lOffset < 1 || lOffset > file.size())
        lOffset = 1;
    uint16_t crc = 0;
    if (!forEachFileChunk(file, qint64(lOffset) - 1, [&](QByteArrayView d) { crc = crc16Update(crc, d); }))
        return 0;
    return static_cast<int16_t>(crc);
}

bool CRC1632::IsFileExist(const QString& FileNames)
{
    if (FileNames.isEmpty())
        return false;
    const QFileInfo info(FileNames);
    const QDir dir = info.dir();
    // A missing folder ends the search early. Without that check, entryList would be asked about a
    // folder that is not there.
    if (!dir.exists())
        return false;
    // Without QDir::Hidden and QDir::System the search skips hidden files,
    // folders and device or socket entries, as a search for normal files does.
    return !dir.entryList(QStringList{info.fileName()}, QDir::Files).isEmpty();
}

} // namespace ordel
