/*
 * Tests byte-text helpers: removing control characters, cutting at the first NUL, trimming only
 * spaces, blank-or-NUL checks for raw and fixed texts, normalizing IPv4 text, strict four-digit
 * parsing, and wait-index texts built from the message table.
 */
#include "model/text_helpers.h"
#include "support/kept_language_table.h"
#include "text/language_text.h"
#include "text/message_texts.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(TextHelpers, StripControlCharsAndTrimAtNul)
{
    // Bytes below 0x20 (tab, CR, LF, 0x1F) are removed, while DEL 0x7F and the space are kept.
    EXPECT_EQ(StripControlChars(QByteArray("a\tb\r\n\x1f c\x7f", 9)), QByteArray("ab c\x7f"));
    EXPECT_EQ(TrimAtNul(QByteArray("ab\0cd", 5)), QByteArray("ab"));
    EXPECT_EQ(TrimAtNul(QByteArray("\0ab", 3)), QByteArray());
    EXPECT_EQ(TrimAtNul("abc"), QByteArray("abc"));
    EXPECT_EQ(TrimAtNul(""), QByteArray());
}

TEST(TextHelpers, TrimBlanksLeavesOtherWhitespace)
{
    EXPECT_EQ(trimBlanks("  a b  "), QByteArray("a b"));
    // Only spaces are trimmed; a leading tab and a trailing CR stay.
    EXPECT_EQ(trimBlanks("\ta\r"), QByteArray("\ta\r"));
    EXPECT_EQ(trimBlanks("   "), QByteArray());
}

TEST(TextHelpers, IsBlankOrNul)
{
    EXPECT_TRUE(IsBlankOrNul("   "));
    EXPECT_TRUE(IsBlankOrNul(""));
    // A leading NUL makes the text blank, because everything after it is ignored.
    EXPECT_TRUE(IsBlankOrNul(QByteArray("\0abc", 4)));
    EXPECT_FALSE(IsBlankOrNul(" x"));
    FixedText<8> never;
    // A default FixedText holds NULs, and it counts as blank just like one assigned an empty
    // string.
    EXPECT_TRUE(IsBlankOrNul(never)) << "a never-assigned text holds NULs";
    FixedText<8> empty;
    empty = "";
    EXPECT_TRUE(IsBlankOrNul(empty));
}

struct IpCase {
    const char* in;
    const char* out;
};

class NormalizeIp : public ::testing::TestWithParam<IpCase> {};

TEST_P(NormalizeIp, Normalizes)
{
    EXPECT_EQ(NormalizeIpAddress(GetParam().in), QByteArray(GetParam().out)) << GetParam().in;
}

// Each octet becomes three zero-padded digits, and spaces around an octet are dropped (" 10 "
// gives "010"); a wrong count, a value above 255, a non-digit, an empty octet or a sign gives an
// empty result.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeIp,
                         ::testing::Values(IpCase{"192.168.1.5", "192.168.001.005"},
                                           IpCase{" 10 .0.0.1", "010.000.000.001"},
                                           IpCase{"255.255.255.255", "255.255.255.255"},
                                           IpCase{"1.2.3", ""}, IpCase{"1.2.3.4.5", ""},
                                           IpCase{"1.2.3.256", ""}, IpCase{"1.2.x.4", ""},
                                           IpCase{"1..3.4", ""}, IpCase{"  ", ""}, IpCase{"-1.2.3.4", ""}));

TEST(TextHelpers, ParseFourDigits)
{
    EXPECT_EQ(ParseFourDigits("0042"), 42);
    EXPECT_EQ(ParseFourDigits("9999"), 9999);
    // Exactly four digits are required; anything else, including blanks or surrounding spaces,
    // gives 0, so 0 also stands for invalid input.
    EXPECT_EQ(ParseFourDigits("42"), 0);
    EXPECT_EQ(ParseFourDigits("12a4"), 0);
    EXPECT_EQ(ParseFourDigits("12345"), 0);
    EXPECT_EQ(ParseFourDigits("    "), 0);
    EXPECT_EQ(ParseFourDigits(" 42 "), 0);
}

TEST(TextHelpers, WaitIndexText)
{
    // The unit names come from the text table.
    const test::KeptLanguageTable keptTexts;
    // The table is reset and the defaults are loaded first, so the unit names do not depend on
    // earlier tests.
    resetLanguageTable();
    SetDefaultMessages(true);
    EXPECT_EQ(WaitIndexText(1), QStringLiteral("  100 msek"));
    EXPECT_EQ(WaitIndexText(3), QStringLiteral("    1  sek"));
    EXPECT_EQ(WaitIndexText(21), QStringLiteral("   90  sek"));
    EXPECT_EQ(WaitIndexText(22), QStringLiteral("   2   min"));
    EXPECT_EQ(WaitIndexText(23), QStringLiteral("   2.5 min"));
    EXPECT_EQ(WaitIndexText(31), QStringLiteral("  20   min"));
    // Codes 0 and 32 give "-", but a negative code gives an empty string.
    EXPECT_EQ(WaitIndexText(0), QStringLiteral("-"));
    EXPECT_EQ(WaitIndexText(32), QStringLiteral("-"));
    EXPECT_EQ(WaitIndexText(-1), QString());
}

} // namespace
