#pragma once

#include "base/fixed_text.h"

#include <cstdint>

namespace ordel {

// "TDKP" read as a little-endian 32-bit number.
inline constexpr int32_t kProjectMagic = 'T' | ('D' << 8) | ('K' << 16) | ('P' << 24);
inline constexpr int16_t kProjectHeaderSize = 48;

// The first 48 bytes of a project file.
struct ProjectHeader {
    int32_t Magic = 0;
    int32_t Version = 0;
    int16_t HeaderSize = 0;
    int32_t FileLength = 0;
    FixedText<14> SaveTime;
    int32_t Crc32 = 0;
    FixedText<16> Reserved;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.Magic), v(s.Version), v(s.HeaderSize), v(s.FileLength), v(s.SaveTime), v(s.Crc32), v(s.Reserved);
    }
    bool operator==(const ProjectHeader&) const = default;
};

} // namespace ordel
