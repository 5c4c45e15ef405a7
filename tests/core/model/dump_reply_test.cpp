/*
 * Checks DumpToImage, which reads a text reply holding a page number and sixteen rows of sixteen
 * hex bytes, and copies the bytes into that 256-byte page of an EepromImage. Each parameter case
 * names a requested page, builds a reply and states whether it must be accepted. An accepted reply
 * must put exactly the sample bytes in place, and a refused one must leave the image as it was.
 * Two reply builders give the compact and the blank-separated forms that the cases are derived
 * from.
 */
#include "model/dump_reply.h"

#include <gtest/gtest.h>
#include <functional>

using namespace ordel;

namespace {

// Byte i is i * 7 + seed cut to eight bits, so each page's content differs and a wrong page or a
// shifted byte shows.
std::array<uint8_t, 256> samplePage(int seed)
{
    std::array<uint8_t, 256> page{};
    for (int i = 0; i < 256; ++i)
        page[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 7 + seed);
    return page;
}

QByteArray hex2(int v)
{
    // Gives two upper-case hex digits, zero-padded: 5 gives "05" and 0x2A gives "2A".
    return QByteArray::number(v, 16).toUpper().rightJustified(2, '0');
}

// "PP DUMP", then per row CR LF, "R0: " and 32 digits: 615 characters.
QByteArray minimalReply(int page, const std::array<uint8_t, 256>& bytes)
{
    QByteArray r = hex2(page) + " DUMP";
    for (int row = 0; row < 16; ++row) {
        r += "\r\n" + hex2(row * 16) + ": ";
        for (int i = 0; i < 16; ++i)
            r += hex2(bytes[static_cast<std::size_t>(row * 16 + i)]);
    }
    return r;
}

// "PP DUMP" CR LF, then per row "R0: " and 16 pairs separated by blanks, CR LF.
QByteArray spacedReply(int page, const std::array<uint8_t, 256>& bytes)
{
    // The total length is 9 + 16 * (4 + 32 + 15 + 2) = 857 characters.
    QByteArray r = hex2(page) + " DUMP\r\n";
    for (int row = 0; row < 16; ++row) {
        r += hex2(row * 16) + ": ";
        for (int i = 0; i < 16; ++i)
            r += hex2(bytes[static_cast<std::size_t>(row * 16 + i)]) + (i < 15 ? " " : "");
        r += "\r\n";
    }
    return r;
}

// One case: name serves as the test name and the failure message, requested is the page asked for,
// reply is a builder called inside the test, and accepted is the expected result.
struct DumpCase {
    const char* name;
    int requested;
    std::function<QByteArray()> reply;
    bool accepted;
};

class DumpReplies : public ::testing::TestWithParam<DumpCase> {};

TEST_P(DumpReplies, AcceptOnlyTheRequestedWellFormedPage)
{
    const DumpCase& c = GetParam();
    EepromImage image;
    // Filling with 0xFF makes any byte written by a refused reply show up in the comparison with
    // the copy.
    image.bytes.fill(0xFF);
    const EepromImage before = image;
    const QByteArray reply = c.reply();
    EXPECT_EQ(DumpToImage(reply, c.requested, image), c.accepted) << c.name;
    if (c.accepted) {
        const auto expected = samplePage(c.requested);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.page(c.requested))) << c.name;
        // Only the pages before the requested one are checked to be unchanged.
        EXPECT_TRUE(std::all_of(image.bytes.begin(), image.bytes.begin() + c.requested * 256,
                                [](uint8_t b) { return b == 0xFF; }))
            << "other pages untouched";
    } else {
        EXPECT_TRUE(image == before) << c.name;
    }
}

QByteArray lowerCase(QByteArray r)
{
    return r.toLower();
}

