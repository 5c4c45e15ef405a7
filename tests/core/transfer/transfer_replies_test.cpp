/*
 * Checks the parsers for two module replies: the page CRC list, read by parsePageCrcList and
 * judged by judgePageCrcReply, and the echo that acknowledges a written piece, read by
 * parseWriteEcho. The CRC list tests use two sources: the reply of the simulated module, and lists
 * from crcList whose CRC values are known in advance. judgePageCrcReply must give the same list as
 * parsePageCrcList, and must tell a refusal apart from a reply that has not fully come.
 */
#include "link/transfer_replies.h"
#include "sim/module_replies.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

// A list of 128 words "PPCC" with the CRC-8 of page p being p ^ 0x5A.
QByteArray crcList(int words, const QByteArray& separator = " ")
{
    QByteArray r = "CRC8\r\n";
    for (int p = 0; p < words; ++p) {
        // Each word is the page in two upper-case hex digits followed by its CRC; page 10 gives
        // "0A" and 10 ^ 0x5A = 0x50, so "0A50".
        r += QByteArray::number(p & 0xFF, 16).toUpper().rightJustified(2, '0') +
             QByteArray::number((p ^ 0x5A) & 0xFF, 16).toUpper().rightJustified(2, '0');
        // Every sixteenth word ends its line with CR LF, so 128 words make eight lines, and the
        // last one is followed by OK.
        r += (p % 16 == 15) ? QByteArray("\r\n") : separator;
    }
    return r + "OK\r\n";
}

} // namespace

TEST(PageCrcList, ReadsTheCrcOfEveryPage)
{
    sim::ModuleState module;
    // Changing one byte at 5 * 256 gives page 5 a CRC that differs from the 0xF3 of the pages left
    // as they were.
    module.memory[5 * 256] = 0x00;
    const auto crcs = parsePageCrcList(sim::pageCrcList(module));
    ASSERT_TRUE(crcs);
    EXPECT_EQ((*crcs)[0], 0xF3); // an erased page
    EXPECT_NE((*crcs)[5], 0xF3);
    EXPECT_EQ((*crcs)[127], 0xF3);

    // Lower-case hex must parse too: page 1 carries 1 ^ 0x5A = 0x5B and page 127 carries 0x7F ^
    // 0x5A = 0x25.
    const auto lower = parsePageCrcList(crcList(128).toLower());
    ASSERT_TRUE(lower);
    EXPECT_EQ((*lower)[1], 0x5B);
    EXPECT_EQ((*lower)[127], 0x25);
}

TEST(PageCrcList, AnythingButExactly128WordsIsRefused)
{
    const struct {
        const char* name;
        QByteArray reply;
    } cases[] = {
        {"127 words", crcList(127)},
        {"129 words", crcList(129)},
        {"a word cut short", crcList(128).replace("7F25", "7F2")},
        {"a letter that is not hex", crcList(128).replace("0A50", "0A5G")},
        {"OK alone", "OK\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(parsePageCrcList(c.reply)) << c.name;
    // With no separator the words of a line run together, and the list is still accepted.
    EXPECT_TRUE(parsePageCrcList(crcList(128, "")));
}

// Only the module's refusal means "no list"; whatever else is not a list has
// not come.
TEST(PageCrcList, OnlyTheModulesRefusalSaysItKeepsNone)
{
    // List means a parsed list, Refused means only the refused flag, and NotCome means neither.
    enum Judged { List, Refused, NotCome };
    const struct {
        const char* name;
        QByteArray reply;
        Judged judged;
    } cases[] = {
        {"list", crcList(128), List},
        {"ERROR", "ERROR\r\n", Refused},
        {"error", "error\r\n", Refused},
        {"ERROR after noise", "\x05~ERROR\r\n", Refused},
        {"OK alone", "OK\r\n", NotCome},
        {"a digit lost", crcList(128).remove(6, 1), NotCome},
        {"the OK lost", crcList(128).chopped(4), NotCome},
        {"ER alone", "ER\r\n", NotCome},
        {"noise holding eR", "\x93%eR!\r\n", NotCome},
        {"ERROR and OK", "ERROR\r\nOK\r\n", NotCome},
        {"empty", "", NotCome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageCrcReply judged = judgePageCrcReply(c.reply);
        EXPECT_EQ(judged.list.has_value(), c.judged == List);
        EXPECT_EQ(judged.refused, c.judged == Refused);
    }
    EXPECT_EQ(judgePageCrcReply(crcList(128)).list, parsePageCrcList(crcList(128)));
}

TEST(WriteEcho, FieldsAndTheirChecks)
{
    const struct {
        const char* reply;
        std::optional<uint8_t> page;
        std::optional<int> piece;
        std::optional<uint8_t> crc;
    } cases[] = {
        {"05A0 3C OK\r\n", 0x05, 10, 0x3C},
        {"0000 BD OK", 0x00, 0, 0xBD},          // ten characters: the whole reply
        {"xx\r\n7FF0 74 ok\r\n", 0x7F, 15, 0x74}, // text before the echo
        {"0018 00 OK\r\n", 0x00, 2, 0x00},       // 1.5 goes to the even piece
        {"0028 00 OK\r\n", 0x00, 2, 0x00},       // so does 2.5
        {"0038 00 OK\r\n", 0x00, 4, 0x00},
        {"OK", std::nullopt, std::nullopt, std::nullopt},
        {"OK\r\n", std::nullopt, std::nullopt, std::nullopt},
        {"OK 0000 BD\r\n", std::nullopt, std::nullopt, std::nullopt}, // "OK" first
        {"00 BD OK\r\n", 0x00, std::nullopt, std::nullopt},           // fewer than eight before "OK"
        {"0G00 BD OK\r\n", std::nullopt, 0, 0xBD},
        {"no acknowledgement\r\n", std::nullopt, std::nullopt, std::nullopt},
    };
    // The piece is the second echoed byte divided by 16, rounded half to even: 0xA0 = 160 gives
    // 10, 0x18 = 24 gives 1.5 and so 2, and 0x38 = 56 gives 3.5 and so 4. Each field is read on
    // its own, so a bad page digit still leaves piece and CRC.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const WriteEcho echo = parseWriteEcho(c.reply);
        EXPECT_EQ(echo.page, c.page);
        EXPECT_EQ(echo.piece, c.piece);
        EXPECT_EQ(echo.crc, c.crc);
    }
    EXPECT_TRUE(parseWriteEcho("05A0 3C OK").matches(5, 10, 0x3C));
    EXPECT_FALSE(parseWriteEcho("05A0 3D OK").matches(5, 10, 0x3C));
    EXPECT_FALSE(parseWriteEcho("OK").matches(0, 0, 0));
}
