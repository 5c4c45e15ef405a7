/*
 * Derives what each of the 48 send buttons sends and how the test screen labels it. Macro buttons
 * map to macros 1-32. The VGA and HDMI rows find their macro by its mark in BusData1, taking the
 * lowest-numbered macro that carries it. customerTrigger builds the PXIM command and the bus
 * function and data bytes. customerButtonFaces calls it per button to build captions, accessible
 * names and tooltips.
 */
#include "link/customer_triggers.h"

#include "link/command_args.h"
#include "model/bit_ops.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"

namespace ordel {
namespace {

std::size_t at(int macro)
{
    // Macros are numbered from 1 and the settings arrays from 0, so macro 1 is index 0.
    return static_cast<std::size_t>(macro - 1);
}

int markedMacro(const PendrelSettings& s, uint8_t mark)
{
    // The scan runs upward, so when two macros carry the same mark the lower number wins.
    for (int k = 1; k <= kCustomerMacroButtons; ++k)
        if (s.BusData1[at(k)] == mark)
            return k;
    return 0;
}

// The command's tail that selects a channel: VGA nn 00, HDMI 00 nn.
QByteArray channelDigits(CustomerButtonKind kind, int channel)
{
    // The channel's digits come first for VGA and last for HDMI; the other pair is 00.
    return kind == CustomerButtonKind::VgaChannel ? Dec2(channel) + "00" : "00" + Dec2(channel);
}

} // namespace

QByteArray PendrelBusFrame(uint8_t function, uint8_t data)
{
    QByteArray frame("\x5F\x7E\x08\x52\x43", 5);
    frame.append(static_cast<char>(function));
    // Per the header, the hex digits are exchanged: function 0x12 gives 0x21.
    frame.append(static_cast<char>(SwapNibbles(function)));
    frame.append(static_cast<char>(data));
    // The two zero bytes bring the frame to 5 + 3 + 2 = 10 bytes, kBusFrameSize.
    frame.append(2, '\0');
    return frame;
}

bool isChannelMacro(const PendrelSettings& s, int macro)
{
    if (macro < 1 || macro > kCustomerMacroButtons)
        return false;
    const uint8_t data = s.BusData1[at(macro)];
    return data == kVgaMacroMark || data == kHdmiMacroMark;
}

int vgaMacro(const PendrelSettings& s)
{
    return markedMacro(s, kVgaMacroMark);
}

int hdmiMacro(const PendrelSettings& s)
{
    return markedMacro(s, kHdmiMacroMark);
}

CustomerTrigger customerTrigger(const PendrelSettings& s, int button)
{
    CustomerTrigger t;
    if (button < 0 || button >= kCustomerSendButtons)
        return t;
    if (button < kCustomerMacroButtons) {
        t.macro = button + 1;
        t.busFunction = s.BusFunc[at(t.macro)];
        // A channel macro sent from its own button selects no channel: the command carries 0000,
        // and the bus data is 0 instead of the mark byte.
        if (isChannelMacro(s, t.macro)) {
            t.command = "PXIM" + Dec2(t.macro) + "0000\r";
            t.busData = 0;
        } else {
            t.command = "PXIM" + Dec2(t.macro) + "\r";
            t.busData = s.BusData1[at(t.macro)];
        }
        return t;
    }
    const bool vga = button < kFirstHdmiButton;
    t.kind = vga ? CustomerButtonKind::VgaChannel : CustomerButtonKind::HdmiChannel;
    // For example, button 34 is VGA channel 3 (34 - 32 + 1), and button 42 is HDMI channel 3 (42 -
    // 40 + 1).
    t.channel = button - (vga ? kFirstVgaButton : kFirstHdmiButton) + 1;
    t.macro = vga ? vgaMacro(s) : hdmiMacro(s);
    if (t.macro == 0)
        return t;
    t.command = "PXIM" + Dec2(t.macro) + channelDigits(t.kind, t.channel) + "\r";
    t.busFunction = s.BusFunc[at(t.macro)];
    // On the bus, the channel number itself is the data byte.
    t.busData = static_cast<uint8_t>(t.channel);
    return t;
}

QByteArray customerMacroName(const ProjectData& data, int macro)
{
    if (macro < 1 || macro > kCustomerMacroButtons)
        return {};
    return ShownFieldText(data.MacroRecord[at(macro)].Name);
}

CustomerButtonFaces customerButtonFaces(const ProjectData& data)
{
    const PendrelSettings& s = data.PendrelSettings;
    CustomerButtonFaces faces;
    for (int k = 1; k <= kCustomerMacroButtons; ++k) {
        const CustomerTrigger t = customerTrigger(s, k - 1);
        CustomerButtonFace& face = faces.buttons[at(k)];
        face.caption = customerMacroName(data, k);
        face.name = "Macro " + Dec2(k);
        if (!face.caption.isEmpty())
            face.name += ' ' + face.caption;
        // A macro without a name stays hidden.
        face.visible = !face.caption.isEmpty();
        // The tooltip gives the button number, the name, the command with CR written out, and the
        // bus frame in hex.
        face.toolTip = QByteArray::number(k) + ' ' + face.caption + " PXIM" + Dec2(k) + "[CR]  " +
                       AsciiToHex(PendrelBusFrame(t.busFunction, t.busData), true);
    }
    // One table drives both channel rows and writes each row's heading and visibility through
    // pointers into faces.
    const struct {
        const char* row;
        int macro;
        int firstButton;
        QByteArray* heading;
        bool* headingVisible;
    } rows[] = {{"VGA", vgaMacro(s), kFirstVgaButton, &faces.vgaHeading, &faces.vgaVisible},
                {"HDMI", hdmiMacro(s), kFirstHdmiButton, &faces.hdmiHeading, &faces.hdmiVisible}};
    for (const auto& row : rows) {
        const QByteArray name = customerMacroName(data, row.macro);
        *row.heading = name;
        *row.headingVisible = row.macro != 0;
        for (int n = 1; n <= kCustomerChannels; ++n) {
            const int button = row.firstButton + n - 1;
            CustomerButtonFace& face = faces.buttons[static_cast<std::size_t>(button)];
            face.caption = "CH" + Dec2(n);
            face.name = QByteArray(row.row) + ' ' + face.caption;
            // A row without its channel macro hides all eight buttons and leaves their tooltips
            // empty.
            face.visible = row.macro != 0;
            if (row.macro == 0)
                continue;
            const CustomerTrigger t = customerTrigger(s, button);
            // The command as the tooltip shows it: CR written out.
            face.toolTip = QByteArray::number(button + 1) + ' ' + name + " " + t.command.chopped(1) + "[CR]";
        }
    }
    return faces;
}

} // namespace ordel
