#include "net/dotted_address.h"

#include <gtest/gtest.h>

namespace ordel {
namespace {

struct DottedCase {
    const char* text;
    bool address;
    quint32 value;
};

TEST(DottedAddress, OnlyFourDecimalPartsUpTo255AreAddresses)
{
    // Blanks around the text and around the dots are allowed, but a tab is not; each part has one
    // to three decimal digits, so "0001" fails although its value is 1. Signs, exponents, prefixed
    // bases, commas and the short or single-number forms are all rejected.
    const DottedCase cases[] = {
        {"192.168.1.1", true, 0xC0A80101},
        {" 192.168.1.1 ", true, 0xC0A80101},
        {"192 . 168 . 1 . 1", true, 0xC0A80101},
        {"192.168.001.001", true, 0xC0A80101},
        // Leading zeros are decimal, never octal.
        {"192.168.001.010", true, 0xC0A8010A},
        {"192.168.001.008", true, 0xC0A80108},
        {"010.010.010.010", true, 0x0A0A0A0A},
        {"0.0.0.0", true, 0},
        {"255.255.255.255", true, 0xFFFFFFFF},
        {"192.168.1", false, 0},
        {"192.168.1.1.1", false, 0},
        {"192.168.1.256", false, 0},
        {"192.168.1.1000", false, 0},
        {"192.168.1.0001", false, 0},
        {"192.168..1", false, 0},
        {"192.168.1.", false, 0},
        {".192.168.1", false, 0},
        {"a.b.c.d", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+1.2.3.4", false, 0},
        {"-1.2.3.4", false, 0},
        {"1e2.0.0.1", false, 0},
        {"&HFF.0.0.1", false, 0},
        {"&O17.0.0.1", false, 0},
        {"0x7f.0.0.1", false, 0},
        {"1,5.0.0.1", false, 0},
        {"1.2.3.4x", false, 0},
        {"1.2.3.\t4", false, 0},
        {"127.1", false, 0},
        {"2130706433", false, 0},
    };
    for (const DottedCase& c : cases) {
        // Names the input text in every failure reported inside this loop pass.
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(IsIPAddress(text), c.address);
        const auto parsed = parseDottedQuad(text);
        // On a mismatch the test stops here rather than running the remaining cases.
        ASSERT_EQ(parsed.has_value(), c.address);
        if (parsed) {
            EXPECT_EQ(*parsed, c.value);
        }
    }
}

TEST(DottedAddress, TextOfAnAddress)
{
    EXPECT_EQ(AddressToText(0), QString());
    // 0x70 is 112 and 0x0A is 10, so the bytes read back in order give 192.168.112.10.
    EXPECT_EQ(AddressToText(0xC0A8700A), QStringLiteral("192.168.112.10"));
    EXPECT_EQ(AddressToText(0xFFFFFFFF), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(AddressToText(0x7F010105), QStringLiteral("127.1.1.5"));
}

} // namespace
} // namespace ordel
