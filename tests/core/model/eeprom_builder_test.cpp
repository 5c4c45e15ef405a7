/*
 * Checks BuildEepromImage, which writes the project into the module's memory image in the state's
 * WriteImage as IR slot, macro, user-command and text blocks. Each IR slot and user-command block
 * begins with a CRC-8 of its remaining bytes. Before writing, out-of-range values are clamped in
 * the project itself. If any user command is too long for its block, nothing is built or clamped
 * and one critical message is shown. The tests also cover relayByte, which folds a step's four
 * relay actions and interlock choices into one byte, and ComputeMacroCRC8s, whose sums must match
 * the built macro blocks.
 */
#include "model/crc1632.h"
#include "model/eeprom_builder.h"
#include "model/eeprom_layout.h"
#include "model/new_project_defaults.h"
#include "support/fake_prompter.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace ordel;
using namespace ordel::test;
using ordel::test::FakePrompter;

namespace {

// Copies n bytes of the image from address, so they can be compared as a byte array or as hex
// text.
QByteArray at(const EepromImage& image, int address, int n)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes.data() + address), n);
}

struct RelayCase {
    const char* name;
    uint8_t mode0, mode2;           // InterlockMode[0] and [2]
    uint8_t do1, do2, do3, do4;     // step actions
    uint8_t choice12, choice34;     // interlock choices
    uint8_t expected;
};

class RelayByteTable : public ::testing::TestWithParam<RelayCase> {};

TEST_P(RelayByteTable, Encodes)
{
    const RelayCase& c = GetParam();
    auto s = newProjectState();
    ProjectData& d = s->ProjectData;
    // Modes are set per pair: elements 0 and 1 come from mode0, and elements 2 and 3 from mode2.
    d.DigitalSettings.InterlockMode = {c.mode0, c.mode0, c.mode2, c.mode2};
    MacroRecord& m = d.MacroRecord[4];
    m.DO1[6] = c.do1;
    m.DO2[6] = c.do2;
    m.DO3[6] = c.do3;
    m.DO4[6] = c.do4;
    d.MacroExtension[4].Interlock12[6] = c.choice12;
    d.MacroExtension[4].Interlock34[6] = c.choice34;
    EXPECT_EQ(relayByte(d, 4, 6), c.expected) << c.name;
    ASSERT_TRUE(BuildEepromImage(*s));
    // Macros take 64 bytes and steps 8, and the relay byte is the step's second byte: 4 * 64 + 6 *
    // 8 + 1 = 305 past the macro block start.
    EXPECT_EQ(s->WriteImage.bytes[kMacroBlockAddress + 4 * 64 + 6 * 8 + 1], c.expected) << c.name;
}

