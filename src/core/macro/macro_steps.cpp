/*
 * Reads and writes the thirteen choices of a macro step, which sit partly in MacroRecord (IR, DO,
 * COM and Wait arrays) and partly in MacroExtension (the interlock arrays), by mapping a StepField
 * to its per-step array. stepValue and restoreStepValue check the macro and step with inRange,
 * then reach the field through byteField, or read and write Wait directly. storeStepValue first
 * forces a choice outside its field's limit to 0 and then hands it to restoreStepValue, so both
 * writes share one range check. shownStepValue and macroValueProblem measure stored values against
 * stepFieldLimit, and stepTargetPresent looks up the IR slot or user command a value names.
 */
#include "macro/macro_steps.h"

#include "model/project_data.h"

namespace ordel {
namespace {

bool inRange(int macro, int step)
{
    // Both indices must be inside the arrays; callers turn a failure into 0 or false instead of
    // indexing past MacroRecord or a step array.
    return macro >= 0 && macro < kMacroCount && step >= 0 && step < kMacroSteps;
}

// The eight bytes of a byte field; nullptr for the wait.
template <class Record, class Extension>
auto byteField(Record& m, Extension& e, StepField field) -> decltype(&m.IR1)
{
    // The return type is a pointer to the type of the record's IR1 array, so every case must name
    // an array of that same type, including the extension's interlock arrays; the template lets
    // one body serve const and non-const records alike.
    switch (field) {
    case StepField::IR1:
        return &m.IR1;
    case StepField::IR2:
        return &m.IR2;
    case StepField::IR3:
        return &m.IR3;
    case StepField::IR4:
        return &m.IR4;
    case StepField::DO1:
        return &m.DO1;
    case StepField::DO2:
        return &m.DO2;
    case StepField::DO3:
        return &m.DO3;
    case StepField::DO4:
        return &m.DO4;
    case StepField::Interlock12:
        return &e.Interlock12;
    case StepField::Interlock34:
        return &e.Interlock34;
    case StepField::COM1:
        return &m.COM1;
    case StepField::COM2:
        return &m.COM2;
    case StepField::Wait:
        break;
    }
    // Only Wait gets here, so every caller tests for Wait before dereferencing the result.
    return nullptr;
}

int valueIn(const MacroRecord& m, const MacroExtension& e, int step, StepField field)
{
    const auto s = static_cast<std::size_t>(step);
    // Wait is a signed 16-bit array rather than a byte array, so it is read directly; for every
    // other field byteField returns a non-null pointer.
    if (field == StepField::Wait)
        return m.Wait[s];
    return (*byteField(m, e, field))[s];
}

} // namespace

const char* stepFieldName(StepField field)
{
    static constexpr std::array<const char*, kStepFieldCount> kNames{
        "IR1", "IR2", "IR3", "IR4", "DO1", "DO2", "DO3", "DO4", "Interlock12", "Interlock34", "COM1", "COM2", "Wait"};
    // The array is indexed by the enumerator's value, so its order must match StepField's order
    // exactly.
    return kNames[static_cast<std::size_t>(field)];
}

QString stepFieldTitle(StepField field)
{
    static constexpr std::array<const char*, kStepFieldCount> kTitles{
        "IR Ausgang 1", "IR Ausgang 2",     "IR Ausgang 3",     "IR Ausgang 4", "Digital 1",   "Digital 2", "Digital 3",
        "Digital 4",    "Verriegelung 1+2", "Verriegelung 3+4", "COM1 Befehl",  "COM2 Befehl", "Wartezeit"};
    // Indexed by enumerator value like kNames; the titles hold only ASCII characters, so Latin-1
    // decoding reproduces them.
    return QString::fromLatin1(kTitles[static_cast<std::size_t>(field)]);
}

int stepFieldLimit(StepField field)
{
    switch (field) {
    case StepField::IR1:
    case StepField::IR2:
    case StepField::IR3:
    case StepField::IR4:
        return kIrSlotCount;
    case StepField::DO1:
    case StepField::DO2:
    case StepField::DO3:
    case StepField::DO4:
        return kDigitalActionMax;
    case StepField::Interlock12:
    case StepField::Interlock34:
        return kInterlockChoiceMax;
    case StepField::COM1:
    case StepField::COM2:
        return kUserCommandCount;
    case StepField::Wait:
        break;
    }
    // -1 marks Wait as having no limit; shownStepValue and storeStepValue both read a negative
    // limit as "keep the value".
    return -1;
}

int stepValue(const ProjectData& data, int macro, int step, StepField field)
{
    if (!inRange(macro, step))
        return 0;
    const auto i = static_cast<std::size_t>(macro);
    return valueIn(data.MacroRecord[i], data.MacroExtension[i], step, field);
}

int shownStepValue(const ProjectData& data, int macro, int step, StepField field)
{
    const int value = stepValue(data, macro, step, field);
    const int limit = stepFieldLimit(field);
    // Example: a DO field stored as 5 is above its limit of 3 and shows as 0, a stored 2 shows as
    // 2; Wait has limit -1 and always shows its stored code.
    return limit >= 0 && value > limit ? 0 : value;
}

bool storeStepValue(ProjectData& data, int macro, int step, StepField field, int value)
{
    // Wait skips the check and keeps any code; for DO1 a value of 4 (above kDigitalActionMax 3) or
    // -1 is stored as 0.
    const bool meaningful = field == StepField::Wait || (value >= 0 && value <= stepFieldLimit(field));
    // Delegating keeps the single macro and step range check in restoreStepValue.
    return restoreStepValue(data, macro, step, field, meaningful ? value : 0);
}

bool restoreStepValue(ProjectData& data, int macro, int step, StepField field, int value)
{
    if (!inRange(macro, step))
        return false;
    const auto i = static_cast<std::size_t>(macro);
    const auto s = static_cast<std::size_t>(step);
    MacroRecord& m = data.MacroRecord[i];
    // The casts truncate, so a value comes back unchanged only if it fits the field, as every
    // value read by stepValue for the same field does.
    if (field == StepField::Wait)
        m.Wait[s] = static_cast<int16_t>(value);
    else
        (*byteField(m, data.MacroExtension[i], field))[s] = static_cast<uint8_t>(value);
    return true;
}

bool stepTargetPresent(const ProjectData& data, StepField field, int value)
{
    // 0 means "nothing" for every field, so it names no target, even for digital, interlock and
    // wait fields.
    if (value == 0)
        return false;
    switch (field) {
    case StepField::IR1:
    case StepField::IR2:
    case StepField::IR3:
    case StepField::IR4:
        // Slots are numbered from 1, so value k looks at IrCodeSlot[k-1] and counts only when that
        // slot's code length is non-zero.
        return value >= 1 && value <= kIrSlotCount &&
               data.IrCodeSlot[static_cast<std::size_t>(value - 1)].CodeLength != 0;
    case StepField::COM1:
    case StepField::COM2: {
        if (value < 1 || value > kUserCommandCount)
            return false;
        const UserCommand& uc = data.UserCommand;
        const auto k = static_cast<std::size_t>(value - 1);
        // Each command has one enable flag per port; a COM1 step tests Com1Enable and a COM2 step
        // Com2Enable, and the command must also hold hex bytes.
        const Flag enable = field == StepField::COM1 ? uc.Com1Enable[k] : uc.Com2Enable[k];
        return uc.HexLength[k] > 0 && enable != 0;
    }
    default:
        // Digital, interlock and wait values name nothing that could be missing.
        return true;
    }
}

void clearMacroSteps(ProjectData& data, int macro)
{
    if (macro < 0 || macro >= kMacroCount)
        return;
    // The interlock choices go too: with the interlock modes on, the module
    // switches the outputs from them, so a cleared macro would still act.
    for (int s = 0; s < kMacroSteps; ++s)
        for (StepField field : kStepFields)
            storeStepValue(data, macro, s, field, 0);
}

QString macroValueProblem(const MacroRecord& record, const MacroExtension* extension)
{
    // The four status-register fields are checked first, each against its own maximum; they are
    // unsigned bytes, so only the upper bound can fail.
    const struct {
        const char* name;
        int value;
        int max;
    } single[] = {{"SRCheckBit", record.SRCheckBit, kStatusBitMax},
                  {"SRMacroIfClear", record.SRMacroIfClear, kStatusBitMax},
                  {"SRMacroIfSet", record.SRMacroIfSet, kStatusBitMax},
                  {"SRNextStep", record.SRNextStep, kNextStepMax}};
    for (const auto& f : single)
        if (f.value > f.max)
            return QStringLiteral("%1 = %2").arg(QLatin1String(f.name)).arg(f.value);

    const MacroExtension none;
    // Without an extension the interlock values are read from a default-constructed
    // MacroExtension, so the loop below needs no null checks.
    const MacroExtension& e = extension ? *extension : none;
    for (int s = 0; s < kMacroSteps; ++s)
        for (StepField field : kStepFields) {
            const int value = valueIn(record, e, s, field);
            // Wait is measured against kReadWaitCodeMax (32) so a read-out's 32 passes; a wait of
            // -1 at step index 0 gives "Wait (1.) = -1".
            const int max = field == StepField::Wait ? kReadWaitCodeMax : stepFieldLimit(field);
            if (value < 0 || value > max)
                return QStringLiteral("%1 (%2.) = %3").arg(QLatin1String(stepFieldName(field))).arg(s + 1).arg(value);
        }
    return {};
}

} // namespace ordel
