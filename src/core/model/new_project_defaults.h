#pragma once

#include "model/project_fwd.h"

namespace ordel {

// Turns state into a new, empty project. The fields a new project does not
// own (lock times of IR slots and user commands, the module's port and I2C
// flags, the network console values, the macro checksums, the reserved
// fields, ProjectModified, FileDeviceInfo) keep their values; kept lock times
// then follow limitLockTimes, as in every project entering the program. The
// window refreshes its lists afterwards; this only sets the data.
void NewProjectDefaults(ProjectState& state);

} // namespace ordel