// The accepted cases show that lower case, blanks between pairs, text after the sixteenth row and
// page 127 are all taken. The refused cases cover a reply one character short of 615, a page other
// than the requested one, pages 0x80 and 0xFF, text before the page number or inside the rows,
// disordered rows, non-hex digits, an empty reply and a negative request.
INSTANTIATE_TEST_SUITE_P(
    Cases, DumpReplies,
    ::testing::Values(
        DumpCase{"minimal_615", 5, [] { return minimalReply(5, samplePage(5)); }, true},
        DumpCase{"spaced", 0x2A, [] { return spacedReply(0x2A, samplePage(0x2A)); }, true},
        DumpCase{"lower_case", 0x7C, [] { return lowerCase(minimalReply(0x7C, samplePage(0x7C))); }, true},
        DumpCase{"trailing_ok_and_extra_digits", 3,
                 [] { return spacedReply(3, samplePage(3)) + "F0: FFFF\r\nOK\r\n"; }, true},
        DumpCase{"last_page", 127, [] { return minimalReply(127, samplePage(127)); }, true},
        DumpCase{"one_character_short", 5, [] { return minimalReply(5, samplePage(5)).chopped(1); }, false},
        DumpCase{"fifteen_rows", 5,
                 [] {
                     QByteArray r = spacedReply(5, samplePage(5));
                     // Dropping row F0 leaves 857 - 53 = 804 characters, and the 60 blanks bring
                     // the length to 864, above the minimum. Only the missing row causes the
                     // refusal.
                     return r.left(r.lastIndexOf("F0: ")) + QByteArray(60, ' ');
                 },
                 false},
        DumpCase{"wrong_page", 16, [] { return minimalReply(0x7F, samplePage(16)); }, false},
        DumpCase{"page_80", 0x80, [] { return minimalReply(0x80, samplePage(0)); }, false},
        DumpCase{"page_80_when_0_asked", 0, [] { return minimalReply(0x80, samplePage(0)); }, false},
        DumpCase{"page_FF", 0x7F, [] { return minimalReply(0xFF, samplePage(0x7F)); }, false},
        DumpCase{"echo_before_the_reply", 5, [] { return "PXED05\r" + minimalReply(5, samplePage(5)); }, false},
        DumpCase{"stray_text_before_the_rows", 5,
                 [] {
                     QByteArray r = minimalReply(5, samplePage(5));
                     // Position 7 is right after " DUMP", so the text lands before the first row.
                     return r.insert(7, "\r\nOK");
                 },
                 false},
        DumpCase{"stray_text_between_pairs", 5,
                 [] {
                     QByteArray r = spacedReply(5, samplePage(5));
                     // Inserting "41 " after the "30: " label gives that row a seventeenth pair.
                     return r.insert(r.indexOf("30: ") + 4, "41 ");
                 },
                 false},
        DumpCase{"starts_with_dump", 5, [] { return "DUMP" + minimalReply(5, samplePage(5)).mid(7); }, false},
        DumpCase{"rows_out_of_order", 5,
                 [] {
                     QByteArray r = minimalReply(5, samplePage(5));
                     // Row labels must run 00, 10, 20 and so on; relabelling the second row as 20
                     // is refused.
                     return r.replace("\r\n10: ", "\r\n20: ");
                 },
                 false},
        DumpCase{"not_hex", 5,
                 [] {
                     QByteArray r = minimalReply(5, samplePage(5));
                     // The digits of row 00 start at position 13, so position 20 falls among them.
                     r[20] = 'G';
                     return r;
                 },
                 false},
        DumpCase{"empty", 5, [] { return QByteArray(); }, false},
        DumpCase{"requested_page_out_of_range", -1, [] { return minimalReply(0, samplePage(0)); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DumpReply, ReferenceFormsHaveTheirLengths)
{
    // The compact form is 7 + 16 * (2 + 4 + 32) = 615 characters, the shortest reply accepted.
    EXPECT_EQ(minimalReply(0, samplePage(0)).size(), kMinDumpReplyLength);
    EXPECT_EQ(spacedReply(0, samplePage(0)).size(), 857);
}

} // namespace