// Each relay has two bits, relay 1 lowest, and actions 1, 2 and 3 give 01, 10 and 11; so opening
// all four is 0x55, and toggling 1 with closing 4 is 0x03 + 0x80 = 0x83. With mode 1 on relays 1
// and 2, choice 0 clears both, choices 1 to 3 force 0x05, 0x06 or 0x09 whatever the actions, and
// choice 5 keeps the actions. Mode 2 acts the same way on relays 3 and 4 in bits 4 to 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayByteTable,
    ::testing::Values(
        RelayCase{"toggle_1_close_4", 0, 0, 3, 0, 0, 2, 0, 0, 0x83},
        RelayCase{"open_each", 0, 0, 1, 1, 1, 1, 0, 0, 0x55},
        RelayCase{"unknown_action_sets_nothing", 0, 0, 4, 255, 0, 0, 0, 0, 0x00},
        RelayCase{"pair12_choice0_clears", 1, 0, 3, 3, 1, 0, 0, 0, 0x10},
        RelayCase{"pair12_choice1", 1, 0, 0, 0, 0, 0, 1, 0, 0x05},
        RelayCase{"pair12_choice2_whatever_the_actions", 1, 0, 3, 2, 0, 0, 2, 0, 0x06},
        RelayCase{"pair12_choice3", 1, 0, 0, 0, 0, 0, 3, 0, 0x09},
        RelayCase{"pair12_choice5_keeps_actions", 1, 0, 3, 2, 0, 0, 5, 0, 0x0B},
        RelayCase{"mode2_on_first_pair_is_no_interlock", 2, 0, 3, 0, 0, 0, 2, 0, 0x03},
        RelayCase{"pair34_choice1", 0, 2, 0, 0, 2, 2, 0, 1, 0x50},
        RelayCase{"pair34_choice2", 0, 2, 0, 0, 0, 0, 0, 2, 0x60},
        RelayCase{"pair34_choice3_and_pair12_choice1", 1, 2, 0, 0, 0, 0, 1, 3, 0x95},
        RelayCase{"mode1_on_second_pair_is_no_interlock", 0, 1, 0, 0, 1, 0, 0, 2, 0x10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EepromBuilder, ClampsAreWrittenBackIntoTheProject)
{
    auto s = newProjectState();
    ProjectData& d = s->ProjectData;
    // Waits above 255 or below 0 become 0, while 255 itself is kept.
    d.MacroRecord[2].Wait[3] = 300;
    d.MacroRecord[2].Wait[4] = 255;
    d.MacroRecord[2].Wait[5] = -1;
    d.MacroRecord[2].Wait[6] = -32768;
    // Values past their range are reset to 0 rather than cut to the limit: check bit 33, macro 200
    // and next step 9 become 0, while macro 32 and step 8 stay.
    d.MacroRecord[2].SRCheckBit = 33;
    d.MacroRecord[2].SRMacroIfClear = 32;
    d.MacroRecord[2].SRMacroIfSet = 200;
    d.MacroRecord[2].SRNextStep = 9;
    d.MacroRecord[3].SRNextStep = 8;
    // These are clamped the same way: 33 and 99 become 0, while 32 and 1 stay.
    d.PendrelSettings.NextStep[7] = {33, 32, 0, 99, 1, {7, 7, 7}};
    d.IrCodeSlot[0].LockTime = 250;
    d.IrCodeSlot[0].Repeat = 200;
    d.KnxValueTables.MacroValue[0] = 255;
    ASSERT_TRUE(BuildEepromImage(*s));

    EXPECT_EQ(d.MacroRecord[2].Wait[3], 0);
    EXPECT_EQ(d.MacroRecord[2].Wait[4], 255);
    EXPECT_EQ(d.MacroRecord[2].Wait[5], 0);
    EXPECT_EQ(d.MacroRecord[2].Wait[6], 0);
    EXPECT_EQ(d.MacroRecord[2].SRCheckBit, 0);
    EXPECT_EQ(d.MacroRecord[2].SRMacroIfClear, 32);
    EXPECT_EQ(d.MacroRecord[2].SRMacroIfSet, 0);
    EXPECT_EQ(d.MacroRecord[2].SRNextStep, 0);
    EXPECT_EQ(d.MacroRecord[3].SRNextStep, 8);
    EXPECT_TRUE(d.PendrelSettings.NextStep[7] == (NextStepRecord{0, 32, 0, 0, 1, {7, 7, 7}}));

    const EepromImage& img = s->WriteImage;
    EXPECT_EQ(img.bytes[kMacroBlockAddress + 2 * 64 + 3 * 8], 0);
    EXPECT_EQ(img.bytes[kMacroBlockAddress + 2 * 64 + 4 * 8], 255);
    EXPECT_EQ(img.bytes[kMacroBlockAddress + 2 * 64 + 5 * 8], 0) << "a negative wait is no wait";
    EXPECT_EQ(img.bytes[kMacroBlockAddress + 2 * 64 + 6 * 8], 0);
    // Macro texts take 32 bytes each, and the four bytes from offset 28 hold the clamped values,
    // with 32 (0x20) in the second byte.
    EXPECT_EQ(at(img, kMacroTextBlockAddress + 2 * 32 + 28, 4).toHex(), QByteArray("00200000"));
    EXPECT_EQ(at(img, kUserCommandTextBlockAddress + 7 * 32 + 24, 6).toHex(), QByteArray("002000000100"));
    // As with slots 10 and 11 below, IR block k starts at k * 256. Byte 5 holds the lock time, cut
    // from 250 to 60, and byte 6 holds the repeat.
    EXPECT_EQ(img.bytes[5], 60) << "no lock time beyond the longest reaches the module";
    // Values without a clamp are written as they stand.
    EXPECT_EQ(img.bytes[6], 200);
    // KNX macro value 0 sits at offset 480 of the KNX value page.
    EXPECT_EQ(img.bytes[kKnxValuePageAddress + 480], 255);
}

// A damaged or foreign file may claim more code than a slot holds and lock
// times beyond the longest; the module gets what the project can hold.
TEST(EepromBuilder, CodeLengthAndLockTimesNeverExceedWhatTheModuleTakes)
{
    auto s = newProjectState();
    ProjectData& d = s->ProjectData;
    IrCodeSlot& slot = d.IrCodeSlot[7];
    // 250 is above the 230 code bytes a slot holds, and is written as 230.
    slot.CodeLength = 250;
    slot.LockTime = 75;
    slot.Code.fill(0x5A);
    d.IrCodeSlot[8].CodeLength = 230;
    d.IrCodeSlot[8].LockTime = 60;
    d.UserCommand.LockTime[4] = 75;
    d.UserCommand.LockTime[5] = 60;
    ASSERT_TRUE(BuildEepromImage(*s));

    // IR block layout: byte 0 is the CRC, byte 1 the slot number, byte 2 the code length and byte
    // 5 the lock time. The code runs from 10 to 239 and the function text from 240 to 255.
    const QByteArray b7 = at(s->WriteImage, kIrBlockAddress + 7 * 256, 256);
    EXPECT_EQ(static_cast<uint8_t>(b7[2]), 230);
    EXPECT_EQ(static_cast<uint8_t>(b7[5]), 60);
    EXPECT_EQ(b7.mid(10, 230), QByteArray(230, '\x5A')) << "the slot's code bytes, and only they";
    // An empty function text is written as 16 blanks.
    EXPECT_EQ(b7.mid(240), QByteArray(16, ' '));
    EXPECT_EQ(static_cast<uint8_t>(b7[0]), CRC1632::CRC8(b7.mid(1)));
    const QByteArray b8 = at(s->WriteImage, kIrBlockAddress + 8 * 256, 256);
    // 0xe6 is 230 and 0x3c is 60; values equal to the limits are kept.
    EXPECT_EQ(b8.mid(2, 4).toHex(), QByteArray("e600013c")) << "the longest are kept";

    // User-command blocks take 32 bytes, with the lock time at byte 2; 75 is cut to 60, and 60 is
    // kept.
    EXPECT_EQ(s->WriteImage.bytes[kUserCommandBlockAddress + 4 * 32 + 2], 60);
    EXPECT_EQ(s->WriteImage.bytes[kUserCommandBlockAddress + 5 * 32 + 2], 60);
    const QByteArray u4 = at(s->WriteImage, kUserCommandBlockAddress + 4 * 32, 32);
    EXPECT_EQ(static_cast<uint8_t>(u4[0]), CRC1632::CRC8(u4.mid(1)));
}

TEST(EepromBuilder, UserCommandBlocks)
{
    auto s = newProjectState();
    UserCommand& uc = s->ProjectData.UserCommand;
    // 56 hex digits make 28 bytes, which is the 32-byte block minus the CRC, port, lock time and
    // length bytes.
    uc.HexData[0] = QByteArray(56, 'A'); // 28 bytes 0xAA, the most a block holds
    uc.HexLength[0] = 56;
    uc.LockTime[0] = 45;
    uc.HexData[1] = "0d 0a 41";
    uc.Com1Enable[1] = kFalse;
    uc.Com2Enable[1] = kFalse;
    ASSERT_TRUE(BuildEepromImage(*s));
    const EepromImage& img = s->WriteImage;
    const QByteArray b0 = at(img, kUserCommandBlockAddress, 32);
    // Byte 1 is port 3, byte 2 the lock time 45 (0x2d) and byte 3 the length 28 (0x1c); the data
    // starts at byte 4.
    EXPECT_EQ(b0.mid(1, 3).toHex(), QByteArray("032d1c"));
    EXPECT_EQ(b0.mid(4), QByteArray(28, '\xAA'));
    EXPECT_EQ(static_cast<uint8_t>(b0[0]), CRC1632::CRC8(b0.mid(1)));
    const QByteArray b1 = at(img, kUserCommandBlockAddress + 32, 32);
    // Blanks between the hex pairs are skipped, giving 3 bytes, and the port byte stays 3 with
    // both enables false.
    EXPECT_EQ(b1.mid(1, 6).toHex(), QByteArray("0300030d0a41")) << "port byte 3 whatever the enables";
    // Unused bytes are filled with blanks: 32 - 7 = 25.
    EXPECT_EQ(b1.mid(7), QByteArray(25, ' '));
}

TEST(EepromBuilder, CommandLongerThanTheBlockIsRefused)
{
    FakePrompter prompter;
    auto s = newProjectState();
    // The 0x5A fill, and the wait of 999 that the clamp would turn into 0, show whether anything
    // was written or clamped.
    s->WriteImage.bytes.fill(0x5A);
    s->ProjectData.UserCommand.HexData[2] = QByteArray(58, '1'); // 29 bytes
    s->ProjectData.UserCommand.HexData[40] = QByteArray(90, '2'); // 45 bytes
    s->ProjectData.MacroRecord[0].Wait[0] = 999;
    const auto before = std::make_unique<ProjectState>(*s);

    // The indices are zero-based, while the message shows them one-based as "3, 41", together with
    // the 28-byte limit.
    EXPECT_EQ(userCommandsTooLong(s->ProjectData), (QList<int>{2, 40}));
    EXPECT_FALSE(BuildEepromImage(*s));
    EXPECT_TRUE(s->WriteImage == before->WriteImage) << "no image is built";
    EXPECT_TRUE(s->ProjectData == before->ProjectData) << "and nothing is clamped";
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("3, 41")));
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("28")));
}

