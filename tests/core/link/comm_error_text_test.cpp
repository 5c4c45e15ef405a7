/*
 * Checks the serial line's error texts. CommError builds a "COMError:" block from three flags.
 * CommErrorFlagsText gives one "SYSTEM:" line for each known bit in a status mask.
 */
#include "link/comm_error_text.h"
#include "link/line_errors.h"

#include <gtest/gtest.h>

using namespace ordel;

TEST(CommError, ListsEachFlagInItsOrder)
{
    // The lines keep the order parity, frame, break, whichever flags are set. With no flag set the
    // result is empty rather than a bare heading.
    struct Case {
        bool parity, frame, brk;
        const char* text;
    };
    const Case cases[] = {
        {false, false, false, ""},
        {false, true, false, "COMError:\r\nFrame Error\r\n"},
        {true, false, true, "COMError:\r\nReceive Parity Error\r\nBreak Detected\r\n"},
        {true, true, true, "COMError:\r\nReceive Parity Error\r\nFrame Error\r\nBreak Detected\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommError(c.parity, c.frame, c.brk), QString::fromLatin1(c.text))
            << c.parity << c.frame << c.brk;
}

TEST(CommErrorFlagsText, OneLinePerKnownBitOthersIgnored)
{
    struct Case {
        uint32_t bits;
        const char* text;
    };
    // Lines follow rising bit order, so 0x0108 gives the frame line (0x0008) before the transmit
    // queue line (0x0100). Bits 0x0020, 0x0040, 0x0200 and 0x8000 add nothing.
    const Case cases[] = {
        {0, ""},
        {0x0108, "SYSTEM:Frame Error (Correct Baudrate ?)\r\nSYSTEM:Transmit Queue Full\r\n"},
        {0x0001, "SYSTEM:Receive Queue Full Error\r\n"},
        {0x0002 | 0x0004 | 0x0010,
         "SYSTEM:Receive Overrun Error\r\nSYSTEM:Receive Parity Error\r\nSYSTEM:Break Detected\r\n"},
        {0x0020 | 0x0040 | 0x0200 | 0x8000, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommErrorFlagsText(c.bits), QString::fromLatin1(c.text)) << std::hex << c.bits;
}
