#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ordel {

// How the test terminal turns received bytes (one byte per character,
// Windows-1252) into the text of its receive views.

// A text that holds a CR LF pair anywhere comes back unchanged; otherwise
// every LF becomes CR and then every CR becomes CR LF.
QByteArray NormalizeLineBreaks(QByteArrayView text);

// The hex views' rule: without any CR LF pair each CR becomes CR LF, and if
// there is still no pair, each LF becomes CR LF.
QByteArray hexViewLineBreaks(QByteArrayView text);

// Replaces bracketed groups of hex digit pairs by the bytes they spell:
// "A[0D0A]B" gives A, CR, LF, B. A last single digit counts as a pair with
// "0" in front ("[417]" gives "A" and 0x07). A group that holds anything but
// hex digits stays as it is and the scan goes on behind it; a group of fewer
// than two characters, or a "[" without a later "]", ends the scan. Every
// occurrence of a group that is expanded is replaced at once.
QByteArray ExpandHexEscapes(QByteArrayView text);

// Everything a view does to a received chunk before showing it: the line
// breaks (the text rule or the hex rule), NUL shown as "|", and the hex
// escapes expanded.
QByteArray terminalDisplayText(QByteArrayView text, bool hexView);

} // namespace ordel