TEST(EepromBuilder, IdenticalSlotsDifferOnlyInNumberAndChecksum)
{
    auto s = newProjectState();
    for (int k : {10, 11}) {
        IrCodeSlot& slot = s->ProjectData.IrCodeSlot[static_cast<std::size_t>(k)];
        slot.CodeLength = 5;
        slot.Code = {};
        slot.Code[0] = 44;
        slot.Code[229] = 0x77;
        slot.LearnMode = 3;
        slot.LockTime = 12;
        slot.Repeat = 60;
        slot.Reserved3 = 2;
        slot.Index = static_cast<uint8_t>(k + 50); // not used: the block carries k
        slot.Crc = 0x99;                            // not used
        slot.FunctionText = "  Vol+";
    }
    ASSERT_TRUE(BuildEepromImage(*s));
    const QByteArray a = at(s->WriteImage, 10 * 256, 256);
    const QByteArray b = at(s->WriteImage, 11 * 256, 256);
    // Only byte 1, the slot number taken from the position, and the CRC in byte 0 differ.
    EXPECT_EQ(a.mid(2), b.mid(2));
    EXPECT_EQ(a[1], 10);
    EXPECT_EQ(b[1], 11);
    EXPECT_NE(a[0], b[0]);
    EXPECT_EQ(static_cast<uint8_t>(a[0]), CRC1632::CRC8(a.mid(1)));
    // Length 5 comes first, then 02 and 03 matching Reserved3 and LearnMode, then lock time 12
    // (0x0c) and repeat 60 (0x3c).
    EXPECT_EQ(a.mid(2, 5).toHex(), QByteArray("0502030c3c"));
    // Code element 229 lands at 10 + 229 = 239 even though the code length is 5.
    EXPECT_EQ(a.mid(239, 1).toHex(), QByteArray("77"));
    // Unlike the model text, the function text keeps its leading blanks.
    EXPECT_EQ(a.mid(240), QByteArray("  Vol+          ")) << "function text as stored";
}

