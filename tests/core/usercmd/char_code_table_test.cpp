/*
 * Checks the texts of the character code table: the names of control codes 0 to 31, the entry
 * shown for each code 0 to 255, and two-digit hex pairs; codes outside those ranges give an empty
 * text.
 */
#include "usercmd/char_code_table.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(CharCodeTable, ControlCodesCarryTheirListedNames)
{
    const char* expected[32] = {"NUL", "COH", "SIX", "EIX", "EOI", "ENQ", "ASK", "BEL", "BS",  "HI", "LF",
                                "VI",  "FF",  "CR",  "SO",  "SI",  "SLE", "CS1", "DC2", "DC3", "DC4", "NAK",
                                "SYN", "EIB", "CAN", "EM",  "SIB", "ESC", "FS",  "GS",  "RS",  "US"};
    for (int code = 0; code < 32; ++code)
        EXPECT_EQ(controlCodeName(code), QByteArray(expected[code])) << code;
    EXPECT_EQ(controlCodeName(32), QByteArray());
    EXPECT_EQ(controlCodeName(-1), QByteArray());
}

TEST(CharCodeTable, EntryTexts)
{
    EXPECT_EQ(charCodeEntryText(0), QByteArray("0 NUL"));
    EXPECT_EQ(charCodeEntryText(10), QByteArray("A LF"));
    EXPECT_EQ(charCodeEntryText(31), QByteArray("1F US"));
    // An entry is the code in hex without a leading zero, then a blank, then the control name
    // below 32 or the code's own byte from 32 on, so code 32 ends in two blanks.
    EXPECT_EQ(charCodeEntryText(32), QByteArray("20  "));
    EXPECT_EQ(charCodeEntryText(65), QByteArray("41 A"));
    EXPECT_EQ(charCodeEntryText(0x80), QByteArray("80 \x80"));
    EXPECT_EQ(charCodeEntryText(255), QByteArray("FF \xFF"));
    EXPECT_EQ(charCodeEntryText(256), QByteArray());
}

TEST(CharCodeTable, HexPairsHaveTwoDigits)
{
    EXPECT_EQ(charCodeHexPair(0), QByteArray("00"));
    EXPECT_EQ(charCodeHexPair(13), QByteArray("0D"));
    EXPECT_EQ(charCodeHexPair(0xAB), QByteArray("AB"));
}

} // namespace
