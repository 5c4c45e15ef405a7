#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace ordel {

// Decodes what a terminal set to PARMRK (without ISTRIP) delivers:
//   FF FF      one data byte FF
//   FF 00 00   a break, or a framing error on a zero byte; data byte 00
//   FF 00 x    a parity or framing error on data byte x
// A byte that was received with an error is kept in the data, as the driver
// delivered it. A mark split across two reads is completed by the next feed.
class ParmrkDecoder {
public:
    struct Marks {
        int errorBytes = 0; // bytes that carried any error mark
        int zeroBytes = 0;  // of those, the ones with data 00 (the break form)
        bool any() const { return errorBytes > 0; }
    };

    // Appends the decoded bytes of raw to out and counts the marks among them.
    Marks feed(QByteArrayView raw, QByteArray& out);

    // Forgets a partly received mark (after a purge).
    void reset() { state_ = State::Plain; }

    // True while the last feed ended inside a mark.
    bool midMark() const { return state_ != State::Plain; }

private:
    enum class State { Plain, AfterFF, AfterFF00 };
    State state_ = State::Plain;
};

// The serial driver's error counters (TIOCGICOUNT), as far as they matter here.
struct LineErrorCounts {
    int frame = 0;
    int parity = 0;
    int brk = 0;
    int overrun = 0;
    int bufOverrun = 0;
};

// LineError bits for one read: the counter increase tells parity, framing,
// break and overrun apart where the driver keeps counters; without it, or when
// it shows none of the three while marks were seen, a zero byte with a mark
// counts as a break and any other marked byte as a parity error.
uint32_t lineErrorBits(const ParmrkDecoder::Marks& marks, const std::optional<LineErrorCounts>& counterIncrease);

} // namespace ordel
