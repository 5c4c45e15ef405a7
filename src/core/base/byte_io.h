#pragma once

#include "base/fixed_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <type_traits>

namespace ordel {

// Field-by-field, little-endian serialisation of plain records. A record
// exposes its fields in file order through
//     template <class Self, class V> static void fields(Self& s, V& v);
// and the writer and reader below visit them; the same list therefore defines
// both directions and the size.

class LeWriter {
public:
    explicit LeWriter(QByteArray& out)
        : out_(out)
    {
    }

    void operator()(uint8_t v) { out_.append(static_cast<char>(v)); }
    void operator()(int16_t v) { putLe(static_cast<uint16_t>(v), 2); }
    void operator()(int32_t v) { putLe(static_cast<uint32_t>(v), 4); }
    template <std::size_t N>
    void operator()(const FixedText<N>& t)
    {
        out_.append(reinterpret_cast<const char*>(t.bytes.data()), static_cast<qsizetype>(N));
    }
    template <class T, std::size_t N>
    void operator()(const std::array<T, N>& a)
    {
        for (const T& e : a)
            (*this)(e);
    }
    template <class T, std::enable_if_t<std::is_class_v<T>, int> = 0>
    void operator()(const T& record)
    {
        T::fields(record, *this);
    }

private:
    void putLe(uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            out_.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    QByteArray& out_;
};

// Reads fields from a byte buffer. Reading past the end yields zero bytes and
// sets overrun(); callers decide whether a short buffer is acceptable.
class LeReader {
public:
    explicit LeReader(QByteArrayView in)
        : in_(in)
    {
    }

    void operator()(uint8_t& v) { v = byte(); }
    void operator()(int16_t& v) { v = static_cast<int16_t>(getLe(2)); }
    void operator()(int32_t& v) { v = static_cast<int32_t>(getLe(4)); }
    template <std::size_t N>
    void operator()(FixedText<N>& t)
    {
        for (auto& b : t.bytes)
            b = byte();
    }
    template <class T, std::size_t N>
    void operator()(std::array<T, N>& a)
    {
        for (T& e : a)
            (*this)(e);
    }
    template <class T, std::enable_if_t<std::is_class_v<T>, int> = 0>
    void operator()(T& record)
    {
        T::fields(record, *this);
    }

    qsizetype position() const { return pos_; }
    bool overrun() const { return overrun_; }

private:
    uint8_t byte()
    {
        if (pos_ >= in_.size()) {
            overrun_ = true;
            ++pos_;
            return 0;
        }
        return static_cast<uint8_t>(in_[pos_++]);
    }
    uint32_t getLe(int n)
    {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint32_t>(byte()) << (8 * i);
        return v;
    }
    QByteArrayView in_;
    qsizetype pos_ = 0;
    bool overrun_ = false;
};

template <class T>
QByteArray toLeBytes(const T& record)
{
    QByteArray out;
    LeWriter w(out);
    w(record);
    return out;
}

// Fills record from exactly its serialised size; false when bytes is shorter.
template <class T>
bool fromLeBytes(QByteArrayView bytes, T& record)
{
    LeReader r(bytes);
    r(record);
    return !r.overrun();
}

} // namespace ordel
