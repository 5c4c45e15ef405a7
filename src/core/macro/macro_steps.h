#pragma once

#include "model/project_fwd.h"

#include <QString>
#include <array>
#include <cstdint>

namespace ordel {

// The rules of a macro step that every macro editor follows: which fields a
// step has, which values they hold with meaning, how a choice is stored and
// shown, and whether what a choice names exists.

// The thirteen choices of one step, in the order the editors show and store
// them. DO1-DO4 and the two interlock choices are all stored; which of them
// the module uses depends on DigitalSettings.InterlockMode (DigitalPairInterlocked).
enum class StepField : uint8_t { IR1, IR2, IR3, IR4, DO1, DO2, DO3, DO4, Interlock12, Interlock34, COM1, COM2, Wait };
inline constexpr int kStepFieldCount = 13;
inline constexpr std::array<StepField, kStepFieldCount> kStepFields{
    StepField::IR1,         StepField::IR2,         StepField::IR3,  StepField::IR4,  StepField::DO1,
    StepField::DO2,         StepField::DO3,         StepField::DO4,  StepField::Interlock12,
    StepField::Interlock34, StepField::COM1,        StepField::COM2, StepField::Wait};

// Highest values with a meaning (0 always means "nothing").
inline constexpr int kDigitalActionMax = 3;  // 1 off, 2 on, 3 toggle
inline constexpr int kInterlockChoiceMax = 3; // 1 both off, 2 first on, 3 second on
inline constexpr int kWaitCodeMax = 31;       // the wait codes the editors offer
inline constexpr int kReadWaitCodeMax = 32;   // a read-out keeps 32 (no wait)
inline constexpr int kStatusBitMax = 32;      // SRCheckBit, SRMacroIfClear, SRMacroIfSet
inline constexpr int kNextStepMax = 8;        // SRNextStep

// The field's name as the project record spells it ("IR1", "Interlock12").
const char* stepFieldName(StepField field);
// What the field is called where the editors name it ("IR Ausgang 1",
// "Digital 3", "Verriegelung 1+2", "COM2 Befehl", "Wartezeit").
QString stepFieldTitle(StepField field);

// The highest value a choice list of the field can stand for: 96 for the IR
// outputs, 3 for digital outputs and interlock choices, 48 for the ports;
// -1 for the wait, whose code is kept as it is.
int stepFieldLimit(StepField field);

// The value stored in the project (the wait code as a signed number); 0 for
// a macro or step out of range.
int stepValue(const ProjectData& data, int macro, int step, StepField field);

// The value a choice list shows for the stored one: a value above the
// field's limit shows as nothing (0); the stored field is left alone.
int shownStepValue(const ProjectData& data, int macro, int step, StepField field);

// Stores a choice into one field: a value below 0 or above the field's limit
// is stored as 0; the wait code is stored as a 16-bit number. Only this one
// field changes. False (nothing stored) for a macro or step out of range.
bool storeStepValue(ProjectData& data, int macro, int step, StepField field, int value);

// Puts a value read with stepValue back exactly as it was, whatever its
// range (to undo a change). False for a macro or step out of range.
bool restoreStepValue(ProjectData& data, int macro, int step, StepField field, int value);

// Whether what a chosen value (not 0) names exists: for an IR output a slot
// 1-96 that holds a code; for COM1/COM2 a user command 1-48 that is defined
// and may be sent on that port. Digital outputs, interlock choices and
// waits always exist. Value 0 gives false.
bool stepTargetPresent(const ProjectData& data, StepField field, int value);

// Empties every step of the macro: IR outputs, digital outputs, interlock
// choices, commands and waits. The name, the status-register fields and the
// macro's text stay. Does nothing for a macro out of range.
void clearMacroSteps(ProjectData& data, int macro);

// The first value of the macro outside what its field allows, as
// "IR1 (3.) = 120" (the step numbered from 1, as the editors label it) or
// "SRNextStep = 9"; empty when every value is in range. Texts, status masks
// and the stored CRC-8 take any value. Without an extension only the record
// is checked.
QString macroValueProblem(const MacroRecord& record, const MacroExtension* extension);

} // namespace ordel
