/*
 * Tests the free functions behind the LAN search dialog. They cover reading and warning about the
 * range fields, deciding whether a responding address lies in the searched range, and building
 * result rows and reading the address back out of them. They also cover checking and normalising
 * MAC fields, and saving the dialog's values through QSettings.
 */
#include "net/lan_field_checks.h"
#include "net/lan_search_rules.h"
#include "net/lan_search_state.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

// A range field accepts only whole numbers from 1 to 254, after surrounding blanks are dropped.
// Leading zeros are fine, so 007 reads as 7. 0, 255, signs, exponents and trailing letters give no
// value.
TEST(LanSearchRules, RangeFieldValues)
{
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"1", 1}, {"254", 254}, {" 17 ", 17}, {"007", 7}, {"0", std::nullopt}, {"255", std::nullopt},
        {"", std::nullopt}, {"   ", std::nullopt}, {"1e2", std::nullopt}, {"-5", std::nullopt},
        {"12a", std::nullopt}, {"1000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rangeFieldValue(QLatin1String(c.text)), c.value) << c.text;
}

// The index picks the part: 2 names the third value, while 3 and 4 name the start and end of the
// fourth.
TEST(LanSearchRules, RangeMessagesNameTheField)
{
    EXPECT_EQ(rangeFieldMessage(2), QString::fromUtf8("DerdritteWert in der IP-Adresse ist ungueltig, Wert wird "
                                                      "zurückgesetzt !\r\nMögliche Werte:1-254"));
    EXPECT_TRUE(rangeFieldMessage(3).startsWith(QLatin1String("Dervierte (start)Wert")));
    EXPECT_TRUE(rangeFieldMessage(4).startsWith(QLatin1String("Dervierte (end)Wert")));
    EXPECT_EQ(rangeOrderMessage(), QString::fromUtf8("Der IP-Adresse Startwert ist grösser als der Endwert !"));
}

TEST(LanSearchRules, RespondersMustLieInTheSearchedRange)
{
    const struct {
        const char* responder;
        bool inside;
    } cases[] = {
        {"1.1.1.5", true},    {"1.1.1.10", true},  {"1.1.1.11", false}, {"1.1.1.4", false},
        {"11.1.1.5", false},  {"21.1.1.5", false}, {"1.1.10.5", false}, {"x1.1.1.5", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(responderInRange(QLatin1String(c.responder), 1, 1, 1, 5, 10), c.inside) << c.responder;
}

TEST(LanSearchRules, ResultRowsAndTheAddressTheyHandBack)
{
    // In the row, the eight-character address is followed by eight blanks before MAC:.
    // handBackAddress recovers the address from such rows, including a longer address, and returns
    // a bare address unchanged.
    const QString row = macResultRow(QStringLiteral("10.0.0.5"), QStringLiteral("00-01-95-0A-0B-0C"));
    EXPECT_EQ(row, QStringLiteral("IP:10.0.0.5        MAC:00-01-95-0A-0B-0C"));
    EXPECT_EQ(handBackAddress(row), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(handBackAddress(macResultRow(QStringLiteral("192.168.112.185"), QStringLiteral("x"))),
              QStringLiteral("192.168.112.185"));
    EXPECT_EQ(handBackAddress(QStringLiteral("127.1.1.5")), QStringLiteral("127.1.1.5"));
    EXPECT_EQ(sweepAddress(QStringLiteral("127"), QStringLiteral("1"), QStringLiteral("1"), 9),
              QStringLiteral("127.1.1.9"));
}

TEST(LanSearchRules, MacFields)
{
    // Hex digits in either case and backspace (8) are allowed. Other letters, hyphen, blank and 22
    // are refused.
    for (const QChar allowed : {QChar(8), QChar(u'0'), QChar(u'9'), QChar(u'a'), QChar(u'F')})
        EXPECT_TRUE(macKeyAllowed(allowed)) << int(allowed.unicode());
    for (const QChar refused : {QChar(u'g'), QChar(u'G'), QChar(u'-'), QChar(u' '), QChar(22)})
        EXPECT_FALSE(macKeyAllowed(refused)) << int(refused.unicode());
    EXPECT_TRUE(digitKey(u'7'));
    EXPECT_FALSE(digitKey(u'a'));

    // Filled fields are upper-cased and zero-padded to two characters. An empty or blank field
    // takes a value chosen by its index: 01 for field 1, 95 for field 2 and 00 for field 5.
    const struct {
        const char* text;
        int field;
        const char* shown;
    } cases[] = {
        {"ab", 0, "AB"}, {"7", 3, "07"}, {"", 1, "01"}, {" ", 2, "95"}, {"", 5, "00"}, {"F", 4, "0F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalisedMacField(QLatin1String(c.text), c.field), QLatin1String(c.shown)) << c.text;

    // The comparison ignores case, and the prefix check looks at the first three parts.
    EXPECT_TRUE(macMatches(QStringLiteral("00-01-95-0a-0b-0c"), QStringLiteral("00-01-95-0A-0B-0C")));
    EXPECT_FALSE(macMatches(QStringLiteral("00-01-95-0A-0B-0D"), QStringLiteral("00-01-95-0A-0B-0C")));
    EXPECT_TRUE(macHasModulePrefix(QStringLiteral("00-01-95-77-88-99")));
    EXPECT_FALSE(macHasModulePrefix(QStringLiteral("00-01-96-77-88-99")));
}

TEST(LanSearchRules, SettingsKeepTheRangeTheMacFieldsAndTheTick)
{
    // This test uses the application's real QSettings. The group is removed first so the defaults
    // are read, and removed again at the end so nothing is left behind.
    QSettings().remove(QStringLiteral("LANSearch"));
    LanSearchSettings fresh = readLanSearchSettings();
    EXPECT_EQ(fresh.range, (std::array<std::optional<int>, 5>{192, 168, 112, 1, 254}));
    EXPECT_EQ(fresh.mac, (std::array<QString, 5>{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("95"),
                                                  QStringLiteral("00"), QStringLiteral("00")}));
    EXPECT_FALSE(fresh.searchAll);

    writeLanSearchSettings({127, 1, 2, 5, 9},
                           {QStringLiteral("0a"), QStringLiteral(""), QStringLiteral("95"), QStringLiteral("1"),
                            QStringLiteral("FF")},
                           true);
    {
        QSettings s;
        EXPECT_EQ(s.value(QStringLiteral("LANSearch/Dot4End")).toString(), QStringLiteral("9"));
        EXPECT_EQ(s.value(QStringLiteral("LANSearch/SearchAll")).toString(), QStringLiteral("1"));
        // Only five MAC fields are kept, so no Mac5 key is ever written.
        EXPECT_FALSE(s.contains(QStringLiteral("LANSearch/Mac5")));
        // Texts outside 1 to 254, or that are not numbers, read back as no value, as range entries
        // 1 and 2 show.
        s.setValue(QStringLiteral("LANSearch/Dot2"), QStringLiteral("255"));
        s.setValue(QStringLiteral("LANSearch/Dot3"), QStringLiteral("zwei"));
    }
    const LanSearchSettings back = readLanSearchSettings();
    EXPECT_EQ(back.range, (std::array<std::optional<int>, 5>{127, std::nullopt, std::nullopt, 5, 9}));
    EXPECT_EQ(back.mac[0], QStringLiteral("0a"));
    // An empty MAC text stays empty on reading instead of taking its default.
    EXPECT_EQ(back.mac[1], QString());
    EXPECT_TRUE(back.searchAll);
    QSettings().remove(QStringLiteral("LANSearch"));
}

} // namespace
