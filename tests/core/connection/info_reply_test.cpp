/*
 * Checks parseInfoReply, which reads the module's text listing into a ProjectData and reports
 * whether keys were missing (incomplete), whether a value could not be read (malformed), whether a
 * programming-mode line was present and whether the serial was listed as FFFFFFFF. listing builds
 * a reply in which every value differs from its default, without and replaced derive variants from
 * it, and marked fills the project with values no listing gives, so each check shows whether a
 * field was written. withSettings decides whether the settings keys are taken, and variant whether
 * the customer tables after the serial are read.
 */
#include "link/info_reply.h"

#include "model/project_data.h"

#include <QList>
#include <gtest/gtest.h>
#include <functional>

using namespace ordel;

namespace {

// Login stored when the LAN line is missing or its login has no blank between user and password.
const DefaultLogin kLogin{"toska", "toska"};

QByteArray macroCrcHex()
{
    // Thirty-two bytes 0..31 as upper-case two-digit hex, e.g. k = 10 gives "0A", so a parse
    // should give MacroRecord[k].Crc8 == k.
    QByteArray hex;
    for (int k = 0; k < 32; ++k)
        hex += QByteArray::number(k, 16).toUpper().rightJustified(2, '0');
    return hex;
}

// A listing as the module sends it, every value distinct from its default.
QByteArray listing(bool customerVariant = false, const QByteArray& pmLine = "PM01")
{
    // RF carries the interlock digits 1022 and then four lock-time bytes 0A 3C 3D 05; 3D (61) sits
    // just above one minute, as does the second CF byte.
    QByteArray r = "Dalvo Module  V 06\r\n"
                   "PC port: COM1\r\n"
                   "CF0A3D\r\n"
                   "US3E1O\r\n"
                   "EO10100001\r\n"
                   "RC1010\r\n"
                   "RF10220A3C3D05\r\n"
                   "IF01020304\r\n"
                   "MC" + macroCrcHex() + "\r\n"
                   "EIBPhy=017 005\r\n"
                   "EIBGrp=088\r\n"
                   "EIBNew100F0E0D0C0B0A090807060504030201\r\n"
                   "EIBRel0A0B0C1A1B1C2A2B2C3A3B3C\r\n"
                   "LAN192.168.001.010 255.255.000.000 192.168.001.001 0080 D admin secret\r\n"
                   "IB10000001\r\n"
                   "FD20120501\r\n"
                   "HS0012D687\r\n";
    // MF is 31 bytes of 0x11 and a last 0x22 (64 hex digits), MD is 32 bytes of 0x33, and MP gives
    // the power-on status 7.
    if (customerVariant)
        r += "MF" + QByteArray(62, '1') + "22\r\n" + "MD" + QByteArray(64, '3') + "\r\n" + "MP07\r\n";
    // The programming-mode line goes last so tests can drop it and append a truncated key at the
    // very end of the text.
    if (!pmLine.isEmpty())
        r += pmLine + "\r\n";
    return r;
}

// The listing without the line that starts with prefix.
QByteArray without(const QByteArray& text, const QByteArray& prefix)
{
    // Each piece keeps its trailing "\r", so kept lines end in "\r\n" again; the empty piece after
    // the final newline is dropped.
    QList<QByteArray> lines = text.split('\n');
    QByteArray out;
    for (const QByteArray& line : lines)
        if (!line.startsWith(prefix) && !line.isEmpty())
            out += line + '\n';
    return out;
}

QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    // text is taken by value, so the caller's listing stays unchanged; every occurrence of from is
    // replaced.
    return text.replace(from, to);
}

