#pragma once

#include "model/project_fwd.h"

namespace ordel {

// Reads the module's "I" listing on the open module link into the project:
// with withSettings (the read-out) the module settings as well, without it
// (the connection) the identity only. The three flags receive the line
// errors of the exchange. True when the listing was complete.
//
// A closed link gives false and changes nothing. A listing with a value that
// cannot be converted also gives false and leaves the project as it was. A
// complete listing that says the module has no serial number (FFFFFFFF)
// gives the module a new one and tells the user.
bool ReadModuleInfo(ProjectState& state, bool withSettings, bool& parityError, bool& frameError,
                    bool& breakDetected);
bool ReadModuleInfo(bool withSettings, bool& parityError, bool& frameError, bool& breakDetected);

} // namespace ordel
