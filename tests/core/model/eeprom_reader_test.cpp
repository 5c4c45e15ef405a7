/*
 * Checks how ImageToProject turns the 32768-byte ReadImage into ProjectData. Each test prepares
 * ReadImage in one of three ways: filling it with a single byte value, building the new-project
 * image into it and patching single bytes, or copying another project's WriteImage. It then reads
 * the image into the project and compares fields. The cases pin the range limit applied to each
 * field, how output pairs become interlock choices, and which project fields a build followed by a
 * read leaves alone.
 */
#include "model/eeprom_builder.h"
#include "model/eeprom_layout.h"
#include "model/eeprom_reader.h"
#include "model/new_project_defaults.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::test;

namespace {

// An erased module reads as all 0xFF, which shows what the reader does with each out-of-range
// byte. Lengths, lock times and next steps fall to 0, Reserved3 to 1, LearnMode to 4 and Repeat to
// 120. The slot CRC and the KNX values are taken as stored.
TEST(ImageToProject, ErasedModule)
{
    auto s = newProjectState();
    s->ReadImage.bytes.fill(0xFF);
    ImageToProject(*s);
    const ProjectData& d = s->ProjectData;
    for (const IrCodeSlot& slot : d.IrCodeSlot) {
        ASSERT_EQ(slot.CodeLength, 0);
        ASSERT_EQ(slot.Code, (std::array<uint8_t, 230>{}));
        ASSERT_EQ(slot.Reserved3, 1);
        ASSERT_EQ(slot.LearnMode, 4);
        ASSERT_EQ(slot.LockTime, 0);
        ASSERT_EQ(slot.Repeat, 120);
        ASSERT_TRUE(slot.FunctionText.isBlank());
        ASSERT_TRUE(slot.ModelText.isBlank()) << "erased text reads as empty";
        ASSERT_EQ(slot.Crc, 0xFF);
    }
    for (int k = 0; k < kUserCommandCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        ASSERT_EQ(d.UserCommand.HexLength[i], 0);
        ASSERT_TRUE(d.UserCommand.HexData[i].isBlank());
        ASSERT_TRUE(d.UserCommand.Description[i].isBlank());
        // The port byte 0xFF has both low bits set, so both ports are enabled.
        ASSERT_EQ(d.UserCommand.Com1Enable[i], kTrue);
        ASSERT_EQ(d.UserCommand.Com2Enable[i], kTrue);
        ASSERT_EQ(d.UserCommand.LockTime[i], 0);
    }
    for (int m = 0; m < kMacroCount; ++m) {
        const MacroRecord& r = d.MacroRecord[static_cast<std::size_t>(m)];
        const MacroExtension& e = d.MacroExtension[static_cast<std::size_t>(m)];
        for (int st = 0; st < kMacroSteps; ++st) {
            const auto i = static_cast<std::size_t>(st);
            ASSERT_EQ(r.Wait[i], 0);
            // Each two-bit output field of 0xFF reads as 3.
            ASSERT_EQ(r.DO1[i], 3);
            ASSERT_EQ(r.DO4[i], 3);
            ASSERT_EQ(r.IR1[i], 0);
            ASSERT_EQ(r.COM2[i], 0);
            ASSERT_EQ(e.Interlock12[i], 0);
            ASSERT_EQ(e.Interlock34[i], 0);
        }
        // Four 0xFF bytes give -1, the signed form of all ones.
        ASSERT_EQ(r.SRMask, -1);
        ASSERT_EQ(r.SRValue, -1);
        ASSERT_EQ(r.SRCheckBit, 0);
        ASSERT_EQ(r.SRNextStep, 0);
        ASSERT_TRUE(r.Name.isBlank());
    }
    EXPECT_EQ(d.KnxValueTables.IrValue[3][95], 255);
    EXPECT_EQ(d.KnxValueTables.ComValue[0][0], 255);
    EXPECT_EQ(d.KnxValueTables.MacroValue[31], 255);
    for (int j = 0; j < kNextStepCount; ++j) {
        EXPECT_TRUE(d.PendrelSettings.NextStepName[static_cast<std::size_t>(j)].isBlank());
        EXPECT_TRUE(d.PendrelSettings.NextStep[static_cast<std::size_t>(j)] == NextStepRecord{});
    }
}

// One byte of the image, the field it lands in, and the limit applied.
struct LimitCase {
    const char* name;
    int address;
    uint8_t stored;
    // Returns int so flags, counts and lengths alike compare against expected.
    std::function<int(const ProjectData&)> field;
    int expected;
};

class ImageLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ImageLimits, Applies)
{
    const LimitCase& c = GetParam();
    auto s = newProjectState();
    // The new-project image is built straight into ReadImage. Every other byte holds a valid
    // default, so only the patched byte exercises a limit.
    BuildEepromImage(s->ProjectData, s->ReadImage);
    s->ReadImage.bytes[static_cast<std::size_t>(c.address)] = c.stored;
    ImageToProject(*s);
    EXPECT_EQ(c.field(s->ProjectData), c.expected) << c.name;
}

