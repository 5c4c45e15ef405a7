/*
 * Tests reading and writing project files. SaveProject writes a 48-byte header, the ProjectData
 * record and the 32768-byte memory image, and stores in the header a CRC32 over everything after
 * the header. LoadProject checks size, magic, version and CRC before it changes any part of the
 * state, then reports through the prompter, which FakePrompter records. Further tests cover saving
 * into a new file that replaces the old one, failures that keep the previous file, and the
 * autosave path, its permissions and its once-only failure report. sampleProject sets values in
 * every part, so a round trip shows any lost field.
 */
#include "base/byte_io.h"
#include "base/process_signals.h"
#include "model/crc1632.h"
#include "model/file_utils.h"
#include "model/new_project_defaults.h"
#include "model/project_file.h"
#include "support/fake_prompter.h"
#include "support/file_size_limit.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ordel;
using namespace ordel::test;
using ordel::test::FakePrompter;

namespace {

// A project with something in every part of the record and in the image.
std::unique_ptr<ProjectState> sampleProject()
{
    auto s = std::make_unique<ProjectState>();
    NewProjectDefaults(*s);
    ProjectData& d = s->ProjectData;
    d.KnxValueTables.GroupHigh = 93;
    d.KnxValueTables.IrValue[2][40] = 201;
    d.IrCodeSlot[7].CodeLength = 3;
    d.IrCodeSlot[7].Code[0] = 0xAB;
    d.IrCodeSlot[7].LockTime = 17;
    d.IrCodeSlot[7].FunctionText = "Power";
    d.SerialSettings.ComCodes = {'3', 'E', '5', 'O'};
    d.UserCommand.HexData[4] = "0D0A41";
    d.UserCommand.HexLength[4] = 6;
    d.UserCommand.Com1Enable[4] = kFalse;
    d.UserCommand.Com2Enable[9] = kTrue;
    d.DigitalSettings.InterlockMode = {1, 1, 0, 0};
    d.MacroRecord[30].Name = "Kino";
    // A negative mask checks that signed fields keep their sign through the file.
    d.MacroRecord[30].SRMask = -5;
    d.MacroRecord[30].Wait[7] = 12;
    d.DeviceInfo.ModulePort = 2;
    d.DeviceInfo.FirmwareDate = "20200101";
    d.DeviceInfo.HardwareSerial = 123456;
    d.DeviceInfo.I2cFlags[3] = kTrue;
    d.DeviceInfo.InternalEeprom[9] = 9;
    d.DeviceInfo.IrVersion = "IR-1";
    d.DeviceInfo.Reserved1 = 4;
    d.DeviceInfo.IrLockTime = {1, 2, 3, 4};
    d.DeviceInfo.ComLockTime = {5, 6};
    d.DeviceInfo.DoLockTime = {7, 8, 9, 10};
    d.NetworkSettings.ConsoleIp = "10.0.0.9";
    // A single-byte character checks that texts pass through unchanged.
    d.MacroExtension[2].Text = "Makro-Text \xE4";
    d.Description = "  Wohnzimmer  ";
    d.PendrelSettings.NextStepName[3] = "Weiter";
    s->ReadImage.bytes.fill(0xFF);
    // One distinct byte in page 0x6E of an otherwise erased image.
    s->ReadImage.bytes[0x6E00] = 0x42;
    s->ProjectHeader.Reserved = "reserved-bytes!!";
    // Selections are not stored in the file; loading resets them to 0.
    s->SelectedMacroIndex = 5;
    return s;
}

class ProjectFile : public ::testing::Test {
protected:
    // Each test writes into its own temporary folder, which is removed with the fixture.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    // Collects every message the code under test shows during the test.
    FakePrompter prompter;
};

TEST_F(ProjectFile, SavedFileHasTheSpecifiedLayout)
{
    auto s = sampleProject();
    const QString file = path("p.dkp");
    ASSERT_TRUE(SaveProject(*s, file));
    const QByteArray bytes = readFileBytes(file);
    // 75957 = 48 header bytes + 43141 record bytes + 32768 image bytes.
    ASSERT_EQ(bytes.size(), 75957);
    // The header starts with "TDKP", then version 2 as a 32-bit little-endian value, header size
    // 0x30 = 48 as 16 bits, and file length 0x000128B5 = 75957 as 32 bits. SaveTime takes bytes 14
    // to 27, the CRC takes 28 to 31, and Reserved takes 32 to 47.
    EXPECT_EQ(bytes.left(14).toHex(' '), QByteArray("54 44 4b 50 02 00 00 00 30 00 b5 28 01 00"));
    EXPECT_EQ(bytes.mid(14, 14), s->ProjectHeader.SaveTime.raw());
    EXPECT_EQ(bytes.mid(32, 16), QByteArray("reserved-bytes!!"));
    EXPECT_EQ(bytes.mid(48, 43141), toLeBytes(s->ProjectData));
    EXPECT_EQ(bytes.mid(43189), QByteArray(reinterpret_cast<const char*>(s->ReadImage.bytes.data()), 32768));

    // The CRC at offset 28 covers only bytes 48 to the end, that is, the record and the image.
    int32_t crc = 0;
    fromLeBytes(QByteArrayView(bytes).sliced(28, 4), crc);
    EXPECT_EQ(crc, CRC1632::Crc32(QByteArrayView(bytes).sliced(48)));
    // A successful save writes the CRC, the length and version 2 back into the in-memory header.
    EXPECT_EQ(s->ProjectHeader.Crc32, crc);
    EXPECT_EQ(s->ProjectHeader.FileLength, 75957);
    EXPECT_EQ(s->ProjectHeader.Version, 2);
    // Saving sets the COM1 and COM2 enables of every user command, including command 4, which the
    // sample had switched off.
    for (int k = 0; k < kUserCommandCount; ++k) {
        ASSERT_EQ(s->ProjectData.UserCommand.Com1Enable[static_cast<std::size_t>(k)], kTrue);
        ASSERT_EQ(s->ProjectData.UserCommand.Com2Enable[static_cast<std::size_t>(k)], kTrue);
    }
    // A successful save shows no message.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(ProjectFile, RoundTripKeepsEverythingButTheLiveModuleFields)
{
    auto saved = sampleProject();
    const QString file = path("p.dkp");
    ASSERT_TRUE(SaveProject(*saved, file));

    // Another session with another module connected.
    auto s = std::make_unique<ProjectState>();
    NewProjectDefaults(*s);
    // Fields of the module connected in this session, which a load must not replace.
    DeviceInfo& live = s->ProjectData.DeviceInfo;
    live.ModulePort = 1;
    live.FirmwareDate = "20231224";
    live.HardwareSerial = 77;
    live.I2cFlags[0] = kTrue;
    live.InternalEeprom[0] = 0x5A;
    live.IrVersion = "live";
    const DeviceInfo liveBefore = live;
    s->ProjectModified = true;
    s->SelectedIrIndex = 9;

    // LoadProject keeps the six DeviceInfo fields of the live module. It takes lock times and
    // Reserved1 from the file, and stores the file's whole DeviceInfo in FileDeviceInfo.
    ASSERT_TRUE(LoadProject(*s, file));

    ProjectData expected = saved->ProjectData;
    expected.DeviceInfo.ModulePort = liveBefore.ModulePort;
    expected.DeviceInfo.FirmwareDate = liveBefore.FirmwareDate;
    expected.DeviceInfo.HardwareSerial = liveBefore.HardwareSerial;
    expected.DeviceInfo.I2cFlags = liveBefore.I2cFlags;
    expected.DeviceInfo.InternalEeprom = liveBefore.InternalEeprom;
    expected.DeviceInfo.IrVersion = liveBefore.IrVersion;
    EXPECT_TRUE(s->ProjectData == expected);
    EXPECT_EQ(s->ProjectData.DeviceInfo.DoLockTime, (std::array<uint8_t, 4>{7, 8, 9, 10}));
    EXPECT_EQ(s->ProjectData.DeviceInfo.Reserved1, 4);
    EXPECT_TRUE(s->FileDeviceInfo == saved->ProjectData.DeviceInfo);
    EXPECT_TRUE(s->ReadImage == saved->ReadImage);
    EXPECT_TRUE(s->ProjectHeader == saved->ProjectHeader);
    EXPECT_TRUE(s->ProjectModified) << "loading leaves the modified flag to the caller";
    // Both selection indexes go back to 0, whatever they held before.
    EXPECT_EQ(s->SelectedIrIndex, 0);
    EXPECT_EQ(s->SelectedMacroIndex, 0);
    EXPECT_EQ(s->ProjectData.UserCommand.Com1Enable[4], kTrue);

    // One information message gives the path and the description, trimmed of blanks, followed by
    // "...".
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Datei geladen !\r\n") + file +
                                             QStringLiteral("\r\n\r\nDateibeschreibung:\r\nWohnzimmer\r\n..."));
}

TEST_F(ProjectFile, BlankDescriptionGivesTheShortMessageAndBadKnxValuesAWarning)
{
    auto s = sampleProject();
    // A blank description shortens the message. GroupHigh 0 fails CheckKnxValues, so a second
    // message, a warning, follows.
    s->ProjectData.Description = "     ";
    s->ProjectData.KnxValueTables.GroupHigh = 0;
    const QString file = path("p.dkp");
    ASSERT_TRUE(SaveProject(*s, file));
    ASSERT_TRUE(LoadProject(*s, file));
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Datei geladen !\r\n") + file);
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);
    EXPECT_EQ(prompter.messages[1].text,
              QString::fromUtf8("Eib Werte sind fehlerhaft,bitte ändern.\r\nEib values are incorrect,please change."));
}

