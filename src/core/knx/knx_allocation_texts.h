#pragma once

#include "model/project_fwd.h"

#include <QString>

namespace ordel {

// The texts the KNX allocation editor shows. Its tabs 1-11 show the blocks
// of the same numbers (knx_allocation.h); tab 12 shows the address list.

inline constexpr int kKnxListTab = 12;
inline constexpr int kKnxTabCount = 12;
// Entries shown on one page of a block.
inline constexpr int kKnxRowsPerPage = 8;

// "IR1" .. "IR4", "COM1", "COM2", "Digital 1" .. "Digital 4", "Macro",
// "List"; empty for any other tab.
QString knxTabCaption(int tab);

// The heading of the block's page ("IR Output 3 Code 1-96"); empty for
// any other number.
QString knxHeadCaption(int block);

// The last page of the block (0 for one page, or for any other number).
int knxLastPage(int block);

// "Wert =   5  [0x05]": the word for value, the value right-aligned in three
// places and its two hex digits.
QString knxValueText(int value);

// "EIB Adr.10/0/" and, when wanted, the block's sub-address in three digits
// ("EIB Adr.10/0/001"). The main and middle group come from GroupHigh.
QString knxHeadAddress(const KnxValueTables& t, int block, bool withSubAddress);

// The name of an entry as its row shows it: an IR code's model and function
// text, a user command's description (or its bytes as characters, a 00 byte
// as "|"), a macro's name, the action of a digital output; a fixed word
// where the project has no text. Empty outside the block's shown entries.
QString knxEntryName(const ProjectData& data, int block, int entry);

} // namespace ordel
