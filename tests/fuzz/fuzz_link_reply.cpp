// What arrives from a serial line: the PARMRK decoding of the raw input and
// the judging of the reply it yields. Checks that decoding does not depend on
// how the input was split into reads, that escaped data comes back whole, and
// that the judging rules agree with a plain reference.
#include "link/comm_error_text.h"
#include "link/line_errors.h"
#include "link/parmrk_decoder.h"
#include "link/reply_judging.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using namespace ordel;

namespace {

// Aborting makes the fuzzer record the input as a failure, so every check below turns a broken
// rule into a crash report.
void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The case-insensitive reference is built with ASCII-only upper-casing; bytes outside a to z,
// including 0xFF and other high bytes, pass through untouched.
QByteArray upperAscii(QByteArrayView v)
{
    QByteArray out = v.toByteArray();
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes steer the run: data[0] picks the split point and data[1] picks the
    // line-error counts and the needle length. The rest is the raw serial input.
    const QByteArrayView in(reinterpret_cast<const char*>(data) + 2, static_cast<qsizetype>(size - 2));
    // The cut lies in 0 to in.size(); for example data[0] = 7 with 4 input bytes gives 7 % 5 = 2,
    // so the first read gets 2 bytes.
    const qsizetype cut = data[0] % (in.size() + 1);

    ParmrkDecoder whole;
    QByteArray a;
    const auto ma = whole.feed(in, a);
    // One decoder is fed twice so that a mark sequence cut between reads must be finished by the
    // second feed, as midMark state carries over.
    ParmrkDecoder pieces;
    QByteArray b;
    const auto m1 = pieces.feed(in.first(cut), b);
    const auto m2 = pieces.feed(in.sliced(cut), b);
    check(a == b);
    check(ma.errorBytes == m1.errorBytes + m2.errorBytes);
    check(ma.zeroBytes == m1.zeroBytes + m2.zeroBytes);
    check(whole.midMark() == pieces.midMark());
    check(a.size() <= in.size());
    check(ma.zeroBytes <= ma.errorBytes);

    // Doubling every 0xFF gives the input as it would arrive with literal bytes escaped, so
    // decoding must return it exactly, with no marks counted and nothing pending.
    QByteArray escaped;
    for (char c : in) {
        escaped.append(c);
        if (static_cast<uint8_t>(c) == 0xFF)
            escaped.append(c);
    }
    ParmrkDecoder roundTrip;
    QByteArray back;
    const auto mr = roundTrip.feed(escaped, back);
    check(back == in && !mr.any() && !roundTrip.midMark());

    // With the top bit of data[1] set, its low five bits give each count 0 or 1; e.g. 0x85 yields
    // {1, 0, 1, 0, 0}. Otherwise no counts are passed.
    std::optional<LineErrorCounts> counts;
    if (data[1] & 0x80)
        counts = LineErrorCounts{data[1] & 1, (data[1] >> 1) & 1, (data[1] >> 2) & 1, (data[1] >> 3) & 1,
                                 (data[1] >> 4) & 1};
    const uint32_t bits = lineErrorBits(ma, counts);
    constexpr uint32_t known = LineError::RxQueueFull | LineError::RxOverrun | LineError::RxParity |
                               LineError::Frame | LineError::Break | LineError::TxQueueFull;
    check((bits & ~known) == 0);
    // Any mark found in the stream must show up as at least one of parity, frame or break.
    if (ma.any())
        check(bits & (LineError::RxParity | LineError::Frame | LineError::Break));
    check(CommErrorFlagsText(bits).isEmpty() == (bits == 0));
    check(CommError(bits & LineError::RxParity, bits & LineError::Frame, bits & LineError::Break).isEmpty() ==
          ((bits & (LineError::RxParity | LineError::Frame | LineError::Break)) == 0));

    const QByteArray upper = upperAscii(a);
    const bool accepted = replyAccepted(a);
    check(accepted == upper.contains("OK"));
    // The checked form also needs a non-empty reply with no "ER" anywhere in it.
    check(checkedReplyAccepted(a) == (!a.isEmpty() && !upper.contains("ER") && accepted));
    check(replyNamesModel(a) ==
          (upper.contains("DALVO") || upper.contains("KESTO") || upper.contains("TOVIK")));
    // The needle is the first 0 to 3 input bytes, cut to the input length, so an empty needle is
    // tried as well.
    check(replyContains(a, QByteArrayView(in.first(std::min<qsizetype>(in.size(), data[1] % 4)))) ==
          upper.contains(upperAscii(in.first(std::min<qsizetype>(in.size(), data[1] % 4)))));
    return 0;
}
