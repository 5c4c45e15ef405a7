#pragma once

#include "sim/module_state.h"

#include <QByteArray>

namespace ordel::sim {

// The module's replies, in the layouts the program parses. Every reply ends
// with CR LF.

// "Dalvo Module  V 06": the model word first, the version at characters 17-18,
// " I" after it for the customer variant.
QByteArray versionReply(const ModuleState& s);

// The keyed listing of identity and settings, one key per line, in an order
// where every key's first occurrence is its own line.
QByteArray infoReply(const ModuleState& s);

// "PP DUMP" and 16 rows "R0: " + 32 hex digits of page `page`; the header
// names `namedPage`.
QByteArray dumpReply(const ModuleState& s, int page, int namedPage);

// "CRC8", 8 lines of 16 words "PPCC" (page, CRC-8 of the page), "OK". The
// checksum of damagedPage (when 0-127) is given wrong, as if changed on the
// way.
QByteArray pageCrcList(const ModuleState& s, int damagedPage = -1);

// The echo of a 16-byte write: "PPOO CC OK" (page, offset, CRC-8 of the bytes).
QByteArray writeEcho(int page, int offset, uint8_t crc);

// "PXM", 32 run states, address, VGA and HDMI channels, "2" while a macro
// runs followed by the total and elapsed seconds, else "0".
QByteArray busStatusReply(const ModuleState& s);

} // namespace ordel::sim
