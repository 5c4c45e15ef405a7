/*
 * Checks the binary file image of a project record: where each field lands, how large each part
 * is, integer byte order, fixed-width text padding and cutting, and exact write/read round trips.
 * The tests call toLeBytes and fromLeBytes directly on default records or on records set up by
 * NewProjectDefaults. They compare the results with hard-coded offsets and sizes. The offsets form
 * one chain of part sizes, so any layout change must update the sizes and every later offset
 * together. Short input, backup copies and the difference between text never assigned and text
 * assigned empty are covered as well.
 */
#include "base/byte_io.h"

#include "model/project_state.h"
#include "model/new_project_defaults.h"
#include "model/project_data.h"
#include "model/project_header.h"

#include <gtest/gtest.h>
#include <functional>

using namespace ordel;

namespace {

// One layout probe: a label for failure messages, the expected byte offset in the full image, and
// a function that returns the field's first byte inside the record it is given.
struct OffsetCase {
    const char* field;
    int offset;
    // Works on the record passed in, so each test run marks its own fresh instance.
    std::function<uint8_t*(ProjectData&)> firstByte;
};

// Marks the first byte of a field and the first byte after it, then checks
// where they land in the file image.
class RecordLayout : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(RecordLayout, FieldLandsAtItsOffset)
{
    const OffsetCase& c = GetParam();
    ProjectData d;
    *c.firstByte(d) = 0xA5;
    const QByteArray bytes = toLeBytes(d);
    ASSERT_EQ(bytes.size(), kProjectDataFileSize);
    EXPECT_EQ(static_cast<uint8_t>(bytes[c.offset]), 0xA5) << c.field;
    // A count of exactly one proves that the field is written once, at that offset, and is not
    // also copied somewhere else.
    EXPECT_EQ(bytes.count(char(0xA5)), 1) << c.field;
}

// Lets the lambdas mark the lowest-addressed byte of a multi-byte field, or a later byte of it by
// adding to the pointer.
uint8_t* u8(void* p) { return static_cast<uint8_t*>(p); }

// Offsets are sums of part sizes. For example, SerialSettings 26699 = 587 + 96 * 272, UserCommand
// 26721 = 26699 + 22, DeviceInfo 36961 = 32833 + 32 * 129, and the last case 43140 is the final
// byte of the 43141-byte image.
INSTANTIATE_TEST_SUITE_P(
    Parts, RecordLayout,
    ::testing::Values(
        OffsetCase{"KnxValueTables", 0, [](ProjectData& d) { return &d.KnxValueTables.PhysAddr[0]; }},
        OffsetCase{"IrValue[1][0]", 99, [](ProjectData& d) { return &d.KnxValueTables.IrValue[1][0]; }},
        OffsetCase{"KnxValueTables.Reserved", 571, [](ProjectData& d) { return &d.KnxValueTables.Reserved.bytes[0]; }},
        OffsetCase{"IrCodeSlot[0]", 587, [](ProjectData& d) { return &d.IrCodeSlot[0].Crc; }},
        OffsetCase{"IrCodeSlot[5].Code", 587 + 5 * 272 + 10, [](ProjectData& d) { return &d.IrCodeSlot[5].Code[0]; }},
        OffsetCase{"IrCodeSlot[95].FunctionText", 587 + 95 * 272 + 256, [](ProjectData& d) { return &d.IrCodeSlot[95].FunctionText.bytes[0]; }},
        OffsetCase{"SerialSettings", 26699, [](ProjectData& d) { return &d.SerialSettings.ComCodes[0]; }},
        OffsetCase{"EchoFlags[7] high byte", 26699 + 4 + 15, [](ProjectData& d) { return u8(&d.SerialSettings.EchoFlags[7]) + 1; }},
        OffsetCase{"UserCommand.Description", 26721, [](ProjectData& d) { return &d.UserCommand.Description[0].bytes[0]; }},
        OffsetCase{"UserCommand.Crc8", 28065, [](ProjectData& d) { return &d.UserCommand.Crc8[0]; }},
        OffsetCase{"UserCommand.HexLength", 28113, [](ProjectData& d) { return u8(&d.UserCommand.HexLength[0]); }},
        OffsetCase{"UserCommand.HexData", 28209, [](ProjectData& d) { return &d.UserCommand.HexData[0].bytes[0]; }},
        OffsetCase{"UserCommand.Com1Enable", 32529, [](ProjectData& d) { return u8(&d.UserCommand.Com1Enable[0]); }},
        OffsetCase{"UserCommand.Com2Enable", 32625, [](ProjectData& d) { return u8(&d.UserCommand.Com2Enable[0]); }},
        OffsetCase{"UserCommand.LockTime[47]", 32721 + 47, [](ProjectData& d) { return &d.UserCommand.LockTime[47]; }},
        OffsetCase{"DigitalSettings", 32769, [](ProjectData& d) { return &d.DigitalSettings.RcFlags[0]; }},
        OffsetCase{"MacroRecord[0]", 32833, [](ProjectData& d) { return &d.MacroRecord[0].Name.bytes[0]; }},
        OffsetCase{"MacroRecord[3].Crc8", 32833 + 129 * 3 + 128, [](ProjectData& d) { return &d.MacroRecord[3].Crc8; }},
        OffsetCase{"MacroRecord[1].COM2[7]", 32833 + 129 + 127, [](ProjectData& d) { return &d.MacroRecord[1].COM2[7]; }},
        OffsetCase{"DeviceInfo", 36961, [](ProjectData& d) { return &d.DeviceInfo.ModulePort; }},
        OffsetCase{"DeviceInfo.HardwareSerial", 36961 + 291, [](ProjectData& d) { return u8(&d.DeviceInfo.HardwareSerial); }},
        OffsetCase{"DeviceInfo.DoLockTime[3]", 36961 + 304, [](ProjectData& d) { return &d.DeviceInfo.DoLockTime[3]; }},
        OffsetCase{"NetworkSettings", 37266, [](ProjectData& d) { return u8(&d.NetworkSettings.FactoryIpMode); }},
        OffsetCase{"NetworkSettings.ConsoleIpMode", 37266 + 75, [](ProjectData& d) { return u8(&d.NetworkSettings.ConsoleIpMode); }},
        OffsetCase{"NetworkSettings.Reserved16", 37266 + 227, [](ProjectData& d) { return &d.NetworkSettings.Reserved16.bytes[0]; }},
        OffsetCase{"MacroExtension[0]", 37509, [](ProjectData& d) { return &d.MacroExtension[0].Interlock12[0]; }},
        OffsetCase{"MacroExtension[31].Text", 37509 + 144 * 31 + 16, [](ProjectData& d) { return &d.MacroExtension[31].Text.bytes[0]; }},
        OffsetCase{"Description", 42117, [](ProjectData& d) { return &d.Description.bytes[0]; }},
        OffsetCase{"PendrelSettings", 42885, [](ProjectData& d) { return &d.PendrelSettings.BusAddress; }},
        OffsetCase{"PendrelSettings.NextStep[1]", 42885 + 102 + 8, [](ProjectData& d) { return &d.PendrelSettings.NextStep[1].CheckBit; }},
        OffsetCase{"NextStepName[2]", 43067, [](ProjectData& d) { return &d.PendrelSettings.NextStepName[2].bytes[0]; }},
        OffsetCase{"PendrelSettings.Reserved22 last", 43140, [](ProjectData& d) { return &d.PendrelSettings.Reserved22.bytes[21]; }}),
    [](const auto& info) {
        // gtest parameter names allow only letters, digits and '_', so every other character
        // becomes '_'; for example, "IrValue[1][0]" becomes "IrValue_1__0_".
        std::string n = info.param.field;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// The whole record is the sum of its parts: 587 + 96*272 + 22 + 6048 + 64 + 32*129 + 305 + 243 +
// 32*144 + 768 + 256 = 43141, where 768 is the Description width implied by the offsets;
// ProjectHeader is separate.
TEST(RecordSizes, EveryPartHasItsFileSize)
{
    EXPECT_EQ(toLeBytes(KnxValueTables{}).size(), 587);
    EXPECT_EQ(toLeBytes(IrCodeSlot{}).size(), 272);
    EXPECT_EQ(toLeBytes(SerialSettings{}).size(), 22);
    EXPECT_EQ(toLeBytes(UserCommand{}).size(), 6048);
    EXPECT_EQ(toLeBytes(DigitalSettings{}).size(), 64);
    EXPECT_EQ(toLeBytes(MacroRecord{}).size(), 129);
    EXPECT_EQ(toLeBytes(DeviceInfo{}).size(), 305);
    EXPECT_EQ(toLeBytes(NetworkSettings{}).size(), 243);
    EXPECT_EQ(toLeBytes(MacroExtension{}).size(), 144);
    EXPECT_EQ(toLeBytes(PendrelSettings{}).size(), 256);
    EXPECT_EQ(toLeBytes(NextStepRecord{}).size(), 8);
    EXPECT_EQ(toLeBytes(ProjectHeader{}).size(), 48);
    EXPECT_EQ(toLeBytes(ProjectData{}).size(), 43141);
}

TEST(RecordBytes, IntegersAreLittleEndian)
{
    ProjectData d;
    d.DeviceInfo.HardwareSerial = 0x01020304;
    // -2 as a 16-bit value is 0xFFFE, which is written low byte first as FE FF.
    d.UserCommand.HexLength[0] = -2;
    const QByteArray bytes = toLeBytes(d);
    EXPECT_EQ(bytes.mid(36961 + 291, 4), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(bytes.mid(28113, 2), QByteArray("\xFE\xFF", 2));
}

TEST(FixedTextRules, PadCutAndNeverAssigned)
{
    FixedText<4> t;
    // A default FixedText holds NULs, while an assignment pads with spaces, so raw() can tell
    // "never assigned" apart from "assigned empty".
    EXPECT_EQ(t.raw(), QByteArray(4, '\0')) << "never assigned holds NULs";
    t = "ab";
    EXPECT_EQ(t.raw(), QByteArray("ab  "));
    EXPECT_EQ(t.trimmedRight(), QByteArray("ab"));
    // Text longer than the width is cut to 4 bytes.
    t = "abcdef";
    EXPECT_EQ(t.raw(), QByteArray("abcd"));
    t = "";
    EXPECT_EQ(t.raw(), QByteArray("    "));
    EXPECT_TRUE(t.isBlank());

    NetworkSettings n;
    n.FactoryGateway = "192.168.1.1";
    // 11 characters padded with spaces to the field's 15 bytes.
    EXPECT_EQ(n.FactoryGateway.raw(), QByteArray("192.168.1.1    "));
    n.FactoryPort = "6001";
    // Exactly the width: no padding is added.
    EXPECT_EQ(n.FactoryPort.raw(), QByteArray("6001"));
}

TEST(RecordBytes, NeverAssignedTextIsWrittenAsZeroBytes)
{
    ProjectState state;
    NewProjectDefaults(state);
    const QByteArray bytes = toLeBytes(state.ProjectData);
    // NewProjectDefaults leaves these fields unassigned, so they are written as NUL bytes, not
    // spaces.
    EXPECT_EQ(bytes.mid(571, 16), QByteArray(16, '\0')) << "KnxValueTables.Reserved";
    EXPECT_EQ(bytes.mid(37266 + 77, 10), QByteArray(10, '\0')) << "console user at first start";
    // Slot 0 at offset 240 was assigned an empty text, so its 16 bytes are all spaces.
    EXPECT_EQ(bytes.mid(587 + 240, 16), QByteArray(16, ' ')) << "assigned-empty model text";
}

// Fills every byte of a record with a distinct pattern by reading it from
// such bytes, so that a round trip exercises every field.
TEST(RecordBytes, WriteReadRoundTripIsByteExact)
{
    QByteArray pattern(kProjectDataFileSize, '\0');
    for (int i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    ProjectData d;
    // Reading the pattern fills every field, reserved bytes included, so writing must reproduce it
    // exactly.
    ASSERT_TRUE(fromLeBytes(pattern, d));
    EXPECT_EQ(toLeBytes(d), pattern);

    ProjectData copy;
    // A second trip checks that operator== agrees with byte identity.
    ASSERT_TRUE(fromLeBytes(toLeBytes(d), copy));
    EXPECT_TRUE(copy == d);
}

TEST(RecordBytes, ShortInputIsReported)
{
    ProjectData d;
    // Input one byte short must be rejected, not partly read.
    EXPECT_FALSE(fromLeBytes(QByteArray(kProjectDataFileSize - 1, '\0'), d));
}

TEST(RecordCopy, BackupRestoresEveryField)
{
    ProjectState state;
    NewProjectDefaults(state);
    state.ProjectData.IrCodeSlot[4].ModelText = "Sony";
    state.ProjectData.KnxValueTables.Reserved = "keep";
    // The backup is a whole-record copy; after the changes below, assigning it back must restore
    // both plain and reserved text, byte for byte.
    state.ProjectBackup = state.ProjectData;
    state.ProjectData.IrCodeSlot[4].ModelText = "Other";
    state.ProjectData.KnxValueTables.Reserved = "x";
    state.ProjectData.PendrelSettings.Reserved22 = "changed";
    state.ProjectData = state.ProjectBackup;
    EXPECT_EQ(state.ProjectData.IrCodeSlot[4].ModelText.trimmedRight(), QByteArray("Sony"));
    EXPECT_EQ(toLeBytes(state.ProjectData), toLeBytes(state.ProjectBackup));
}

} // namespace
