#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

namespace ordel {

struct PendrelSettings;
struct ProjectData;

// How the customer variant's 32 macros and its VGA and HDMI channels are
// triggered: as a module command on the module link ("PXIM...") or as a
// frame of the customer's bus, sent from a PC port of its own.

// The send buttons of the test screen: macros 1-32, then VGA channels 1-8,
// then HDMI channels 1-8.
inline constexpr int kCustomerMacroButtons = 32;
inline constexpr int kCustomerChannels = 8;
inline constexpr int kCustomerSendButtons = kCustomerMacroButtons + 2 * kCustomerChannels;
inline constexpr int kFirstVgaButton = kCustomerMacroButtons;
inline constexpr int kFirstHdmiButton = kCustomerMacroButtons + kCustomerChannels;

// A macro's data byte that makes it the VGA or HDMI channel macro; a
// function byte that means "no bus function".
inline constexpr uint8_t kVgaMacroMark = 0xFD;
inline constexpr uint8_t kHdmiMacroMark = 0xFE;
inline constexpr uint8_t kNoBusFunction = 0xFF;

inline constexpr int kBusFrameSize = 10;
inline constexpr int kBusBaud = 9600;

// The bus frame of a function byte and a data byte:
// 5F 7E 08 52 43, the function, the function with its hex digits exchanged,
// the data, 00 00.
QByteArray PendrelBusFrame(uint8_t function, uint8_t data);

// True when macro (1-32) carries the VGA or the HDMI mark.
bool isChannelMacro(const PendrelSettings& settings, int macro);
// The lowest-numbered macro with the VGA (HDMI) mark, 1-32; 0 when none has it.
int vgaMacro(const PendrelSettings& settings);
int hdmiMacro(const PendrelSettings& settings);

enum class CustomerButtonKind { Macro, VgaChannel, HdmiChannel };

// What one send button sends.
struct CustomerTrigger {
    CustomerButtonKind kind = CustomerButtonKind::Macro;
    // 1-32; 0 for a channel button whose channel macro the project lacks.
    int macro = 0;
    // 1-8 for a channel button, else 0.
    int channel = 0;
    // The module command, ended by CR; empty when there is no macro.
    QByteArray command;
    // The bus frame's function and data byte.
    uint8_t busFunction = kNoBusFunction;
    uint8_t busData = 0;
};

// The trigger of send button 0-47 (see the constants above).
CustomerTrigger customerTrigger(const PendrelSettings& settings, int button);

// What the screen shows of the send buttons, built from the project when it
// opens. Texts are Windows-1252 bytes.
struct CustomerButtonFace {
    QByteArray caption;
    QByteArray toolTip;
    // What assistive technology calls the button: the macro's number before
    // its name ("Macro 07 Licht an"; names may repeat), a channel button's
    // row before its caption ("VGA CH01"; both rows show the same).
    QByteArray name;
    bool visible = false;
};
struct CustomerButtonFaces {
    std::array<CustomerButtonFace, kCustomerSendButtons> buttons;
    // The headings of the two channel rows: the channel macro's name.
    QByteArray vgaHeading;
    bool vgaVisible = false;
    QByteArray hdmiHeading;
    bool hdmiVisible = false;
};

CustomerButtonFaces customerButtonFaces(const ProjectData& data);

// A macro's name as the screens show it (trimmed; a name never assigned is
// empty).
QByteArray customerMacroName(const ProjectData& data, int macro);

} // namespace ordel
