/*
 * Tests the console settings helpers on test::standardConsoleFields with one thing changed per
 * case. consoleSettingsCommands turns the fields into the lines sent to the console.
 * checkConsoleFields names the first field that fails, with its title and text, and
 * consoleSettingsSummary builds the text shown after saving. ipMode and hostMode decide which
 * fields are turned into commands, checked and summarised.
 */
#include "net/console_commands.h"

#include "console_test_fields.h"

#include <gtest/gtest.h>

namespace ordel {
namespace {

using test::standardConsoleFields;

// Keeps only the line of each command, so the expected lists compare the exact bytes, line ends
// included.
QList<QByteArray> lines(const ConsoleFields& f)
{
    QList<QByteArray> out;
    for (const ConsoleCommand& c : consoleSettingsCommands(f))
        out << c.line;
    return out;
}

TEST(ConsoleSettingsCommands, FieldsGoOutAsTheyStand)
{
    ConsoleFields f = standardConsoleFields();
    // In static mode and host mode 0, there is the admin command, the ip command carrying address,
    // mask and gateway, the host command carrying port and inactivity, and then save.
    EXPECT_EQ(lines(f),
              (QList<QByteArray> {"set admin toska toska Kesto\r", "set ip static 127.1.1.9 255.255.255.0 127.1.1.1\r",
                                  "set host tcps 6001 0\r", "save\r"}));
    // With ipMode 1 the ip command takes the DHCP form ending in CR LF and ignores the address, so
    // the unchecked text never reaches it. With hostMode 1 the host line is empty, but it keeps
    // its place among the four entries.
    f.ipMode = 1;
    f.hostMode = 1;
    f.address = QStringLiteral("not checked");
    EXPECT_EQ(lines(f), (QList<QByteArray> {"set admin toska toska Kesto\r", "set ip dhcp\r\n", "", "save\r"}));
    const QList<ConsoleCommand> commands = consoleSettingsCommands(f);
    // The last command, save, carries longPause; the first one does not.
    EXPECT_TRUE(commands.last().longPause);
    EXPECT_FALSE(commands.first().longPause);
    for (const ConsoleCommand& c : commands)
        EXPECT_FALSE(c.name.contains(QStringLiteral("toska"))) << "a command's name never holds a value";
}

// Each case breaks one field of otherwise valid fields. Only the title and the start of the text
// are compared.
TEST(ConsoleSettingsChecks, TheFirstFailingFieldIsNamed)
{
    struct Case {
        const char* name;
        std::function<void(ConsoleFields&)> edit;
        const char* title;
        const char* textStart;
    };
    // A CR, LF or blank inside the user, the password or the port would end the command line early
    // or shift its words, so these values are refused like missing ones.
    const Case cases[] = {
        {"no user", [](auto& f) { f.user.clear(); }, "Username", "Kein Login-Username eingegeben !"},
        {"user that adds a command", [](auto& f) { f.user = QStringLiteral("a\rfactorydefault"); }, "Username",
         "Der Username darf keine"},
        {"user that moves the words", [](auto& f) { f.user = QStringLiteral("a b"); }, "Username",
         "Der Username darf keine"},
        {"no password", [](auto& f) { f.password.clear(); }, "Password", "Kein Login-Passwörter eingegeben !"},
        {"password with a line feed", [](auto& f) { f.password = f.password2 = QStringLiteral("x\nreboot"); },
         "Password", "Das Passwort darf keine"},
        {"repetition differs", [](auto& f) { f.password2 = QStringLiteral("toskA"); }, "Password",
         "Eingegebene Login-Passwörter stimmen nicht überein !"},
        {"address", [](auto& f) { f.address = QStringLiteral("192.168.1"); }, "IPAddress",
         "Eingegebene IP-Adresse stimmen nicht !"},
        {"address with a blank in front", [](auto& f) { f.address = QStringLiteral(" 192.168.1.1"); }, "IPAddress",
         "Eingegebene IP-Adresse stimmen nicht !"},
        {"mask", [](auto& f) { f.mask = QStringLiteral("255.255.255.256"); }, "Subnet Mask",
         "Eingegebene Subnet-Mask stimmen nicht !"},
        {"gateway", [](auto& f) { f.gateway.clear(); }, "Gateway", "Eingegebene Gateway-Adresse stimmen nicht !"},
        {"no listen port", [](auto& f) { f.localPort.clear(); }, "LocalPort", "Kein Localport eingegeben !"},
        {"listen port with a command", [](auto& f) { f.localPort = QStringLiteral("6001\rsave"); }, "LocalPort",
         "Localport: nur Ziffern"},
        {"no inactivity time", [](auto& f) { f.inactivity.clear(); }, "Inactivity Timeout",
         "Kein Inactivity Timeout eingegeben !"},
        {"inactivity time with a point", [](auto& f) { f.inactivity = QStringLiteral("1.5"); }, "Inactivity Timeout",
         "Inactivity Timeout: nur Ziffern"},
    };
    // Fresh standard fields for each case, so only the one edit can make the check fail.
    for (const Case& c : cases) {
        ConsoleFields f = standardConsoleFields();
        c.edit(f);
        const std::optional<FieldWarning> w = checkConsoleFields(f);
        // ASSERT ends the whole test at the first case that gives no warning, before w is
        // dereferenced.
        ASSERT_TRUE(w.has_value()) << c.name;
        EXPECT_EQ(w->title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_TRUE(w->text.startsWith(QString::fromUtf8(c.textStart))) << c.name << ": " << w->text.toStdString();
    }
}

TEST(ConsoleSettingsChecks, ModesDecideWhichFieldsCount)
{
    // With ipMode 1 and hostMode 1, the address, port and inactivity are not checked, so rubbish
    // in them passes.
    ConsoleFields f = standardConsoleFields();
    f.ipMode = 1;
    f.address = QStringLiteral("rubbish");
    f.hostMode = 1;
    f.localPort.clear();
    f.inactivity = QStringLiteral("x");
    // The callback counts how often the address checks passed; in DHCP mode it must not run at
    // all.
    int addressesPassed = 0;
    EXPECT_FALSE(checkConsoleFields(f, [&] { ++addressesPassed; }).has_value());
    EXPECT_EQ(addressesPassed, 0) << "only a static address is reset to the project's";

    // Back in static mode, the missing port still fails. The callback has already run once by
    // then, so it fires as soon as the address fields pass, not only when every field does.
    f = standardConsoleFields();
    f.localPort.clear();
    EXPECT_TRUE(checkConsoleFields(f, [&] { ++addressesPassed; }).has_value());
    EXPECT_EQ(addressesPassed, 1) << "the addresses passed before the port failed";
}

TEST(ConsoleSettingsSummary, ShowsWhatWasSetWithoutThePassword)
{
    // The password shows as one asterisk per character, so "abc" gives three.
    ConsoleFields f = standardConsoleFields();
    f.password = QStringLiteral("abc");
    EXPECT_EQ(consoleSettingsSummary(f),
              QStringLiteral("Username: toska\r\nPassword: ***\r\nIP-Mode: Static IP 127.1.1.9\r\n"
                             "Subnet mask: 255.255.255.0\r\nGateway: 127.1.1.1\r\nHost mode: Server\r\n"
                             "Listen port: 6001\r\nInactiv timeout sec: 0"));
    // In DHCP mode the mask and gateway lines drop out. The host lines stay, still reading Server,
    // and the cleared port shows as empty.
    f.ipMode = 1;
    f.hostMode = 1;
    f.localPort.clear();
    EXPECT_EQ(consoleSettingsSummary(f),
              QStringLiteral("Username: toska\r\nPassword: ***\r\nIP-Mode: DHCP\r\n"
                             "Host mode: Server\r\nListen port: \r\nInactiv timeout sec: 0"));
}

} // namespace
} // namespace ordel
