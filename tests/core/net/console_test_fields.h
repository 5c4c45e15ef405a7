#pragma once

#include "net/console_commands.h"

namespace ordel::test {

// Console fields that pass every check: the standard login, a static
// loopback address, "TCP Server" on port 6001 without inactivity time-out.
inline ConsoleFields standardConsoleFields()
{
    ConsoleFields f;
    f.user = QStringLiteral("toska");
    f.password = QStringLiteral("toska");
    f.password2 = QStringLiteral("toska");
    f.ipMode = 0;
    f.address = QStringLiteral("127.1.1.9");
    f.mask = QStringLiteral("255.255.255.0");
    f.gateway = QStringLiteral("127.1.1.1");
    f.hostMode = 0;
    f.localPort = QStringLiteral("6001");
    f.inactivity = QStringLiteral("0");
    return f;
}

} // namespace ordel::test
