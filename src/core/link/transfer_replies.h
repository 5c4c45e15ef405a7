#pragma once

#include "model/eeprom_image.h"

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>

namespace ordel {

// The module replies of the page writing (and of the read-out's page
// check), read strictly: a reply that does not have the expected shape never
// counts as a match.

// The module's CRC-8 of every page, from its reply to "PXE8": after every
// "CRC8", "OK", blank, CR and LF is removed (any letter case), exactly 128
// words of four hex digits must remain, one per page in page order; the
// last two digits of a word are the page's CRC-8. Anything else gives
// nullopt (the caller then writes every page).
std::optional<std::array<uint8_t, kEepromPageCount>> parsePageCrcList(QByteArrayView reply);

// The reply to "PXE8" as the read-out's page check takes it: a list when it
// holds "OK" and parsePageCrcList reads it. Only the module's own refusal
// ("ERROR" and no "OK", any case) says it keeps no list; any other reply was
// lost or changed on the line and has not come: "OK" alone, a list short of
// a digit or of its "OK", noise that happens to hold "er".
struct PageCrcReply {
    std::optional<std::array<uint8_t, kEepromPageCount>> list;
    bool refused = false;
};
PageCrcReply judgePageCrcReply(QByteArrayView reply);

// The acknowledgement of one 16-byte write ("PXEP"): the eight characters
// before the first "OK" (any case), or the whole reply when it has at most
// ten characters. Characters 1-2 name the page, 3-4 the byte offset of the
// piece in the page, 6-7 the CRC-8 of the bytes received, each as two hex
// digits. A field that is missing or not hex is left empty.
struct WriteEcho {
    std::optional<uint8_t> page;
    // The offset divided by 16, a half going to the even piece (0x18 is
    // piece 2, 0x28 too).
    std::optional<int> piece;
    std::optional<uint8_t> crc;

    bool matches(int expectedPage, int expectedPiece, uint8_t expectedCrc) const
    {
        return page && piece && crc && *page == expectedPage && *piece == expectedPiece && *crc == expectedCrc;
    }
};
WriteEcho parseWriteEcho(QByteArrayView reply);

} // namespace ordel
