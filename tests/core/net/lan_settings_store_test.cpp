/*
 * Tests StoreLanSettings, which copies checked factory and console form values into a project's
 * NetworkSettings. storedProject gives a project whose values all differ from the typed ones, so
 * each test can tell a stored field from a kept one. A failing factory field keeps the project's
 * value, while the other fields are still stored. Console values are written only when the last
 * argument is true. MAC address, current IP and serial number come from the listing last passed to
 * readConsoleListing.
 */
#include "model/project_data.h"
#include "net/console_settings.h"
#include "net/lan_settings_store.h"

#include <gtest/gtest.h>

namespace ordel {
namespace {

NetworkSettings storedProject()
{
    NetworkSettings n;
    n.FactoryIpMode = 1;
    n.FactoryUser = "olduser";
    n.FactoryPassword = "oldpass";
    n.FactoryIp = "10.1.1.1";
    n.FactoryMask = "255.0.0.0";
    n.FactoryGateway = "10.1.1.254";
    n.FactoryPort = "7000";
    n.ConsoleUser = "cuser";
    n.ConsolePassword = "cpass";
    n.ConsoleIp = "10.2.2.2";
    n.ConsoleLocalPort = "7001";
    n.MacAddress = "00-01-95-AA-BB-CC";
    n.SerialNo = "77";
    return n;
}

// Typed values that pass the store's checks: the user has blanks on both sides, the mask has
// trailing blanks and the port has only two digits.
LanFactoryFields typedFactory()
{
    LanFactoryFields f;
    f.ip = QStringLiteral("192.168.001.010");
    f.mask = QStringLiteral("255.255.255.0  ");
    f.gateway = QStringLiteral("192.168.1.1");
    f.port = QStringLiteral("80");
    f.ipMode = 0;
    f.user = QStringLiteral(" newuser ");
    f.password = QStringLiteral("newpass");
    f.password2 = QStringLiteral("newpass");
    return f;
}

ConsoleFields typedConsole()
{
    ConsoleFields c;
    c.user = QStringLiteral("admin");
    c.password = QStringLiteral("pw");
    c.ipMode = 0;
    c.address = QStringLiteral("192.168.0.5");
    c.localPort = QStringLiteral("6001");
    c.inactivity = QStringLiteral("300");
    return c;
}

class LanSettingsStore : public ::testing::Test {
protected:
    // The listing read by readConsoleListing stays around between tests, so it is cleared before
    // and after each one.
    void SetUp() override { resetConsoleSettings(); }
    void TearDown() override { resetConsoleSettings(); }
};

TEST_F(LanSettingsStore, SoundFactoryFieldsReplaceTheProjectsValues)
{
    NetworkSettings n = storedProject();
    StoreLanSettings(n, typedFactory(), typedConsole(), false);
    // The user is stored without its leading blank too, since trimmedRight alone would not have
    // removed it.
    EXPECT_EQ(n.FactoryUser.trimmedRight(), QByteArray("newuser"));
    EXPECT_EQ(n.FactoryPassword.trimmedRight(), QByteArray("newpass"));
    // Addresses are stored as typed, trailing blanks included, and are not rewritten into
    // three-digit parts.
    EXPECT_EQ(n.FactoryIp.raw(), QByteArray("192.168.001.010"));
    EXPECT_EQ(n.FactoryMask.raw(), QByteArray("255.255.255.0  "));
    EXPECT_EQ(n.FactoryGateway.trimmedRight(), QByteArray("192.168.1.1"));
    // The form check zero-pads the port, but the store pads it with trailing blanks to four
    // characters.
    EXPECT_EQ(n.FactoryPort.raw(), QByteArray("80  "));
    EXPECT_EQ(n.FactoryIpMode, 0);
}

TEST_F(LanSettingsStore, AFieldThatCouldNotBeSentKeepsTheProjectsValue)
{
    struct Case {
        const char* name;
        std::function<void(LanFactoryFields&)> edit;
        std::function<bool(const NetworkSettings&, const NetworkSettings&)> kept;
    };
    // Each case breaks one field. An address of 17 characters is too long to store. Port 0, the
    // console port, letters and five digits are all refused here, even though the form check would
    // cut 12345 to 3456.
    const Case cases[] = {
        {"emptied address", [](auto& f) { f.ip.clear(); }, [](auto& a, auto& b) { return a.FactoryIp == b.FactoryIp; }},
        {"address part above 255", [](auto& f) { f.mask = QStringLiteral("255.255.256.0"); },
         [](auto& a, auto& b) { return a.FactoryMask == b.FactoryMask; }},
        {"address too long to store", [](auto& f) { f.gateway = QStringLiteral("  192.168.001.001"); },
         [](auto& a, auto& b) { return a.FactoryGateway == b.FactoryGateway; }},
        {"port 0", [](auto& f) { f.port = QStringLiteral("0"); },
         [](auto& a, auto& b) { return a.FactoryPort == b.FactoryPort; }},
        {"console port", [](auto& f) { f.port = QStringLiteral("0023"); },
         [](auto& a, auto& b) { return a.FactoryPort == b.FactoryPort; }},
        {"port with letters", [](auto& f) { f.port = QStringLiteral("ab"); },
         [](auto& a, auto& b) { return a.FactoryPort == b.FactoryPort; }},
        {"five-digit port", [](auto& f) { f.port = QStringLiteral("12345"); },
         [](auto& a, auto& b) { return a.FactoryPort == b.FactoryPort; }},
        {"blank user", [](auto& f) { f.user = QStringLiteral("   "); },
         [](auto& a, auto& b) { return a.FactoryUser == b.FactoryUser; }},
        {"user with a line break", [](auto& f) { f.user = QStringLiteral("a\rPXLF"); },
         [](auto& a, auto& b) { return a.FactoryUser == b.FactoryUser; }},
        {"repetition differs", [](auto& f) { f.password2 = QStringLiteral("other"); },
         [](auto& a, auto& b) { return a.FactoryPassword == b.FactoryPassword; }},
        {"no IP mode chosen", [](auto& f) { f.ipMode = -1; },
         [](auto& a, auto& b) { return a.FactoryIpMode == b.FactoryIpMode; }},
    };
    for (const Case& c : cases) {
        const NetworkSettings before = storedProject();
        NetworkSettings n = before;
        LanFactoryFields f = typedFactory();
        c.edit(f);
        StoreLanSettings(n, f, typedConsole(), false);
        EXPECT_TRUE(c.kept(n, before)) << c.name;
        // The IP mode is still stored as 0 when some other field fails. Only an unset mode (-1)
        // keeps the project's 1.
        EXPECT_EQ(n.FactoryIpMode, c.name == std::string("no IP mode chosen") ? 1 : 0) << c.name;
    }
}

TEST_F(LanSettingsStore, ConsoleValuesAreStoredOnlyWhenKnown)
{
    const NetworkSettings before = storedProject();
    NetworkSettings n = before;
    // With the console flag false and no listing read, the console values, MAC address and serial
    // number stay as they were.
    StoreLanSettings(n, typedFactory(), typedConsole(), false);
    EXPECT_EQ(n.ConsoleUser, before.ConsoleUser);
    EXPECT_EQ(n.ConsoleIp, before.ConsoleIp);
    EXPECT_EQ(n.ConsoleLocalPort, before.ConsoleLocalPort);
    EXPECT_EQ(n.MacAddress, before.MacAddress) << "no listing was read in this run";
    EXPECT_EQ(n.SerialNo, before.SerialNo);

    StoreLanSettings(n, typedFactory(), typedConsole(), true);
    EXPECT_EQ(n.ConsoleUser.trimmedRight(), QByteArray("admin"));
    EXPECT_EQ(n.ConsolePassword.trimmedRight(), QByteArray("pw"));
    EXPECT_EQ(n.ConsoleIp.trimmedRight(), QByteArray("192.168.0.5"));
    EXPECT_EQ(n.ConsoleInactivity.trimmedRight(), QByteArray("300"));
    EXPECT_EQ(n.ConsoleIpMode, 0);

    // Once a listing has been read, its MAC address and current IP are stored even with the
    // console flag false. The serial number is blanked because this listing names none.
    readConsoleListing("get\r\nMAC_address: 00-01-95-12-34-56\r\nCurrent_IP: 192.168.0.5\r\n(ms): 1\r\n");
    StoreLanSettings(n, typedFactory(), typedConsole(), false);
    EXPECT_EQ(n.MacAddress.trimmedRight(), QByteArray("00-01-95-12-34-56"));
    EXPECT_EQ(n.CurrentIp.trimmedRight(), QByteArray("192.168.0.5"));
    EXPECT_TRUE(n.SerialNo.isBlank()) << "the listing named no serial number";
}

} // namespace
} // namespace ordel
