#pragma once

#include <QString>
#include <cstdint>

namespace ordel {

// The line-error text that failure messages append: "COMError:" and one line
// per flag, each ended by CR LF; empty when no flag is set.
QString CommError(bool parityError, bool frameError, bool breakDetected);

// The test terminal's text for a set of LineError bits: one "SYSTEM:" line per
// known bit, each ended by CR LF; other bits are ignored.
QString CommErrorFlagsText(uint32_t errorBits);

} // namespace ordel
