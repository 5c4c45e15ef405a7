/*
 * Builds the choice lists for macros and next steps, maps each MacroControl and NextStepLink to
 * the byte field it edits, and stores choices and names only when they differ, so callers learn
 * whether the project changed. SanitiseNextSteps walks every link of every next step through
 * nextStepLinkField and resets any value above kMacroChoiceMax to 0 through storeChoice.
 */
#include "macro/status_control.h"

#include "model/project_data.h"
#include "model/text_helpers.h"

namespace ordel {

QList<ChoiceEntry> macroChoices(const ProjectData& data)
{
    // With "-" as entry 0, entry n carries value n, so a list index equals the stored value.
    QList<ChoiceEntry> entries{{"-", 0}};
    for (int n = 1; n <= kMacroChoiceMax; ++n)
        entries.append({QByteArray::number(n) + ' ' +
                            ShownFieldText(data.MacroRecord[static_cast<std::size_t>(n - 1)].Name),
                        n});
    return entries;
}

QList<ChoiceEntry> nextStepChoices(const ProjectData& data)
{
    QList<ChoiceEntry> entries{{"-", 0}};
    for (int k = 1; k <= kNextStepChoiceMax; ++k)
        entries.append({QByteArray::number(k) + ' ' +
                            ShownFieldText(data.PendrelSettings.NextStepName[static_cast<std::size_t>(k - 1)]),
                        k});
    return entries;
}

ChoiceEntry outOfRangeChoice(int value)
{
    // The entry keeps the stored value itself, so leaving it selected writes nothing new; its text
    // carries both languages.
    return {QByteArray::number(value) + " ung\xFCltig / invalid", value};
}

uint8_t& macroControlField(MacroRecord& macro, MacroControl control)
{
    switch (control) {
    case MacroControl::CheckBit:
        return macro.SRCheckBit;
    case MacroControl::MacroIfClear:
        return macro.SRMacroIfClear;
    case MacroControl::MacroIfSet:
        return macro.SRMacroIfSet;
    case MacroControl::NextStep:
        break;
    }
    // NextStep breaks out of the switch and takes the shared return, so every control yields a
    // reference.
    return macro.SRNextStep;
}

int macroControlMax(MacroControl control)
{
    // NextStep chooses among the 8 next steps; the other three controls choose among the 32 status
    // bits or macros.
    return control == MacroControl::NextStep ? kNextStepChoiceMax : kMacroChoiceMax;
}

uint8_t& nextStepLinkField(NextStepRecord& step, NextStepLink link)
{
    switch (link) {
    case NextStepLink::CheckBit:
        return step.CheckBit;
    case NextStepLink::MacroIfClear:
        return step.MacroIfClear;
    case NextStepLink::MacroIfSet:
        return step.MacroIfSet;
    case NextStepLink::Follow1:
        return step.Follow1;
    case NextStepLink::Follow2:
        break;
    }
    return step.Follow2;
}

bool SanitiseNextSteps(PendrelSettings& settings)
{
    bool changed = false;
    for (NextStepRecord& step : settings.NextStep)
        for (NextStepLink link : kNextStepLinks)
            if (nextStepLinkField(step, link) > kMacroChoiceMax)
                changed = storeChoice(nextStepLinkField(step, link), 0) || changed;
    return changed;
}

bool storeNextStepName(PendrelSettings& settings, int step, const QByteArray& typed)
{
    if (step < 0 || step >= kNextStepCount)
        return false;
    NextStepName& name = settings.NextStepName[static_cast<std::size_t>(step)];
    NextStepName stored;
    // assign applies the cutting and padding, and the comparison uses the finished value, so
    // retyping a name with extra blanks reports no change.
    stored.assign(trimBlanks(typed));
    if (stored == name)
        return false;
    name = stored;
    return true;
}

bool storeChoice(uint8_t& field, int value)
{
    // The cast wraps values outside 0-255; for example 256 is stored as 0.
    const auto byte = static_cast<uint8_t>(value);
    if (field == byte)
        return false;
    field = byte;
    return true;
}

} // namespace ordel