// A project whose fields all differ from what any listing gives.
ProjectData marked()
{
    ProjectData d;
    d.DeviceInfo.ModulePort = 7;
    d.SerialSettings.ComCodes = {'X', 'X', 'X', 'X'};
    d.SerialSettings.EchoFlags.fill(5);
    d.DigitalSettings.RcFlags.fill(9);
    d.DigitalSettings.InterlockMode.fill(9);
    d.DeviceInfo.DoLockTime.fill(99);
    d.DeviceInfo.IrLockTime.fill(99);
    d.DeviceInfo.ComLockTime.fill(99);
    for (auto& m : d.MacroRecord)
        m.Crc8 = 0xAA;
    d.KnxValueTables.PhysAddr = {9, 9};
    d.KnxValueTables.GroupHigh = 9;
    d.KnxValueTables.SubAddr.fill(9);
    d.PendrelSettings.BusFunc.fill(9);
    d.PendrelSettings.BusData1.fill(9);
    d.PendrelSettings.PowerOnStatus = 9;
    d.DeviceInfo.HardwareSerial = 12345;
    d.NetworkSettings.FactoryUser = "user";
    return d;
}

InfoListing parse(const QByteArray& reply, ProjectData& d, bool withSettings = true, bool variant = false)
{
    // Defaults to a settings read of the non-variant listing, with kLogin as the fallback login.
    return parseInfoReply(reply, withSettings, variant, d, kLogin);
}

} // namespace

