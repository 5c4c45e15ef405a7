/*
 * Tests the macro file format: an eight-byte header of four magic bytes, a little-endian 16-bit
 * version and the CRC16 of everything after it, then the 129-byte macro record, and in version 2
 * also a 144-byte extension. decodeMacroFile judges bytes into a MacroFileContents whose status
 * and detail feed the message from macroFileRefusal, and applyMacroFile copies only an accepted
 * result into a macro. The disk tests go through writeMacroFile and readMacroFile, and the last
 * test pins the export messages.
 */
#include "macro/macro_file.h"

#include "base/byte_io.h"
#include "model/crc1632.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>

using namespace ordel;
using namespace ordel::test;

namespace {

// A macro with something in every part of the file.
void fillMacro(MacroRecord& m, MacroExtension& e)
{
    // Every field gets a value that is in range yet differs from step to step, so a field read
    // from the wrong offset or a swapped array shows in the round trip.
    m.Name = "Kino";
    // Sets both the lowest bit and the sign bit, so the 32-bit mask must survive as a signed
    // value.
    m.SRMask = static_cast<int32_t>(0x80000001u);
    m.SRValue = 1;
    m.SRCheckBit = 32;
    m.SRMacroIfClear = 2;
    m.SRMacroIfSet = 3;
    m.SRNextStep = 8;
    for (std::size_t s = 0; s < kMacroSteps; ++s) {
        const auto v = static_cast<uint8_t>(s + 1);
        m.Wait[s] = static_cast<int16_t>(31 - s);
        m.IR1[s] = v;
        // Counts down from 96, so the first step holds the highest IR2 code that the round trip
        // accepts.
        m.IR2[s] = static_cast<uint8_t>(96 - s);
        m.IR3[s] = v;
        m.IR4[s] = 0;
        m.DO1[s] = static_cast<uint8_t>(s % 4);
        m.DO2[s] = 3;
        m.DO3[s] = 1;
        m.DO4[s] = 2;
        // Starts at 48; the refusal test shows that 49 on COM2 is out of range.
        m.COM1[s] = static_cast<uint8_t>(48 - s);
        m.COM2[s] = v;
        e.Interlock12[s] = static_cast<uint8_t>(s % 4);
        e.Interlock34[s] = static_cast<uint8_t>(3 - s % 4);
    }
    m.Crc8 = 0x5A;
    // A byte above ASCII checks that the text passes through unchanged.
    e.Text = "Abend im Kino \xe4";
}

// A version 1 or 2 file around the given body, with a correct checksum
// unless told otherwise.
QByteArray fileWith(int16_t version, const QByteArray& body, const char* magic = "TDKM")
{
    // The magic can be replaced to build a foreign file; version and checksum follow
    // little-endian, and the checksum covers the body alone.
    QByteArray out(magic, 4);
    LeWriter w(out);
    w(version);
    w(CRC1632::CRC16(body));
    return out + body;
}

// The record alone, as a version 1 body holds it.
QByteArray recordBytes(const MacroRecord& m)
{
    return toLeBytes(m);
}

TEST(MacroFile, KnownFileBytes)
{
    MacroRecord m;
    MacroExtension e;
    m.Name = "Test";
    m.SRMask = 1;
    m.SRValue = 1;
    m.Wait[0] = 3;
    m.IR1[0] = 5;
    e.Text = "";
    const QByteArray file = encodeMacroFile(m, e);
    // 8 header bytes, 129 record bytes and 144 extension bytes.
    ASSERT_EQ(file.size(), 281);
    // Magic, version 2 as 02 00, then the body checksum, low byte first.
    EXPECT_EQ(file.first(8).toHex(' '), QByteArray("54 44 4b 4d 02 00 97 e6"));
    // The name is padded with spaces to 20 bytes.
    EXPECT_EQ(file.mid(8, 20), QByteArray("Test                "));
    // SRMask and SRValue as little-endian 32-bit integers at offsets 28 and 32.
    EXPECT_EQ(file.mid(28, 8).toHex(), QByteArray("0100000001000000"));
    EXPECT_EQ(file.mid(40, 2).toHex(), QByteArray("0300"));
    // The first IR1 entry sits at offset 56, so the wait times fill the 16 bytes from offset 40.
    EXPECT_EQ(file.at(56), 5);
    // An empty extension text is written as 128 spaces, which end the file.
    EXPECT_EQ(file.mid(153), QByteArray(128, ' '));
}

TEST(MacroFile, RoundTripKeepsEveryField)
{
    MacroRecord m;
    MacroExtension e;
    fillMacro(m, e);
    const MacroFileContents read = decodeMacroFile(encodeMacroFile(m, e));
    ASSERT_TRUE(read.ok()) << read.detail.toStdString();
    EXPECT_EQ(read.version, 2);
    EXPECT_TRUE(read.record == m);
    EXPECT_TRUE(read.extension == e);

    MacroRecord target;
    MacroExtension targetExtension;
    // Applying an accepted version 2 file replaces both the record and the extension.
    applyMacroFile(read, target, targetExtension);
    EXPECT_TRUE(target == m);
    EXPECT_TRUE(targetExtension == e);
}

TEST(MacroFile, VersionOneReplacesOnlyTheRecord)
{
    MacroRecord m;
    MacroExtension e;
    fillMacro(m, e);
    const QByteArray file = fileWith(1, recordBytes(m));
    // 8 header bytes plus the 129-byte record.
    ASSERT_EQ(file.size(), 137);
    const MacroFileContents read = decodeMacroFile(file);
    ASSERT_TRUE(read.ok()) << read.detail.toStdString();
    EXPECT_EQ(read.version, 1);

    MacroRecord target;
    MacroExtension targetExtension;
    // A non-default extension shows that a version 1 file leaves the extension untouched.
    targetExtension.Interlock12.fill(2);
    targetExtension.Text = "bleibt";
    const MacroExtension kept = targetExtension;
    applyMacroFile(read, target, targetExtension);
    EXPECT_TRUE(target == m);
    EXPECT_TRUE(targetExtension == kept);
}

struct RefusalCase {
    const char* what;
    QByteArray file;
    MacroFileStatus status;
    const char* text; // before CR LF and the path
    MsgIcon icon;
};

TEST(MacroFile, RefusalsAndTheirMessages)
{
    MacroRecord m;
    MacroExtension e;
    fillMacro(m, e);
    const QByteArray good = encodeMacroFile(m, e);
    const QByteArray body = good.mid(8);

    QByteArray changedByte = good;
    // Offset 200 lies in the extension text, so flipping one bit there breaks only the checksum.
    changedByte[200] = static_cast<char>(changedByte[200] ^ 1);
    QByteArray badCrcField = good;
    // Offset 6 is the low byte of the stored checksum, so the body stays intact.
    badCrcField[6] = static_cast<char>(badCrcField[6] ^ 0x10);
    MacroRecord outOfRange = m;
    // The out-of-range value passes the checksum, because encodeMacroFile computes the checksum
    // over the bad value.
    outOfRange.COM2[6] = 49;
    MacroExtension badInterlock = e;
    badInterlock.Interlock12[0] = 9;

    // The cases show the order of the checks: magic before version, and checksum before length.
    // Bytes appended after a matching checksum therefore read as a bad checksum, while bytes
    // inside it read as a wrong length. The length message gives the actual size and the size that
    // the file's version needs.
    const RefusalCase cases[] = {
        {"foreign magic", fileWith(2, body, "TDKX"), MacroFileStatus::UnknownFile, "Datei unbekannt !",
         MsgIcon::Critical},
        {"empty file", QByteArray(), MacroFileStatus::UnknownFile, "Datei unbekannt !", MsgIcon::Critical},
        {"version 3", fileWith(3, body), MacroFileStatus::UnknownVersion, "Dateiversion unbekannt !", MsgIcon::None},
        {"version 0", fileWith(0, body), MacroFileStatus::UnknownVersion, "Dateiversion unbekannt !", MsgIcon::None},
        {"one byte changed", changedByte, MacroFileStatus::BadChecksum, "Datei-Checksume simmt nicht !",
         MsgIcon::None},
        {"checksum field changed", badCrcField, MacroFileStatus::BadChecksum, "Datei-Checksume simmt nicht !",
         MsgIcon::None},
        {"bytes appended outside the checksum", good + "x", MacroFileStatus::BadChecksum,
         "Datei-Checksume simmt nicht !", MsgIcon::None},
        {"version 2 cut short, checksum matching", fileWith(2, body.left(200)), MacroFileStatus::WrongLength,
         "Dateilänge stimmt nicht (208 statt 281 Byte) !\r\nFile length does not match (208 instead of 281 bytes) !",
         MsgIcon::None},
        {"header only", fileWith(2, QByteArray()), MacroFileStatus::WrongLength,
         "Dateilänge stimmt nicht (8 statt 281 Byte) !\r\nFile length does not match (8 instead of 281 bytes) !",
         MsgIcon::None},
        {"version 2 with bytes appended inside the checksum", fileWith(2, body + "xy"), MacroFileStatus::WrongLength,
         "Dateilänge stimmt nicht (283 statt 281 Byte) !\r\nFile length does not match (283 instead of 281 bytes) !",
         MsgIcon::None},
        {"version 1 holding an extension", fileWith(1, body), MacroFileStatus::WrongLength,
         "Dateilänge stimmt nicht (281 statt 137 Byte) !\r\nFile length does not match (281 instead of 137 bytes) !",
         MsgIcon::None},
        {"command out of range", encodeMacroFile(outOfRange, e), MacroFileStatus::BadValue,
         "Ungültiger Wert in der Datei: COM2 (7.) = 49 !\r\nInvalid value in the file: COM2 (7.) = 49 !",
         MsgIcon::None},
        {"interlock out of range", encodeMacroFile(m, badInterlock), MacroFileStatus::BadValue,
         "Ungültiger Wert in der Datei: Interlock12 (1.) = 9 !\r\nInvalid value in the file: Interlock12 (1.) = 9 !",
         MsgIcon::None},
    };
    for (const RefusalCase& c : cases) {
        const MacroFileContents read = decodeMacroFile(c.file);
        EXPECT_EQ(read.status, c.status) << c.what;
        // The path is appended to the message after CR LF.
        const Message box = macroFileRefusal(read, QStringLiteral("/tmp/a.dkm"));
        EXPECT_EQ(box.text, QString::fromUtf8(c.text) + QStringLiteral("\r\n/tmp/a.dkm")) << c.what;
        EXPECT_EQ(box.icon, c.icon) << c.what;
        EXPECT_EQ(box.buttons, MsgButtons::Ok) << c.what;

        // A refused file puts nothing into the macro.
        MacroRecord target;
        // Default-constructed targets show that a refused result copies nothing.
        MacroExtension targetExtension;
        applyMacroFile(read, target, targetExtension);
        EXPECT_TRUE(target == MacroRecord{}) << c.what;
        EXPECT_TRUE(targetExtension == MacroExtension{}) << c.what;
    }
}

class MacroFileOnDisk : public testing::Test {
protected:
    // Builds a path inside the temporary folder, which is removed with the fixture.
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(MacroFileOnDisk, WriteReplacesAnExistingFileWhole)
{
    MacroRecord m;
    MacroExtension e;
    fillMacro(m, e);
    const QString target = path("kino.dkm");
    // An existing 5000-byte file checks that writing truncates rather than overwriting only the
    // start.
    ASSERT_TRUE(writeFileBytes(target, QByteArray(5000, 'x')));
    QString reason;
    ASSERT_TRUE(writeMacroFile(target, m, e, &reason)) << reason.toStdString();
    EXPECT_EQ(readFileBytes(target), encodeMacroFile(m, e));

    const MacroFileContents read = readMacroFile(target);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.record == m);
    // No temporary or backup file is left next to the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kino.dkm")});
}

TEST_F(MacroFileOnDisk, FailedWriteSaysWhyAndLeavesTheOldFile)
{
    MacroRecord m;
    MacroExtension e;
    // The folder does not exist, so the write fails and the reason must be filled in.
    const QString missingFolder = path("nowhere/kino.dkm");
    QString reason;
    EXPECT_FALSE(writeMacroFile(missingFolder, m, e, &reason));
    EXPECT_FALSE(reason.isEmpty());

    // A folder that cannot be written into keeps its file as it was.
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString old = locked + QStringLiteral("/old.dkm");
    ASSERT_TRUE(writeFileBytes(old, "old"));
    // Read and search rights only, so entries in the folder cannot be created or replaced.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // If a file can still be created, the process bypasses permissions and the check would prove
    // nothing.
    if (QFile(locked + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(writeMacroFile(old, m, e, &reason));
    EXPECT_EQ(readFileBytes(old), QByteArray("old"));
    // Restores write rights so the temporary folder can be removed.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A path that names no readable file is refused at once with the reason, not
// as an unknown file.
TEST_F(MacroFileOnDisk, WhatCannotBeReadIsRefusedWithTheReason)
{
    QList<NoFilePath> paths = makeNoFilePaths(dir.path());
    // The expected reason is the system's text for the error, as strerror gives it.
    paths.append({"missing file", path("missing.dkm"), QString::fromLocal8Bit(std::strerror(ENOENT))});
    // A regular file whose reading fails at once.
    paths.append({"read error", QStringLiteral("/proc/self/mem"), QString::fromLocal8Bit(std::strerror(EIO))});
    for (const NoFilePath& p : paths) {
        const MacroFileContents read = readMacroFile(p.path);
        EXPECT_EQ(read.status, MacroFileStatus::Unreadable) << p.what;
        const Message box = macroFileRefusal(read, p.path);
        // Unlike the other refusals, this one puts the system's reason on its own line after the
        // path.
        EXPECT_EQ(box.text, QStringLiteral("Datei kann nicht gelesen werden !\r\nThe file cannot be read !\r\n") +
                                p.path + QStringLiteral("\r\n") + p.reason)
            << p.what;
        EXPECT_EQ(box.icon, MsgIcon::Critical) << p.what;
    }
}

TEST_F(MacroFileOnDisk, HugeFilesAreRefusedByTheirHeaderAndLength)
{

    // A long file is judged by its header and its length.
    MacroRecord m;
    MacroExtension e;
    // The encoding of a default macro followed by 200 KiB of zero bytes.
    const QByteArray huge = encodeMacroFile(m, e) + QByteArray(200 * 1024, '\0');
    ASSERT_TRUE(writeFileBytes(path("huge.dkm"), huge));
    const MacroFileContents read = readMacroFile(path("huge.dkm"));
    // Bytes appended after the checksummed body in memory give a checksum mismatch, but a file
    // this long is refused for its length instead, with its full size as the detail.
    EXPECT_EQ(read.status, MacroFileStatus::WrongLength);
    EXPECT_EQ(read.detail, QString::number(huge.size()));

    QByteArray foreign = huge;
    foreign[0] = 'X';
    ASSERT_TRUE(writeFileBytes(path("foreign.dkm"), foreign));
    // Changing the first magic byte turns the same long file into an unknown file.
    EXPECT_EQ(readMacroFile(path("foreign.dkm")).status, MacroFileStatus::UnknownFile);
}

TEST(MacroFileMessages, ExportOutcome)
{
    // The macro number is passed zero-based and shown one-based.
    EXPECT_EQ(macroFileSaved(3, QStringLiteral("/x/k.dkm")).text, QStringLiteral("Makro 4 gespeichert\r\n/x/k.dkm"));
    EXPECT_EQ(macroFileSaved(3, QStringLiteral("/x/k.dkm")).icon, MsgIcon::Information);
    const Message failed = macroFileNotSaved(3, QStringLiteral("/x/k.dkm"), QStringLiteral("Permission denied"));
    // The system's reason follows the path on the last line.
    EXPECT_EQ(failed.text, QStringLiteral("Makro 4 konnte nicht gespeichert werden !\r\nMacro 4 could not be saved !"
                                          "\r\n/x/k.dkm\r\nPermission denied"));
    EXPECT_EQ(failed.icon, MsgIcon::Critical);
}

} // namespace
