#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

namespace ordel {

// Bit, byte and word packing. Numbers inside the module memory image are
// big-endian; these helpers put them together and take them apart.

// Bit i of the result is set when fi is exactly 1 (any other value, 2
// included, leaves it clear); f0 is bit 0.
uint8_t PackFlagsToByte(uint8_t f0, uint8_t f1, uint8_t f2, uint8_t f3, uint8_t f4, uint8_t f5, uint8_t f6,
                        uint8_t f7);
uint8_t PackFlagsToByte(const std::array<uint8_t, 8>& flags);

// Element i is bit i of value (0 or 1).
std::array<uint8_t, 8> UnpackByteToFlags(uint8_t value);

// Bits 8-15.
uint8_t HiByte(int32_t value);

// The low 16 bits, sign-extended from bit 15.
int32_t LoWordSigned(int32_t value);

// high * 256 + low as a signed 16-bit number.
int16_t MakeWord(uint8_t low, uint8_t high);

// high * 65536 + (low & 0xFFFF), high signed.
int32_t MakeLong(int16_t low, int16_t high);

// b0 is the most significant byte.
int32_t MakeLongFromBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);

// The four bytes of value, most significant first.
std::array<uint8_t, 4> SplitLong(int32_t value);

// 0x12 gives 0x21.
uint8_t SwapNibbles(uint8_t value);

// Bit numbers 0-31; bit 31 is the sign bit. A bit number outside 0-31
// leaves the value unchanged and tests False.
int32_t SetBit32(int32_t value, int bit);
int32_t ClearBit32(int32_t value, int bit);
bool TestBit32(int32_t value, int bit);

// 32 characters "0"/"1", bit 31 first.
QByteArray LongToBinaryText(int32_t value);

} // namespace ordel
