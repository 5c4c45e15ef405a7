/*
 * Packs and unpacks the bits, bytes and words of the module memory image, whose numbers are
 * big-endian. Every shift runs on an unsigned copy of the value, so a negative input moves its
 * bits unchanged instead of spreading a sign, and only the last conversion gives back a signed
 * type. The byte helpers work as inverse pairs: PackFlagsToByte and UnpackByteToFlags,
 * MakeLongFromBytes and SplitLong. The single-bit helpers share one range check on the bit number.
 */
#include "model/bit_ops.h"

namespace ordel {

uint8_t PackFlagsToByte(uint8_t f0, uint8_t f1, uint8_t f2, uint8_t f3, uint8_t f4, uint8_t f5, uint8_t f6,
                        uint8_t f7)
{
    return PackFlagsToByte(std::array<uint8_t, 8>{f0, f1, f2, f3, f4, f5, f6, f7});
}

uint8_t PackFlagsToByte(const std::array<uint8_t, 8>& flags)
{
    uint8_t value = 0;
    // Only a flag of exactly 1 sets its bit, so flag arrays that hold other marks still pack
    // cleanly.
    for (int i = 0; i < 8; ++i)
        if (flags[static_cast<std::size_t>(i)] == 1)
            value = static_cast<uint8_t>(value | (1u << i));
    return value;
}

std::array<uint8_t, 8> UnpackByteToFlags(uint8_t value)
{
    std::array<uint8_t, 8> flags{};
    for (int i = 0; i < 8; ++i)
        flags[static_cast<std::size_t>(i)] = static_cast<uint8_t>((value >> i) & 1);
    return flags;
}

uint8_t HiByte(int32_t value)
{
    // Casting to uint32_t first makes the shift logical: -1 gives 0xFF, not a sign-filled value.
    return static_cast<uint8_t>((static_cast<uint32_t>(value) >> 8) & 0xFF);
}

int32_t LoWordSigned(int32_t value)
{
    // The mask keeps bits 0-15 and the int16_t cast sign-extends them: 0x1FFFF gives -1 and
    // 0x17FFF gives 32767.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF));
}

int16_t MakeWord(uint8_t low, uint8_t high)
{
    // MakeWord(0x34, 0x12) is 0x1234; a high byte of 0x80 or more gives a negative word.
    return static_cast<int16_t>(static_cast<uint16_t>((high << 8) | low));
}

int32_t MakeLong(int16_t low, int16_t high)
{
    // Passing low through uint16_t keeps its sign bits out of the high half: MakeLong(-1, 0) is
    // 65535, not -1.
    const uint32_t bits = (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) | static_cast<uint16_t>(low);
    return static_cast<int32_t>(bits);
}

int32_t MakeLongFromBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    // The bytes 12 34 56 78 give MakeLong(0x5678, 0x1234), which is 0x12345678. That is the
    // inverse of SplitLong.
    return MakeLong(MakeWord(b3, b2), MakeWord(b1, b0));
}

std::array<uint8_t, 4> SplitLong(int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v)};
}

uint8_t SwapNibbles(uint8_t value)
{
    return static_cast<uint8_t>(((value & 0x0F) << 4) | (value >> 4));
}

int32_t SetBit32(int32_t value, int bit)
{
    if (bit < 0 || bit > 31)
        return value;
    return static_cast<int32_t>(static_cast<uint32_t>(value) | (1u << bit));
}

int32_t ClearBit32(int32_t value, int bit)
{
    if (bit < 0 || bit > 31)
        return value;
    return static_cast<int32_t>(static_cast<uint32_t>(value) & ~(1u << bit));
}

bool TestBit32(int32_t value, int bit)
{
    if (bit < 0 || bit > 31)
        return false;
    return (static_cast<uint32_t>(value) >> bit) & 1u;
}

QByteArray LongToBinaryText(int32_t value)
{
    // The text starts as all zeros and bit b lands at index 31 - b, so the value 5 ends in "101".
    QByteArray out(32, '0');
    for (int bit = 31; bit >= 0; --bit)
        if (TestBit32(value, bit))
            out[31 - bit] = '1';
    return out;
}

} // namespace ordel
