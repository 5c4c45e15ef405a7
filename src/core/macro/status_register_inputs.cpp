/*
 * Converts the bus bytes of the customer variant between hex text and values, builds the power-on
 * and module-address choice lists, and resets a power-on state that names no macro. The power-on
 * list reuses macroChoices, so its values are macro numbers, with only the text of entry 0
 * changed.
 */
#include "macro/status_register_inputs.h"

#include "link/command_args.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"

namespace ordel {

QByteArray busByteText(uint8_t value)
{
    return Hex2(value);
}

std::optional<uint8_t> busByteFromText(const QByteArray& text)
{
    const QByteArray digits = trimBlanks(text);
    // A box left blank, after trimming, stands for 0 and is not an error.
    if (digits.isEmpty())
        return uint8_t(0);
    if (digits.size() > 2 || !IsHexText(digits))
        return std::nullopt;
    int value = 0;
    for (char c : digits)
        value = value * 16 + hexDigitValue(c);
    return static_cast<uint8_t>(value);
}

bool isBusByteInput(const QByteArray& text)
{
    // Unlike busByteFromText, blanks are not trimmed here, and an empty text is allowed while
    // editing.
    return text.size() <= 2 && (text.isEmpty() || IsHexText(text));
}

QString invalidBusByteMessage(int macro, bool data, const QString& text)
{
    // The message numbers macros from 1.
    const int number = macro + 1;
    const QString field = data ? QStringLiteral("Data1") : QStringLiteral("Func");
    return QString::fromUtf8("Makro %1, %2: \"%3\" ist kein Hexwert 00-FF, bitte korrigieren !\r\n")
               .arg(number)
               .arg(field, text) +
           QStringLiteral("Macro %1, %2: \"%3\" is not a hex value 00-FF, please correct !")
               .arg(number)
               .arg(field, text);
}

QList<ChoiceEntry> powerOnChoices(const ProjectData& data)
{
    QList<ChoiceEntry> entries = macroChoices(data);
    // Only entry 0's text changes; its value stays 0.
    entries.first().text = "Alles 0";
    return entries;
}

bool SanitisePowerOnStatus(PendrelSettings& settings)
{
    // Values 0-32 are kept; 33 or more becomes 0.
    if (settings.PowerOnStatus <= kMacroChoiceMax)
        return false;
    settings.PowerOnStatus = 0;
    return true;
}

QList<ChoiceEntry> moduleAddressChoices()
{
    QList<ChoiceEntry> entries;
    entries.reserve(256);
    for (int a = 0; a < 256; ++a)
        entries.append({Dec3(static_cast<uint8_t>(a)) + " 0x" +
                            busByteText(static_cast<uint8_t>(a)),
                        a});
    return entries;
}

} // namespace ordel
