/*
 * Parses the module's text reply to a page dump and copies the 256 bytes into the memory image. A
 * small Cursor moves through the reply and offers three reads: skip separators, read one hex pair,
 * and match a fixed word. Any read that does not match leaves its position unchanged.
 * parseDumpReply checks the page number and the " DUMP" word, then reads 16 labelled rows of 16
 * pairs. It gives up at the first mismatch. DumpToImage touches the image only after a full parse
 * has succeeded.
 */
#include "model/dump_reply.h"
#include "model/hex_text.h"

#include <algorithm>

namespace ordel {
namespace {


// The Cursor holds a view, not a copy, so the reply must outlive it.
class Cursor {
public:
    explicit Cursor(QByteArrayView text)
        : text_(text)
    {
    }

    void skipSeparators()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    // Two hex digits as a byte, or -1.
    int hexPair()
    {
        // Fewer than two characters left, or a non-hex character, returns -1 and keeps the
        // position.
        if (pos_ + 2 > text_.size())
            return -1;
        const int hi = hexDigitValue(text_[pos_]);
        const int lo = hexDigitValue(text_[pos_ + 1]);
        if (hi < 0 || lo < 0)
            return -1;
        pos_ += 2;
        return hi * 16 + lo;
    }
    // Consumes `word` when it stands next, compared without regard to case.
    bool take(QByteArrayView word)
    {
        if (pos_ + word.size() > text_.size())
            return false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            char c = text_[pos_ + i];
            // Only the reply text is upper-cased, so word must be given in capitals: " DUMP" also
            // matches " dump".
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            if (c != word[i])
                return false;
        }
        pos_ += word.size();
        return true;
    }

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
};

} // namespace

std::optional<std::array<uint8_t, kEepromPageSize>> parseDumpReply(QByteArrayView reply, int requestedPage)
{
    // Checking the length first rejects a truncated reply before any parsing.
    if (requestedPage < 0 || requestedPage >= kEepromPageCount || reply.size() < kMinDumpReplyLength)
        return std::nullopt;
    Cursor c(reply);
    // The reply's page number must equal the one requested. This rejects a late reply to an
    // earlier request.
    if (c.hexPair() != requestedPage || !c.take(" DUMP"))
        return std::nullopt;
    std::array<uint8_t, kEepromPageSize> page{};
    static constexpr char kRowDigits[] = "0123456789ABCDEF";
    for (int row = 0; row < 16; ++row) {
        c.skipSeparators();
        // Row 10 of the page needs the label "A0:" because row digits are taken from kRowDigits.
        const char label[3] = {kRowDigits[row], '0', ':'};
        if (!c.take(QByteArrayView(label, 3)))
            return std::nullopt;
        for (int i = 0; i < 16; ++i) {
            c.skipSeparators();
            const int v = c.hexPair();
            if (v < 0)
                return std::nullopt;
            page[static_cast<std::size_t>(row * 16 + i)] = static_cast<uint8_t>(v);
        }
    }
    return page;
}

bool DumpToImage(QByteArrayView reply, int requestedPage, EepromImage& image)
{
    const auto page = parseDumpReply(reply, requestedPage);
    if (!page)
        return false;
    // The page is copied into the image only when the whole reply has parsed.
    std::copy(page->begin(), page->end(), image.page(requestedPage));
    return true;
}

} // namespace ordel
