#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace ordel {

struct ProjectData;

// The test terminal's send panel: a tab per output block of the module and
// 49 buttons, each sending one module command. Tabs are numbered from 1 as
// the tab strip numbers them; the IR tabs show the project's IR codes in two
// pages of 48 (page offset 0 or 48).

inline constexpr int kSendTabCount = 11;
inline constexpr int kSendButtonCount = 49;
// The stop button of the IR and macro tabs.
inline constexpr int kSendStopButton = 48;
inline constexpr int kSendPageSize = 48;

enum SendTab {
    kSendTabIr1 = 1,
    kSendTabIr4 = 4,
    kSendTabCom1 = 5,
    kSendTabCom2 = 6,
    kSendTabDigital1 = 7,
    kSendTabDigital4 = 10,
    kSendTabMacro = 11,
};

// The caption of tab 1-11 ("IR1" .. "Macro"); empty for any other number.
QString sendTabCaption(int tab);

// What one button shows after a relabelling. A button whose text is empty
// keeps the visibility it had (it is neither shown nor hidden), so a button
// hidden on an earlier tab stays hidden.
struct SendButtonLook {
    enum class Visibility { Keep, Show, Hide };
    // Caption, tooltip and accessible name change only when set.
    std::optional<QString> caption;
    std::optional<QString> toolTip;
    Visibility visibility = Visibility::Keep;
    // What assistive technology calls the button. A button of a project
    // entry says which one before its text ("IR 05 POWER", "Befehl 15
    // Beamer an", "Macro 07 Licht an"; the number alone without a text):
    // entries may have the same text, and the caption does not tell them
    // apart. A user command is named in the user's language ("Command 15
    // Beamer an" in English), never "COM 15", which sounds like a port.
    std::optional<QString> name;
};

struct SendPanelLook {
    // The page buttons "1-48" and "49-96": shown on the IR tabs only.
    bool pageButtonsVisible = false;
    std::array<SendButtonLook, kSendButtonCount> buttons{};
};

// The panel as tab `tab` shows it with the page offset, its texts taken from
// the project (IR function and model texts, user command descriptions or
// their bytes, macro names, all without surrounding blanks). Nothing for a
// tab number outside 1-11.
std::optional<SendPanelLook> sendPanelLook(const ProjectData& data, int tab, int pageOffset);

// The command (without its CR) that button `button` sends on tab `tab`:
// "PIS" + output + IR code (two digits; "00" stops the repeat), "PUS" + port
// + user command, "PR0" + output + action (0 open, 1 close, 2 toggle),
// "PMST" + macro, "PMSP". Empty for a button that sends nothing there.
QByteArray sendPanelCommand(int tab, int button, int pageOffset);

} // namespace ordel
