/*
 * Exercises the file helpers on real files in temporary folders. It covers path joining and
 * splitting, existence checks, deletion, and WriteTextFile, which must replace content exactly or
 * keep the old content. It also covers ReadFileStart and ReadSmallFile, which accept only regular
 * files and give a reason when they refuse.
 */
#include "model/file_utils.h"
#include "support/file_size_limit.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace ordel;
using namespace ordel::test;

namespace {

TEST(FileUtils, PathCombine)
{
    EXPECT_EQ(PathCombine(QStringLiteral("/p"), QStringLiteral("a.txt")), QStringLiteral("/p/a.txt"));
    EXPECT_EQ(PathCombine(QStringLiteral("/"), QStringLiteral("a.txt")), QStringLiteral("/a.txt"));
    EXPECT_EQ(PathCombine(QStringLiteral("/p/"), QStringLiteral("a.txt")), QStringLiteral("/p/a.txt"));
    // An empty folder still yields a leading slash.
    EXPECT_EQ(PathCombine(QString(), QStringLiteral("a.txt")), QStringLiteral("/a.txt"));
}

TEST(FileUtils, FileNameFromPath)
{
    EXPECT_EQ(FileNameFromPath(QStringLiteral("C:/p/a.dkp")), QStringLiteral("a.dkp"));
    // Both slash and backslash split the path.
    EXPECT_EQ(FileNameFromPath(QStringLiteral("C:\\p\\a.dkp")), QStringLiteral("a.dkp"));
    EXPECT_EQ(FileNameFromPath(QStringLiteral("/home/u/a.dkp")), QStringLiteral("a.dkp"));
    EXPECT_EQ(FileNameFromPath(QStringLiteral("a.dkp")), QStringLiteral("a.dkp"));
    EXPECT_EQ(FileNameFromPath(QStringLiteral("/home/u/")), QString());
    // Blanks count as a file name like any other.
    EXPECT_EQ(FileNameFromPath(QStringLiteral("   ")), QStringLiteral("   "));
    EXPECT_EQ(FileNameFromPath(QString()), QString());
}

TEST(FileUtils, FileExistsSeesRegularFilesHiddenOnesToo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("a.dkp"));
    const QString hidden = dir.filePath(QStringLiteral(".hidden.dkp"));
    ASSERT_TRUE(writeFileBytes(plain, "x"));
    ASSERT_TRUE(writeFileBytes(hidden, "x"));
    EXPECT_TRUE(FileExists(plain));
    EXPECT_TRUE(FileExists(hidden));
    EXPECT_FALSE(FileExists(dir.path())) << "a folder is not a file";
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("*.dkp")))) << "no wildcard expansion";
    EXPECT_FALSE(FileExists(QString()));
    // /dev/null exists but is a device, not a regular file.
    EXPECT_FALSE(FileExists(QStringLiteral("/dev/null")));
}

TEST(FileUtils, DeleteFileIfExists)
{
    QTemporaryDir dir;
    const QString readOnly = dir.filePath(QStringLiteral("ro.txt"));
    const QString hidden = dir.filePath(QStringLiteral(".h"));
    ASSERT_TRUE(writeFileBytes(readOnly, "x"));
    ASSERT_TRUE(writeFileBytes(hidden, "x"));
    // On POSIX, deleting depends on the folder's permissions, not the file's, so a read-only file
    // can still be removed.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    EXPECT_TRUE(DeleteFileIfExists(readOnly));
    EXPECT_FALSE(QFile::exists(readOnly));
    EXPECT_TRUE(DeleteFileIfExists(hidden));
    EXPECT_FALSE(QFile::exists(hidden)) << "hidden files are deleted as well";
    // A file that is already absent counts as success.
    EXPECT_TRUE(DeleteFileIfExists(dir.filePath(QStringLiteral("missing"))));
}