// One way to damage a saved file and the critical message expected for it.
struct Refusal {
    const char* name;
    std::function<void(QByteArray&)> spoil;
    const char* message; // "%1" stands for the path
};

// Shares the temporary folder and prompter of ProjectFile with the parameterised cases.
class ProjectFileRefusal : public ProjectFile, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ProjectFileRefusal, LeavesTheProjectUntouched)
{
    auto saved = sampleProject();
    const QString file = path("p.dkp");
    ASSERT_TRUE(SaveProject(*saved, file));
    QByteArray bytes = readFileBytes(file);
    GetParam().spoil(bytes);
    ASSERT_TRUE(writeFileBytes(file, bytes));

    auto s = std::make_unique<ProjectState>();
    NewProjectDefaults(*s);
    s->ProjectData.IrCodeSlot[3].FunctionText = "unsaved work";
    s->FileDeviceInfo.HardwareSerial = 31;
    s->SelectedUserCmdIndex = 6;
    s->ReadImage.bytes[100] = 1;
    // A full copy, so that every part of the state can be compared after the refused load.
    auto before = std::make_unique<ProjectState>(*s);

    // A refused load leaves data, header, image, file device info and selections as they were, and
    // shows exactly one critical message.
    EXPECT_FALSE(LoadProject(*s, file));
    EXPECT_TRUE(s->ProjectData == before->ProjectData);
    EXPECT_TRUE(s->ProjectHeader == before->ProjectHeader);
    EXPECT_TRUE(s->ReadImage == before->ReadImage);
    EXPECT_TRUE(s->FileDeviceInfo == before->FileDeviceInfo);
    EXPECT_EQ(s->SelectedUserCmdIndex, 6);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.messages[0].text, QString::fromUtf8(GetParam().message).arg(file));
}

