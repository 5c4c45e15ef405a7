/*
 * Checks how one user command row moves between the editor and the project. storeUserCommand
 * writes a row's description, compact hex digits, digit count, CRC-8, lock time and port enables.
 * shownHexText turns stored digits back into blank-separated pairs, and bytesAfterCharacterEdit
 * turns an edited character view back into bytes. The lock time list entries and hexTextByteCount
 * are checked too.
 */
#include "usercmd/user_command_row.h"

#include "model/crc1632.h"
#include "model/project_data.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

// The editor's storage of a row, as the user leaves it.
struct StoreCase {
    const char* hexText;
    const char* storedDigits; // blank-padded to 90 in the project
    int hexLength;
    int crc8;
};

class StoreRowTable : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreRowTable, WritesCompactDigitsLengthAndCrc)
{
    const StoreCase& c = GetParam();
    UserCommand uc;
    // Only command index 5 is written, and the description loses the blanks around it.
    storeUserCommand(uc, 5, {"  Licht an  ", c.hexText, 12, true, false});
    FixedText<90> digits;
    digits = c.storedDigits;
    EXPECT_EQ(uc.HexData[5], digits) << c.hexText;
    EXPECT_EQ(uc.HexLength[5], c.hexLength) << c.hexText;
    EXPECT_EQ(uc.Crc8[5], c.crc8) << c.hexText;
    EXPECT_EQ(uc.Description[5].trimmedRight(), QByteArray("Licht an"));
    EXPECT_EQ(uc.LockTime[5], 12);
    EXPECT_EQ(uc.Com1Enable[5], kTrue);
    EXPECT_EQ(uc.Com2Enable[5], kFalse);
    EXPECT_EQ(uc.HexLength[4], 0) << "neighbours untouched";
}

// The stored digits are the hex text without blanks, in upper case, and the length counts digits,
// not bytes. A text with no whole byte gets 0xFF like an empty one, while a lone last digit after
// whole pairs still enters the CRC, as "414" shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreRowTable,
    ::testing::Values(StoreCase{"48 65 6C 6C 6F ", "48656C6C6F", 10, 0xCF},
                      StoreCase{"41 00 42", "410042", 6, 0x0F}, // 00 counts as a byte
                      StoreCase{"41 7C 42", "417C42", 6, 0x51},
                      StoreCase{"41 4", "414", 3, 0x85},        // last digit alone is a byte
                      StoreCase{"4", "4", 1, 0xFF},             // no whole byte
                      StoreCase{"", "", 0, 0xFF},
                      StoreCase{"   ", "", 0, 0xFF},
                      StoreCase{"0d 0a", "0D0A", 4, 0x08},
                      StoreCase{"41 42 43", "414243", 6, 0x79}));

TEST(StoreRow, CommandOutsideTheListIsIgnored)
{
    UserCommand uc;
    const UserCommand before = uc;
    storeUserCommand(uc, -1, {"x", "41", 1, true, true});
    // Indexes below 0 or from kUserCommandCount on change nothing.
    storeUserCommand(uc, kUserCommandCount, {"x", "41", 1, true, true});
    EXPECT_EQ(uc, before);
}

struct ShownCase {
    const char* stored;
    int length;
    const char* shown;
};

class ShownHexTable : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownHexTable, ShowsStoredDigitsInPairs)
{
    const ShownCase& c = GetParam();
    UserCommand uc;
    uc.HexData[3] = c.stored;
    uc.HexLength[3] = static_cast<int16_t>(c.length);
    EXPECT_EQ(shownHexText(uc, 3), QByteArray(c.shown)) << c.stored << " " << c.length;
}

// Only the first HexLength digits are shown, never more than are stored, in upper case; a zero or
// negative length shows nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ShownHexTable,
                         ::testing::Values(ShownCase{"410042", 6, "41 00 42"},
                                           ShownCase{"410042", 4, "41 00"},        // only the counted digits
                                           ShownCase{"414", 3, "41 4"},
                                           ShownCase{"0d0a", 4, "0D 0A"},          // imported lower case
                                           ShownCase{"410042", 0, ""},
                                           ShownCase{"410042", -4, ""},            // damaged length
                                           ShownCase{"410042", 32000, "41 00 42"}));

TEST(ShownHex, NeverAssignedTextShowsNothing)
{
    UserCommand uc; // NUL bytes throughout
    uc.HexLength[0] = 6;
    // Digits made only of NUL bytes show nothing, whatever the length, and so does index 48, which
    // is outside the list.
    EXPECT_EQ(shownHexText(uc, 0), QByteArray());
    EXPECT_EQ(shownHexText(uc, 48), QByteArray());
}

