/*
 * Builds the choice lists the step editors show for each StepField; every list starts with value 0
 * shown as "-" except the wait list, which names codes 0-31 by their texts. The IR and command
 * lists skip entries with nothing to show, so there a list index and a value can differ and
 * entries must be found by value. stepChoices picks the builder for a field.
 */
#include "macro/step_choices.h"

#include "base/cp1252.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

namespace ordel {
namespace {

const QString kNothing = QStringLiteral("-");

StepChoices startList()
{
    return {{0, kNothing}};
}

// Bytes below 32 would break the line of a list entry.
QByteArray visibleBytes(QByteArray bytes)
{
    // Control bytes become '|', so a CR LF pair shows as "||".
    for (char& c : bytes)
        if (static_cast<uint8_t>(c) < 32)
            c = '|';
    return bytes;
}

} // namespace

QString twoDigitNumber(int number)
{
    // number % 100 keeps two digits: 7 gives "07", 123 gives "23".
    return QStringLiteral("%1").arg(number % 100, 2, 10, QLatin1Char('0'));
}

QString macroSelectorText(const ProjectData& data, int macro)
{
    if (macro < 0 || macro >= kMacroCount)
        return {};
    // Macros are shown from 1, so macro 0 appears as "01".
    return LanguageText(1051) + twoDigitNumber(macro + 1) + QStringLiteral(" - ") +
           fromCp1252(ShownFieldText(data.MacroRecord[static_cast<std::size_t>(macro)].Name));
}

StepChoices irChoices(const ProjectData& data)
{
    StepChoices out = startList();
    for (int k = 1; k <= kIrSlotCount; ++k) {
        const IrCodeSlot& slot = data.IrCodeSlot[static_cast<std::size_t>(k - 1)];
        // A slot whose Repeat is non-zero is marked with " *" before its texts.
        const QByteArray label = QByteArray(slot.Repeat != 0 ? " *" : " ") + ShownFieldText(slot.ModelText) + ' ' +
                                 ShownFieldText(slot.FunctionText);
        // A slot that holds a code is listed even without a text, so that a
        // step playing it can show it.
        if (IsBlankOrNul(label) && slot.CodeLength == 0)
            continue;
        out.append({k, twoDigitNumber(k) + fromCp1252(label)});
    }
    return out;
}

StepChoices commandChoices(const ProjectData& data)
{
    StepChoices out = startList();
    const UserCommand& uc = data.UserCommand;
    for (int n = 1; n <= kUserCommandCount; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        QByteArray label = ShownFieldText(uc.Description[k]);
        // A command without a description is shown by its hex data as text; if that is blank too,
        // the command is left out.
        if (IsBlankOrNul(label))
            label = HexToAscii(ShownFieldText(uc.HexData[k]), true);
        if (IsBlankOrNul(label))
            continue;
        out.append({n, twoDigitNumber(n) + QLatin1Char(' ') + fromCp1252(visibleBytes(label))});
    }
    return out;
}

StepChoices digitalChoices()
{
    StepChoices out = startList();
    for (int v = 1; v <= kDigitalActionMax; ++v)
        out.append({v, LanguageText(1071 + v)});
    return out;
}

StepChoices interlockChoices(int pair)
{
    StepChoices out = startList();
    // Pair 0 (outputs 1+2) and pair 1 (3+4) each use three consecutive language texts; any pair
    // other than 0 gets the second set.
    const int first = pair == 0 ? 1078 : 1081;
    for (int v = 1; v <= kInterlockChoiceMax; ++v)
        out.append({v, LanguageText(first + v - 1)});
    return out;
}

StepChoices waitChoices()
{
    StepChoices out;
    // Only codes 0-31 are listed; a read-out's 32 has no entry here.
    for (int code = 0; code <= kWaitCodeMax; ++code)
        out.append({code, WaitIndexText(static_cast<int16_t>(code))});
    return out;
}

StepChoices stepChoices(const ProjectData& data, StepField field)
{
    switch (field) {
    case StepField::IR1:
    case StepField::IR2:
    case StepField::IR3:
    case StepField::IR4:
        return irChoices(data);
    case StepField::DO1:
    case StepField::DO2:
    case StepField::DO3:
    case StepField::DO4:
        return digitalChoices();
    case StepField::Interlock12:
        return interlockChoices(0);
    case StepField::Interlock34:
        return interlockChoices(1);
    case StepField::COM1:
    case StepField::COM2:
        return commandChoices(data);
    case StepField::Wait:
        break;
    }
    // Only Wait reaches this return.
    return waitChoices();
}

} // namespace ordel
