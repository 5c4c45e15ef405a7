#pragma once

#include <algorithm>
#include <cstdint>

namespace ordel {

struct ProjectData;

// Lock times: the seconds an output stays locked after it sent. Every list
// offers 0-60 and the module takes no more; a longer time (from a damaged or
// foreign file) counts as the longest.
inline constexpr uint8_t kLongestLockTime = 60;

inline uint8_t limitedLockTime(uint8_t seconds)
{
    return std::min(seconds, kLongestLockTime);
}

// Each sets the lock times it covers that are longer than the longest to the
// longest, and says whether one changed.
// The IR codes and the IR outputs' base lock times.
bool limitIrLockTimes(ProjectData& data);
// The user commands and the module ports' base lock times.
bool limitUserCommandLockTimes(ProjectData& data);
// Every lock time of the project, the digital outputs' included.
bool limitLockTimes(ProjectData& data);

} // namespace ordel