TEST(InfoReply, FullListingWithSettings)
{
    ProjectData d = marked();
    const InfoListing r = parse(listing(), d);
    EXPECT_FALSE(r.incomplete);
    EXPECT_FALSE(r.malformed);
    EXPECT_TRUE(r.progMode);
    EXPECT_FALSE(r.serialListedAsNone);

    // COM1 in "PC port: COM1" gives 1; US3E1O gives the four codes as characters, and each '1' in
    // EO10100001 becomes -1, each '0' becomes 0.
    EXPECT_EQ(d.DeviceInfo.ModulePort, 1);
    EXPECT_EQ(d.SerialSettings.ComCodes, (std::array<uint8_t, 4>{'3', 'E', '1', 'O'}));
    EXPECT_EQ(d.SerialSettings.EchoFlags, (std::array<Flag, 8>{-1, 0, -1, 0, 0, 0, 0, -1}));
    EXPECT_EQ(d.DigitalSettings.RcFlags, (std::array<uint8_t, 4>{1, 0, 1, 0}));
    // The first four RF digits 1022 give the interlock modes 1, 1, 2, 2.
    EXPECT_EQ(d.DigitalSettings.InterlockMode, (std::array<uint8_t, 4>{1, 1, 2, 2}));
    // 3C is a minute and stays; 3D is above and becomes 0.
    EXPECT_EQ(d.DeviceInfo.DoLockTime, (std::array<uint8_t, 4>{10, 60, 0, 5}));
    EXPECT_EQ(d.DeviceInfo.IrLockTime, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    // CF0A3D: 0x0A = 10 is kept, 0x3D = 61 exceeds 60 and becomes 0, as for DoLockTime.
    EXPECT_EQ(d.DeviceInfo.ComLockTime, (std::array<uint8_t, 2>{10, 0}));
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(d.MacroRecord[k].Crc8, k);
    // EIBPhy and EIBGrp are decimal: "017 005" gives 17 and 5, "088" gives 88; EIBNew's bytes 10,
    // 0F, ... 01 give SubAddr[k] = 16 - k.
    EXPECT_EQ(d.KnxValueTables.PhysAddr, (std::array<uint8_t, 2>{17, 5}));
    EXPECT_EQ(d.KnxValueTables.GroupHigh, 88);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(d.KnxValueTables.SubAddr[k], 16 - k);
    // EIBRel holds four groups of three bytes, one group per DoValue row: 0A0B0C, 1A1B1C, 2A2B2C,
    // 3A3B3C.
    EXPECT_EQ(d.KnxValueTables.DoValue[0][0], 0x0A);
    EXPECT_EQ(d.KnxValueTables.DoValue[1][2], 0x1C);
    EXPECT_EQ(d.KnxValueTables.DoValue[3][1], 0x3B);

    const NetworkSettings& n = d.NetworkSettings;
    EXPECT_EQ(n.FactoryIp.raw(), QByteArray("192.168.001.010"));
    EXPECT_EQ(n.FactoryMask.raw(), QByteArray("255.255.000.000"));
    EXPECT_EQ(n.FactoryGateway.raw(), QByteArray("192.168.001.001"));
    EXPECT_EQ(n.FactoryPort.raw(), QByteArray("0080"));
    // Address mode "D" gives 1; user and password are blank-padded to ten characters.
    EXPECT_EQ(n.FactoryIpMode, 1);
    EXPECT_EQ(n.FactoryUser.raw(), QByteArray("admin     "));
    EXPECT_EQ(n.FactoryPassword.raw(), QByteArray("secret    "));

    EXPECT_EQ(d.DeviceInfo.I2cFlags, (std::array<Flag, 8>{-1, 0, 0, 0, 0, 0, 0, -1}));
    EXPECT_EQ(d.DeviceInfo.FirmwareDate.raw(), QByteArray("20120501"));
    EXPECT_EQ(d.DeviceInfo.HardwareSerial, 0x0012D687);
    // Not the customer variant: its tables stay.
    EXPECT_EQ(d.PendrelSettings.PowerOnStatus, 9);
}

TEST(InfoReply, IdentityListingLeavesTheSettingsAlone)
{
    ProjectData d = marked();
    // Without the settings, missing settings keys do not matter.
    const QByteArray reply = without(without(listing(), "US"), "EIBRel");
    // With withSettings false the settings keep their marked values, while the port, the serial
    // and the LAN login are still written.
    const InfoListing r = parse(reply, d, false);
    EXPECT_FALSE(r.incomplete);
    EXPECT_EQ(d.SerialSettings.ComCodes, marked().SerialSettings.ComCodes);
    EXPECT_EQ(d.DeviceInfo.DoLockTime, marked().DeviceInfo.DoLockTime);
    EXPECT_EQ(d.MacroRecord[3].Crc8, 0xAA);
    EXPECT_EQ(d.DeviceInfo.ModulePort, 1);
    EXPECT_EQ(d.DeviceInfo.HardwareSerial, 0x0012D687);
    EXPECT_EQ(d.NetworkSettings.FactoryUser.raw(), QByteArray("admin     "));
}

TEST(InfoReply, MissingKeysStoreTheirDefaults)
{
    // marks says whether dropping that line alone sets incomplete; MC and HS do not, yet both
    // still store their defaults.
    struct Case {
        const char* line;
        bool marks;
        std::function<void(const ProjectData&)> check;
    };
    const Case cases[] = {
        {"US", true, [](const ProjectData& d) {
             EXPECT_EQ(d.SerialSettings.ComCodes, (std::array<uint8_t, 4>{'9', 'N', '9', 'N'}));
         }},
        {"EO", true, [](const ProjectData& d) {
             EXPECT_EQ(d.SerialSettings.EchoFlags, (std::array<Flag, 8>{-1, -1, -1, 0, 0, 0, 0, 0}));
         }},
        {"RC", true, [](const ProjectData& d) { EXPECT_EQ(d.DigitalSettings.RcFlags, (std::array<uint8_t, 4>{})); }},
        {"RF", true, [](const ProjectData& d) {
             EXPECT_EQ(d.DigitalSettings.InterlockMode, (std::array<uint8_t, 4>{}));
             EXPECT_EQ(d.DeviceInfo.DoLockTime, (std::array<uint8_t, 4>{}));
         }},
        {"IF", true, [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.IrLockTime, (std::array<uint8_t, 4>{})); }},
        {"CF", true, [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.ComLockTime, (std::array<uint8_t, 2>{})); }},
        {"MC", false, [](const ProjectData& d) {
             for (const auto& m : d.MacroRecord)
                 EXPECT_EQ(m.Crc8, 0);
         }},
        {"EIBPhy=", true, [](const ProjectData& d) {
             // A missing physical address becomes 255.255.
             EXPECT_EQ(d.KnxValueTables.PhysAddr, (std::array<uint8_t, 2>{255, 255}));
         }},
        {"EIBGrp=", true, [](const ProjectData& d) { EXPECT_EQ(d.KnxValueTables.GroupHigh, 80); }},
        {"EIBNew", true, [](const ProjectData& d) {
             for (int k = 0; k < 16; ++k)
                 EXPECT_EQ(d.KnxValueTables.SubAddr[k], k + 1);
         }},
        {"EIBRel", true, [](const ProjectData& d) {
             for (int n = 0; n < 4; ++n)
                 EXPECT_EQ(d.KnxValueTables.DoValue[n][2], 2);
         }},
        {"LAN", true, [](const ProjectData& d) {
             EXPECT_EQ(d.NetworkSettings.FactoryIp.raw(), QByteArray("192.168.112.185"));
             EXPECT_EQ(d.NetworkSettings.FactoryMask.raw(), QByteArray("255.255.255.000"));
             EXPECT_EQ(d.NetworkSettings.FactoryGateway.raw(), QByteArray("192.168.001.001"));
             EXPECT_EQ(d.NetworkSettings.FactoryPort.raw(), QByteArray("6001"));
             EXPECT_EQ(d.NetworkSettings.FactoryIpMode, 0);
             EXPECT_EQ(d.NetworkSettings.FactoryUser.trimmedRight(), QByteArray("toska"));
             EXPECT_EQ(d.NetworkSettings.FactoryPassword.trimmedRight(), QByteArray("toska"));
         }},
        {"IB", true, [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.I2cFlags, (std::array<Flag, 8>{})); }},
        {"FD", true, [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.FirmwareDate.raw(), QByteArray("?       ")); }},
        {"HS", false, [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.HardwareSerial, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ProjectData d = marked();
        // Each case removes one line from the full listing and starts from a fresh marked project.
        const InfoListing r = parse(without(listing(), c.line), d);
        EXPECT_EQ(r.incomplete, c.marks);
        EXPECT_FALSE(r.malformed);
        EXPECT_FALSE(r.serialListedAsNone);
        c.check(d);
    }
}