// Three groups of cases. A size other than 75957 with an intact header gives the size message, and
// so does a file shorter than the 48-byte header. A wrong magic or version gives the version
// message whatever the size. A changed byte inside the CRC range, or in the stored CRC itself,
// gives the data message, which carries no path.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectFileRefusal,
    ::testing::Values(
        Refusal{"header_only_47", [](QByteArray& b) { b.truncate(47); }, "Dateigrösse stimmt nicht !\r\n%1"},
        Refusal{"header_only_48", [](QByteArray& b) { b.truncate(48); }, "Dateigrösse stimmt nicht !\r\n%1"},
        Refusal{"empty", [](QByteArray& b) { b.clear(); }, "Dateigrösse stimmt nicht !\r\n%1"},
        Refusal{"one_byte_short", [](QByteArray& b) { b.chop(1); }, "Dateigrösse stimmt nicht !\r\n%1"},
        Refusal{"one_byte_long", [](QByteArray& b) { b.append('\0'); }, "Dateigrösse stimmt nicht !\r\n%1"},
        Refusal{"short_with_matching_crc",
                [](QByteArray& b) {
                    // The CRC is recomputed for the shortened data, so only the size check can
                    // refuse this file.
                    b.truncate(1000);
                    const QByteArray crc = toLeBytes(CRC1632::Crc32(QByteArrayView(b).sliced(48)));
                    b.replace(28, 4, crc);
                },
                "Dateigrösse stimmt nicht !\r\n%1"},
        Refusal{"version_1", [](QByteArray& b) { b[4] = 1; },
                "ie Datei ist in einer alten oder unbekannten Version !\r\n%1"},
        Refusal{"magic", [](QByteArray& b) { b[0] = 'X'; },
                "ie Datei ist in einer alten oder unbekannten Version !\r\n%1"},
        // An old or foreign file has another length too: its version is
        // what the user needs to hear.
        Refusal{"version_1_shorter",
                [](QByteArray& b) {
                    // A wrong version wins over a wrong size.
                    b.truncate(50000);
                    b[4] = 1;
                },
                "ie Datei ist in einer alten oder unbekannten Version !\r\n%1"},
        Refusal{"foreign_header_only", [](QByteArray& b) { b = QByteArray(48, 'x'); },
                "ie Datei ist in einer alten oder unbekannten Version !\r\n%1"},
        Refusal{"magic_longer",
                [](QByteArray& b) {
                    // Wrong magic on a file that is also too long still gives the version message.
                    b[1] = 'X';
                    b.append(100, '\0');
                },
                "ie Datei ist in einer alten oder unbekannten Version !\r\n%1"},
        Refusal{"byte_after_header", [](QByteArray& b) { b[48] = static_cast<char>(b[48] ^ 1); },
                "Daten stimmen nicht !"},
        Refusal{"last_image_byte", [](QByteArray& b) { b[75956] = static_cast<char>(b[75956] ^ 0x80); },
                "Daten stimmen nicht !"},
        Refusal{"stored_crc", [](QByteArray& b) { b[30] = static_cast<char>(b[30] + 1); },
                "Daten stimmen nicht !"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only where nothing is found is a file not found; a folder, FIFO or device
// is refused with the reason, at once.
TEST_F(ProjectFile, MissingFileIsNotFoundAndAnythingElseNotAFileSaysWhy)
{
    auto s = sampleProject();
    const ProjectData before = s->ProjectData;
    // The missing-file message names the path.
    EXPECT_FALSE(LoadProject(*s, path("none.dkp")));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Datei nicht gefunden !\r\n") + path("none.dkp"));

    // Each path from makeNoFilePaths is something other than a regular file. It is refused with
    // one critical message giving its reason.
    for (const NoFilePath& p : makeNoFilePaths(dir.path())) {
        prompter.messages.clear();
        EXPECT_FALSE(LoadProject(*s, p.path)) << p.what;
        ASSERT_EQ(prompter.messages.size(), 1) << p.what;
        // A symbolic link with nothing at its target counts as a missing file.
        const bool dangling = QFileInfo(p.path).isSymLink() && !QFileInfo::exists(p.path);
        EXPECT_EQ(prompter.messages[0].text, dangling ? QStringLiteral("Datei nicht gefunden !\r\n") + p.path
                                                      : FileNotReadText(p.path, p.reason))
            << p.what;
        EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical) << p.what;
    }
    // None of these refusals changed the project.
    EXPECT_TRUE(s->ProjectData == before);
}

TEST_F(ProjectFile, HeaderOutsideTheCrcIsAccepted)
{
    auto s = sampleProject();
    const QString file = path("p.dkp");
    ASSERT_TRUE(SaveProject(*s, file));
    QByteArray bytes = readFileBytes(file);
    // SaveTime and the reserved bytes lie outside the CRC range, so the load accepts the changes
    // and takes the new time.
    bytes.replace(14, 14, "19991231235959");
    bytes[40] = 'R';
    ASSERT_TRUE(writeFileBytes(file, bytes));
    ASSERT_TRUE(LoadProject(*s, file));
    EXPECT_EQ(s->ProjectHeader.SaveTime.raw(), QByteArray("19991231235959"));
}

TEST_F(ProjectFile, ExistingFileThatCannotBeReadIsReportedWithItsReason)
{
    // A regular file whose reading fails at once, for any user.
    const QString file = QStringLiteral("/proc/self/mem");
    auto s = sampleProject();
    const ProjectData before = s->ProjectData;
    EXPECT_FALSE(LoadProject(*s, file));
    EXPECT_TRUE(s->ProjectData == before);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Datei kann nicht gelesen werden !\r\nThe file cannot be read !\r\n") +
                                             file + QStringLiteral("\r\n") +
                                             QString::fromLocal8Bit(std::strerror(EIO)));
}

