/*
 * Builds the IR editor's widget-free texts from language-file entries and fixed German help texts.
 * It covers lock-time entries, row captions, and learn mode names and their parsing. It also
 * builds the information box, which joins the four mode helps with the module's IR version.
 */
#include "ir/ir_editor_texts.h"

#include "base/cp1252.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

namespace ordel {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString IrLockTimeEntryText(int seconds)
{
    // For 5 the text is "    5" (five characters), for 60 it is "    60"; longer numbers lose
    // leading blanks first.
    return (QStringLiteral("    ") + QString::number(seconds)).right(6) + QLatin1Char(' ') + LanguageText(1007);
}

QString IrRowCaption(int slot, bool twoDigits)
{
    const QString number = QString::number(slot + 1);
    // Padding only fills up to two digits and never cuts: slot 99 gives "100" unchanged.
    return QStringLiteral("IR Command ") + (twoDigits ? number.rightJustified(2, QLatin1Char('0')) : number);
}

QString IrLearnModeText(int mode)
{
    if (mode < 1 || mode > 4)
        return {};
    // Mode names are the consecutive language entries after 1007, so mode 3 reads entry 1010.
    return QString::number(mode) + QLatin1Char(' ') + LanguageText(1007 + mode);
}

int IrLearnModeOfText(const QString& modeText)
{
    const QString trimmed = modeText.trimmed();
    // Only the first digit counts: "12 x" gives 1, and a text starting with a letter gives 0.
    if (trimmed.isEmpty() || !trimmed.at(0).isDigit())
        return 0;
    return trimmed.at(0).digitValue();
}

QString LearnModeHelpText(int mode)
{
    const QString repeatExamples =
        QString::fromUtf8("Beispiele sind hierfür: Lautstärke +/- , Helligkeit +/- , Kontrast +/- , usw.");
    switch (mode) {
    case 1:
        return QString::fromUtf8("Dieser Lern-Modus ist grundsätzlich für die meisten IR-Fernbedienungen gedacht.") +
               kCrLf + QString::fromUtf8("Toggle-Bits im RC5 und RC6 Code werden automatisch berücksichtigt !");
    case 2:
        return QString::fromUtf8("In seltenen Fällen ist es besser diesen Lern-Modus zu nutzen, um mit schwierigen "
                                 "IR-Codes arbeiten zu können.");
    case 3:
        return QString::fromUtf8("Wiederhol-Codes sind Bedienvorgänge für kontinuierliche Funktionen.") + kCrLf +
               repeatExamples;
    case 4:
        return QString::fromUtf8("Schwierige Wiederhol-Codes sind Bedienvorgänge für kontinuierliche Funktionen mit "
                                 "schwer lernbaren Fernbedienungen.") +
               kCrLf + repeatExamples;
    default:
        return {};
    }
}

QString IrEditorInfoText(const DeviceInfo& device)
{
    QString text;
    // Each mode gets a caption line made of entry 961 and its number, then its help, then a blank
    // line.
    for (int n = 1; n <= 4; ++n)
        text += LanguageText(961) + QLatin1Char(' ') + QString::number(n) + kCrLf + LearnModeHelpText(n) + kCrLf + kCrLf;
    text += kCrLf;
    // A NUL would end the text of the box there; the version ends at it.
    if (IsBlankOrNul(device.IrVersion))
        text += QStringLiteral("IRVersion: ???");
    else
        text += QStringLiteral("IRVersion:") + fromCp1252(TrimAtNul(device.IrVersion.raw()));
    text += kCrLf + kCrLf + LanguageText(962) + kCrLf + LanguageText(963) + QStringLiteral(" .") + kCrLf;
    return text;
}

} // namespace ordel