TEST(InfoReply, FieldRules)
{
    struct Case {
        const char* name;
        QByteArray reply;
        bool incomplete;
        std::function<void(const ProjectData&)> check;
    };
    // Each case edits one spot in the full listing: a COM2 anywhere overrides the COM1 on the port
    // line, and the first occurrence of a key is taken even inside a word, which is why "Status
    // COM1" hides the real US line further down.
    const QByteArray full = listing();
    const Case cases[] = {
        {"lower-case o is no parity letter", replaced(full, "US3E1O", "US3o1E"), false,
         [](const ProjectData& d) {
             // The lower-case 'o' in the second slot turns into 'N' while the other three codes
             // are kept.
             EXPECT_EQ(d.SerialSettings.ComCodes, (std::array<uint8_t, 4>{'3', 'N', '1', 'E'}));
         }},
        {"interlock 2100 is no interlock", replaced(full, "RF1022", "RF2100"), false,
         [](const ProjectData& d) { EXPECT_EQ(d.DigitalSettings.InterlockMode, (std::array<uint8_t, 4>{})); }},
        {"interlock 1x2x follows the first of each pair", replaced(full, "RF1022", "RF1020"), false,
         [](const ProjectData& d) {
             // Given 1020 the result is 1, 1, 2, 2 as for 1022, while 2100 gives all zeros.
             EXPECT_EQ(d.DigitalSettings.InterlockMode, (std::array<uint8_t, 4>{1, 1, 2, 2}));
         }},
        {"COM2 anywhere wins", replaced(full, "HS0012D687", "HS0012D687 COM2"), false,
         [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.ModulePort, 2); }},
        {"neither port keeps the one before", replaced(full, "PC port: COM1", "PC port: ----"), true,
         [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.ModulePort, 7); }},
        {"a key inside a word counts", replaced(full, "PC port: COM1", "Status COM1"), false,
         [](const ProjectData& d) {
             // "us COM1" is taken as the US field: only its "M" is a code.
             EXPECT_EQ(d.SerialSettings.ComCodes, (std::array<uint8_t, 4>{'9', 'N', '9', 'M'}));
         }},
        {"IB must start a line", replaced(full, "\r\nIB10000001", " IB10000001"), true,
         [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.I2cFlags, (std::array<Flag, 8>{})); }},
        {"EIBPhy with blanks inside", replaced(full, "EIBPhy=017 005", "EIBPhy=1 7 0 2"), false,
         [](const ProjectData& d) { EXPECT_EQ(d.KnxValueTables.PhysAddr, (std::array<uint8_t, 2>{17, 2})); }},
        {"static address mode", replaced(full, "0080 D admin", "0080 S admin"), false,
         [](const ProjectData& d) { EXPECT_EQ(d.NetworkSettings.FactoryIpMode, 0); }},
        {"unknown address mode", replaced(full, "0080 D admin", "0080 X admin"), true,
         [](const ProjectData& d) { EXPECT_EQ(d.NetworkSettings.FactoryIpMode, 0); }},
        {"login without a blank", replaced(full, "admin secret", "admin"), true,
         [](const ProjectData& d) {
             // A login without a blank falls back to kLogin for both user and password and marks
             // the listing incomplete.
             EXPECT_EQ(d.NetworkSettings.FactoryUser.trimmedRight(), QByteArray("toska"));
             EXPECT_EQ(d.NetworkSettings.FactoryPassword.trimmedRight(), QByteArray("toska"));
         }},
        {"serial listed as none", replaced(full, "HS0012D687", "HSffffffff"), false,
         [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.HardwareSerial, -1); }},
        {"serial that is not hex", replaced(full, "HS0012D687", "HS0012G687"), false,
         [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.HardwareSerial, -1); }},
        {"HS is looked for after the firmware date", replaced(full, "Dalvo Module", "HS12345678 Dalvo"), false,
         [](const ProjectData& d) { EXPECT_EQ(d.DeviceInfo.HardwareSerial, 0x0012D687); }},
        {"no programming-mode line", listing(false, {}), false, [](const ProjectData&) {}},
    };
    // An unknown address mode, a missing port and a login without a blank set incomplete; a serial
    // that is FFFFFFFF or not hex gives -1 without it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectData d = marked();
        const InfoListing r = parse(c.reply, d);
        EXPECT_EQ(r.incomplete, c.incomplete);
        EXPECT_FALSE(r.malformed);
        c.check(d);
    }
}

