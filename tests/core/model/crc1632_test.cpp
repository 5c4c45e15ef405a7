/*
 * Checks the CRC helpers: 8-, 16- and 32-bit checksums of byte strings against fixed values, their
 * lookup tables, the byte-wise 8-bit update, and the file variants with their start-offset rules
 * and file-existence check. The 16- and 32-bit results come back as signed integers, so values
 * with the top bit set show as negatives.
 */
#include "model/crc1632.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// The usual nine-digit check string that CRC catalogues give their check values for.
const QByteArray kCheck("123456789");

TEST(Crc, CatalogueCheckValues)
{
    EXPECT_EQ(CRC1632::CRC8(kCheck), 0xFB);
    // 0xBB3D is 47933, and 47933 - 65536 = -17603 as a signed 16-bit value.
    EXPECT_EQ(CRC1632::CRC16(kCheck), -17603); // 0xBB3D
    EXPECT_EQ(CRC1632::Crc32(kCheck), -873187034); // 0xCBF43926
    EXPECT_EQ(static_cast<uint16_t>(CRC1632::CRC16(kCheck)), 0xBB3D);
    EXPECT_EQ(static_cast<uint32_t>(CRC1632::Crc32(kCheck)), 0xCBF43926u);
}

TEST(Crc, EmptyInput)
{
    // With no bytes, the 8-bit sum stays at its start value 0xFF, the same value the chained
    // update below begins from.
    EXPECT_EQ(CRC1632::CRC8({}), 0xFF);
    EXPECT_EQ(CRC1632::CRC16({}), 0);
    EXPECT_EQ(CRC1632::Crc32({}), 0);
}

TEST(Crc, TableEntries)
{
    EXPECT_EQ(CRC1632::crc8Table()[1], 0x07);
    EXPECT_EQ(CRC1632::crc8Table()[0x80], 0x89);
    EXPECT_EQ(CRC1632::crc8Table()[0xFF], 0xF3);
    EXPECT_EQ(CRC1632::crc16Table()[0xFF], 0x4040);
    EXPECT_EQ(CRC1632::crc32Table()[0xFF], 0x2D02EF8Du);
}

TEST(Crc, Crc8UpdateChainsToCrc8)
{
    // The byte comes first and the running value second; starting from 0, the result is table
    // entry 1.
    EXPECT_EQ(CRC1632::crc8_update(1, 0), 0x07);
    uint8_t crc = 0xFF;
    for (char c : kCheck)
        crc = CRC1632::crc8_update(static_cast<uint8_t>(c), crc);
    EXPECT_EQ(crc, 0xFB);
}

// Values the module memory relies on: an erased page, an empty page, an empty
// macro block.
TEST(Crc, Crc8OfBlankBlocks)
{
    EXPECT_EQ(CRC1632::CRC8(QByteArray(256, char(0xFF))), 0xF3);
    EXPECT_EQ(CRC1632::CRC8(QByteArray(256, '\0')), 0xD7);
    EXPECT_EQ(CRC1632::CRC8(QByteArray(64, '\0')), 0xDD);
    EXPECT_EQ(CRC1632::CRC8(QByteArray(16, '\0')), 0xF9);
}

// Writes test files into a temporary folder that is removed along with the fixture.
class CrcFiles : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFileBytes(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CrcFiles, FileCrcsEqualStringCrcsAcrossThePumpBoundary)
{
    // Each byte is i * 31 cut to eight bits, so the content varies over the whole file.
    QByteArray bytes(25001, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31);
    const QString path = write(QStringLiteral("data.bin"), bytes);
    // Offsets count from 1. Offset 1 covers the whole file, and offset 10 starts at byte index 9,
    // which is why the strings use mid(9).
    int32_t offset = 1;
    EXPECT_EQ(CRC1632::CRC16File(path, offset), CRC1632::CRC16(bytes));
    EXPECT_EQ(CRC1632::Crc32File(path, 1), CRC1632::Crc32(bytes));
    EXPECT_EQ(CRC1632::Crc32File(path, 10), CRC1632::Crc32(bytes.mid(9)));
    offset = 10;
    EXPECT_EQ(CRC1632::CRC16File(path, offset), CRC1632::CRC16(bytes.mid(9)));
    // A valid offset is left as passed.
    EXPECT_EQ(offset, 10);
}

TEST_F(CrcFiles, Crc16FileClampsItsOffsetInTheCallersVariable)
{
    const QString path = write(QStringLiteral("f.bin"), kCheck);
    // The file holds nine bytes, so 0, -5 and 10 all lie outside 1 to 9. Each is reset to 1 in the
    // caller's variable, and the whole file is summed.
    for (int32_t start : {0, -5, 10}) {
        int32_t offset = start;
        EXPECT_EQ(CRC1632::CRC16File(path, offset), -17603) << start;
        EXPECT_EQ(offset, 1) << start;
    }
}

TEST_F(CrcFiles, Crc32FileStartRules)
{
    const QString path = write(QStringLiteral("f.bin"), kCheck);
    // Unlike the 16-bit version, the 32-bit version returns 0 for an out-of-range start instead of
    // resetting it.
    EXPECT_EQ(CRC1632::Crc32File(path, 10), 0) << "beyond the end";
    EXPECT_EQ(CRC1632::Crc32File(path, 0), 0) << "below 1";
}

TEST_F(CrcFiles, MissingEmptyHiddenAndFolder)
{
    int32_t offset = 1;
    EXPECT_EQ(CRC1632::Crc32File(dir.filePath(QStringLiteral("missing")), 1), 0);
    const QString empty = write(QStringLiteral("empty.bin"), {});
    EXPECT_EQ(CRC1632::CRC16File(empty, offset), 0);
    EXPECT_EQ(CRC1632::Crc32File(empty, 1), 0);

    EXPECT_TRUE(CRC1632::IsFileExist(empty));
    // A wildcard pattern counts as existing when a matching file is present.
    EXPECT_TRUE(CRC1632::IsFileExist(dir.filePath(QStringLiteral("*.bin"))));
    EXPECT_FALSE(CRC1632::IsFileExist(dir.path())) << "a folder is not a file";
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    EXPECT_FALSE(CRC1632::IsFileExist(dir.filePath(QStringLiteral("sub"))));
    const QString hidden = write(QStringLiteral(".hidden"), kCheck);
    // A file whose name begins with a dot is not reported as existing, and its 32-bit file sum is
    // 0.
    EXPECT_FALSE(CRC1632::IsFileExist(hidden));
    EXPECT_EQ(CRC1632::Crc32File(hidden, 1), 0);
    EXPECT_FALSE(CRC1632::IsFileExist(QString()));
}

} // namespace
