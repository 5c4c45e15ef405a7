#pragma once

#include <QByteArrayView>

namespace ordel {

// What the console answered to a command of the settings sequence.
enum class ConsoleAnswer { None, Ok, Error };

// The answer in what the console sent since the command line went out. The
// console echoes the line it receives, so the answer is looked for only after
// that echo (where it has arrived) and only as a line of its own:
// "OK", or "ERROR" alone or followed by a blank or punctuation ("ERROR:
// usage"). A value inside the echo (a password "OK", a user name "TERROR")
// is never an answer. An "ERROR" line wins over an "OK" line; no such line
// yet: None. command is the line as sent, its line end included or not.
ConsoleAnswer consoleAnswer(QByteArrayView received, QByteArrayView command);

} // namespace ordel