TEST(InfoReply, ProgrammingModeLineEitherValue)
{
    ProjectData d;
    // Either value of PM counts as the line being present; "XPM01" does not start a line and so
    // counts as absent.
    EXPECT_TRUE(parse(listing(false, "PM00"), d).progMode);
    EXPECT_TRUE(parse(listing(false, "PM01"), d).progMode);
    EXPECT_FALSE(parse(listing(false, {}), d).progMode);
    EXPECT_FALSE(parse(listing(false, "XPM01"), d).progMode);
}

TEST(InfoReply, SerialListedAsNoneOnlyWhenSaidSo)
{
    ProjectData d;
    // Only the FFFFFFFF value sets the flag; a missing HS line or dashes leave it false.
    EXPECT_TRUE(parse(replaced(listing(), "HS0012D687", "HSFFFFFFFF"), d).serialListedAsNone);
    EXPECT_FALSE(parse(without(listing(), "HS"), d).serialListedAsNone);
    EXPECT_FALSE(parse(replaced(listing(), "HS0012D687", "HS--------"), d).serialListedAsNone);
}

TEST(InfoReply, MalformedValuesStopTheParse)
{
    struct Case {
        const char* name;
        QByteArray reply;
        bool variant;
    };
    const QByteArray full = listing();
    // Cut-off cases drop the key and the PM line, then append a short value so the text ends
    // inside the field.
    const Case cases[] = {
        {"lock time not hex", replaced(full, "IF01020304", "IF01G20304"), false},
        {"lock time cut off at the end", without(without(full, "RF"), "PM") + "RF1022", false},
        {"physical address above 255", replaced(full, "EIBPhy=017 005", "EIBPhy=300 005"), false},
        {"group above 255", replaced(full, "EIBGrp=088", "EIBGrp=256"), false},
        {"macro checksums cut off at the end", without(without(full, "MC"), "PM") + "MC0102", false},
        {"sub-addresses cut off", without(without(full, "EIBNew"), "PM") + "EIBNew0102", false},
        {"power-on status not hex", listing(true).replace("MP07", "MPx7"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectData d = marked();
        const InfoListing r = parse(c.reply, d, true, c.variant);
        // In each of these cases malformed comes with incomplete.
        EXPECT_TRUE(r.malformed);
        EXPECT_TRUE(r.incomplete);
    }
}

TEST(InfoReply, CustomerVariantTables)
{
    ProjectData d = marked();
    InfoListing r = parse(listing(true), d, true, true);
    EXPECT_FALSE(r.incomplete);
    EXPECT_EQ(d.PendrelSettings.BusFunc[0], 0x11);
    EXPECT_EQ(d.PendrelSettings.BusFunc[31], 0x22);
    EXPECT_EQ(d.PendrelSettings.BusData1[5], 0x33);
    EXPECT_EQ(d.PendrelSettings.PowerOnStatus, 7);

    // A short table is filled up with FF; a missing MP gives 0 and the mark.
    d = marked();
    QByteArray reply = listing(false, {}) + "MF1122";
    r = parse(reply, d, true, true);
    EXPECT_TRUE(r.incomplete);
    EXPECT_FALSE(r.malformed);
    // MF1122 gives BusFunc[0] = 0x11 and BusFunc[1] = 0x22; entries from 2 on and the whole
    // BusData1 are 0xFF.
    EXPECT_EQ(d.PendrelSettings.BusFunc[1], 0x22);
    EXPECT_EQ(d.PendrelSettings.BusFunc[2], 0xFF);
    EXPECT_EQ(d.PendrelSettings.BusFunc[31], 0xFF);
    EXPECT_EQ(d.PendrelSettings.BusData1[0], 0xFF);
    EXPECT_EQ(d.PendrelSettings.PowerOnStatus, 0);

    // The tables are looked for after "HS": an "MF" before it does not count.
    d = marked();
    reply = listing(true);
    reply.replace("Dalvo Module", "MF0000 Dalvo");
    parse(reply, d, true, true);
    EXPECT_EQ(d.PendrelSettings.BusFunc[0], 0x11);
}

TEST(InfoReply, BlankListingStoresEveryDefault)
{
    ProjectData d = marked();
    // Only blanks: every key is missing, so each field takes its default except ModulePort, which
    // keeps its earlier 7; the reply is incomplete but nothing is malformed.
    const InfoListing r = parse("   ", d);
    EXPECT_TRUE(r.incomplete);
    EXPECT_FALSE(r.malformed);
    EXPECT_EQ(d.DeviceInfo.ModulePort, 7);
    EXPECT_EQ(d.SerialSettings.ComCodes, (std::array<uint8_t, 4>{'9', 'N', '9', 'N'}));
    EXPECT_EQ(d.KnxValueTables.GroupHigh, 80);
    EXPECT_EQ(d.NetworkSettings.FactoryIp.raw(), QByteArray("192.168.112.185"));
    EXPECT_EQ(d.DeviceInfo.FirmwareDate.raw(), QByteArray("?       "));
    EXPECT_EQ(d.DeviceInfo.HardwareSerial, -1);
}
