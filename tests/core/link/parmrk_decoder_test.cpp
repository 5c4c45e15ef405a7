/*
 * Checks the decoder that strips the termios parity-marking escapes from received bytes. Also
 * checks the function that turns its mark counts, plus optional driver error counters, into
 * line-error bits. Each decode case feeds a fresh decoder one buffer and compares the clean bytes
 * and both mark counts. A split test feeds the same bytes in two reads at every cut, to prove a
 * half-read mark is carried over, and reset is shown to drop it.
 */
#include "link/line_errors.h"
#include "link/parmrk_decoder.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

// Builds raw bytes from ints, because a string literal stops at the first zero byte and needs
// escapes for 0xFF.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(static_cast<char>(b));
    return out;
}

// raw is what the port delivers; data, errorBytes and zeroBytes are what the decoder must give
// back, zeroBytes counting the marks whose flagged byte is zero.
struct DecodeCase {
    const char* name;
    QByteArray raw;
    QByteArray data;
    int errorBytes;
    int zeroBytes;
};

} // namespace

TEST(ParmrkDecoder, DecodesMarksAndDoubledFF)
{
    const DecodeCase cases[] = {
        {"plain", "OK\r\n", "OK\r\n", 0, 0},
        {"real FF byte", bytes({'A', 0xFF, 0xFF, 'B'}), bytes({'A', 0xFF, 'B'}), 0, 0},
        {"plain zero byte", bytes({'A', 0x00, 'B'}), bytes({'A', 0x00, 'B'}), 0, 0},
        {"parity or framing error keeps its byte", bytes({'O', 0xFF, 0x00, 'K'}), "OK", 1, 0},
        {"break", bytes({0xFF, 0x00, 0x00, 'V'}), bytes({0x00, 'V'}), 1, 1},
        {"error on an FF byte", bytes({0xFF, 0x00, 0xFF}), bytes({0xFF}), 1, 0},
        {"three marks", bytes({0xFF, 0, 'a', 0xFF, 0, 0, 0xFF, 0, 'b', 0xFF, 0xFF}), bytes({'a', 0, 'b', 0xFF}), 3, 1},
    };
    for (const DecodeCase& c : cases) {
        ParmrkDecoder d;
        QByteArray out;
        const auto marks = d.feed(c.raw, out);
        EXPECT_EQ(out, c.data) << c.name;
        EXPECT_EQ(marks.errorBytes, c.errorBytes) << c.name;
        EXPECT_EQ(marks.zeroBytes, c.zeroBytes) << c.name;
        // Every raw input ends on a complete mark, so nothing may be left pending.
        EXPECT_FALSE(d.midMark()) << c.name;
    }
}

TEST(ParmrkDecoder, MarkSplitAcrossReadsIsCompleted)
{
    const QByteArray raw = bytes({'x', 0xFF, 0x00, 'y', 0xFF, 0xFF, 'z'});
    // Cuts run from 0 to the full size, so one of the reads may be empty; cut 2 leaves a lone 0xFF
    // and cut 3 leaves 0xFF 0x00 pending for the second read.
    for (qsizetype cut = 0; cut <= raw.size(); ++cut) {
        ParmrkDecoder d;
        QByteArray out;
        const auto a = d.feed(raw.first(cut), out);
        const auto b = d.feed(raw.sliced(cut), out);
        EXPECT_EQ(out, bytes({'x', 'y', 0xFF, 'z'})) << "cut " << cut;
        EXPECT_EQ(a.errorBytes + b.errorBytes, 1) << "cut " << cut;
    }
}

TEST(ParmrkDecoder, ResetForgetsAHalfMark)
{
    ParmrkDecoder d;
    QByteArray out;
    d.feed(bytes({'a', 0xFF}), out);
    EXPECT_TRUE(d.midMark());
    d.reset();
    out.clear();
    // Without the reset this 0x00 would finish the mark begun by the trailing 0xFF and be dropped
    // as its second byte.
    d.feed(bytes({0x00, 'b'}), out);
    EXPECT_EQ(out, bytes({0x00, 'b'}));
}

TEST(LineErrorBits, CountersTellFramingFromParity)
{
    ParmrkDecoder::Marks one{1, 0};
    ParmrkDecoder::Marks zero{1, 1};
    struct Case {
        const char* name;
        ParmrkDecoder::Marks marks;
        // nullopt means no driver counters; then the marks alone decide: parity, or break when the
        // marked byte is zero.
        std::optional<LineErrorCounts> counts;
        uint32_t bits;
    };
    const Case cases[] = {
        {"no marks, no counters", {}, std::nullopt, 0},
        {"mark without counters is parity", one, std::nullopt, LineError::RxParity},
        {"zero mark without counters is break", zero, std::nullopt, LineError::Break},
        {"framing by counters", one, LineErrorCounts{1, 0, 0, 0, 0}, LineError::Frame},
        {"parity by counters", one, LineErrorCounts{0, 1, 0, 0, 0}, LineError::RxParity},
        {"framing on a zero byte is not a break", zero, LineErrorCounts{1, 0, 0, 0, 0}, LineError::Frame},
        {"break by counters", zero, LineErrorCounts{0, 0, 1, 0, 0}, LineError::Break},
        {"counters silent about the mark", one, LineErrorCounts{}, LineError::RxParity},
        {"overrun without marks", {}, LineErrorCounts{0, 0, 0, 2, 0}, LineError::RxOverrun},
        {"driver buffer overrun", {}, LineErrorCounts{0, 0, 0, 0, 1}, LineError::RxQueueFull},
        {"overrun and an unexplained mark", one, LineErrorCounts{0, 0, 0, 1, 0},
         LineError::RxOverrun | LineError::RxParity},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineErrorBits(c.marks, c.counts), c.bits) << c.name;
}
