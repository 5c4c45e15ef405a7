/*
 * Tests the conversion of Pronto raw text (hex words: a marker, a carrier divisor, two burst
 * counters, then on/off pairs) into an IR code record. The record holds its size in byte 0, a
 * checksum in byte 1 and the distinct timing pairs. It ends with a pattern of ASCII symbols, one
 * per burst, behind the header. CCFToIRCode returns that record or an empty array and a message.
 * StoreProntoCode writes the record into a project slot and leaves the slot unchanged on any
 * refusal.
 */
#include "ir/ir_code_record.h"
#include "ir/pronto_ccf.h"
#include "ir_test_data.h"
#include "model/project_data.h"
#include "support/kept_language_table.h"
#include "text/message_texts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ordel;
using ordel::test::exampleRecord;
using ordel::test::hexBytes;
using ordel::test::kExampleCcf;

namespace {

// A Pronto text: the raw marker, divisor 006D (38 kHz), the two counters and
// the given burst words.
QByteArray ccf(const char* once, const char* repeat, const QByteArray& bursts)
{
    // The first counter is the number of lead-in bursts, the second the number of repeat bursts.
    return QByteArray("0000 006D ") + once + ' ' + repeat + ' ' + bursts;
}

// count bursts, each the words on and off.
QByteArray bursts(int count, const char* on, const char* off)
{
    QByteArrayList words;
    for (int i = 0; i < count; ++i)
        words << on << off;
    return words.join(' ');
}

struct ConvertCase {
    const char* name;
    QByteArray text;
    QByteArray record;
};

class CcfConversion : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(CcfConversion, BuildsTheRecord)
{
    QString err;
    // The records are compared as spaced hex, so a failure shows readable bytes.
    const QByteArray record = CCFToIRCode(GetParam().text, err);
    EXPECT_EQ(record.toHex(' '), GetParam().record.toHex(' ')) << GetParam().name;
    EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CcfConversion,
    ::testing::Values(
        ConvertCase{"example", kExampleCcf, exampleRecord()},
        ConvertCase{"lead-in form", "0000 006D 0001 0001 0010 0020 0010 0400",
                    hexBytes("2E A3 06 00 FF FF 02 26 03 69 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "35 00 35 00 00 00 00 00 00 00 00 00 00 00 00 00 02 01 1B 53 30")},
        ConvertCase{"leading blanks, blank and CR LF behind", QByteArray("  ") + kExampleCcf + " \r\n",
                    exampleRecord()},
        ConvertCase{"lower-case digits", "0000 006d 0000 0002 0010 0020 0010 0400", exampleRecord()},
        // The last burst repeats the first pair: the pause is that burst's
        // 841 us (1 ms) and the pair keeps its off time.
        ConvertCase{"last pair used before", "0000 006D 0000 0003 0010 0020 0010 0040 0010 0020",
                    hexBytes("2F 67 06 00 FF FF 03 26 00 69 00 D2 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "35 00 35 00 00 00 00 00 00 00 00 00 00 00 00 00 02 01 01 30 31 30")},
        // A later use of the lead-in pair is written as the slash.
        ConvertCase{"lead-in pair used again", "0000 006D 0001 0003 0010 0020 0010 0040 0010 0020 0010 0400",
                    hexBytes("30 0D 06 00 FF FF 04 26 03 69 00 D2 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "35 00 35 00 35 00 00 00 00 00 00 00 00 00 00 00 03 01 1B 53 30 2F 31")},
        // A burst of zero times gets an entry of its own; the next new pair
        // does not overwrite it.
        ConvertCase{"zero burst", "0000 006D 0000 0003 0010 0020 0000 0000 0010 0040",
                    hexBytes("2F 99 06 00 FF FF 03 26 00 69 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "35 00 00 00 35 00 00 00 00 00 00 00 00 00 00 00 03 01 02 30 31 32")},
        ConvertCase{"highest carrier", "0000 0031 0000 0001 0010 0020",
                    hexBytes("2D A4 06 00 FF FF 01 55 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 01 00 30")}));

TEST(CcfConversion, EightDistinctPairsUseSymbolsZeroToSeven)
{
    QByteArrayList words;
    for (int i = 0; i < 8; ++i)
        words << "0010" << QByteArray::number(0x20 + i, 16).rightJustified(4, '0');
    QString err;
    const QByteArray record = CCFToIRCode(ccf("0000", "0008", words.join(' ')), err);
    ASSERT_FALSE(record.isEmpty()) << qPrintable(err);
    EXPECT_EQ(record.mid(kIrHeaderSize), QByteArray("01234567"));
    EXPECT_EQ(static_cast<uint8_t>(record[kIrPairCountOffset]), 8);
    // Byte 0 holds the record's length and byte 1 its checksum.
    EXPECT_EQ(static_cast<uint8_t>(record[0]), record.size());
    EXPECT_EQ(static_cast<uint8_t>(record[1]), IrRecordChecksum(record));
}

TEST(CcfConversion, RepeatedPairsReuseTheirSymbol)
{
    CcfWork work;
    QString err;
    // Five bursts, three of them distinct: (10,20), (10,40) and (10,400).
    ASSERT_TRUE(ParseProntoCCF(ccf("0000", "0005", "0010 0020 0010 0040 0010 0020 0010 0040 0010 0400"), work, err));
    EXPECT_EQ(work.Pattern, QByteArray("01012"));
    EXPECT_EQ(work.PairCount, 3);
    EXPECT_EQ(work.CarrierKHz, 38);
    EXPECT_EQ(work.Pairs.size(), 5);
    // Divisor 006D gives about 38 kHz, a period of about 26.3 us, so 0x40 = 64 periods is 1683 us.
    EXPECT_EQ(work.Pairs[1].off, 1683);
    // The last off word of 0x400 periods, about 26.9 ms, becomes the pause and rounds to 27 ms.
    EXPECT_EQ(work.PauseMs, 27);
    // The last pair's off time went into the pause, so its stored off time is 0.
    EXPECT_EQ(work.OffTime[2], 0);
}

struct RefusalCase {
    const char* name;
    QByteArray text;
    QString message;
};

class CcfRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CcfRefusal, NamesTheProblem)
{
    QString err;
    EXPECT_EQ(CCFToIRCode(GetParam().text, err), QByteArray()) << GetParam().name;
    EXPECT_EQ(err, GetParam().message) << GetParam().name;
}

const QString kNoData = QStringLiteral("Keine Daten eingegeben !");
const QString kColumns = QStringLiteral("4-er Kolonnen Fehler !\r\nBeispiel : 0000 006E 0001 0009 005B ...");
const QString kNoRaw = QStringLiteral("keine RAW-Data Kennung !\r\nStart = 0000 ...");
const QString kCarrier = QString::fromUtf8("Trägerfrequenz zu hoch !");
const QString kNoTiming = QStringLiteral("keine Timingdaten vorhanden !");
const QString kCounters = QString::fromUtf8("Datenfehler : \r\nCCF-Datenzähler ergeben inkorrekte Gesamtlänge");
const QString kWordTooLarge =
    QString::fromUtf8("Wert ab 8000 hex ist zu groß !\r\nValue of 8000 hex or more is too large !");
const QString kTooManyPairs =
    QString::fromUtf8("Mehr als 8 verschiedene Timing-Paare !\r\nMore than 8 different timing pairs !");
const QString kTimeTooLong = QString::fromUtf8("Zeit über 524 ms ist zu lang !\r\nTime above 524 ms is too long !");
const QString kPauseTooLong =
    QString::fromUtf8("Pause über 255 ms ist zu lang !\r\nPause above 255 ms is too long !");

QByteArray nineDistinctPairs()
{
    QByteArrayList words;
    for (int i = 0; i < 9; ++i)
        words << "0010" << QByteArray::number(0x20 + i, 16).rightJustified(4, '0');
    return ccf("0000", "0009", words.join(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CcfRefusal,
    ::testing::Values(
        RefusalCase{"empty", "", kNoData}, RefusalCase{"blanks", "     ", kNoData},
        RefusalCase{"CR LF right after the last word", QByteArray(kExampleCcf) + "\r\n", kColumns},
        RefusalCase{"text before the first 0", "A 0000 006D 0000 0002 0010 0020 0010 0400", kColumns},
        RefusalCase{"blank inside a word", "0000 006D 0000 0002 00 0 0020 0010 0400", kColumns},
        RefusalCase{"line break inside a word", "0000 006D 0000 0002 00\n0 0020 0010 0400", kColumns},
        RefusalCase{"not the raw form", "0100 006D 0000 0002 0010 0020 0010 0400", kNoRaw},
        RefusalCase{"no digit 0", "1111 2222 3333", kNoRaw},
        RefusalCase{"divisor 48", "0000 0030 0000 0001 0010 0020", kCarrier},
        RefusalCase{"divisor 0", "0000 0000 0000 0001 0010 0020", kCarrier},
        RefusalCase{"marker only", "0000", kNoTiming}, RefusalCase{"no counters", "0000 006D", kNoTiming},
        RefusalCase{"no bursts", "0000 006D 0000 0000", kNoTiming},
        RefusalCase{"one pair more counted", "0000 006D 0000 0003 0010 0020 0010 0400", kCounters},
        RefusalCase{"one pair fewer counted", "0000 006D 0000 0001 0010 0020 0010 0400", kCounters},
        RefusalCase{"last word missing", "0000 006D 0000 0002 0010 0020 0010 ", kCounters},
        RefusalCase{"counter of 8000 hex", "0000 006D 8000 0002 0010 0020 0010 0400", kWordTooLarge},
        RefusalCase{"burst word of 8000 hex", "0000 006D 0000 0002 8010 0020 0010 0400", kWordTooLarge},
        RefusalCase{"nine distinct pairs", nineDistinctPairs(), kTooManyPairs},
        // Divisor 1000 hex: one period is about 988 us.
        RefusalCase{"pulse over 524 ms", "0000 1000 0000 0001 0400 0001", kTimeTooLong},
        RefusalCase{"pause over 255 ms", "0000 1000 0000 0001 0001 0200", kPauseTooLong}));

class CcfStore : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultMessages(true); }
    test::KeptLanguageTable keptTexts;
    std::unique_ptr<ProjectData> data = std::make_unique<ProjectData>();
};

TEST_F(CcfStore, StoresAConvertedCode)
{
    IrCodeSlot& slot = data->IrCodeSlot[12];
    // The 0x77 fill shows that the bytes past the new record are cleared.
    slot.Code.fill(0x77);
    slot.LearnMode = 3;
    slot.LockTime = 5;
    QString err;
    ASSERT_TRUE(StoreProntoCode(*data, 12, kExampleCcf, err));
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(GetIRCodeBytes(*data, 12), exampleRecord());
    EXPECT_EQ(slot.Code[46], 0);
    // A stored Pronto code sets LearnMode to 0 and keeps LockTime.
    EXPECT_EQ(slot.LearnMode, 0);
    EXPECT_EQ(slot.LockTime, 5);
}

TEST_F(CcfStore, LongestPatternThatFitsASlot)
{
    QString err;
    // 186 bursts of one pair make a 186-symbol pattern, and with the header the record comes to
    // exactly 230 bytes.
    ASSERT_TRUE(StoreProntoCode(*data, 0, ccf("0000", "00BA", bursts(186, "0010", "0020")), err))
        << qPrintable(err);
    EXPECT_EQ(data->IrCodeSlot[0].CodeLength, 230);
}

TEST_F(CcfStore, RefusalsLeaveTheSlotUnchanged)
{
    SetIRCodeBytes(*data, 4, exampleRecord());
    data->IrCodeSlot[4].LearnMode = 2;
    const ProjectData before = *data;
    QString err;
    // 187 bursts make a 231-byte record, one over the slot, so it is refused with its own message.
    EXPECT_FALSE(StoreProntoCode(*data, 4, ccf("0000", "00BB", bursts(187, "0010", "0020")), err));
    EXPECT_EQ(err, QStringLiteral("Daten zugross !"));
    EXPECT_FALSE(StoreProntoCode(*data, 4, "0000 0030 0000 0001 0010 0020", err));
    EXPECT_EQ(err, kCarrier);
    // Slot 96 is out of range and is refused without a message.
    EXPECT_FALSE(StoreProntoCode(*data, 96, kExampleCcf, err));
    EXPECT_TRUE(err.isEmpty());
    EXPECT_TRUE(*data == before);
}

TEST(CcfInputFilter, KeepsHexDigitsBlanksAndLineBreaks)
{
    EXPECT_EQ(FilterCcfInput(QStringLiteral("0000 006d\r\n00ab")), QStringLiteral("0000 006D\r\n00AB"));
    // Tab, comma, x and the non-hex letters are dropped; hex digits are upper-cased, and only the
    // blank and line breaks are kept.
    EXPECT_EQ(FilterCcfInput(QString::fromUtf8("0x12,\tG-Zä;ß 9f")), QStringLiteral("012 9F"));
}

} // namespace
