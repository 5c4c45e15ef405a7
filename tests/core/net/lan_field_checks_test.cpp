/*
 * Tests CheckLanFactoryFields, which checks the factory LAN form in place and returns either
 * nothing or one FieldWarning with a title and a text. Every case starts from standardFields and
 * changes a single field, so the first failing field is always the edited one. The tests also fix
 * how addresses and ports are rewritten, that checking stops at the first failure, how
 * lanFactorySummary lays out the values, and which characters each key filter lets through.
 */
#include "net/lan_field_checks.h"

#include <gtest/gtest.h>

namespace ordel {
namespace {

// A form that passes. The mask and gateway carry trailing blanks and short parts, and the check
// rewrites both into three-digit parts.
LanFactoryFields standardFields()
{
    LanFactoryFields f;
    f.ip = QStringLiteral("192.168.112.185");
    f.mask = QStringLiteral("255.255.255.0  ");
    f.gateway = QStringLiteral("192.168.1.1    ");
    f.port = QStringLiteral("6001");
    f.ipMode = 0;
    f.user = QStringLiteral("toska");
    f.password = QStringLiteral("toska");
    f.password2 = QStringLiteral("toska");
    return f;
}

TEST(LanFactoryChecks, SoundFieldsPassNormalised)
{
    LanFactoryFields f = standardFields();
    EXPECT_FALSE(CheckLanFactoryFields(f).has_value());
    EXPECT_EQ(f.ip, QStringLiteral("192.168.112.185"));
    EXPECT_EQ(f.mask, QStringLiteral("255.255.255.000"));
    EXPECT_EQ(f.gateway, QStringLiteral("192.168.001.001"));
    EXPECT_EQ(f.port, QStringLiteral("6001"));
}

TEST(LanFactoryChecks, TheFirstFailingFieldIsNamed)
{
    struct Case {
        const char* name;
        std::function<void(LanFactoryFields&)> edit;
        const char* title;
        const char* textStart;
        const char* port; // the port field afterwards
    };
    // The port column shows that the port is left-padded with zeros to four characters even when
    // the check fails: empty becomes 0000 and ab becomes 00ab. 1\r23 already has four characters
    // and stays as it is. The console port 23 is refused with its own text and its own range.
    const Case cases[] = {
        {"address part above 255", [](auto& f) { f.ip = QStringLiteral("192.168.1.300"); }, "IP",
         "Eingegebene Factory IP-Adresse stimmen nicht !", "6001"},
        {"short mask", [](auto& f) { f.mask = QStringLiteral("255.255.0"); }, "Subnet mask",
         "Eingegebene Factory Subnet mask stimmen nicht !", "6001"},
        {"gateway with a line break", [](auto& f) { f.gateway = QStringLiteral("192.168.1.1\r\nPXFA"); }, "Gateway",
         "Eingegebene Factory Gateway stimmen nicht !", "6001"},
        {"empty port", [](auto& f) { f.port.clear(); }, "Listenport",
         "Eingegebene Factory Listenport stimmen nicht !\r\nEingabebereich: 0001-9999", "0000"},
        {"port with letters", [](auto& f) { f.port = QStringLiteral("ab"); }, "Listenport",
         "Eingegebene Factory Listenport stimmen nicht !\r\nEingabebereich: 0001-9999", "00ab"},
        {"port with a line break", [](auto& f) { f.port = QStringLiteral("1\r23"); }, "Listenport",
         "Eingegebene Factory Listenport stimmen nicht !\r\nEingabebereich: 0001-9999", "1\r23"},
        {"console port", [](auto& f) { f.port = QStringLiteral("23"); }, "Listenport",
         "Eingegebene Factory Listenport ist im System vergeben !\r\nEingabebereich: 0000-9999", "0023"},
        {"no user", [](auto& f) { f.user.clear(); }, "Username", "Kein Factory-Username eingegeben !", "6001"},
        {"user with an added command", [](auto& f) { f.user = QStringLiteral("toska\rPXLF"); }, "Username",
         "Der Username darf keine", "6001"},
        {"user with a blank", [](auto& f) { f.user = QStringLiteral("to ska"); }, "Username", "Der Username darf keine",
         "6001"},
        {"no password", [](auto& f) { f.password.clear(); }, "Password", "Kein Factory-Passwörter eingegeben !",
         "6001"},
        {"password with a tab", [](auto& f) { f.password = f.password2 = QStringLiteral("to\tska"); }, "Password",
         "Das Passwort darf keine", "6001"},
        {"repetition differs in case", [](auto& f) { f.password2 = QStringLiteral("Toska"); }, "Password",
         "Eingegebene Factory-Passwörter stimmen nicht überein !", "6001"},
    };
    for (const Case& c : cases) {
        LanFactoryFields f = standardFields();
        c.edit(f);
        // Each case edits only one field, so the title must name that field.
        const std::optional<FieldWarning> w = CheckLanFactoryFields(f);
        ASSERT_TRUE(w.has_value()) << c.name;
        EXPECT_EQ(w->title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_TRUE(w->text.startsWith(QString::fromUtf8(c.textStart))) << c.name << ": " << w->text.toStdString();
        EXPECT_EQ(f.port, QString::fromLatin1(c.port)) << c.name;
    }
}

// The IP passes and is rewritten to 010.000.000.001. The mask has a part of 256, so it is emptied.
// Checking stops there, and the gateway after it is left exactly as typed.
TEST(LanFactoryChecks, AnUnreadableAddressIsEmptiedAndTheLaterOnesStay)
{
    LanFactoryFields f = standardFields();
    f.ip = QStringLiteral("10.0.0.1");
    f.mask = QStringLiteral("255.255.255.256");
    f.gateway = QStringLiteral("1.1.1.1");
    ASSERT_TRUE(CheckLanFactoryFields(f).has_value());
    EXPECT_EQ(f.ip, QStringLiteral("010.000.000.001"));
    EXPECT_EQ(f.mask, QString());
    EXPECT_EQ(f.gateway, QStringLiteral("1.1.1.1"));
}

TEST(LanFactoryChecks, PortsAreCutToTheirLastFourCharacters)
{
    // Longer ports keep only their last four characters, so 123456 is checked as 3456. Shorter
    // ones are zero-padded, so 80 becomes 0080. All three pass.
    const std::pair<const char*, const char*> cases[] = {{"80", "0080"}, {"123456", "3456"}, {"9999", "9999"}};
    for (const auto& [typed, checked] : cases) {
        LanFactoryFields f = standardFields();
        f.port = QString::fromLatin1(typed);
        EXPECT_FALSE(CheckLanFactoryFields(f).has_value()) << typed;
        EXPECT_EQ(f.port, QString::fromLatin1(checked));
    }
    // An eleven-character user name passes; the module takes its first ten.
    LanFactoryFields f = standardFields();
    f.user = QStringLiteral("abcdefghijk");
    EXPECT_FALSE(CheckLanFactoryFields(f).has_value());
}

// The password is shown as one star per character, so abc gives three.
TEST(LanFactoryChecks, SummaryShowsStarsForThePassword)
{
    LanFactoryFields f = standardFields();
    f.password = QStringLiteral("abc");
    f.mask = QStringLiteral("255.255.255.000");
    f.gateway = QStringLiteral("192.168.001.001");
    EXPECT_EQ(lanFactorySummary(f),
              QStringLiteral("Factory Values:\r\nUsername: toska\r\nPassword: ***\r\n"
                             "IP-Mode: Static IP 192.168.112.185\r\nSubnet mask: 255.255.255.000\r\n"
                             "Gateway: 192.168.001.001\r\nHost mode: Server\r\n"
                             "Listen port: 6001\r\nInactiv timeout sec: 0"));
    // In DHCP mode (ipMode 1) the mask and gateway lines are left out, and the IP follows the word
    // DHCP with no blank between them.
    f.ipMode = 1;
    EXPECT_EQ(lanFactorySummary(f),
              QStringLiteral("Factory Values:\r\nUsername: toska\r\nPassword: ***\r\n"
                             "IP-Mode: DHCP192.168.112.185\r\nHost mode: Server\r\n"
                             "Listen port: 6001\r\nInactiv timeout sec: 0"));
}

TEST(LanKeyFilters, EachFieldKindTakesItsCharacters)
{
    // Letters, digits, underscore, dot, hyphen, blank, carriage return, control character 0x16,
    // backspace and a non-ASCII letter, each passed through a filter one at a time.
    const QString typed = QStringLiteral("aZ09_.- \r\x16\bä");
    const auto passing = [&](bool (*filter)(char16_t)) {
        QString out;
        for (const QChar c : typed)
            if (filter(c.unicode()))
                out += c;
        return out;
    };
    // The name filter keeps letters, digits, underscore and backspace. The address filter keeps
    // only digits, dot and backspace, and the digit filter only digits and backspace.
    EXPECT_EQ(passing(FilterNameKey), QStringLiteral("aZ09_\b"));
    EXPECT_EQ(passing(addressKey), QStringLiteral("09.\b"));
    EXPECT_EQ(passing(digitKey), QStringLiteral("09\b"));
}

} // namespace
} // namespace ordel
