/*
 * Checks how a module's settings listing, the reply to "get", is read into a ConsoleSettings
 * record, kept for the whole process, and turned into screen texts. listingOf builds the listing
 * from the simulated module's lines, so the parse tests and the display tests start from the same
 * text. ParseSettingsListing changes only the fields whose key line it finds, leaving the rest of
 * the record as passed in. readConsoleListing and resetConsoleSettings work on a process-wide
 * record and read flag, and consoleSettingsDisplay maps the record's short codes to the texts the
 * settings screen shows.
 */
#include "base/cp1252.h"
#include "model/text_helpers.h"
#include "net/console_settings.h"
#include "net/console_settings_display.h"
#include "sim/console_emulator.h"

#include <gtest/gtest.h>

namespace ordel {
namespace {

// Puts the echoed command before the emulator's lines and a prompt after them, so the parse runs
// on text shaped like a real console reply.
QByteArray listingOf(const sim::ConsoleModuleState& state)
{
    QByteArray text = "get\r\n";
    for (const QByteArray& line : sim::consoleListingLines(state))
        text += line;
    return text + "> ";
}

// Gives a fixed-width field as ShownFieldText presents it; code fields are instead compared
// through raw(), where their padding is part of the expected value.
template <std::size_t N>
QByteArray shown(const FixedText<N>& field)
{
    return ShownFieldText(field);
}

TEST(ConsoleListing, TheConsolesListingFillsEveryFieldItNames)
{
    // An empty module state gives the emulator's default listing.
    ConsoleSettings r;
    ParseSettingsListing(listingOf({}), r);
    // IpMode keeps a five-character code, so "Static" is held as "stati"; HostMode and BaudRate
    // below keep trailing blanks in the same way.
    EXPECT_EQ(r.IpMode.raw(), QByteArray("stati"));
    EXPECT_EQ(r.IpAddress.raw(), QByteArray("192.168.112.185"));
    EXPECT_EQ(shown(r.SubnetMask), QByteArray("255.255.255.0"));
    EXPECT_EQ(shown(r.Gateway), QByteArray("192.168.1.1"));
    EXPECT_EQ(shown(r.AllowedIp), QByteArray("0.0.0.0"));
    EXPECT_EQ(shown(r.AllowedMask), QByteArray("255.255.255.0"));
    EXPECT_EQ(shown(r.SerialNo), QByteArray("0012345678"));
    EXPECT_EQ(shown(r.MacAddress), QByteArray("00-01-95-12-34-56"));
    EXPECT_EQ(shown(r.FirmwareRev), QByteArray("1.0.0"));
    EXPECT_EQ(shown(r.CurrentIp), QByteArray("192.168.112.185"));
    EXPECT_EQ(shown(r.UserName), QByteArray("toska"));
    EXPECT_EQ(shown(r.Password), QByteArray("toska"));
    EXPECT_EQ(shown(r.DeviceName), QByteArray("TALVERO_ZEV_LAN"));
    EXPECT_EQ(r.HostMode.raw(), QByteArray("tcps "));
    EXPECT_EQ(r.LocalPort, 6001);
    EXPECT_EQ(r.Inactivity, 300);
    EXPECT_EQ(r.BaudRate.raw(), QByteArray("9600  "));
    EXPECT_EQ(r.DataBits.raw(), QByteArray("8"));
    EXPECT_EQ(r.Parity.raw(), QByteArray("n"));
    EXPECT_EQ(r.StopBits.raw(), QByteArray("1"));
    EXPECT_EQ(r.FlowControl.raw(), QByteArray("n"));
    EXPECT_EQ(r.DtrOption.raw(), QByteArray("h"));
    EXPECT_EQ(r.DsrOption.raw(), QByteArray("n"));
    EXPECT_EQ(r.InterCharTimeout, 50);
    // No line names these.
    EXPECT_TRUE(IsBlankOrNul(r.PppoeUser));
    EXPECT_TRUE(IsBlankOrNul(r.DestIp));
    EXPECT_EQ(r.DestPort, 0);
    EXPECT_EQ(r.CyclicInterval, 0);
}

// One listing line read into a record that holds "before" values, and the
// field it should change.
TEST(ConsoleListing, LinesAreReadByTheirKeyAndValue)
{
    // Each "before" value differs from what the matching cases would set, so a line that is
    // ignored shows up as the unchanged value, such as a Gateway still reading 9.9.9.9.
    ConsoleSettings before;
    before.IpMode = "dhcp";
    before.AllowedIp = "9.9.9.9";
    before.DtrOption = "s";
    before.Gateway = "9.9.9.9";
    before.SerialNo = "77";
    before.LocalPort = 7;
    before.Inactivity = 7;
    before.InterCharTimeout = 7;

    struct Case {
        const char* line;
        std::function<QByteArray(const ConsoleSettings&)> field;
        const char* expected;
    };
    const auto ipMode = [](const ConsoleSettings& r) { return r.IpMode.raw(); };
    const auto allowed = [](const ConsoleSettings& r) { return shown(r.AllowedIp); };
    const auto dtr = [](const ConsoleSettings& r) { return r.DtrOption.raw(); };
    const auto gateway = [](const ConsoleSettings& r) { return shown(r.Gateway); };
    const auto port = [](const ConsoleSettings& r) { return QByteArray::number(r.LocalPort); };
    const auto inactivity = [](const ConsoleSettings& r) { return QByteArray::number(r.Inactivity); };
    const auto interChar = [](const ConsoleSettings& r) { return QByteArray::number(r.InterCharTimeout); };
    const auto serial = [](const ConsoleSettings& r) { return shown(r.SerialNo); };
    const auto device = [](const ConsoleSettings& r) { return r.DeviceName.raw(); };
    const auto parity = [](const ConsoleSettings& r) { return r.Parity.raw(); };
    const auto dataBits = [](const ConsoleSettings& r) { return r.DataBits.raw(); };
    // IP_mode is matched by the start of its value without regard to case, and an unknown mode
    // such as "bridge" becomes "dhcp ". Keys are case-sensitive, so "allowed ip" changes nothing.
    // For DTR, "high and low" gives "h", so high is tested before low, and "toggled" leaves the
    // old "s". An empty Parity or Data_bits value stores a blank. Devicename is cut to 32
    // characters.
    const Case cases[] = {
        {"IP_mode: Static", ipMode, "stati"},
        {"IP_mode: STATIC IP", ipMode, "stati"},
        {"IP_mode: DHCP", ipMode, "dhcp "},
        {"IP_mode: PPPoE", ipMode, "pppoe"},
        {"IP_mode: bridge", ipMode, "dhcp "},
        {"Allowed IP: 1.2.3.4", allowed, "1.2.3.4"},
        {"Allowed Subnet: 1.2.3.4", allowed, "9.9.9.9"},
        {"allowed ip: 1.2.3.4", allowed, "9.9.9.9"},
        {"DTR_option: always LOW", dtr, "l"},
        {"DTR_option: Show TCP", dtr, "s"},
        {"DTR_option: high and low", dtr, "h"},
        {"DTR_option: toggled", dtr, "s"},
        {"Parity: Even", parity, "e"},
        {"Parity: ", parity, " "},
        {"Data_bits:", dataBits, " "},
        // A text key without a blank empties its field (a key is nine
        // characters, so "Gateway:" is none); a lone CR or LF stays inside
        // the line.
        {"Serial_no:0042", serial, ""},
        {"Gateway:", gateway, "9.9.9.9"},
        {"Gateway:    10.0.0.1  ", gateway, "10.0.0.1"},
        {"Gateway: 10.0.0.1\rx\ny", gateway, "10.0.0.1\rx\ny"},
        {"gateway: 10.0.0.1", gateway, "9.9.9.9"},
        {"Devicename: 0123456789012345678901234567890123456789", device, "01234567890123456789012345678901"},
        // Numbers: rounded to even, ports up to 65535, the inter-character
        // time a 32-bit number; a bad number leaves its field.
        {"Local_port: 40000", port, "40000"},
        {"Local_port: 65535", port, "65535"},
        {"Local_port: 65536", port, "7"},
        {"Local_port: -1", port, "7"},
        {"Local_port: 6001.5", port, "6002"},
        {"Local_port: 6000.5", port, "6000"},
        {"Local_port: 60a1", port, "7"},
        {"Local_port: 1e3", port, "7"},
        {"Local_port:", port, "7"},
        {"Inactivity: 32767", inactivity, "32767"},
        {"Inactivity: 32768", inactivity, "7"},
        {"Inactivity: -32768", inactivity, "-32768"},
        {"Interchar_timeout(ms): 100000", interChar, "100000"},
        {"Interchar_timeout(ms): 99999999999", interChar, "7"},
    };
    // Every case starts from its own copy of the record, so no case sees another's change; CR LF
    // is added because only that pair ends a line.
    for (const Case& c : cases) {
        ConsoleSettings r = before;
        ParseSettingsListing(QByteArray(c.line) + "\r\n", r);
        EXPECT_EQ(c.field(r), QByteArray(c.expected)) << c.line;
    }
}

TEST(ConsoleListing, ABadNumberSkipsItsLineOnly)
{
    ConsoleSettings r;
    // 99999 is out of port range and its line is skipped, but the lines after it are still read;
    // the final "x" line then leaves 6001 in place.
    ParseSettingsListing("Local_port: 99999\r\nInterchar_timeout(ms): 75\r\nLocal_port: 6001\r\nLocal_port: x\r\n", r);
    EXPECT_EQ(r.InterCharTimeout, 75);
    EXPECT_EQ(r.LocalPort, 6001) << "the later good line counts, the bad one after it changes nothing";
}

TEST(ConsoleListing, OnlyCrLfEndsALine)
{
    ConsoleSettings r;
    // With no CR LF the whole text is one Serial_no line, and the expected value is cut to 20
    // characters, the width SerialNo keeps.
    ParseSettingsListing("Serial_no: 42\nMAC_address: 00-01\nGateway: 1.1.1.1\n", r);
    EXPECT_EQ(shown(r.SerialNo), QByteArray("42\nMAC_address: 00-01\nGateway: 1.1.1.1\n").left(20));
    EXPECT_TRUE(IsBlankOrNul(r.MacAddress));
    EXPECT_TRUE(IsBlankOrNul(r.Gateway));

    ConsoleSettings untouched;
    // An empty listing must leave a default record exactly equal to a fresh one.
    ParseSettingsListing("", untouched);
    EXPECT_EQ(untouched, ConsoleSettings());
}

TEST(ConsoleListing, TheProcessRecordRemembersThatAListingWasRead)
{
    // The record and flag are shared by the whole process, so the test resets first to avoid state
    // from earlier tests.
    resetConsoleSettings();
    EXPECT_FALSE(consoleListingRead());
    // Reading the default listing sets the flag and fills the shared record, as LocalPort shows.
    readConsoleListing(listingOf({}));
    EXPECT_TRUE(consoleListingRead());
    EXPECT_EQ(consoleSettings().LocalPort, 6001);
    resetConsoleSettings();
    // Reset brings the shared record back to its default value.
    EXPECT_EQ(consoleSettings(), ConsoleSettings());
}

TEST(ConsoleListingDisplay, ShowsTheRecordInTheScreensTerms)
{
    ConsoleSettings r;
    ParseSettingsListing(listingOf({}), r);
    const ConsoleSettingsDisplay d = consoleSettingsDisplay(r);
    EXPECT_EQ(d.lblIPaddress, QStringLiteral("IP address: 192.168.112.185"));
    EXPECT_EQ(d.lblSerialnumber, QStringLiteral("Serial number: 0012345678"));
    EXPECT_EQ(d.lblFirmwareRev, QStringLiteral("Firmware rev.: 1.0.0"));
    EXPECT_EQ(d.lblEthernetAddress, QStringLiteral("Ethernet add. [MAC]: 00-01-95-12-34-56"));
    EXPECT_EQ(d.txtUserID, QStringLiteral("toska"));
    EXPECT_EQ(d.txtPassword, QStringLiteral("toska"));
    // Codes are shown in the screen's words: "stati" as Static IP, "tcps " as TCP Server, "n" as
    // None and "h" as Always HIGH.
    EXPECT_EQ(d.cboIPmode, QStringLiteral("Static IP"));
    EXPECT_EQ(d.cboHostmode, QStringLiteral("TCP Server"));
    EXPECT_EQ(d.cboLocalport, QStringLiteral("6001"));
    EXPECT_EQ(d.cboInactivity, QStringLiteral("300"));
    EXPECT_EQ(d.cboBaudrate, QStringLiteral("9600"));
    EXPECT_EQ(d.cboParity, QStringLiteral("None"));
    EXPECT_EQ(d.cboFlowCntl, QStringLiteral("None"));
    EXPECT_EQ(d.cboDTR, QStringLiteral("Always HIGH"));
    EXPECT_EQ(d.cboDSR, QStringLiteral("None"));
    EXPECT_EQ(d.cboIntCharTimeout, QStringLiteral("50"));
    EXPECT_EQ(d.cboAllowedIP, QStringLiteral("0.0.0.0"));
    // Fields no line fills show their empty or zero values.
    EXPECT_EQ(d.cboDestIP, QString());
    EXPECT_EQ(d.cboDestport, QStringLiteral("0"));
    EXPECT_EQ(d.cboCyclicCI, QStringLiteral("0"));
    EXPECT_EQ(d.txtPPPOEUser, QString());
}

TEST(ConsoleListingDisplay, ValuesWithoutAnEntryKeepTheSelection)
{
    // The module is given values the test expects the display to have no choice for, apart from
    // DSR and flow control, whose values do map to texts.
    sim::ConsoleModuleState module;
    module.ipMode = "pppoe";
    module.hostMode = "udp";
    module.parity = "mark";
    module.dtrOption = "pulse";
    module.dsrOption = "accept tcp";
    module.flowControl = "hardware";
    ConsoleSettings r;
    ParseSettingsListing(listingOf(module), r);
    const ConsoleSettingsDisplay d = consoleSettingsDisplay(r);
    EXPECT_EQ(d.cboIPmode, QString());
    EXPECT_EQ(d.cboHostmode, QString());
    EXPECT_EQ(d.cboParity, QString());
    EXPECT_EQ(d.cboDTR, QString()) << "a DTR text without high, low or show leaves the field as it was (empty)";
    EXPECT_EQ(d.cboDSR, QStringLiteral("Accept TCP"));
    EXPECT_EQ(d.cboFlowCntl, QStringLiteral("Hardware"));
}

} // namespace
} // namespace ordel
