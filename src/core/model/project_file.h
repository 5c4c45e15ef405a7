#pragma once

#include "model/project_state.h"

#include <QByteArrayView>
#include <QString>
#include <memory>

namespace ordel {

// A project file: the 48-byte header, the project record and the memory
// image last read from the module, protected by a CRC-32 of everything after
// the header.
inline constexpr int kProjectFileSize = kProjectHeaderSize + kProjectDataFileSize + kEepromSize; // 75957
inline constexpr int kProjectFileVersion = 2;
inline constexpr const char* kAutoSaveFileName = "Autosave.dkp";

// Writes the project to path (a temporary file in the same folder renamed
// over the target, so a failed save leaves the previous file as it was and
// no other file is touched). Sets the COM
// enables of all user commands (in memory) and, on success, the header's
// version, save time, length and CRC. Returns the real outcome; errorText
// receives the reason of a failure. ProjectModified is left to the caller.
bool SaveProject(ProjectState& state, const QString& path, QString* errorText = nullptr);

// Decoding of a whole project file, as LoadProject applies it.
enum class ProjectFileError { None, Version, Size, Crc };
struct ProjectFileContents {
    ordel::ProjectHeader ProjectHeader;
    ordel::ProjectData ProjectData;
    EepromImage ReadImage;
};
ProjectFileError parseProjectFile(QByteArrayView bytes, ProjectFileContents& out);

// Loads the project file at path. Refuses (with a message box, returning
// false and leaving everything in memory as it was) a missing file, a file
// that cannot be read (with the system's reason), a file shorter than the
// header, an unknown magic or version, a file of the wrong length, and a
// CRC mismatch, judged in this order. On
// success the module-describing fields of DeviceInfo keep their live values,
// FileDeviceInfo gets the file's device block, all COM enables are set, the
// lock times follow limitLockTimes (which may mark the project modified; the
// mark is otherwise left to the caller) and the list selections go to 0;
// invalid KNX values give a warning only.
bool LoadProject(ProjectState& state, const QString& path);

// LoadProject in its two steps, for a caller that has more to settle once
// the file is known to be good: the read with its checks and refusal boxes
// (nullptr when refused; nothing in memory changes), then the replacement
// of the project with the "loaded" box and the KNX warning.
std::unique_ptr<ProjectFileContents> ReadProjectFile(const QString& path);
void ApplyProjectFile(ProjectState& state, const ProjectFileContents& contents, const QString& path);

// Saves to "Autosave.dkp" in the program folder when that folder is
// writable, else in the per-user data folder; only its owner may read it (it
// holds the network passwords). The first failure in a run of
// the program is reported to the user; later ones only return false.
bool AutoSaveProject(ProjectState& state);
bool AutoSaveProject(ProjectState& state, const QString& programFolder);

// Where AutoSaveProject writes for the given program folder.
QString autoSavePath(const QString& programFolder);

// Makes the next autosave failure be reported again. For tests.
void resetAutoSaveReport();

// The file's bytes for a project; header.FileLength and header.Crc32 are
// set here from what follows the header, the other header fields are taken
// as they stand.
QByteArray projectFileBytes(ProjectHeader& header, const ProjectData& data, const EepromImage& image);

} // namespace ordel
