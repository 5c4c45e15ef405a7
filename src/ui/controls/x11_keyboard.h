#pragma once

#include <QSet>
#include <cstdint>

namespace ordel {

class HeldKeyGate;

// What the X server can tell the held-key gate, on the program's own X
// connection:
// - detectable auto-repeat (XKB's per-client flag): a held key comes as
//   presses and one release when it comes up, so a release is final and a
//   press while the key is down is a repeat; without it a repeat may come as
//   a release and a press that Qt cannot always tell from two presses;
// - the keys that are down whenever the server hands the keyboard to a
//   window of the program (the KeymapNotify that follows each FocusIn), in
//   the order of the events, which the gate takes as keysDownAsFocusMoves.
// Returns false where the program does not run on X11; warns once on the
// error output when the server refuses detectable auto-repeat.
bool installX11Keyboard(HeldKeyGate& gate);

// The keycodes a KeymapNotify names as down: its 31 bytes are a bit per key
// for keycodes 8 to 255.
QSet<quint32> keycodesDown(const uint8_t (&keys)[31]);

} // namespace ordel
