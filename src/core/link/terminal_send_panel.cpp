/*
 * Builds what the test terminal's send panel shows on one tab and the module command that each of
 * its buttons sends. sendPanelLook picks one of four tab builders by tab number, and each builder
 * fills all 49 button looks from project texts or fixed captions. sendPanelCommand maps the same
 * tab, button and page offset to a command string. Both apply the same page rule, in which only an
 * offset of exactly 48 selects the second IR page, so a button sends the entry it shows.
 */
#include "link/terminal_send_panel.h"

#include "base/cp1252.h"
#include "link/command_args.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

namespace ordel {
namespace {

using Visibility = SendButtonLook::Visibility;

// The last two digits of "00" and the number.
QString tipText(int n, const QString& text)
{
    // tipText(5, "POWER") gives "[5] POWER"; the number is written as it is.
    return QStringLiteral("[%1] %2").arg(n).arg(text);
}

// The look of entry n of a block: its caption and tooltip, and its name,
// the block's stem and n in two digits before the caption. A non-empty
// caption shows the button, an empty one leaves its visibility alone.
SendButtonLook entryLook(const QString& stem, int n, const QString& caption, const QString& toolTip)
{
    // For stem "Macro", n 7 and caption "Licht an", the name is "Macro 07 Licht an"; with an empty
    // caption it stays "Macro 07".
    QString name = stem + u' ' + QString::fromLatin1(Dec2(n));
    if (!caption.isEmpty())
        name += u' ' + caption;
    return {caption, toolTip, caption.isEmpty() ? Visibility::Keep : Visibility::Show, name};
}

// A fixed button uses the same text for its caption, tooltip and name, and it is always made
// visible.
SendButtonLook fixedLook(const QString& text)
{
    return {text, text, Visibility::Show, text};
}

// Caption, tooltip and name stay unset, so they keep their old values, and the button is hidden.
SendButtonLook hidden()
{
    return {std::nullopt, std::nullopt, Visibility::Hide, std::nullopt};
}

QString shown(QByteArrayView field)
{
    return fromCp1252(ShownFieldText(field));
}

// What a user command's button reads: its description, or, without one,
// its bytes with a zero byte shown as "|".
QString userCommandText(const UserCommand& commands, int index)
{
    const auto& description = commands.Description[static_cast<std::size_t>(index)];
    if (!IsBlankOrNul(description))
        return shown(description.raw());
    const QByteArray hex = ShownFieldText(commands.HexData[static_cast<std::size_t>(index)]);
    return fromCp1252(HexToAscii(hex, true));
}

// Slots are read at k - 1, so page 1 shows slots 0-47 as IR 01-48 and page 2 shows slots 48-95 as
// IR 49-96.
void irTab(const ProjectData& data, int pageOffset, SendPanelLook& look)
{
    look.pageButtonsVisible = true;
    for (int i = 0; i < kSendPageSize; ++i) {
        const int k = i + 1 + pageOffset;
        const auto& slot = data.IrCodeSlot[static_cast<std::size_t>(k - 1)];
        const QString function = shown(slot.FunctionText.raw());
        const QString model = shown(slot.ModelText.raw());
        look.buttons[static_cast<std::size_t>(i)] =
            entryLook(QStringLiteral("IR"), k, function, tipText(k, model + u' ' + function));
    }
    look.buttons[kSendStopButton] = fixedLook(QStringLiteral("Repeat stop"));
}

// Both COM tabs show the same user command list; only sendPanelCommand tells the two ports apart.
void comTab(const ProjectData& data, SendPanelLook& look)
{
    // Not "COM" as on the tab: "COM 01" is heard as the port COM1.
    const QString stem = germanOrEnglish("Befehl", "Command");
    for (int i = 0; i < kUserCommandCount; ++i) {
        const QString text = userCommandText(data.UserCommand, i);
        look.buttons[static_cast<std::size_t>(i)] = entryLook(stem, i + 1, text, tipText(i + 1, text));
    }
    look.buttons[kSendStopButton] = hidden();
}

// Only the first three buttons act here, and sendPanelCommand returns nothing for button 3 and
// above on these tabs.
void digitalTab(SendPanelLook& look)
{
    look.buttons[0] = fixedLook(QStringLiteral("Kontakt öffnen (low)"));
    look.buttons[1] = fixedLook(QStringLiteral("Kontakt schliessen (high)"));
    look.buttons[2] = fixedLook(QStringLiteral("Kontakt wegseln (toggle)"));
    for (int i = 3; i < kSendButtonCount; ++i)
        look.buttons[static_cast<std::size_t>(i)] = hidden();
}

void macroTab(const ProjectData& data, SendPanelLook& look)
{
    for (int i = 0; i < kMacroCount; ++i) {
        const QString name = shown(data.MacroRecord[static_cast<std::size_t>(i)].Name.raw());
        look.buttons[static_cast<std::size_t>(i)] =
            entryLook(QStringLiteral("Macro"), i + 1, name, tipText(i + 1, name));
    }
    for (int i = kMacroCount; i < kSendStopButton; ++i)
        look.buttons[static_cast<std::size_t>(i)] = hidden();
    look.buttons[kSendStopButton] = fixedLook(QStringLiteral("Makro abbrechen"));
}

bool isIrTab(int tab)
{
    return tab >= kSendTabIr1 && tab <= kSendTabIr4;
}

bool isDigitalTab(int tab)
{
    return tab >= kSendTabDigital1 && tab <= kSendTabDigital4;
}

} // namespace

QString sendTabCaption(int tab)
{
    // The table is indexed by tab - 1, so tab 1 is "IR1" and tab 11 is "Macro".
    static const char* const captions[kSendTabCount] = {"IR1",       "IR2",       "IR3",       "IR4",
                                                        "COM1",      "COM2",      "Digital 1", "Digital 2",
                                                        "Digital 3", "Digital 4", "Macro"};
    if (tab < 1 || tab > kSendTabCount)
        return {};
    return QString::fromLatin1(captions[tab - 1]);
}

std::optional<SendPanelLook> sendPanelLook(const ProjectData& data, int tab, int pageOffset)
{
    if (tab < 1 || tab > kSendTabCount)
        return std::nullopt;
    SendPanelLook look;
    // Any page offset other than exactly 48 shows the first page, which is the same rule
    // sendPanelCommand applies.
    if (isIrTab(tab))
        irTab(data, pageOffset == kSendPageSize ? kSendPageSize : 0, look);
    else if (tab == kSendTabCom1 || tab == kSendTabCom2)
        comTab(data, look);
    else if (isDigitalTab(tab))
        digitalTab(look);
    else
        macroTab(data, look);
    return look;
}

QByteArray sendPanelCommand(int tab, int button, int pageOffset)
{
    if (button < 0 || button >= kSendButtonCount)
        return {};
    // On tab 2 with page offset 48, button 4 gives k = 4 + 1 + 48 = 53 and the command "PIS2"
    // followed by Dec2(53); the stop button sends code "00".
    if (isIrTab(tab)) {
        const QByteArray output = QByteArray::number(tab);
        if (button == kSendStopButton)
            return "PIS" + output + "00";
        const int k = button + 1 + (pageOffset == kSendPageSize ? kSendPageSize : 0);
        return "PIS" + output + Dec2(k);
    }
    if (tab == kSendTabCom1 || tab == kSendTabCom2) {
        if (button >= kUserCommandCount)
            return {};
        // The port is counted from the first COM tab, so tab 6 gives port 2, and button 14 there
        // sends user command 15.
        return "PUS" + QByteArray::number(tab - kSendTabCom1 + 1) + Dec2(button + 1);
    }
    if (isDigitalTab(tab)) {
        if (button > 2)
            return {};
        // Tab 9 is digital output 3, so button 2 there sends "PR032".
        return "PR0" + QByteArray::number(tab - kSendTabDigital1 + 1) + QByteArray::number(button);
    }
    if (tab == kSendTabMacro) {
        if (button == kSendStopButton)
            return "PMSP";
        if (button >= kMacroCount)
            return {};
        return "PMST" + Dec2(button + 1);
    }
    return {};
}

} // namespace ordel
