#pragma once

#include "model/project_fwd.h"

#include <algorithm>
#include <cstdint>

namespace ordel {

// Lock times: the seconds an output stays locked after it sent. Every list
// offers 0-60 and the module takes no more; a longer time (from a damaged or
// foreign file) counts as the longest.
inline constexpr uint8_t kLongestLockTime = 60;

inline uint8_t limitedLockTime(uint8_t seconds)
{
    return std::min(seconds, kLongestLockTime);
}

// Every way a project enters the program ends here: a file loaded
// (ApplyProjectFile), a new project, also the one the program starts with
// (NewProjectDefaults), and a module read out (ImageToProject). Each lock
// time of the project longer than the longest becomes the longest, and the
// project is marked modified when one did: it is no longer what came in.
// The main window and the editors only show what this left, so what they
// show is what the project holds and a transfer sends.
void limitLockTimes(ProjectState& state);

} // namespace ordel