// In each 256-byte IR block, byte 0 is the CRC, 1 the index, 2 the code length, 3 Reserved3, 4 the
// learn mode, 5 the lock time and 6 the repeat count.
constexpr int kIr5 = 5 * 256;                                   // IR block of slot 5
// In a 32-byte command block, byte 1 selects the ports, 2 is the lock time and 3 the byte count.
constexpr int kCmd7 = kUserCommandBlockAddress + 7 * 32;        // command 7
// Each macro has 64 bytes, eight steps of 8 bytes. Within a step, byte 0 is the wait, 4 is IR3 and
// 7 is COM2.
constexpr int kStep = kMacroBlockAddress + 9 * 64 + 2 * 8;      // macro 9, step 2
// Byte 28 of the 32-byte macro text block is the check bit, 30 the macro if set and 31 the next
// step.
constexpr int kMacroText = kMacroTextBlockAddress + 4 * 32;     // macro 4
// Next step j sits in command text block j, with Follow1 at byte 27 and Follow2 at byte 28.
constexpr int kNextStep = kUserCommandTextBlockAddress + 6 * 32; // next step 6

// Each case pair sits on both sides of a limit. A value may be clamped (code length 231 gives 230,
// learn mode 5 gives 4), reset (lock time 61, wait 33, IR3 97 give 0, Reserved3 11 gives 1) or
// ignored (the index stays 5). In the port cases Com1 is in the tens: -10 means port 1 only, -1
// port 2 only, and 0 neither, since 0xFC has both low bits clear. Byte count 28 gives 56 hex
// digits; 29 exceeds the 28-byte data area and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageLimits,
    ::testing::Values(
        LimitCase{"code_length_230", kIr5 + 2, 230, [](auto& d) { return d.IrCodeSlot[5].CodeLength; }, 230},
        LimitCase{"code_length_231", kIr5 + 2, 231, [](auto& d) { return d.IrCodeSlot[5].CodeLength; }, 230},
        LimitCase{"reserved3_10", kIr5 + 3, 10, [](auto& d) { return d.IrCodeSlot[5].Reserved3; }, 10},
        LimitCase{"reserved3_11", kIr5 + 3, 11, [](auto& d) { return d.IrCodeSlot[5].Reserved3; }, 1},
        LimitCase{"learn_mode_5", kIr5 + 4, 5, [](auto& d) { return d.IrCodeSlot[5].LearnMode; }, 4},
        LimitCase{"ir_lock_32", kIr5 + 5, 32, [](auto& d) { return d.IrCodeSlot[5].LockTime; }, 32},
        LimitCase{"ir_lock_45", kIr5 + 5, 45, [](auto& d) { return d.IrCodeSlot[5].LockTime; }, 45},
        LimitCase{"ir_lock_60", kIr5 + 5, 60, [](auto& d) { return d.IrCodeSlot[5].LockTime; }, 60},
        LimitCase{"ir_lock_61", kIr5 + 5, 61, [](auto& d) { return d.IrCodeSlot[5].LockTime; }, 0},
        LimitCase{"repeat_121", kIr5 + 6, 121, [](auto& d) { return d.IrCodeSlot[5].Repeat; }, 120},
        LimitCase{"index_not_read", kIr5 + 1, 77, [](auto& d) { return d.IrCodeSlot[5].Index; }, 5},
        LimitCase{"crc_copied", kIr5, 0x42, [](auto& d) { return d.IrCodeSlot[5].Crc; }, 0x42},
        LimitCase{"cmd_lock_60", kCmd7 + 2, 60, [](auto& d) { return d.UserCommand.LockTime[7]; }, 60},
        LimitCase{"cmd_lock_61", kCmd7 + 2, 61, [](auto& d) { return d.UserCommand.LockTime[7]; }, 0},
        LimitCase{"port_1", kCmd7 + 1, 1,
                  [](auto& d) { return d.UserCommand.Com1Enable[7] * 10 + d.UserCommand.Com2Enable[7]; }, -10},
        LimitCase{"port_2", kCmd7 + 1, 2,
                  [](auto& d) { return d.UserCommand.Com1Enable[7] * 10 + d.UserCommand.Com2Enable[7]; }, -1},
        LimitCase{"port_0", kCmd7 + 1, 0xFC,
                  [](auto& d) { return d.UserCommand.Com1Enable[7] * 10 + d.UserCommand.Com2Enable[7]; }, 0},
        LimitCase{"count_28", kCmd7 + 3, 28, [](auto& d) { return d.UserCommand.HexLength[7]; }, 56},
        LimitCase{"count_29", kCmd7 + 3, 29, [](auto& d) { return d.UserCommand.HexLength[7]; }, 0},
        LimitCase{"wait_32", kStep, 32, [](auto& d) { return d.MacroRecord[9].Wait[2]; }, 32},
        LimitCase{"wait_33", kStep, 33, [](auto& d) { return d.MacroRecord[9].Wait[2]; }, 0},
        LimitCase{"ir3_96", kStep + 4, 96, [](auto& d) { return d.MacroRecord[9].IR3[2]; }, 96},
        LimitCase{"ir3_97", kStep + 4, 97, [](auto& d) { return d.MacroRecord[9].IR3[2]; }, 0},
        LimitCase{"com2_48", kStep + 7, 48, [](auto& d) { return d.MacroRecord[9].COM2[2]; }, 48},
        LimitCase{"com2_49", kStep + 7, 49, [](auto& d) { return d.MacroRecord[9].COM2[2]; }, 0},
        LimitCase{"check_bit_33", kMacroText + 28, 33, [](auto& d) { return d.MacroRecord[4].SRCheckBit; }, 0},
        LimitCase{"if_set_32", kMacroText + 30, 32, [](auto& d) { return d.MacroRecord[4].SRMacroIfSet; }, 32},
        LimitCase{"next_step_9", kMacroText + 31, 9, [](auto& d) { return d.MacroRecord[4].SRNextStep; }, 0},
        LimitCase{"next_step_8", kMacroText + 31, 8, [](auto& d) { return d.MacroRecord[4].SRNextStep; }, 8},
        LimitCase{"follow2_33", kNextStep + 28, 33, [](auto& d) { return d.PendrelSettings.NextStep[6].Follow2; },
                  0},
        LimitCase{"follow1_32", kNextStep + 27, 32, [](auto& d) { return d.PendrelSettings.NextStep[6].Follow1; },
                  32}),
    [](const auto& info) { return std::string(info.param.name); });