TEST(EepromBuilder, TextsAndNumbers)
{
    auto s = newProjectState();
    ProjectData& d = s->ProjectData;
    d.IrCodeSlot[3].ModelText = "  Sony  ";
    d.UserCommand.Description[5] = "  a very long description text";
    d.MacroRecord[7].Name = " Kino ";
    d.MacroRecord[7].SRMask = static_cast<int32_t>(0x80000001u);
    d.MacroRecord[7].SRValue = 0x01020304;
    for (int j = 0; j < 8; ++j)
        d.PendrelSettings.NextStepName[static_cast<std::size_t>(j)] = QByteArray("N") + QByteArray::number(j) +
                                                                       "abcdef";
    ASSERT_TRUE(BuildEepromImage(*s));
    const EepromImage& img = s->WriteImage;
    // The model text is trimmed and padded to 16 bytes.
    EXPECT_EQ(at(img, kIrTextBlockAddress + 3 * 16, 16), QByteArray("Sony            "));
    // The description is trimmed and cut to 24 bytes.
    EXPECT_EQ(at(img, kUserCommandTextBlockAddress + 5 * 32, 24), QByteArray("a very long description "));
    // The name is trimmed and padded to 20 bytes. The mask and the value follow as 8 bytes, most
    // significant byte first.
    EXPECT_EQ(at(img, kMacroTextBlockAddress + 7 * 32, 20), QByteArray("Kino                "));
    EXPECT_EQ(at(img, kMacroTextBlockAddress + 7 * 32 + 20, 8).toHex(), QByteArray("8000000101020304"));
    // Name j spreads over blocks 4j to 4j+3, two characters each.
    QByteArray spread;
    for (int k = 0; k < 48; ++k)
        spread += at(img, kUserCommandTextBlockAddress + k * 32 + 30, 2);
    // 48 blocks give 96 characters: the eight 8-character names fill 64 of them, and the rest are
    // blanks.
    EXPECT_EQ(spread.left(64), QByteArray("N0abcdefN1abcdefN2abcdefN3abcdefN4abcdefN5abcdefN6abcdefN7abcdef"));
    EXPECT_EQ(spread.mid(64), QByteArray(32, ' '));
}