// Files of the names an older save used for its copy stand beside the
// project: a save leaves each of them as it was, whether it replaces a file
// or writes a new one.
TEST_F(ProjectFile, SaveTouchesNoOtherFile)
{
    // Names an older save used for its copies; each holds its own text so that any change shows.
    const char* neighbours[] = {"p.old", "p.dkp.old", "q.old", "q.dkp.old", "Autosave.old"};
    for (const char* name : neighbours)
        ASSERT_TRUE(writeFileBytes(path(name), QByteArray("the user's own ") + name));
    const QString file = path("p.dkp");
    ASSERT_TRUE(writeFileBytes(file, "previous version"));
    // The old project file is read-only for its owner, and the save still replaces it.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    ASSERT_TRUE(writeFileBytes(path("Autosave.dkp"), "older autosave"));

    auto s = sampleProject();
    ASSERT_TRUE(SaveProject(*s, file));
    EXPECT_EQ(readFileBytes(file).size(), 75957) << "a read-only project file is replaced";
    ASSERT_TRUE(SaveProject(*s, path("q.dkp")));
    // Covers replacing a file, writing a new file and autosaving in the same folder.
    ASSERT_TRUE(AutoSaveProject(*s, dir.path()));

    for (const char* name : neighbours)
        EXPECT_EQ(readFileBytes(path(name)), QByteArray("the user's own ") + name) << name;
    // 8 = the five neighbours + p.dkp + q.dkp + Autosave.dkp. Hidden files are listed too, so a
    // dot-named temporary would also be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 8) << "no temporary left";
}

