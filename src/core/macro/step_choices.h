#pragma once

#include "macro/macro_steps.h"
#include "model/project_fwd.h"

#include <QList>
#include <QString>

namespace ordel {

// The entries of the macro editors' choice lists. Every entry stands for the
// value it carries; a list of step choices starts with "-" for 0. Texts are
// built from the project and the text table at the moment of the call.
struct StepChoice {
    int value = 0;
    QString text;

    bool operator==(const StepChoice&) const = default;
};
using StepChoices = QList<StepChoice>;

// A number 1-99 as the lists show it: two digits with a leading zero.
QString twoDigitNumber(int number);

// The macro selector's entry of macro 0-31: "Makro" (text 1051), the
// two-digit number, " - " and the name without surrounding blanks.
QString macroSelectorText(const ProjectData& data, int macro);

// The IR code slots 1-96 that have a text, a repeat mark or a code: the
// two-digit slot number, " *" when the slot repeats (else " "), the model
// text, a blank and the function text.
StepChoices irChoices(const ProjectData& data);

// The user commands 1-48 that have a description or bytes: the two-digit
// number, a blank and the description, or, without one, the command's bytes
// as characters (control characters, 0 included, as "|").
StepChoices commandChoices(const ProjectData& data);

// "-", "OFF", "ON", "Toggle" (texts 1072-1074) for 0-3.
StepChoices digitalChoices();

// The choices of an interlocked pair, 0 for outputs 1+2 (texts 1078-1080),
// 1 for outputs 3+4 (texts 1081-1083).
StepChoices interlockChoices(int pair);

// The 32 wait codes 0-31 with their durations.
StepChoices waitChoices();

// The list of a step field.
StepChoices stepChoices(const ProjectData& data, StepField field);

} // namespace ordel
