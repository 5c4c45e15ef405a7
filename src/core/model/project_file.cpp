/*
 * Writes, reads and applies project files: a header, then ProjectData and the read image, all
 * little-endian, with the header's CRC-32 over everything after the header. Loading runs
 * ReadProjectFile, which reads and checks the bytes and reports errors, then ApplyProjectFile,
 * which merges them into the state. Saving goes through writeProjectFile, which stamps the header
 * and keeps it only if the write succeeds. Autosave failures are reported once until
 * resetAutoSaveReport is called.
 */
#include "model/project_file.h"

#include "base/byte_io.h"
#include "base/cp1252.h"
#include "base/prompter.h"
#include "model/crc1632.h"
#include "model/file_utils.h"
#include "model/knx_address_list.h"
#include "model/lock_times.h"
#include "model/text_helpers.h"
#include "model/timestamp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

namespace ordel {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Set after the first failed autosave warning so later failures stay silent; cleared only by
// resetAutoSaveReport.
bool g_autoSaveFailureReported = false;

void enableAllCommandsOnBothPorts(ProjectData& d)
{
    d.UserCommand.Com1Enable.fill(kTrue);
    d.UserCommand.Com2Enable.fill(kTrue);
}

// The device block describes the module that is connected now, not the one
// the file was saved with; only the lock times (and a reserved byte) belong
// to the project.
void keepLiveDeviceFields(DeviceInfo& target, const DeviceInfo& live)
{
    target.ModulePort = live.ModulePort;
    target.FirmwareDate = live.FirmwareDate;
    target.InternalEeprom = live.InternalEeprom;
    target.IrVersion = live.IrVersion;
    target.I2cFlags = live.I2cFlags;
    target.HardwareSerial = live.HardwareSerial;
}

bool writeProjectFile(ProjectState& state, const QString& path, SaveAccess access, QString* errorText)
{
    // Done on the state itself before writing, so it applies even when the write then fails.
    enableAllCommandsOnBothPorts(state.ProjectData);

    // Works on a copy so a failed write leaves the state's header, save time included, unchanged.
    ProjectHeader header = state.ProjectHeader;
    header.Magic = kProjectMagic;
    header.Version = kProjectFileVersion;
    header.SaveTime = TimestampText();
    header.HeaderSize = kProjectHeaderSize;
    const QByteArray bytes = projectFileBytes(header, state.ProjectData, state.ReadImage);
    if (!SaveWholeFile(path, bytes, access, errorText))
        return false;
    state.ProjectHeader = header;
    return true;
}

QString autoSaveFolder(const QString& programFolder)
{
    const QFileInfo program(programFolder);
    // An empty folder is rejected first; otherwise the app data location is used and created if
    // missing.
    if (!programFolder.isEmpty() && program.isDir() && program.isWritable())
        return programFolder;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}

} // namespace

QByteArray projectFileBytes(ProjectHeader& header, const ProjectData& data, const EepromImage& image)
{
    // The body is built first because the header carries its length and CRC; FileLength is the
    // header size plus the body size.
    QByteArray body = toLeBytes(data);
    body += toLeBytes(image);
    header.FileLength = kProjectHeaderSize + static_cast<int32_t>(body.size());
    header.Crc32 = CRC1632::Crc32(body);
    return toLeBytes(header) + body;
}

ProjectFileError parseProjectFile(QByteArrayView bytes, ProjectFileContents& out)
{
    // An old or foreign file is named so before its length is judged.
    if (bytes.size() < kProjectHeaderSize)
        return ProjectFileError::Size;
    // Magic and version are the first two 32-bit fields, read without decoding the whole header.
    int32_t magic = 0;
    int32_t version = 0;
    LeReader head(bytes);
    head(magic);
    head(version);
    if (magic != kProjectMagic || version != kProjectFileVersion)
        return ProjectFileError::Version;
    // Only an exact match passes; a longer file shows up here because ReadProjectFile reads one
    // byte more than this size.
    if (bytes.size() != kProjectFileSize)
        return ProjectFileError::Size;
    ProjectHeader header;
    // The header is decoded once for its CRC and again below with the rest; the CRC covers
    // everything after the header.
    fromLeBytes(bytes.first(kProjectHeaderSize), header);
    if (CRC1632::Crc32(bytes.sliced(kProjectHeaderSize)) != header.Crc32)
        return ProjectFileError::Crc;
    // Reads header, data and image in the same order projectFileBytes writes them.
    LeReader r(bytes);
    r(out.ProjectHeader);
    r(out.ProjectData);
    r(out.ReadImage);
    return ProjectFileError::None;
}