// A character view edited by the user, turned back into bytes.
struct EditCase {
    QByteArray bytes;
    QString before;
    QString after;
    QByteArray expected;
    // Where the edit left the caret; -1 means no caret is given.
    qsizetype caret = -1;
};

class CharacterEditTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(CharacterEditTable, KeepsTheBytesOfUntouchedCharacters)
{
    const EditCase& c = GetParam();
    // The bytes are compared as spaced hex, so a failure prints readable bytes.
    EXPECT_EQ(bytesAfterCharacterEdit(c.bytes, c.before, c.after, c.caret).toHex(' '), c.expected.toHex(' '))
        << c.before.toStdString() << " -> " << c.after.toStdString();
}

// The view shows 00 as "|", so a "|" in the view may stand for 00 or 7C, and characters left
// unchanged keep their old byte. When an added or removed "|" is ambiguous, the caret decides.
// With caret 2 the typed "|" is the second character and becomes 7C before the 00; with caret 3 it
// follows the 00. Shortening "||" to "|" removes the 00 with caret 0 and the 7C with caret 1. Ω
// has no Windows-1252 byte and becomes 3F.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterEditTable,
    ::testing::Values(
        // 00 shown as "|" stays 00 around an edit; a typed "|" is 7C.
        EditCase{QByteArray::fromHex("410042"), "A|B", "A|BC", QByteArray::fromHex("41004243")},
        EditCase{QByteArray::fromHex("410042"), "A|B", "XA|B", QByteArray::fromHex("58410042")},
        // A "|" typed beside a shown 00 goes where the caret says.
        EditCase{QByteArray::fromHex("410042"), "A|B", "A||B", QByteArray::fromHex("417C0042"), 2},
        EditCase{QByteArray::fromHex("410042"), "A|B", "A||B", QByteArray::fromHex("41007C42"), 3},
        EditCase{QByteArray::fromHex("417C42"), "A|B", "A||B", QByteArray::fromHex("417C7C42")},
        EditCase{QByteArray::fromHex("410042"), "A|B", "AB", QByteArray::fromHex("4142"), 1},
        EditCase{QByteArray::fromHex("007C"), "||", "|", QByteArray::fromHex("7C"), 0},
        EditCase{QByteArray::fromHex("007C"), "||", "|", QByteArray::fromHex("00"), 1},
        EditCase{QByteArray::fromHex("417C"), "A|", "A|", QByteArray::fromHex("417C")},
        // Characters beyond ASCII become their Windows-1252 bytes.
        EditCase{QByteArray::fromHex("41"), "A", QString::fromUtf8("A€ä"), QByteArray::fromHex("4180E4")},
        EditCase{QByteArray::fromHex("41"), "A", QString::fromUtf8("AΩ"), QByteArray::fromHex("413F")},
        // A view that does not match the bytes is taken as typed.
        EditCase{QByteArray::fromHex("4100"), "A", "AB|", QByteArray::fromHex("41427C")}));

TEST(LockTimeList, EntryTexts)
{
    // An entry is four blanks, the number and " sek".
    EXPECT_EQ(lockTimeEntryText(0), QStringLiteral("    0 sek"));
    EXPECT_EQ(lockTimeEntryText(7), QStringLiteral("    7 sek"));
    EXPECT_EQ(lockTimeEntryText(60), QStringLiteral("    60 sek"));
}

TEST(LockTimeList, StoredTimesAboveSixtyShowTheLongestEntry)
{
    // Stored times above 60 pick the 60 entry.
    EXPECT_EQ(lockTimeEntry(0), 0);
    EXPECT_EQ(lockTimeEntry(60), 60);
    EXPECT_EQ(lockTimeEntry(61), 60);
    EXPECT_EQ(lockTimeEntry(255), 60);
}

TEST(HexTextByteCount, CountsDigitPairsAndALoneDigit)
{
    // The count is the number of digits, blanks ignored, halved and rounded up: the 5 digits of
    // "41 42 4" give 3.
    EXPECT_EQ(hexTextByteCount(""), 0);
    EXPECT_EQ(hexTextByteCount("4"), 1);
    EXPECT_EQ(hexTextByteCount("41 42 4"), 3);
    EXPECT_EQ(hexTextByteCount(" 41  42 "), 2);
}

} // namespace
