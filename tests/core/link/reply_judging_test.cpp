/*
 * Checks three reply judges against a table of byte strings, then pins the fixed-width number
 * formats used to build command arguments.
 */
#include "link/command_args.h"
#include "link/reply_judging.h"

#include <gtest/gtest.h>

using namespace ordel;

TEST(ReplyJudging, AcceptedCheckedAndModelRules)
{
    // One reply with the outcome expected from each judge; a failing case is named by the reply's
    // hex dump.
    struct Case {
        QByteArray reply;
        bool accepted; // "OK" anywhere
        bool checked;  // and not empty, no "ER"
        // Set when a module name occurs in any letter case, but only as an unbroken run, so a
        // space inside the name defeats it.
        bool model;
    };
    // Letter case is folded only for ASCII: "ok" and a lower-case name count, the two high bytes
    // do not match, and an embedded zero byte splits "O" from "K".
    const Case cases[] = {
        {"OK\r\n", true, true, false},
        {"ok", true, true, false},
        {"", false, false, false},
        {"ERROR\r\n", false, false, false},
        {"OK peter", true, false, false},       // "er" inside a word refuses
        {"Server OK", true, false, false},
        {"NOK", true, true, false},             // "OK" anywhere counts
        {"TOKEN", true, true, false},
        {"O K", false, false, false},
        {"Dalvo Module  V 06\r\n", false, false, true},
        {"dalvo", false, false, true},
        {"xxKESTOxx", false, false, true},
        {"Tovik Module", false, false, true},
        {"Dal vo", false, false, false},
        {QByteArray("O\0K", 3), false, false, false},
        {QByteArray("\xcf\xcb"), false, false, false}, // no folding beyond ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replyAccepted(c.reply), c.accepted) << c.reply.toHex().constData();
        EXPECT_EQ(checkedReplyAccepted(c.reply), c.checked) << c.reply.toHex().constData();
        EXPECT_EQ(replyNamesModel(c.reply), c.model) << c.reply.toHex().constData();
    }
}

TEST(CommandArgs, Notation)
{
    // Three decimal digits, padded with zeros on the left.
    EXPECT_EQ(Dec3(7), QByteArray("007"));
    EXPECT_EQ(Dec3(80), QByteArray("080"));
    EXPECT_EQ(Dec3(255), QByteArray("255"));
    // Two upper-case hex digits.
    EXPECT_EQ(Hex2(0x0A), QByteArray("0A"));
    EXPECT_EQ(Hex2(0xFF), QByteArray("FF"));
    EXPECT_EQ(Hex2(0), QByteArray("00"));
    // Negative values come out as their 32-bit two's complement, so -1 gives eight F digits and
    // INT32_MIN a lone top bit.
    EXPECT_EQ(Hex8(-1), QByteArray("FFFFFFFF"));
    EXPECT_EQ(Hex8(255), QByteArray("000000FF"));
    EXPECT_EQ(Hex8(INT32_MIN), QByteArray("80000000"));
    EXPECT_EQ(Hex8(0x0012D687), QByteArray("0012D687"));
}
