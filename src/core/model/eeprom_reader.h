#pragma once

#include "model/project_fwd.h"

#include <cstdint>

namespace ordel {

// Turns a module memory image into project fields: the IR codes, user
// commands, macros, KNX trigger values and their texts. Every value is
// limited to what the editors accept (out-of-range values become 0 or the
// largest allowed value); texts of erased memory (first byte NUL or 0xFF)
// become empty. Fields the image does not hold are left as they are.
void ImageToProject(const EepromImage& image, ProjectData& data);
// A read-out's image becoming the project (from state.ReadImage); then the
// lock times as every project entering the program (limitLockTimes).
void ImageToProject(ProjectState& state);

// The interlock choice that reproduces the actions of a pair of digital
// outputs exactly (0 when no choice does).
uint8_t interlockChoiceFor(uint8_t firstAction, uint8_t secondAction);

} // namespace ordel
