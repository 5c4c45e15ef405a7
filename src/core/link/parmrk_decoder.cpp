/*
 * Turns PARMRK-marked serial input back into data bytes and counts the error marks, then maps
 * those counts and the driver's counters to LineError bits. The decoder's state carries over
 * between feed calls, so a mark split between two reads is finished by the next call.
 */
#include "link/parmrk_decoder.h"

#include "link/line_errors.h"

namespace ordel {

ParmrkDecoder::Marks ParmrkDecoder::feed(QByteArrayView raw, QByteArray& out)
{
    Marks marks;
    for (const char ch : raw) {
        const auto b = static_cast<uint8_t>(ch);
        switch (state_) {
        case State::Plain:
            if (b == 0xFF)
                state_ = State::AfterFF;
            else
                out.append(ch);
            break;
        case State::AfterFF:
            if (b == 0x00) {
                state_ = State::AfterFF00;
            } else if (b == 0xFF) {
                out.append(char(0xFF));
                state_ = State::Plain;
            } else {
                // Not a form the driver produces; keep both bytes rather than lose one.
                out.append(char(0xFF));
                out.append(ch);
                state_ = State::Plain;
            }
            break;
        case State::AfterFF00:
            // Third byte of FF 00 x: x is kept as data and counted; an x of 00 is also counted as
            // the break form.
            out.append(ch);
            ++marks.errorBytes;
            if (b == 0)
                ++marks.zeroBytes;
            state_ = State::Plain;
            break;
        }
    }
    return marks;
}

uint32_t lineErrorBits(const ParmrkDecoder::Marks& marks, const std::optional<LineErrorCounts>& counterIncrease)
{
    uint32_t bits = 0;
    if (counterIncrease) {
        const LineErrorCounts& c = *counterIncrease;
        if (c.parity > 0)
            bits |= LineError::RxParity;
        if (c.frame > 0)
            bits |= LineError::Frame;
        if (c.brk > 0)
            bits |= LineError::Break;
        if (c.overrun > 0)
            bits |= LineError::RxOverrun;
        if (c.bufOverrun > 0)
            bits |= LineError::RxQueueFull;
    }
    constexpr uint32_t kMarkBits = LineError::RxParity | LineError::Frame | LineError::Break;
    // The marks decide only when the counters are absent or show no parity, framing or break;
    // overrun bits alone do not prevent this. Example: 3 marked bytes, 1 of them zero, give Break
    // and RxParity.
    if (marks.any() && (bits & kMarkBits) == 0) {
        if (marks.zeroBytes > 0)
            bits |= LineError::Break;
        if (marks.errorBytes > marks.zeroBytes)
            bits |= LineError::RxParity;
    }
    return bits;
}

} // namespace ordel
