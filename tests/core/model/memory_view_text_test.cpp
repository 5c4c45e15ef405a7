/*
 * Tests the text views of a module memory image and of the file information. memoryPageText
 * renders one 256-byte page as 16 lines, each with a four-digit address, 32 hex digits and the
 * same 16 bytes as characters. memoryPageLabel names a page by its high address byte. fileInfoText
 * lists header and device fields, followed by the internal EEPROM in 16 lines. linesOf checks that
 * every line ends in CRLF before the lines are compared.
 */
#include "model/memory_view_text.h"

#include "model/eeprom_image.h"
#include "model/project_data.h"
#include "model/project_header.h"
#include "model/time_values.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

QList<QByteArray> linesOf(const QByteArray& text)
{
    // The text must end with a line break, so splitting on LF leaves one empty last piece. That
    // piece is dropped, and the CR of each remaining line is chopped. A failed check is recorded,
    // but the lines are still returned.
    QList<QByteArray> lines = text.split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "text does not end with a line break";
    lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

TEST(MemoryPageText, AnErasedPageShowsFFAndItsCharacters)
{
    EepromImage image;
    image.bytes.fill(0xFF);
    const QList<QByteArray> lines = linesOf(memoryPageText(image, 0));
    ASSERT_EQ(lines.size(), 16);
    // Erased bytes show as "FF" in hex, and the 0xFF byte itself passes through unchanged into the
    // character column.
    EXPECT_EQ(lines[0], "0x0000: " + QByteArray(32, 'F') + ' ' + QByteArray(16, '\xFF'));
    EXPECT_TRUE(lines[15].startsWith("0x00F0: "));
}

TEST(MemoryPageText, LastPageShowsBytesAsHexAndPrintableCharacters)
{
    EepromImage image;
    uint8_t* page = image.page(127);
    // Control bytes 0x0D and 0x00 become '|' in the character column, while 'A', the space and
    // 0x7E stay as they are.
    page[0] = 0x41;
    page[1] = 0x0D;
    page[2] = 0x00;
    page[3] = 0x20;
    page[255] = 0x7E;
    const QList<QByteArray> lines = linesOf(memoryPageText(image, 127));
    ASSERT_EQ(lines.size(), 16);
    for (int j = 0; j < 16; ++j)
        EXPECT_TRUE(lines[j].startsWith("0x7F" + QByteArray::number(j, 16).toUpper() + "0: ")) << j;
    EXPECT_EQ(lines[0], "0x7F00: 410D0020000000000000000000000000 A|| ||||||||||||");
    EXPECT_TRUE(lines[15].endsWith("0000007E |||||||||||||||~"));
}

TEST(MemoryPageText, LabelsAndPagesOutsideTheImage)
{
    EXPECT_EQ(memoryPageLabel(0), QStringLiteral("AddressHi:0x00"));
    // The page number is shown in two upper-case hex digits: 110 gives 0x6E.
    EXPECT_EQ(memoryPageLabel(110), QStringLiteral("AddressHi:0x6E"));
    EXPECT_EQ(memoryPageLabel(127), QStringLiteral("AddressHi:0x7F"));
    EepromImage image;
    // Pages outside 0 to 127 give an empty text instead of reading beyond the 32768-byte image.
    EXPECT_TRUE(memoryPageText(image, 128).isEmpty());
    EXPECT_TRUE(memoryPageText(image, -1).isEmpty());
    const QList<QByteArray> lines = linesOf(memoryPageText(image, 110));
    EXPECT_TRUE(lines.first().startsWith("0x6E00:"));
    EXPECT_TRUE(lines.last().startsWith("0x6EF0:"));
}

TEST(FileInfoText, HeaderDeviceBlockFlagsAndInternalMemory)
{
    ProjectHeader header;
    header.Version = 2;
    header.SaveTime = "20240131120502";
    // The CRC prints in upper-case hex without leading zeros (0 prints as "0"). ModulePort 0x1A
    // prints as "1A", and serial 0x0100 prints as "100" followed by its date.
    header.Crc32 = static_cast<int32_t>(0xDEADBEEF);
    DeviceInfo file;
    file.ModulePort = 0x1A;
    file.FirmwareDate = "12.03.21";
    file.HardwareSerial = 0x0100;
    file.IrVersion = "IR V1.05";
    DeviceInfo project;
    // Each nonzero flag gives '1' and each zero gives '0', so {1,0,-1,0,0,0,0,7} becomes
    // "10100001".
    project.I2cFlags = {1, 0, -1, 0, 0, 0, 0, 7};
    project.InternalEeprom[1] = 0xAB;
    project.InternalEeprom[255] = 0x0F;

    // 10 field lines, 16 EEPROM lines, and one empty piece after the final CRLF.
    const QStringList lines = fileInfoText(header, file, project).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10 + 16 + 1);
    EXPECT_EQ(lines.last(), QString());
    // The date follows the system locale's short format, so the expected text is built the same
    // way on the machine running the test.
    const QString made = QLocale::system().toString(HardwareSerialToDate(0x0100), QLocale::ShortFormat);
    EXPECT_EQ(lines.mid(0, 10), (QStringList{"FileVersion:2", "FileDate:20240131120502", "FileCRC32:DEADBEEF",
                                             "Hardware", "COMID:1A", "FirmwareDate:12.03.21",
                                             "HardwareSerial:100 " + made, "IRVersion:IR V1.05 ",
                                             "I2CBus:10100001", "Intern EEPROM:"}));
    // Sixteen lines of sixteen values, each with its blank; zero is "0".
    EXPECT_EQ(lines[10], QStringLiteral("0 AB 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "));
    // Bytes print without padding ("F" for 0x0F, "AB"), each followed by a blank.
    for (int k = 11; k < 25; ++k)
        EXPECT_EQ(lines[k], QStringLiteral("0 ").repeated(16)) << k;
    EXPECT_EQ(lines[25], QStringLiteral("0 ").repeated(15) + QStringLiteral("F "));
}

TEST(FileInfoText, ANewProjectShowsEmptyTextsAndTheEpoch)
{
    // A default header and default device info stand for a project never saved or read.
    ProjectHeader header;
    header.Version = 1;
    const QStringList lines = fileInfoText(header, DeviceInfo{}, DeviceInfo{}).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("FileVersion:1"));
    // Never-written texts hold NUL bytes; none of them reaches the text.
    EXPECT_EQ(lines[1], QStringLiteral("FileDate:"));
    EXPECT_EQ(lines[2], QStringLiteral("FileCRC32:0"));
    EXPECT_EQ(lines[4], QStringLiteral("COMID:0"));
    EXPECT_EQ(lines[5], QStringLiteral("FirmwareDate:"));
    // Serial 0 maps to hardwareSerialEpoch, shown in the locale's short format.
    EXPECT_EQ(lines[6], "HardwareSerial:0 " + QLocale::system().toString(hardwareSerialEpoch(), QLocale::ShortFormat));
    EXPECT_EQ(lines[7], QStringLiteral("IRVersion:"));
    EXPECT_EQ(lines[8], QStringLiteral("I2CBus:00000000"));
}

} // namespace
