#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstddef>
#include <cstdint>

namespace ordel {

// A text of exactly N single-byte characters (Windows-1252), as stored in the
// project file. Assigning pads with blanks or cuts to N; a text that was never
// assigned holds N NUL bytes and is written as zero bytes.
template <std::size_t N>
struct FixedText {
    std::array<uint8_t, N> bytes{};

    static constexpr std::size_t size() { return N; }

    void assign(QByteArrayView text)
    {
        const std::size_t n = std::min<std::size_t>(N, static_cast<std::size_t>(text.size()));
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<uint8_t>(text[static_cast<qsizetype>(i)]);
        for (std::size_t i = n; i < N; ++i)
            bytes[i] = ' ';
    }
    FixedText& operator=(QByteArrayView text)
    {
        assign(text);
        return *this;
    }
    FixedText& operator=(const char* text)
    {
        assign(QByteArrayView(text));
        return *this;
    }

    // All N bytes, padding and NULs included.
    QByteArray raw() const
    {
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(N));
    }
    // The text without its trailing blanks (NULs are kept).
    QByteArray trimmedRight() const
    {
        std::size_t n = N;
        while (n > 0 && bytes[n - 1] == ' ')
            --n;
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(n));
    }
    // True when the text holds only blanks (an assigned empty text).
    bool isBlank() const
    {
        for (uint8_t b : bytes)
            if (b != ' ')
                return false;
        return true;
    }

    bool operator==(const FixedText&) const = default;
};

} // namespace ordel
