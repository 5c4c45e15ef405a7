#pragma once

#include "net/lan_search_rules.h"

#include <QString>
#include <array>
#include <optional>

namespace ordel {

// What the LAN search keeps between its openings within one program run:
// the address chosen by a double-click (never cleared; the screens that
// open the search take it after it closed) and the rows of the last result
// list. Both start empty and are stored in no file.
inline constexpr int kLanSearchResultCount = 256;
QString& FoundModuleIp();
std::array<QString, kLanSearchResultCount>& LanSearchResults();
// Empties both (tests).
void resetLanSearchGlobals();

// The search's per-user settings (section "LANSearch"): the range, the first
// five MAC fields and the "all modules" tick. A stored range value that is
// not a whole number from 1 to 254 reads as nothing.
struct LanSearchSettings {
    std::array<std::optional<int>, kRangeFieldCount> range;
    std::array<QString, kMacFieldCount - 1> mac;
    bool searchAll = false;
};
LanSearchSettings readLanSearchSettings();
void writeLanSearchSettings(const std::array<int, kRangeFieldCount>& range,
                            const std::array<QString, kMacFieldCount - 1>& mac, bool searchAll);

} // namespace ordel
