#pragma once

#include "net/console_commands.h"
#include "net/lan_field_checks.h"

namespace ordel {

struct NetworkSettings;

// Copies the fields of the network module screen into the project's network
// settings, as the screen does whenever it closes and after a successful
// factory procedure. Only what is sound is taken:
//  - a factory value only when it could go to the module as it stands: the
//    user name and password (both trimmed) present and without blanks or
//    control characters, the password equal to its repetition, the
//    addresses readable (at most 15 characters), the listen port 1-4 digits
//    other than 0 and 23, the IP mode 0 or 1; otherwise the project keeps
//    its value;
//  - the console values (user name and password trimmed, addresses, listen
//    port, inactivity time, IP mode 0 or 1) only when consoleValuesKnown
//    (the console fields were filled from a listing or sent);
//  - the MAC address, current address, firmware revision and serial number
//    of the console settings record only when a listing was read in this
//    run of the program.
void StoreLanSettings(NetworkSettings& settings, const LanFactoryFields& factory, const ConsoleFields& console,
                      bool consoleValuesKnown);

} // namespace ordel