// Byte 10 of a block becomes Code[0]. Slot 0 has 231 there, beyond the 230-byte code area, so code
// and length are emptied even though the length byte says 200. Slot 1 has 230, which fits, so it
// keeps length 200 and all 230 code bytes, the last still 0x11.
TEST(ImageToProject, CodeLengthByteBeyondTheSlotEmptiesTheCode)
{
    auto s = newProjectState();
    s->ReadImage.bytes.fill(0x11);
    s->ReadImage.bytes[2] = 200;
    s->ReadImage.bytes[10] = 231;
    s->ReadImage.bytes[256 + 2] = 200;
    s->ReadImage.bytes[256 + 10] = 230;
    ImageToProject(*s);
    EXPECT_EQ(s->ProjectData.IrCodeSlot[0].CodeLength, 0);
    EXPECT_EQ(s->ProjectData.IrCodeSlot[0].Code, (std::array<uint8_t, 230>{}));
    EXPECT_EQ(s->ProjectData.IrCodeSlot[1].CodeLength, 200);
    EXPECT_EQ(s->ProjectData.IrCodeSlot[1].Code[0], 230);
    EXPECT_EQ(s->ProjectData.IrCodeSlot[1].Code[229], 0x11);
}

// Only the exact pairs (0,0), (1,1), (2,1) and (1,2) map to choices 0 to 3; every other pair gives
// 0.
TEST(ImageToProject, InterlockChoiceOnlyFromExactPairs)
{
    const std::vector<std::tuple<uint8_t, uint8_t, uint8_t>> pairs{
        {0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {1, 2, 3},
        // Choices would switch an output the step leaves alone.
        {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}, {3, 1, 0}, {3, 3, 0}};
    for (auto [first, second, choice] : pairs)
        EXPECT_EQ(interlockChoiceFor(first, second), choice) << int(first) << "," << int(second);

    // Byte 1 of each 8-byte step packs four outputs of two bits, output 1 lowest. 0x05 sets
    // outputs 1 and 2 to 1; 0x60 sets output 3 to 2 and output 4 to 1.
    auto s = newProjectState();
    s->ReadImage.bytes.fill(0);
    s->ReadImage.bytes[kMacroBlockAddress + 1] = 0x01;        // output 1 open only
    s->ReadImage.bytes[kMacroBlockAddress + 8 + 1] = 0x05;    // outputs 1 and 2 open
    s->ReadImage.bytes[kMacroBlockAddress + 16 + 1] = 0x60;   // output 3 close, 4 open
    ImageToProject(*s);
    const MacroRecord& r = s->ProjectData.MacroRecord[0];
    const MacroExtension& e = s->ProjectData.MacroExtension[0];
    EXPECT_EQ(r.DO1[0], 1);
    EXPECT_EQ(r.DO2[0], 0);
    // Step 0 holds (1,0), which is not an exact pair, so its choice is 0 even though output 1
    // switches.
    EXPECT_EQ(e.Interlock12[0], 0);
    EXPECT_EQ(e.Interlock12[1], 1);
    EXPECT_EQ(r.DO3[2], 2);
    EXPECT_EQ(r.DO4[2], 1);
    // The pair (2,1) on outputs 3 and 4 gives choice 2.
    EXPECT_EQ(e.Interlock34[2], 2);
}

// With the first two InterlockMode entries set, the image carries the output pair for Interlock12
// choice 3 instead of the DO values of 3. Reading gives back DO1 1, DO2 2 and choice 3.
TEST(ImageToProject, InterlockedStepReadsBackAsItsChoice)
{
    auto s = newProjectState();
    ProjectData& d = s->ProjectData;
    d.DigitalSettings.InterlockMode = {1, 1, 0, 0};
    d.MacroRecord[1].DO1[3] = 3;
    d.MacroRecord[1].DO2[3] = 3;
    d.MacroExtension[1].Interlock12[3] = 3;
    ASSERT_TRUE(BuildEepromImage(d, s->ReadImage));
    // ImageToProject writes into s->ProjectData, which is d, so the values set above are replaced
    // by what was read.
    ImageToProject(*s);
    EXPECT_EQ(d.MacroRecord[1].DO1[3], 1);
    EXPECT_EQ(d.MacroRecord[1].DO2[3], 2);
    EXPECT_EQ(d.MacroExtension[1].Interlock12[3], 3);
}

// Copies what the image carries from one project to another.
void copyImageFields(const ProjectData& from, ProjectData& to)
{
    // Index and Crc are not copied; the expected CRC is filled from the image afterwards.
    for (std::size_t k = 0; k < from.IrCodeSlot.size(); ++k) {
        const IrCodeSlot& a = from.IrCodeSlot[k];
        IrCodeSlot& b = to.IrCodeSlot[k];
        b.CodeLength = a.CodeLength;
        b.Reserved3 = a.Reserved3;
        b.LearnMode = a.LearnMode;
        b.LockTime = a.LockTime;
        b.Repeat = a.Repeat;
        b.Code = a.Code;
        b.FunctionText = a.FunctionText;
        b.ModelText = a.ModelText;
    }
    // Com1Enable, Com2Enable and Crc8 are left out, and the test sets them afterwards from what
    // the image yields.
    to.UserCommand.Description = from.UserCommand.Description;
    to.UserCommand.HexData = from.UserCommand.HexData;
    to.UserCommand.HexLength = from.UserCommand.HexLength;
    to.UserCommand.LockTime = from.UserCommand.LockTime;
    for (std::size_t m = 0; m < from.MacroRecord.size(); ++m) {
        // The destination's Crc8 is saved and restored around the whole-record copy, because the
        // read leaves macro checksums unchanged.
        const uint8_t crc = to.MacroRecord[m].Crc8;
        to.MacroRecord[m] = from.MacroRecord[m];
        to.MacroRecord[m].Crc8 = crc;
        // Only the interlock arrays are copied, so other extension fields such as Text stay the
        // destination's.
        to.MacroExtension[m].Interlock12 = from.MacroExtension[m].Interlock12;
        to.MacroExtension[m].Interlock34 = from.MacroExtension[m].Interlock34;
    }
    to.KnxValueTables.IrValue = from.KnxValueTables.IrValue;
    to.KnxValueTables.ComValue = from.KnxValueTables.ComValue;
    to.KnxValueTables.MacroValue = from.KnxValueTables.MacroValue;
    // The next-step fields are copied one by one, so the record's last member keeps the
    // destination's value.
    for (std::size_t j = 0; j < from.PendrelSettings.NextStep.size(); ++j) {
        const NextStepRecord& a = from.PendrelSettings.NextStep[j];
        NextStepRecord& b = to.PendrelSettings.NextStep[j];
        b.CheckBit = a.CheckBit;
        b.MacroIfClear = a.MacroIfClear;
        b.MacroIfSet = a.MacroIfSet;
        b.Follow1 = a.Follow1;
        b.Follow2 = a.Follow2;
    }
    to.PendrelSettings.NextStepName = from.PendrelSettings.NextStepName;
}

// Sets an example of nearly every carried field, builds the image, and reads it into a second
// project that has its own values in uncarried fields. The expected result is that untouched
// project with the carried fields copied in, plus the known changes listed below.
TEST(ImageToProject, BuildThenReadKeepsWhatTheImageCarries)
{
    auto src = newProjectState();
    ProjectData& p = src->ProjectData;
    p.IrCodeSlot[4].CodeLength = 12;
    p.IrCodeSlot[4].Code[0] = 12;
    p.IrCodeSlot[4].Code[11] = 0xEE;
    p.IrCodeSlot[4].LockTime = 55;
    p.IrCodeSlot[4].Repeat = 60;
    p.IrCodeSlot[4].LearnMode = 2;
    p.IrCodeSlot[4].ModelText = "  Sony";
    p.IrCodeSlot[4].FunctionText = "Power";
    p.UserCommand.HexData[9] = "0D0A4142";
    p.UserCommand.HexLength[9] = 8;
    p.UserCommand.LockTime[9] = 20;
    p.UserCommand.Description[9] = "Leinwand herunterfahren jetzt";
    p.UserCommand.Com1Enable[9] = kFalse;
    p.MacroRecord[6].Name = "Film";
    p.MacroRecord[6].SRMask = -2;
    // SRMask -2 and SRValue 0x7FFF0001 cover both signs of these 32-bit fields.
    p.MacroRecord[6].SRValue = 0x7FFF0001;
    p.MacroRecord[6].SRCheckBit = 5;
    p.MacroRecord[6].SRNextStep = 2;
    p.MacroRecord[6].Wait[0] = 31;
    p.MacroRecord[6].IR2[0] = 5;
    p.MacroRecord[6].COM1[0] = 10;
    p.MacroRecord[6].DO1[1] = 1;
    p.MacroRecord[6].DO2[1] = 2;
    // Choice 3 matches the pair DO1 1, DO2 2, so it survives the read.
    p.MacroExtension[6].Interlock12[1] = 3;
    p.MacroRecord[6].DO3[2] = 3;
    p.KnxValueTables.IrValue[2][4] = 250;
    p.KnxValueTables.MacroValue[6] = 0;
    p.PendrelSettings.NextStep[2] = {1, 2, 3, 4, 5, {0, 0, 0}};
    p.PendrelSettings.NextStepName[2] = "Abend";
    // Fields the image does not carry.
    p.MacroExtension[6].Text = "not carried";
    p.KnxValueTables.GroupHigh = 99;
    p.IrCodeSlot[4].Index = 44;

    // The build runs on a copy, and the reference fields are taken from that copy afterwards.
    // Whatever BuildEepromImage leaves in the data is what the read must reproduce.
    auto built = std::make_unique<ProjectState>(*src);
    ASSERT_TRUE(BuildEepromImage(*built));

    // Read into another project whose own fields must survive.
    auto dst = newProjectState();
    ProjectData& q = dst->ProjectData;
    q.MacroExtension[6].Text = "kept";
    q.KnxValueTables.GroupHigh = 17;
    q.DeviceInfo.DoLockTime[0] = 9;
    q.MacroRecord[6].Crc8 = 0x3C;
    // Snapshot taken before the read, so the expected project starts from the destination's own
    // values.
    const auto untouched = std::make_unique<ProjectData>(q);
    dst->ReadImage = built->WriteImage;
    ImageToProject(*dst);

    auto expected = std::make_unique<ProjectData>(*untouched);
    copyImageFields(built->ProjectData, *expected);
    // What does not come back as it went in:
    for (std::size_t k = 0; k < kIrSlotCount; ++k) {
        expected->IrCodeSlot[k].Crc = built->WriteImage.bytes[k * 256]; // the block checksum
        // Model texts that were blank come back empty.
        expected->IrCodeSlot[k].ModelText = "";
    }
    expected->IrCodeSlot[4].ModelText = "Sony"; // leading blanks trimmed
    for (std::size_t k = 0; k < kUserCommandCount; ++k) {
        expected->UserCommand.Crc8[k] = built->WriteImage.bytes[kUserCommandBlockAddress + 32 * k];
        expected->UserCommand.Com1Enable[k] = kTrue; // the image allows both ports
        expected->UserCommand.Com2Enable[k] = kTrue;
    }
    expected->UserCommand.Description[9] = "Leinwand herunterfahren "; // 24 characters
    expected->MacroExtension[6].Interlock12[1] = 3;                   // derived from the actions
    // The field-by-field checks after the whole comparison show which part differs when it fails.
    EXPECT_TRUE(q == *expected);
    EXPECT_TRUE(q.IrCodeSlot[4] == expected->IrCodeSlot[4]);
    EXPECT_TRUE(q.UserCommand == expected->UserCommand);
    EXPECT_TRUE(q.MacroRecord == expected->MacroRecord);
    EXPECT_TRUE(q.MacroExtension == expected->MacroExtension);
    EXPECT_TRUE(q.PendrelSettings == expected->PendrelSettings);
    EXPECT_TRUE(q.KnxValueTables == expected->KnxValueTables);
}

} // namespace
