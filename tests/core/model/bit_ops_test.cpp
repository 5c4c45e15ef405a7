/*
 * Checks the bit helpers that pack eight flags into a byte, join bytes into signed words and longs
 * and split them again, and set, clear or test single bits of a 32-bit value.
 */
#include "model/bit_ops.h"

#include <gtest/gtest.h>
#include <limits>

using namespace ordel;

namespace {

TEST(BitOps, PackCountsOnlyExactOnes)
{
    // Flags run from bit 0 upward, and only a value of exactly 1 sets a bit. Positions 0, 3 and 7
    // give 0x01 + 0x08 + 0x80 = 0x89, while the 2 is ignored.
    EXPECT_EQ(PackFlagsToByte(1, 0, 2, 1, 0, 0, 0, 1), 0x89);
    EXPECT_EQ(PackFlagsToByte(255, 3, 2, 0, 0, 0, 0, 0), 0x00);
    for (int v : {0x00, 0x01, 0x5A, 0x80, 0xFF})
        EXPECT_EQ(PackFlagsToByte(UnpackByteToFlags(static_cast<uint8_t>(v))), v);
    EXPECT_EQ(UnpackByteToFlags(0x83), (std::array<uint8_t, 8>{1, 1, 0, 0, 0, 0, 0, 1}));
}

TEST(BitOps, WordsAndLongs)
{
    // The low byte comes first, and the result is a signed 16-bit value, so 0x8000 reads as
    // -32768.
    EXPECT_EQ(MakeWord(0x34, 0x12), 0x1234);
    EXPECT_EQ(MakeWord(0x00, 0x80), -32768);
    // The low word comes first. A low word of -1 fills only bits 0 to 15, with no sign carried
    // into the high word.
    EXPECT_EQ(MakeLong(static_cast<int16_t>(-1), 0), 0xFFFF);
    EXPECT_EQ(MakeLong(0, -1), static_cast<int32_t>(0xFFFF0000u));
    // The first byte is the most significant, so a leading 0x80 makes the long negative.
    EXPECT_EQ(MakeLongFromBytes(0x80, 0, 0, 1), static_cast<int32_t>(0x80000001u));
    EXPECT_LT(MakeLongFromBytes(0x80, 0, 0, 1), 0);
    EXPECT_EQ(MakeLongFromBytes(0x12, 0x34, 0x56, 0x78), 0x12345678);
    EXPECT_EQ(SplitLong(static_cast<int32_t>(0x80000001u)), (std::array<uint8_t, 4>{0x80, 0, 0, 1}));
    EXPECT_EQ(SplitLong(-1), (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(HiByte(0x1234), 0x12);
    // Only the low 16 bits count: 0x00018000 keeps 0x8000, which reads as -32768.
    EXPECT_EQ(LoWordSigned(0x00018000), -32768);
    EXPECT_EQ(LoWordSigned(0x7FFF), 0x7FFF);
    EXPECT_EQ(SwapNibbles(0xA5), 0x5A);
    EXPECT_EQ(SwapNibbles(0x0F), 0xF0);
}

TEST(BitOps, Bit32)
{
    const int32_t sign = SetBit32(0, 31);
    EXPECT_EQ(sign, std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(TestBit32(sign, 31));
    EXPECT_FALSE(TestBit32(sign, 30));
    // The text has 32 characters, most significant bit first.
    EXPECT_EQ(LongToBinaryText(sign), QByteArray("1") + QByteArray(31, '0'));
    EXPECT_EQ(LongToBinaryText(5), QByteArray(29, '0') + "101");
    EXPECT_EQ(ClearBit32(-1, 31), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ClearBit32(-1, 0), -2);
}

TEST(BitOps, BitNumbersOutsideTheWordChangeNothing)
{
    // Bit numbers below 0 or above 31 leave the value unchanged and always test false.
    for (int bit : {32, 33, 255, -1}) {
        EXPECT_EQ(SetBit32(0x1234, bit), 0x1234) << bit;
        EXPECT_EQ(ClearBit32(0x1234, bit), 0x1234) << bit;
        EXPECT_FALSE(TestBit32(-1, bit)) << bit;
    }
}

} // namespace
