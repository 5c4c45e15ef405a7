/*
 * Holds the module's memory as one flat 32768-byte array and reaches page p at byte offset p *
 * 256. For example, page 2 starts at byte 512. page() does no range check, so callers keep p
 * within 0-127. fields hands a visitor the one member, so a single template serves both const and
 * mutable images.
 */
#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>

namespace ordel {

inline constexpr int kEepromPageSize = 256;
inline constexpr int kEepromPageCount = 128;
inline constexpr int kEepromSize = kEepromPageSize * kEepromPageCount; // 32768

// The module's memory: 128 pages of 256 bytes. Numbers inside it are
// big-endian.
struct EepromImage {
    std::array<uint8_t, kEepromSize> bytes{};

    uint8_t* page(int p) { return bytes.data() + p * kEepromPageSize; }
    const uint8_t* page(int p) const { return bytes.data() + p * kEepromPageSize; }
    QByteArrayView pageView(int p) const
    {
        return QByteArrayView(reinterpret_cast<const char*>(page(p)), kEepromPageSize);
    }
    QByteArrayView view() const { return QByteArrayView(reinterpret_cast<const char*>(bytes.data()), kEepromSize); }
    void clear() { bytes.fill(0); }

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.bytes);
    }
    bool operator==(const EepromImage&) const = default;
};

} // namespace ordel