bool SaveProject(ProjectState& state, const QString& path, QString* errorText)
{
    return writeProjectFile(state, path, SaveAccess::AsBefore, errorText);
}

std::unique_ptr<ProjectFileContents> ReadProjectFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        prompter().error(QStringLiteral("Datei nicht gefunden !") + kCrLf + path);
        return nullptr;
    }
    // One byte more than a project file has tells a longer file apart.
    QByteArray bytes;
    QString reason;
    if (!ReadFileStart(path, kProjectFileSize + 1, bytes, &reason)) {
        prompter().error(FileNotReadText(path, reason));
        return nullptr;
    }

    // Every failure returns nullptr after showing a message, so the caller only tests for null.
    auto contents = std::make_unique<ProjectFileContents>();
    switch (parseProjectFile(bytes, *contents)) {
    case ProjectFileError::None:
        break;
    case ProjectFileError::Version:
        prompter().error(QStringLiteral("ie Datei ist in einer alten oder unbekannten Version !") + kCrLf + path);
        return nullptr;
    case ProjectFileError::Size:
        prompter().error(QString::fromUtf8("Dateigrösse stimmt nicht !") + kCrLf + path);
        return nullptr;
    case ProjectFileError::Crc:
        prompter().error(QStringLiteral("Daten stimmen nicht !"));
        return nullptr;
    }
    return contents;
}

void ApplyProjectFile(ProjectState& state, const ProjectFileContents& contents, const QString& path)
{
    // Copied before the assignment below overwrites it, so the connected module's fields can be
    // put back.
    const DeviceInfo live = state.ProjectData.DeviceInfo;
    state.ProjectHeader = contents.ProjectHeader;
    state.ProjectData = contents.ProjectData;
    state.ReadImage = contents.ReadImage;
    // The file's own device block is kept apart before the live fields replace it.
    state.FileDeviceInfo = contents.ProjectData.DeviceInfo;
    keepLiveDeviceFields(state.ProjectData.DeviceInfo, live);
    enableAllCommandsOnBothPorts(state.ProjectData);
    // May set ProjectModified when the file held a lock time above the longest.
    limitLockTimes(state);
    state.SelectedIrIndex = 0;
    state.SelectedUserCmdIndex = 0;
    state.SelectedMacroIndex = 0;
    state.SelectedKnxFunction = 0;

    QString loaded = QStringLiteral("Datei geladen !") + kCrLf + path;
    // A description of only blanks shows no description block.
    const QByteArray description = trimBlanks(state.ProjectData.Description.raw());
    if (!description.isEmpty())
        loaded += kCrLf + kCrLf + QStringLiteral("Dateibeschreibung:") + kCrLf + fromCp1252(description) + kCrLf +
                  QStringLiteral("...");
    prompter().info(loaded);

    // The file is loaded either way; the warning only asks the user to correct the values.
    if (!CheckKnxValues(state.ProjectData))
        prompter().warn(QString::fromUtf8("Eib Werte sind fehlerhaft,bitte ändern.") + kCrLf +
                        QStringLiteral("Eib values are incorrect,please change."));
}

bool LoadProject(ProjectState& state, const QString& path)
{
    const std::unique_ptr<ProjectFileContents> contents = ReadProjectFile(path);
    if (!contents)
        return false;
    ApplyProjectFile(state, *contents, path);
    return true;
}

QString autoSavePath(const QString& programFolder)
{
    // The file name is fixed; only the folder depends on whether the program folder is writable.
    return PathCombine(autoSaveFolder(programFolder), QString::fromLatin1(kAutoSaveFileName));
}

bool AutoSaveProject(ProjectState& state, const QString& programFolder)
{
    const QString path = autoSavePath(programFolder);
    QString reason;
    // Writes the same bytes as a normal save but asks SaveWholeFile for owner-only access.
    const bool ok = writeProjectFile(state, path, SaveAccess::OwnerOnly, &reason);
    if (!ok && !g_autoSaveFailureReported) {
        g_autoSaveFailureReported = true;
        prompter().warn(QStringLiteral("Automatische Sicherung fehlgeschlagen !") + kCrLf +
                        QStringLiteral("Autosave failed !") + kCrLf + path + kCrLf + reason);
    }
    return ok;
}

bool AutoSaveProject(ProjectState& state)
{
    return AutoSaveProject(state, QCoreApplication::applicationDirPath());
}

void resetAutoSaveReport()
{
    g_autoSaveFailureReported = false;
}

} // namespace ordel