TEST(EepromBuilder, MacroChecksumsEqualTheBuiltBlocks)
{
    auto s = newProjectState();
    ProjectData& d = s->ProjectData;
    // The fixed seed keeps the random project the same on every run.
    std::mt19937 rng(7);
    auto byte = [&] { return static_cast<uint8_t>(rng() & 0xFF); };
    for (auto& m : d.MacroRecord)
        for (int st = 0; st < 8; ++st) {
            const auto i = static_cast<std::size_t>(st);
            // Waits up to 399 include values above 255, so the wait clamp takes part.
            m.Wait[i] = static_cast<int16_t>(rng() % 400);
            m.DO1[i] = byte() % 5;
            m.DO2[i] = byte() % 5;
            m.DO3[i] = byte() % 5;
            m.DO4[i] = byte() % 5;
            m.IR1[i] = byte();
            m.COM2[i] = byte();
        }
    for (auto& e : d.MacroExtension)
        for (auto& c : e.Interlock12)
            c = byte() % 6;
    // Mode 1 on relays 1 and 2 lets the random choices 0 to 5 change the relay bytes.
    d.DigitalSettings.InterlockMode = {1, 1, 2, 2};
    auto copy = std::make_unique<ProjectData>(d);
    // The sums are computed on a copy, so they can be compared with blocks built from the
    // untouched project.
    ComputeMacroCRC8s(*copy);
    ASSERT_TRUE(BuildEepromImage(*s));
    for (int m = 0; m < kMacroCount; ++m)
        EXPECT_EQ(copy->MacroRecord[static_cast<std::size_t>(m)].Crc8,
                  CRC1632::CRC8(at(s->WriteImage, kMacroBlockAddress + m * 64, 64)))
            << m;
    // Equal waits after both calls show that the checksum pass applies the same wait clamp as the
    // build.
    EXPECT_TRUE(copy->MacroRecord[0].Wait == d.MacroRecord[0].Wait) << "same wait clamp";
}

} // namespace
