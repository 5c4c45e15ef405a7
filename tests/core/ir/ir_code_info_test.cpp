/*
 * Checks ShowIrCodeInfo, which turns one stored IR code slot into display strings: a one-based
 * index, trimmed texts, carrier, mode, repeats, the hex of the whole record and of its part from
 * byte 6 on, and eight off and on times. Records go in through SetIRCodeBytes, or by writing a
 * slot's fields directly. Modes above 0x0F leave the timing fields empty. An empty slot or an
 * out-of-range index yields only the number and texts.
 */
#include "ir/ir_code_info.h"
#include "ir/ir_code_record.h"
#include "ir_test_data.h"
#include "model/project_data.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ordel;
using ordel::test::exampleRecord;

namespace {

class IrInfo : public ::testing::Test {
protected:
    std::unique_ptr<ProjectData> data = std::make_unique<ProjectData>();
    // Gives direct access to one slot by its zero-based number.
    IrCodeSlot& slot(int k) { return data->IrCodeSlot[static_cast<std::size_t>(k)]; }
};

TEST_F(IrInfo, DecodesTheExampleRecord)
{
    SetIRCodeBytes(*data, 4, exampleRecord());
    // The leading blanks are dropped, as the model text checked below shows.
    slot(4).ModelText = "  TV-Model";
    slot(4).FunctionText = "Power";
    const IrCodeInfo info = ShowIrCodeInfo(*data, 4);
    // The index is shown one-based: slot 4 appears as "5".
    EXPECT_EQ(info.index, QStringLiteral("5"));
    EXPECT_EQ(info.modelText, QByteArray("TV-Model"));
    EXPECT_EQ(info.functionText, QByteArray("Power"));
    EXPECT_TRUE(info.hasCode);
    EXPECT_EQ(info.carrier, QStringLiteral("38"));
    EXPECT_EQ(info.mode, QStringLiteral("0"));
    EXPECT_TRUE(info.repeatsShown);
    EXPECT_EQ(info.repeats, QStringLiteral("1"));
    EXPECT_EQ(info.sendString, QString::fromLatin1(exampleRecord().toHex().toUpper()));
    EXPECT_TRUE(info.sendString.startsWith(QStringLiteral("2E7E0600FFFF0226")));
    // The length shown is that of the whole record; the send string has 46 bytes, so 92 hex
    // characters.
    EXPECT_EQ(info.totalLength, QStringLiteral("46"));
    EXPECT_EQ(info.triggerLength, QStringLiteral("2"));
    EXPECT_TRUE(info.timingShown);
    EXPECT_EQ(info.pause, QStringLiteral("27"));
    EXPECT_EQ(info.pairCount, QStringLiteral("2"));
    // The trigger string is the record's hex from byte 6 onward.
    EXPECT_EQ(info.triggerString, QString::fromLatin1(exampleRecord().mid(6).toHex().toUpper()));
    EXPECT_TRUE(info.triggerString.startsWith(QStringLiteral("022600690000")));
    // Eight time pairs: only pair 0 has an off time (840 µs), and pairs 0 and 1 have on times of
    // 424 µs.
    const std::array<QString, 8> pauses{"840", "0", "0", "0", "0", "0", "0", "0"};
    const std::array<QString, 8> pulses{"424", "424", "0", "0", "0", "0", "0", "0"};
    EXPECT_EQ(info.pauses, pauses);
    EXPECT_EQ(info.pulses, pulses);
}

TEST_F(IrInfo, ModeAndTimesInTheirForms)
{
    QByteArray record = exampleRecord();
    // Byte 8 holds the mode.
    record[8] = 3;
    // The low byte comes first: 0x012C is 300 units, and 300 × 8 µs gives 2400.
    record[9] = 0x2C; // off time of pair 0: 300 units
    record[10] = 0x01;
    // 0xFFFF is 65535 units, and 65535 × 8 gives 524280 µs.
    record[39] = 0xFF; // on time of pair 7: 65535 units
    record[40] = static_cast<char>(0xFF);
    SetIRCodeBytes(*data, 0, record);
    const IrCodeInfo info = ShowIrCodeInfo(*data, 0);
    EXPECT_EQ(info.mode, QStringLiteral("3"));
    EXPECT_TRUE(info.repeatsShown);
    EXPECT_EQ(info.pauses[0], QStringLiteral("2400"));
    EXPECT_EQ(info.pulses[7], QStringLiteral("524280"));
}

TEST_F(IrInfo, HighModeShowsTheRecordButNoTiming)
{
    QByteArray record = exampleRecord();
    record[8] = 0x1A;
    SetIRCodeBytes(*data, 0, record);
    const IrCodeInfo info = ShowIrCodeInfo(*data, 0);
    // The mode is shown in hex, so 0x1A reads "1A".
    EXPECT_EQ(info.mode, QStringLiteral("1A"));
    EXPECT_EQ(info.carrier, QStringLiteral("38"));
    EXPECT_FALSE(info.repeatsShown);
    EXPECT_TRUE(info.repeats.isEmpty());
    EXPECT_EQ(info.sendString.size(), 92);
    EXPECT_EQ(info.totalLength, QStringLiteral("46"));
    EXPECT_EQ(info.triggerLength, QStringLiteral("2"));
    EXPECT_FALSE(info.timingShown);
    EXPECT_TRUE(info.pause.isEmpty());
    EXPECT_TRUE(info.pairCount.isEmpty());
    EXPECT_TRUE(info.triggerString.isEmpty());
    EXPECT_TRUE(info.pauses[0].isEmpty());
    EXPECT_TRUE(info.pulses[0].isEmpty());

    // 0x0F is the highest mode for which the timing fields are filled.
    record[8] = 0x0F; // the last mode with a timing table
    SetIRCodeBytes(*data, 0, record);
    EXPECT_TRUE(ShowIrCodeInfo(*data, 0).timingShown);
}

TEST_F(IrInfo, EmptySlotShowsNumberAndTextsOnly)
{
    // Only the function text is set, so the slot holds no code.
    slot(95).FunctionText = "Mute";
    const IrCodeInfo info = ShowIrCodeInfo(*data, 95);
    EXPECT_EQ(info.index, QStringLiteral("96"));
    EXPECT_EQ(info.functionText, QByteArray("Mute"));
    EXPECT_TRUE(info.modelText.isEmpty()); // never assigned: NUL bytes
    EXPECT_FALSE(info.hasCode);
    EXPECT_TRUE(info.carrier.isEmpty());
    EXPECT_TRUE(info.sendString.isEmpty());
    EXPECT_FALSE(info.timingShown);
}

TEST_F(IrInfo, DamagedLengthReadsTheWholeSlotOnly)
{
    slot(1).Code.fill(0x01);
    // 240 is larger than the slot holds, so the reading is capped at kIrCodeBytes.
    slot(1).CodeLength = 240;
    const IrCodeInfo info = ShowIrCodeInfo(*data, 1);
    EXPECT_EQ(info.sendString.size(), 2 * kIrCodeBytes);
    // The trigger part is the capped length less the 6 header bytes, in hex.
    EXPECT_EQ(info.triggerString.size(), 2 * (kIrCodeBytes - 6));
}

TEST_F(IrInfo, SlotOutsideTheProjectShowsItsNumberOnly)
{
    // Slots run from 0 to 95, so 96 yields only its one-based number, "97".
    const IrCodeInfo info = ShowIrCodeInfo(*data, 96);
    EXPECT_EQ(info.index, QStringLiteral("97"));
    EXPECT_FALSE(info.hasCode);
    EXPECT_TRUE(info.functionText.isEmpty());
}

} // namespace
