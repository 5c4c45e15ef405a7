#pragma once

#include <QString>

namespace ordel {

// The name under which the program shows its message boxes and keeps its
// per-user settings.
inline constexpr const char* kAppName = "TALVERO Ordel";

// Makes a default-constructed QSettings read and write the program's own
// settings. Call once, right after the application object exists.
void initApplicationIdentity();

} // namespace ordel
