/*
 * Checks the IR record helpers: the conversion between microseconds and 8 µs units, the checksum
 * in byte 1, and the rewrite of a learned reply's header into a storable record. It also covers
 * storing slot bytes and reading them back, and the hex view. The time encoder rounds halves to
 * even and refuses results above 65535. The header rewrite either returns the record, limited to
 * its length byte, with bytes 1 to 5 replaced, or an empty array when it refuses. The slot setters
 * refuse bad indices and records over 230 bytes and then change nothing.
 */
#include "ir/ir_code_record.h"
#include "ir_test_data.h"
#include "model/project_data.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ordel;
using ordel::test::exampleRecord;
using ordel::test::hexBytes;

namespace {

// An empty units value means the time cannot be encoded.
struct TimeCase {
    int64_t micros;
    std::optional<uint16_t> units;
};

class IrTimeEncoding : public ::testing::TestWithParam<TimeCase> {};

TEST_P(IrTimeEncoding, RoundsHalvesToEven)
{
    // The units are micros/8 with halves rounded to even; for example, 20 µs is 2.5 units and
    // gives 2.
    EXPECT_EQ(irTimeUnits(GetParam().micros), GetParam().units) << GetParam().micros;
}

// 840/8 is 105, which is 0x69; 524284/8 is 65535.5, which would round to 65536 and does not fit in
// 16 bits.
INSTANTIATE_TEST_SUITE_P(Table, IrTimeEncoding,
                         ::testing::Values(TimeCase{840, 0x69}, TimeCase{2400, 0x12C}, TimeCase{0, 0},
                                           TimeCase{-5, 0}, TimeCase{4, 0},  // half a unit: down to even 0
                                           TimeCase{12, 2},                  // 1.5 units: up to even 2
                                           TimeCase{20, 2},                  // 2.5 units: down to even 2
                                           TimeCase{21, 3}, TimeCase{524280, 65535},
                                           TimeCase{524283, 65535},          // 65535.375
                                           TimeCase{524284, std::nullopt},   // 65535.5 would need 65536
                                           TimeCase{1000000, std::nullopt}));

TEST(IrTimeDecoding, UnitsOfEightMicroseconds)
{
    // The arguments are the low and high byte: (1 × 256 + 0x2C) × 8 is 2400.
    EXPECT_EQ(irTimeMicros(0x2C, 0x01), 2400);
    EXPECT_EQ(irTimeMicros(0x69, 0x00), 840);
    EXPECT_EQ(irTimeMicros(0xFF, 0xFF), 524280);
    EXPECT_EQ(irTimeMicros(0, 0), 0);
}

TEST(IrRecordChecksum, SumsFromByteTwo)
{
    QByteArray record = exampleRecord();
    // The checksum is the byte sum, modulo 256, from byte 2 to the end of the record.
    EXPECT_EQ(IrRecordChecksum(record), 0x7E);
    record[1] = 0;
    record[0] = 0x55; // bytes 0 and 1 take no part
    // Rewrites byte 1 with the checksum; the value matches even though byte 0 was changed.
    setIrRecordChecksum(record);
    EXPECT_EQ(static_cast<uint8_t>(record[1]), 0x7E);
}

QByteArray learnReplyOf(QByteArray record)
{
    // Zeroes bytes 1 to 5, the header bytes of a reply as the module sends it.
    for (int i = 1; i <= 5; ++i)
        record[i] = 0;
    return record;
}

struct LearnCase {
    const char* name;
    QByteArray reply;
    // An empty stored value means the rewrite is refused.
    QByteArray stored;
};

class LearnedHeader : public ::testing::TestWithParam<LearnCase> {};

TEST_P(LearnedHeader, RewritesOrRefuses)
{
    // Compares spaced hex, so a failure prints both records readably.
    EXPECT_EQ(FixLearnedCodeHeader(GetParam().reply).toHex(' '), GetParam().stored.toHex(' ')) << GetParam().name;
}

// Builds size bytes of fill, with the length byte first and byte 2 set to zero.
QByteArray filled(int size, int first, char fill)
{
    QByteArray b(size, fill);
    b[0] = static_cast<char>(first);
    b[2] = 0;
    return b;
}

// Worked checksum for the shortest record: 06+00+FF+FF is 0x204, giving 04. For the 230-byte one,
// 0x204 plus 224 × 7 is 0x824, giving 24. The "not a learned record" case differs from the
// accepted byte-1-to-5 case in byte 2, which is 06 here rather than 00.
INSTANTIATE_TEST_SUITE_P(
    Table, LearnedHeader,
    ::testing::Values(
        LearnCase{"example", learnReplyOf(exampleRecord()), exampleRecord()},
        LearnCase{"trailing bytes dropped", learnReplyOf(exampleRecord()) + hexBytes("11 22 33 44"), exampleRecord()},
        LearnCase{"byte 1 to 5 from the module replaced", hexBytes("2E AA 00 BB CC DD") + exampleRecord().mid(6),
                  exampleRecord()},
        LearnCase{"shortest record", hexBytes("06 00 00 00 00 00"), hexBytes("06 04 06 00 FF FF")},
        LearnCase{"header only length kept as sent", filled(44, 44, 1),
                  hexBytes("2C 2A 06 00 FF FF") + QByteArray(38, 1)},
        LearnCase{"largest storable", filled(230, 230, 7), hexBytes("E6 24 06 00 FF FF") + QByteArray(224, 7)},
        LearnCase{"too long for a slot", filled(231, 231, 7), QByteArray()},
        LearnCase{"length byte beyond the reply", learnReplyOf(exampleRecord()).left(45), QByteArray()},
        LearnCase{"not a learned record", exampleRecord(), QByteArray()},
        LearnCase{"length below the header rewrite", hexBytes("05 00 00 00 00"), QByteArray()},
        LearnCase{"length 0", hexBytes("00 00 00 00 00 00"), QByteArray()},
        LearnCase{"two bytes", hexBytes("02 00"), QByteArray()}, LearnCase{"empty", QByteArray(), QByteArray()}));

class IrSlotAccess : public ::testing::Test {
protected:
    std::unique_ptr<ProjectData> data = std::make_unique<ProjectData>();
    IrCodeSlot& slot(int k) { return data->IrCodeSlot[static_cast<std::size_t>(k)]; }
};

TEST_F(IrSlotAccess, FullCodeWithHighBytesRoundTrips)
{
    QByteArray code;
    // Counts down from 255, so most bytes are above 127.
    for (int i = 0; i < kIrCodeBytes; ++i)
        code.append(static_cast<char>(255 - i));
    // 95 is the last slot; all 230 bytes are stored.
    ASSERT_TRUE(SetIRCodeBytes(*data, 95, code));
    EXPECT_EQ(slot(95).CodeLength, 230);
    EXPECT_EQ(GetIRCodeBytes(*data, 95), code);
}

TEST_F(IrSlotAccess, StoringClearsOldBytesAndKeepsOtherFields)
{
    // The slot is prefilled, so the zero check below shows that the old tail bytes are cleared.
    slot(3).Code.fill(0xAA);
    slot(3).CodeLength = 200;
    slot(3).LearnMode = 2;
    slot(3).LockTime = 9;
    slot(3).Repeat = 60;
    slot(3).FunctionText = "Power";
    ASSERT_TRUE(SetIRCodeBytes(*data, 3, exampleRecord()));
    EXPECT_EQ(slot(3).CodeLength, 46);
    EXPECT_EQ(GetIRCodeBytes(*data, 3), exampleRecord());
    for (int i = 46; i < kIrCodeBytes; ++i)
        ASSERT_EQ(slot(3).Code[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(slot(3).LearnMode, 2);
    EXPECT_EQ(slot(3).LockTime, 9);
    EXPECT_EQ(slot(3).Repeat, 60);
    EXPECT_EQ(slot(3).FunctionText.trimmedRight(), QByteArray("Power"));

    // Storing an empty array zeroes both the length and every code byte.
    ASSERT_TRUE(SetIRCodeBytes(*data, 3, QByteArray()));
    EXPECT_EQ(slot(3).CodeLength, 0);
    EXPECT_EQ(slot(3).Code, (std::array<uint8_t, kIrCodeBytes>{}));
    EXPECT_EQ(GetIRCodeBytes(*data, 3), QByteArray());
}

TEST_F(IrSlotAccess, RefusedCallsChangeNothing)
{
    SetIRCodeBytes(*data, 0, exampleRecord());
    // A copy taken before the refused calls, for an exact comparison afterwards.
    const ProjectData before = *data;
    EXPECT_FALSE(SetIRCodeBytes(*data, 96, exampleRecord()));
    EXPECT_FALSE(SetIRCodeBytes(*data, -1, exampleRecord()));
    // 231 bytes is one more than a slot holds.
    EXPECT_FALSE(SetIRCodeBytes(*data, 0, QByteArray(231, 'x')));
    EXPECT_TRUE(*data == before);
    EXPECT_EQ(GetIRCodeBytes(*data, 96), QByteArray());
    EXPECT_EQ(GetIRCodeBytes(*data, -1), QByteArray());
}

TEST_F(IrSlotAccess, DamagedLengthIsReadAsTheSlotSize)
{
    slot(7).Code.fill(0x11);
    // The length 250 is read back as 230, the slot size.
    slot(7).CodeLength = 250;
    EXPECT_EQ(storedIrCodeLength(*data, 7), 230);
    EXPECT_EQ(GetIRCodeBytes(*data, 7), QByteArray(230, 0x11));
}

TEST(IrHexView, TenBytesALine)
{
    // Each byte is followed by a blank, ten to a line; every line, including a short last one,
    // ends in CRLF.
    EXPECT_EQ(IrHexViewText(hexBytes("00 01 02 03 04 05 06 07 08 09 0A FF")),
              QByteArray("00 01 02 03 04 05 06 07 08 09 \r\n0A FF \r\n"));
    EXPECT_EQ(IrHexViewText(hexBytes("00 01 02 03 04 05 06 07 08 09")),
              QByteArray("00 01 02 03 04 05 06 07 08 09 \r\n"));
    EXPECT_EQ(IrHexViewText(QByteArray()), QByteArray());
}

} // namespace
