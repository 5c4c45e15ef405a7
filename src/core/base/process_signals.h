#pragma once

namespace ordel {

// Signals whose default action would end the program in the middle of its
// work are turned into failed calls: a write beyond the file size limit
// (SIGXFSZ) then fails with EFBIG, and the save reports it, instead of the
// program ending with the project unsaved. Call once at start.
void ignoreFatalFileSignals();

} // namespace ordel