TEST_F(ProjectFile, SaveIntoAMissingFolderFails)
{
    auto s = sampleProject();
    const ProjectHeader before = s->ProjectHeader;
    QString error;
    // Saving into a folder that does not exist fails with a non-empty error text.
    EXPECT_FALSE(SaveProject(*s, path("gone/p.dkp"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The header is updated only after a successful write.
    EXPECT_TRUE(s->ProjectHeader == before) << "the header describes the last file written";
}

TEST_F(ProjectFile, FailedWriteKeepsThePreviousFile)
{
    auto s = sampleProject();
    const QString file = path("p.dkp");
    ASSERT_TRUE(SaveProject(*s, file));
    const QByteArray previous = readFileBytes(file);

    s->ProjectData.Description = "changed";
    bool ok = true;
    QString error;
    {
        // For its scope, FileSizeLimit caps file writes at 4096 bytes, so writing 75957 bytes
        // fails with EFBIG.
        FileSizeLimit full(4096);
        ok = SaveProject(*s, file, &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG))) << "the system's reason";
    EXPECT_EQ(readFileBytes(file), previous);
    // After the failure, only the previous p.dkp remains: no temporary is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.dkp")})
        << "no temporary left";
}

TEST_F(ProjectFile, ReadOnlyFolderKeepsThePreviousFile)
{
    // The superuser can write into a read-only folder, so the test cannot fail the save as
    // intended.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    auto s = sampleProject();
    const QString file = path("p.dkp");
    ASSERT_TRUE(SaveProject(*s, file));
    const QByteArray previous = readFileBytes(file);
    // Without write permission on the folder, no new file can be created in it, so the save fails.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    s->ProjectData.Description = "changed";
    EXPECT_FALSE(SaveProject(*s, file));
    // Write permission is restored before the check, so that the folder can be cleaned up
    // afterwards.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readFileBytes(file), previous);
}

TEST_F(ProjectFile, AutoSaveGoesToTheProgramFolderWithoutBackup)
{
    auto s = sampleProject();
    const QString target = path("Autosave.dkp");
    ASSERT_TRUE(writeFileBytes(target, "older autosave"));
    // The autosave overwrites Autosave.dkp in the given folder and leaves no .old copy. The file
    // it writes is an ordinary project file.
    ASSERT_TRUE(AutoSaveProject(*s, dir.path()));
    EXPECT_EQ(autoSavePath(dir.path()), target);
    EXPECT_EQ(readFileBytes(target).size(), 75957);
    EXPECT_FALSE(QFile::exists(path("Autosave.old")));
    auto loaded = std::make_unique<ProjectState>();
    ASSERT_TRUE(LoadProject(*loaded, target)) << "an ordinary project file";
}

// The autosave holds the network passwords: only its owner reads it, also
// when an earlier autosave was readable by others.
TEST_F(ProjectFile, AutoSaveIsReadableByItsOwnerOnly)
{
    auto s = sampleProject();
    const QString target = path("Autosave.dkp");
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                        QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ExeGroup;
    // First round: no file exists. Second round: an earlier autosave is readable by group and
    // others. Both rounds must end with owner read and write only.
    for (bool earlier : {false, true}) {
        if (earlier) {
            ASSERT_TRUE(writeFileBytes(target, "older autosave"));
            QFile::setPermissions(target, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        ASSERT_TRUE(AutoSaveProject(*s, dir.path()));
        // Masking with the owner and other bits ignores any further flags QFile reports.
        EXPECT_EQ(QFile::permissions(target) & (ownerOnly | others), ownerOnly) << earlier;
    }
}

TEST_F(ProjectFile, AutoSaveFallsBackToTheUserDataFolder)
{
    auto s = sampleProject();
    // When the given folder is a plain file, autoSavePath falls back to Autosave.dkp in the user's
    // application data folder.
    const QString notAFolder = path("plain-file");
    ASSERT_TRUE(writeFileBytes(notAFolder, "x"));
    const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                 .filePath(QStringLiteral("Autosave.dkp"));
    EXPECT_EQ(autoSavePath(notAFolder), expected);
    ASSERT_TRUE(AutoSaveProject(*s, notAFolder));
    EXPECT_EQ(readFileBytes(expected).size(), 75957);
    // The test main sets XDG_DATA_HOME, so this write stays out of the real user data.
    EXPECT_TRUE(expected.startsWith(qEnvironmentVariable("XDG_DATA_HOME"))) << "isolated by the test main";
}

TEST_F(ProjectFile, AutoSaveFailureIsReportedOnce)
{
    // The once-only report is process-wide, so it is reset before and after this test.
    resetAutoSaveReport();
    auto s = sampleProject();
    bool first = true;
    bool second = true;
    {
        FileSizeLimit full(4096);
        first = AutoSaveProject(*s, dir.path());
        second = AutoSaveProject(*s, dir.path());
    }
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // Two failed autosaves give a single warning naming the target path.
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(prompter.messages[0].text.contains(path("Autosave.dkp")));
    // Once the size limit has ended, the autosave succeeds again.
    EXPECT_TRUE(AutoSaveProject(*s, dir.path()));
    resetAutoSaveReport();
}

TEST(ProjectFileParse, ArbitraryShortInputsAreRefused)
{
    auto out = std::make_unique<ProjectFileContents>();
    // parseProjectFile works on bytes alone. Inputs of 0, 7 and 8 bytes, and a 48-byte version-2
    // header with no data, all fail on size. A full header with version 1 fails on version.
    EXPECT_EQ(parseProjectFile(QByteArray(), *out), ProjectFileError::Size);
    EXPECT_EQ(parseProjectFile(QByteArray("TDKP\x02\0\0", 7), *out), ProjectFileError::Size);
    EXPECT_EQ(parseProjectFile(QByteArray("TDKP\x02\0\0\0", 8), *out), ProjectFileError::Size);
    EXPECT_EQ(parseProjectFile(QByteArray("TDKP\x02\0\0\0").leftJustified(48, '\0'), *out), ProjectFileError::Size);
    EXPECT_EQ(parseProjectFile(QByteArray("TDKP\x01\0\0\0").leftJustified(48, '\0'), *out),
              ProjectFileError::Version);
}

// A write beyond the file size limit must fail the save with its reason,
// not end the program: run in a child whose signal is at its default.
TEST_F(ProjectFile, FileSizeLimitFailsTheSaveInsteadOfEndingTheProgram)
{
    auto s = sampleProject();
    const QString file = path("p.dkp");
    // The save runs in a child process, so that a SIGXFSZ at its default action, which ends the
    // process, cannot end the test runner.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child sets the signal to its default first. ignoreFatalFileSignals must then turn
        // the over-limit write into an EFBIG failure.
        std::signal(SIGXFSZ, SIG_DFL);
        ignoreFatalFileSignals();
        rlimit l{};
        // Only the soft limit is lowered; the hard limit read back here is kept.
        getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &l);
        QString error;
        const bool saved = SaveProject(*s, file, &error);
        // The exit code is 0 only if the save failed with the EFBIG text. _exit skips the cleanup
        // the child shares with the parent.
        _exit(!saved && error == QString::fromLocal8Bit(std::strerror(EFBIG)) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit by signal means that the over-limit write ended the child instead of failing the
    // save.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The failed save left no file at the target path.
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
