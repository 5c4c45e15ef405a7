#pragma once

#include "base/prompter.h"
#include "model/project_data.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace ordel {

// The single-macro file (*.dkm): an 8-byte header (the letters "TDKM", the
// version, the CRC-16/ARC of every byte after the header), one MacroRecord
// and, from version 2 on, its MacroExtension; little-endian, no gaps.
struct MacroFileHeader {
    int32_t Magic = 0;
    int16_t Version = 0;
    int16_t Crc16 = 0;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.Magic), v(s.Version), v(s.Crc16);
    }
};

inline constexpr int32_t kMacroFileMagic = 'T' | ('D' << 8) | ('K' << 16) | ('M' << 24);
inline constexpr int16_t kMacroFileVersion = 2;
inline constexpr int kMacroFileHeaderSize = 8;
inline constexpr int kMacroFileSizeV1 = 137; // header and record
inline constexpr int kMacroFileSizeV2 = 281; // header, record and extension

// The file of one macro, version 2, with its checksum.
QByteArray encodeMacroFile(const MacroRecord& record, const MacroExtension& extension);

// Why a file is refused, in the order the tests run.
enum class MacroFileStatus {
    Ok,
    Unreadable,     // not a regular file, or it could not be read (detail: why)
    UnknownFile,    // not "TDKM"
    UnknownVersion, // neither 1 nor 2
    BadChecksum,    // the CRC-16 does not match the bytes after the header
    WrongLength,    // not exactly the length of its version
    BadValue,       // a value outside what its field allows
};

struct MacroFileContents {
    MacroFileStatus status = MacroFileStatus::UnknownFile;
    int16_t version = 0;
    MacroRecord record;
    // Only a version 2 file carries it.
    MacroExtension extension;
    // Unreadable: the reason; WrongLength: the length found; BadValue: the
    // value (macroValueProblem).
    QString detail;

    bool ok() const { return status == MacroFileStatus::Ok; }
};

// Checks a whole file and takes its macro out when every test passes.
MacroFileContents decodeMacroFile(QByteArrayView bytes);

// Reads the file once and decodes it. A file that cannot be read is refused
// with the reason; one far longer than any macro file is refused without
// reading it all.
MacroFileContents readMacroFile(const QString& path);

// Writes the macro as a version 2 file, replacing the file at path only once
// the whole file is written. False, with the reason, when it could not be
// written; an existing file is then unchanged.
bool writeMacroFile(const QString& path, const MacroRecord& record, const MacroExtension& extension,
                    QString* errorText = nullptr);

// Puts a file's macro into a project's macro: the record, and the extension
// when the file has one (a version 1 file leaves it as it was).
void applyMacroFile(const MacroFileContents& file, MacroRecord& record, MacroExtension& extension);

// The box that tells why the file at path was refused.
Message macroFileRefusal(const MacroFileContents& file, const QString& path);

// The boxes after an export of macro 0-31: saved, or not saved with reason.
Message macroFileSaved(int macro, const QString& path);
Message macroFileNotSaved(int macro, const QString& path, const QString& reason);

} // namespace ordel
