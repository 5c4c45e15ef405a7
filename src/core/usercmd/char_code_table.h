#pragma once

#include <QByteArray>

namespace ordel {

// The character code picker's table of the 256 byte codes.

// The name the picker gives control code 0-31 (empty for other codes).
QByteArray controlCodeName(int code);

// The list entry of a code 0-255: the code in upper-case hex without a
// leading zero, a blank, then the control code's name (0-31) or the
// code's Windows-1252 character. Empty for other codes.
QByteArray charCodeEntryText(int code);

// A picked code as the hex line shows it: two upper-case digits.
QByteArray charCodeHexPair(int code);

} // namespace ordel
