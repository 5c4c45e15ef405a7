#pragma once

#include "base/fixed_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <array>
#include <cstdint>

namespace ordel {

struct ProjectData;

// The IR code exchange file (*.irc): fixed records of 273 bytes, numbered
// from 1. Record 1 is the header, every further record one named IR code.
// Texts are Windows-1252, blank-padded; integers 16-bit little-endian.
inline constexpr int kIrcRecordSize = 273;
// Record 1 and at most 255 codes fit the import tables.
inline constexpr int kIrcMaxRecords = 256;
inline constexpr int kIrcNameModelChars = 13;
inline constexpr int kIrcNameFunctionChars = 16;

struct IrcFileHeader {
    FixedText<30> Maker;
    FixedText<3> Reserved1;
    FixedText<30> DeviceType;
    FixedText<30> Source;
    FixedText<80> ExportNote;
    FixedText<20> ExportDate;
    int16_t CodeCount = 0;
    FixedText<4> Magic;
    FixedText<12> FileName;
    FixedText<20> DeviceName;
    FixedText<32> Reserved2;
    FixedText<10> Reserved3;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.Maker), v(s.Reserved1), v(s.DeviceType), v(s.Source), v(s.ExportNote), v(s.ExportDate),
            v(s.CodeCount), v(s.Magic), v(s.FileName), v(s.DeviceName), v(s.Reserved2), v(s.Reserved3);
    }
    bool operator==(const IrcFileHeader&) const = default;
};

struct IrcFileRecord {
    FixedText<30> CodeName;
    uint8_t Reserved1 = 0;
    uint8_t Reserved2 = 0;
    uint8_t CodeSize = 0;
    std::array<uint8_t, 230> CodeBytes{};
    int16_t Reserved3 = 0;
    int16_t Reserved4 = 0;
    std::array<uint8_t, 6> Reserved5{};

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.CodeName), v(s.Reserved1), v(s.Reserved2), v(s.CodeSize), v(s.CodeBytes), v(s.Reserved3),
            v(s.Reserved4), v(s.Reserved5);
    }
    bool operator==(const IrcFileRecord&) const = default;
};

// The last exchange file read. Entry k of IrcRecords holds the file's record
// k + 1 (entry 0 is never filled), so import list row r shows entry r + 1.
struct IrcImportTable {
    IrcFileHeader IrcHeader;
    std::array<IrcFileRecord, kIrcMaxRecords> IrcRecords{};
    // Whole records in the file, the header included.
    int16_t IrcRecordTotal = 0;
    // Code records read: the rows of the import list.
    int16_t IrcReadCount = 0;
};

enum class IrcParseError { None, TooShort, WrongMagic, TooManyRecords };

// Reads a whole file's bytes. Only on None is table replaced; a trailing
// partial record is ignored.
IrcParseError ParseIrcFile(QByteArrayView bytes, IrcImportTable& table);

// True for a file this program wrote: its source begins with "Dalvo".
bool IsOwnIrcFile(const IrcFileHeader& header);

// True for a slot that the export writes: its function text is not blank.
bool IsNamedIrSlot(const ProjectData& data, int slot);

// The file for the named slots of data, written at now; empty when no slot
// is named.
QByteArray IrcFileBytes(const ProjectData& data, const QDateTime& now);

} // namespace ordel
