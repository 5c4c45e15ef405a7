/*
 * Checks the converters between bytes and hex text. AsciiToHex and AsciiToHexLines write two
 * upper-case digits per byte, spaced or compact, and AsciiToHexLines also breaks lines at CR and
 * LF. HexToAscii and HexToPrintable parse hex pairs back. FormatHexPairs, FilterHexChars and
 * IsHexText clean up and check typed hex.
 */
#include "model/hex_text.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

// Builds the array from integers so zero bytes and bytes above 0x7F can be written; a string
// literal would end at the first zero.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

TEST(AsciiToHex, SpacedAndCompactForms)
{
    // The spaced form puts a blank after every byte, the last included.
    EXPECT_EQ(AsciiToHex("AB\r", false), QByteArray("41 42 0D "));
    EXPECT_EQ(AsciiToHex("AB\r", true), QByteArray("41420D"));
    EXPECT_EQ(AsciiToHex(bytes({0x00, 0x0F, 0xFF}), true), QByteArray("000FFF"));
    EXPECT_EQ(AsciiToHex("", false), QByteArray());
}

TEST(AsciiToHexLines, LineBreaksFollowCrAndLf)
{
    EXPECT_EQ(AsciiToHexLines("A\r\nB", false), QByteArray("41 0D 0A\r\n42 "));
    // The break after a CR or LF pair stands in the compact form too.
    EXPECT_EQ(AsciiToHexLines("A\r\nB", true), QByteArray("410D 0A\r\n42"));
    // A lone LF or CR gets a line of its own.
    EXPECT_EQ(AsciiToHexLines("\n\r", false), QByteArray("0A\r\n0D\r\n"));
    EXPECT_EQ(AsciiToHexLines("", true), QByteArray());
}

// Every CR directly followed by LF shares one line with it; any other CR or
// LF ends a line of its own.
TEST(AsciiToHexLines, RunsOfBreaks)
{
    struct Case {
        QByteArray text;
        bool compact;
        QByteArray expected;
    };
    // Where a line ends, the trailing blank of the spaced form is dropped: "A\r" gives "41 0D"
    // followed by the break.
    const Case cases[] = {
        {"\r\r\n", false, "0D\r\n0D 0A\r\n"},
        {"\r\n\r\n", true, "0D 0A\r\n0D 0A\r\n"},
        {"\n\r\n\n", false, "0A\r\n0D 0A\r\n0A\r\n"},
        {"A\r", false, "41 0D\r\n"},
        {"\r\n", false, "0D 0A\r\n"},
        {bytes({0xFF, 0x0D, 0x00, 0x0A}), true, "FF0D\r\n000A\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsciiToHexLines(c.text, c.compact), c.expected) << c.text.toHex().constData();
}

struct HexToAsciiCase {
    const char* hex;
    bool bar;
    QByteArray expected;
};

class HexToAsciiTable : public ::testing::TestWithParam<HexToAsciiCase> {};

TEST_P(HexToAsciiTable, Converts)
{
    const HexToAsciiCase& c = GetParam();
    EXPECT_EQ(HexToAscii(c.hex, c.bar), c.expected) << c.hex;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexToAsciiTable,
    ::testing::Values(HexToAsciiCase{"41 42 4", false, bytes({'A', 'B', 4})},     // odd last digit alone
                      HexToAsciiCase{"XX41", false, bytes({0, 'A'})},            // bad first group: 0
                      HexToAsciiCase{"41XX", false, bytes({'A', 'A'})},          // bad group repeats
                      HexToAsciiCase{"00 41 00", true, QByteArray("|A|")},
                      HexToAsciiCase{"00 41 00", false, bytes({0, 'A', 0})},
                      HexToAsciiCase{"4", false, QByteArray()},
                      HexToAsciiCase{" 4 ", false, QByteArray()},
                      HexToAsciiCase{"", false, QByteArray()},
                      HexToAsciiCase{"ff0a", false, bytes({0xFF, 0x0A})}));

TEST(HexToAscii, LineBreaksAreNotRemoved)
{
    // "41", "\r\n" (not hex: repeats 0x41), "42".
    EXPECT_EQ(HexToAscii("41\r\n42", false), QByteArray("AAB"));
}

TEST(HexToPrintable, ControlBytesShowAsBarAndBadPairsFail)
{
    // 0x00 and 0x1F show as |, while 0x20 and 0x7E print as themselves. A lone digit gives an
    // empty text, but a non-hex pair gives no value at all.
    EXPECT_EQ(HexToPrintable("41 00 1F 20 7E"), std::optional<QByteArray>("A|| ~"));
    EXPECT_EQ(HexToPrintable("4"), std::optional<QByteArray>(QByteArray()));
    EXPECT_EQ(HexToPrintable("41G1"), std::nullopt);
}

TEST(FormatHexPairs, RegroupsUpperCase)
{
    // Blanks are removed before regrouping, so pairs form across them, and an odd last digit
    // stands alone.
    EXPECT_EQ(FormatHexPairs("a1b2c", false), QByteArray("A1 B2 C"));
    EXPECT_EQ(FormatHexPairs("a1b2c", true), QByteArray("A1B2C"));
    EXPECT_EQ(FormatHexPairs(" a 1 b2", false), QByteArray("A1 B2"));
    EXPECT_EQ(FormatHexPairs(" a ", false), QByteArray("A"));
    EXPECT_EQ(FormatHexPairs("", false), QByteArray());
}

TEST(FilterHexChars, KeepsHexDigitsAndOptionallyBlanks)
{
    // In "0x" the x is dropped but the 0 kept. g and - go too, and lower-case digits are
    // upper-cased.
    EXPECT_EQ(FilterHexChars("0x1f g-A b", false), QByteArray("01F A B"));
    EXPECT_EQ(FilterHexChars("0x1f g-A b", true), QByteArray("01FAB"));
}

TEST(IsHexText, OnlyNonEmptyAllHex)
{
    // Both letter cases count as hex; a blank or an empty string fails.
    EXPECT_TRUE(IsHexText("0A1f"));
    EXPECT_FALSE(IsHexText("0A 1f"));
    EXPECT_FALSE(IsHexText(""));
    EXPECT_FALSE(IsHexText("0G"));
}

} // namespace