TEST(FileUtils, WriteTextFileReplacesContentExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    ASSERT_TRUE(writeFileBytes(path, QByteArray(1000, 'z')));
    // The old file is read-only and longer than the new text, so an exact read-back shows all 1000
    // old bytes are gone.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QString error;
    // Bytes are written as given: CRLF is kept and 0xF6 is not re-encoded.
    ASSERT_TRUE(WriteTextFile(path, "a\r\nb\xF6\r\n", &error)) << error.toStdString();
    EXPECT_EQ(readFileBytes(path), QByteArray("a\r\nb\xF6\r\n"));
    // Exactly one entry, hidden ones included, means nothing besides the target is left in the
    // folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary left";
}

TEST(FileUtils, WriteTextFileReportsFailure)
{
    QTemporaryDir dir;
    QString error;
    // The parent folder does not exist.
    EXPECT_FALSE(WriteTextFile(dir.filePath(QStringLiteral("gone/list.txt")), "abc", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileUtils, WriteTextFileReportsAShortWriteAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    ASSERT_TRUE(writeFileBytes(path, "old"));
    bool ok = true;
    {
        // Room for part of a small text only, as on a nearly full disk.
        FileSizeLimit full(100);
        // The limit is scoped to this block, so the checks after it do not run under it.
        ok = WriteTextFile(path, QByteArray(400, 'x'));
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(readFileBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary left";
}

TEST(FileUtils, WriteTextFileKeepsOldContentInReadOnlyFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    ASSERT_TRUE(writeFileBytes(path, "old"));
    // The folder loses write permission, so nothing can be created or renamed in it, while
    // list.txt itself stays writable.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(WriteTextFile(path, "new"));
    // Write permission is restored before the read-back, which also lets QTemporaryDir remove the
    // folder's contents at the end.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readFileBytes(path), QByteArray("old"));
}

TEST(FileUtils, LoadersReadOnlyRegularFilesAndSayWhyNot)
{
    QTemporaryDir dir;
    // Each entry is a path that is not a regular file, paired with the reason the loaders must
    // report.
    for (const NoFilePath& p : makeNoFilePaths(dir.path())) {
        // Output starts non-empty, so the check sees ReadFileStart clear it on refusal.
        QByteArray bytes = "left";
        QString reason;
        EXPECT_FALSE(ReadFileStart(p.path, 100, bytes, &reason)) << p.what;
        EXPECT_EQ(reason, p.reason) << p.what;
        EXPECT_TRUE(bytes.isEmpty()) << p.what;
        reason.clear();
        EXPECT_FALSE(ReadSmallFile(p.path, 100, bytes, &reason)) << p.what;
        EXPECT_EQ(reason, p.reason) << p.what;
    }

    // A link to a regular file is read as the file.
    const QString file = dir.filePath(QStringLiteral("a.dat"));
    ASSERT_TRUE(writeFileBytes(file, "0123456789"));
    ASSERT_TRUE(QFile::link(file, dir.filePath(QStringLiteral("link.dat"))));
    QByteArray bytes;
    // Only the first 4 of the 10 bytes are read.
    EXPECT_TRUE(ReadFileStart(dir.filePath(QStringLiteral("link.dat")), 4, bytes));
    EXPECT_EQ(bytes, QByteArray("0123"));
}

TEST(FileUtils, ReadSmallFileRefusesALongerFileUnread)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.dat"));
    ASSERT_TRUE(writeFileBytes(file, "0123456789"));
    QByteArray bytes;
    QString reason;
    // A file exactly at the limit is accepted.
    EXPECT_TRUE(ReadSmallFile(file, 10, bytes, &reason));
    EXPECT_EQ(bytes, QByteArray("0123456789"));
    EXPECT_FALSE(ReadSmallFile(file, 9, bytes, &reason));
    // The refused read leaves bytes empty rather than holding the earlier ten bytes.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(reason, QString::fromUtf8("Die Datei ist grösser als 9 Byte / The file is larger than 9 bytes"));
}

} // namespace
