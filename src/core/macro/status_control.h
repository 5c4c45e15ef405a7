#pragma once

#include "model/project_fwd.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace ordel {

// The status-control choices of the macros and the next steps: which status
// bit a macro (or next step) tests, which macros run for the bit's two
// values, and which next step follows. Every choice list starts with "-"
// (value 0) and holds the value k as its entry k.

inline constexpr int kMacroChoiceMax = kMacroCount;     // status bits and macros 1-32
inline constexpr int kNextStepChoiceMax = kNextStepCount; // next steps 1-8

struct ChoiceEntry {
    QByteArray text;
    int value = 0;
};

// "-", then "<n> <trimmed name of macro n>" for n = 1-32.
QList<ChoiceEntry> macroChoices(const ProjectData& data);
// "-", then "<k> <trimmed name of next step k>" for k = 1-8.
QList<ChoiceEntry> nextStepChoices(const ProjectData& data);
// The entry that shows a stored value outside the list, so that it stays
// what it is until the user picks another entry.
ChoiceEntry outOfRangeChoice(int value);

// The four choices of a macro, in the order of the editor's columns.
enum class MacroControl { CheckBit, MacroIfClear, MacroIfSet, NextStep };
inline constexpr MacroControl kMacroControls[] = {MacroControl::CheckBit, MacroControl::MacroIfClear,
                                                   MacroControl::MacroIfSet, MacroControl::NextStep};
uint8_t& macroControlField(MacroRecord& macro, MacroControl control);
int macroControlMax(MacroControl control);

// The five links of a next step, in the order of the editor's columns.
enum class NextStepLink { CheckBit, MacroIfClear, MacroIfSet, Follow1, Follow2 };
inline constexpr NextStepLink kNextStepLinks[] = {NextStepLink::CheckBit, NextStepLink::MacroIfClear,
                                                  NextStepLink::MacroIfSet, NextStepLink::Follow1,
                                                  NextStepLink::Follow2};
uint8_t& nextStepLinkField(NextStepRecord& step, NextStepLink link);

// Sets every link above 32 of the 8 next steps to 0. True when one changed.
bool SanitiseNextSteps(PendrelSettings& settings);

// Stores a next-step name as typed: without leading and trailing blanks,
// cut or blank-padded to 8 characters. True when the stored name changed.
bool storeNextStepName(PendrelSettings& settings, int step, const QByteArray& typed);

// Stores value into field when it differs. True when it changed.
bool storeChoice(uint8_t& field, int value);

} // namespace ordel
