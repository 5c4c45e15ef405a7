#pragma once

#include "model/project_fwd.h"

namespace ordel {

// Whether step `step` (0-7) of macro `macro` (0-31) makes the module do
// anything: a wait, an IR code, a user command or a digital-output action.
// For a pair of digital outputs that DigitalSettings.InterlockMode marks as
// interlocked (entry 0 = 1 for outputs 1+2, entry 2 = 2 for outputs 3+4) the
// step's interlock choice counts instead of its two output actions, as the
// module does. A name or status-register settings alone do not count.
// Indexes out of range give false.
bool MacroStepUsed(const ProjectData& data, int macro, int step);

// Whether any step of the macro is used.
bool MacroUsed(const ProjectData& data, int macro);

// Whether the interlock of digital outputs 1+2 (pair 0) or 3+4 (pair 1) is on.
bool DigitalPairInterlocked(const ProjectData& data, int pair);

} // namespace ordel
