#pragma once

#include "model/lock_times.h"

#include <QString>

namespace ordel {

struct DeviceInfo;

// Texts of the IR code editor window that depend on no widget.

// Lock time lists offer this many entries, 0-60 seconds; entry n is n seconds.
inline constexpr int kIrLockTimeEntries = kLongestLockTime + 1;

// Lock time entry n: four blanks and n, cut to its last six characters, a
// blank and the word for seconds ("    5 sek").
QString IrLockTimeEntryText(int seconds);

// The caption of row k (0-95): "IR Command " and k + 1, as two digits when
// padded ("IR Command 07"), else without padding ("IR Command 7").
QString IrRowCaption(int slot, bool twoDigits);

// Learn mode 1-4 as the row and its menu show it: the digit, a blank and
// the mode's name ("1 Normal"); empty for any other mode.
QString IrLearnModeText(int mode);

// The learn mode a row's mode text names: its first character (after
// leading blanks) as a digit; 0 when that is no digit.
int IrLearnModeOfText(const QString& modeText);

// The fixed help text of learn mode 1-4; empty for any other mode.
QString LearnModeHelpText(int mode);

// The information box: the four learn modes with their help, the module's
// IR version ("???" when it has none) and the note on repeated codes.
QString IrEditorInfoText(const DeviceInfo& device);

} // namespace ordel
