#pragma once

#include "model/eeprom_image.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>

namespace ordel {

// The module's reply to a page dump request: the page number as two hex
// digits, " DUMP", then 16 rows, each a label ("00: " to "F0: ") and 16 hex
// pairs. Blanks, CR and LF may separate labels, pairs and rows; text after
// the 16th row is ignored. Hex digits may be in either case.
//
// Returns the page's 256 bytes when the reply has exactly that shape, names
// requestedPage and that page lies inside the image; nullopt for anything
// else (a reply the caller should ask for again).
std::optional<std::array<uint8_t, kEepromPageSize>> parseDumpReply(QByteArrayView reply, int requestedPage);

// Stores the page of a well-formed reply for requestedPage into image.
// False, with image unchanged, for any other reply.
bool DumpToImage(QByteArrayView reply, int requestedPage, EepromImage& image);

// The shortest well-formed reply.
inline constexpr int kMinDumpReplyLength = 615;

} // namespace ordel
