/*
 * Sends customer triggers to the emulated module, whose customer variant sits on the module link
 * while its bus answers on COM3. SendCustomerTrigger turns a 0-based button index into either a
 * PXIM command on the link or a bus frame on a chosen port. It reports what is shown and whether a
 * poll should follow. customerButtonFaces derives each button's caption, tool tip, name and
 * visibility from the macro names and the bus tables. The fixture copies the project's bus tables
 * into the module, so both sides pick the same channel macros.
 */
#include "link/customer_send.h"
#include "link/customer_triggers.h"
#include "link/link_state.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "sim/linked_module_test.h"
#include "sim/simulated_link.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

using namespace ordel;
using namespace ordel::sim;
using namespace ordel::test;

namespace {

// The spaced hex text ends in a blank after its last byte; trimming it lets frames compare as
// plain "5F ... 00" strings.
QByteArray hex(const QByteArray& bytes)
{
    return AsciiToHex(bytes, false).trimmed();
}

// Macro 3 plain, macro 5 the VGA macro, macro 7 a second VGA mark, macro 6
// the HDMI macro, macro 12 plain with a two-digit number, macro 9 without a
// bus function.
PendrelSettings customerProject()
{
    PendrelSettings s;
    // A BusFunc of 0xFF marks a macro as having no bus function, so every macro not set below has
    // none. Macro 9 keeps 0xFF although its data is set, which the "no bus function" case relies
    // on.
    s.BusFunc.fill(0xFF);
    s.BusData1.fill(0xFF);
    // Macro numbers are 1-based while the arrays are 0-based, hence macro - 1.
    auto set = [&](int macro, uint8_t function, uint8_t data) {
        s.BusFunc[static_cast<std::size_t>(macro - 1)] = function;
        s.BusData1[static_cast<std::size_t>(macro - 1)] = data;
    };
    set(3, 0x21, 0x05);
    set(5, 0x30, kVgaMacroMark);
    set(6, 0x4A, kHdmiMacroMark);
    set(7, 0x77, kVgaMacroMark);
    set(12, 0x0C, 0x80);
    set(9, 0xFF, 0x01);
    return s;
}

// The customer project with only the given macros named (0-based index).
ProjectData customerProjectNamed(std::initializer_list<std::pair<int, const char*>> names)
{
    ProjectData data;
    data.PendrelSettings = customerProject();
    // Every name is cleared first, because a macro without a name gets no button.
    for (auto& m : data.MacroRecord)
        m.Name = "";
    for (const auto& [macro, name] : names)
        data.MacroRecord[static_cast<std::size_t>(macro)].Name = name;
    return data;
}

// The customer variant on the module link (COM1) and its bus on COM3.
class CustomerSend : public LinkedModuleTest {
protected:
    void SetUp() override
    {
        LinkedModuleTest::SetUp();
        module().customerVariant = true;
        // The module must hold the same bus tables as the project, or it would look for its VGA
        // and HDMI macros in different places than the sender does.
        module().customer.busFunc = settings.BusFunc;
        module().customer.busData1 = settings.BusData1;
        sim->addBusPort(QStringLiteral("COM3"));
        // Records each opened port's settings, so the trigger test can check one opening per bus
        // send and the line settings used.
        sim->provider.onOpen = [this](FakeSerialPort& port) { opened << port.config(); };
    }

    PendrelSettings settings = customerProject();
    FakePrompter prompts;
    QList<PortConfig> opened;
};

} // namespace

TEST(CustomerBusFrame, FrameOfFunctionAndData)
{
    // In each expected frame the seventh byte is the function with its two hex digits swapped
    // (0x21 gives 0x12, 0x05 gives 0x50). The eighth byte is the data, and two zero bytes follow.
    EXPECT_EQ(hex(PendrelBusFrame(0x21, 0x05)), QByteArray("5F 7E 08 52 43 21 12 05 00 00"));
    EXPECT_EQ(hex(PendrelBusFrame(0xFF, 0x00)), QByteArray("5F 7E 08 52 43 FF FF 00 00 00"));
    EXPECT_EQ(hex(PendrelBusFrame(0x05, 0xFE)), QByteArray("5F 7E 08 52 43 05 50 FE 00 00"));
}

TEST_F(CustomerSend, EachTriggerKindOnBothPaths)
{
    struct Case {
        const char* name;
        int button;
        QByteArray command;
        QByteArray frame;
        int startedMacro;
        uint8_t vga, hdmi;
    };
    // Buttons are 0-based and macros 1-based, so button 2 sends PXIM03. Channel macros add two
    // digit pairs, the VGA channel first and the HDMI channel second. HDMI channel 3 thus gives
    // PXIM060003, and on the bus the frame's data byte becomes 03. Pressing a channel macro's own
    // button sends channel 00 in both pairs.
    const Case cases[] = {
        {"macro", 2, "PXIM03\r", "5F 7E 08 52 43 21 12 05 00 00", 3, 1, 2},
        {"macro 12", 11, "PXIM12\r", "5F 7E 08 52 43 0C C0 80 00 00", 12, 1, 2},
        {"the VGA macro itself", 4, "PXIM050000\r", "5F 7E 08 52 43 30 03 00 00 00", 5, 1, 2},
        {"the HDMI macro itself", 5, "PXIM060000\r", "5F 7E 08 52 43 4A A4 00 00 00", 6, 1, 2},
        // The lower of two VGA macros serves the channels.
        {"VGA channel 2", kFirstVgaButton + 1, "PXIM050200\r", "5F 7E 08 52 43 30 03 02 00 00", 5, 2, 2},
        {"VGA channel 8", kFirstVgaButton + 7, "PXIM050800\r", "5F 7E 08 52 43 30 03 08 00 00", 5, 8, 2},
        {"HDMI channel 3", kFirstHdmiButton + 2, "PXIM060003\r", "5F 7E 08 52 43 4A A4 03 00 00", 6, 1, 3},
    };
    for (const Case& c : cases) {
        for (const CustomerPath path : {CustomerPath::ModuleLink, CustomerPath::Bus}) {
            const bool bus = path == CustomerPath::Bus;
            const std::string name = std::string(c.name) + (bus ? " on the bus" : " on the link");
            // The customer state is reset each round, so the lists and channels reflect only this
            // send. The expected 1 and 2 are what the reset state holds when a send leaves a
            // channel alone.
            sim->module.clearLog();
            module().customer = {};
            module().customer.busFunc = settings.BusFunc;
            module().customer.busData1 = settings.BusData1;

            const CustomerSendResult r = SendCustomerTrigger(settings, c.button, path, QStringLiteral("COM3:"));
            EXPECT_TRUE(r.shown) << name;
            EXPECT_TRUE(r.pollAfter) << name;
            if (bus) {
                // A bus send puts nothing on the module link. LastCommand shows the spaced hex
                // frame with its trailing blank, and LastInput stays empty because this bus gives
                // no answer unless one is set.
                EXPECT_TRUE(sent().isEmpty()) << name;
                ASSERT_EQ(module().customer.busFrames.size(), 1) << name;
                EXPECT_EQ(hex(module().customer.busFrames.first()), c.frame) << name;
                EXPECT_EQ(r.lastCommand, "LastCommand: " + c.frame + ' ') << name;
                EXPECT_EQ(r.lastInput, QByteArray("LastInput: ")) << name;
            } else {
                // The sent log holds commands without their carriage return, while LastCommand
                // keeps it.
                EXPECT_EQ(sent(), QList<QByteArray>{c.command.chopped(1)}) << name;
                EXPECT_TRUE(module().customer.busFrames.isEmpty()) << name;
                EXPECT_EQ(r.lastCommand, "LastCommand: " + c.command) << name;
                EXPECT_EQ(r.lastInput, QByteArray("LastInput: OK\r\n")) << name;
            }
            EXPECT_EQ(module().customer.triggeredMacros, QList<int>{c.startedMacro}) << name;
            EXPECT_EQ(module().customer.vga, c.vga) << name;
            EXPECT_EQ(module().customer.hdmi, c.hdmi) << name;
        }
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Every bus frame went out on its own port at 9600 baud, 8N1.
    EXPECT_EQ(opened.size(), 7);
    for (const PortConfig& config : opened)
        EXPECT_EQ(config, (PortConfig{9600, 'N', 8, 1}));
}

TEST_F(CustomerSend, ABusAnswerIsShownAsHex)
{
    // The answer bytes 0x06 and 0x0D are shown as spaced hex, "06 0D ", after the label.
    module().customer.busAnswer = QByteArray("\x06\r", 2);
    const CustomerSendResult r = SendCustomerTrigger(settings, 2, CustomerPath::Bus, QStringLiteral("COM3:"));
    EXPECT_EQ(r.lastInput, QByteArray("LastInput: 06 0D "));
}

TEST_F(CustomerSend, WhatIsNotSent)
{
    PendrelSettings noChannels = settings;
    // With every data byte 0x01, no macro is marked as a channel macro, so the channel buttons
    // find nothing to send.
    noChannels.BusData1.fill(0x01);
    const QString vgaMissing = QString::fromUtf8("Data1 0xFD für VGA CH nicht festgelegt !");
    const QString hdmiMissing = QString::fromUtf8("Data1 0xFE für HDMI CH nicht festgelegt !");
    struct Case {
        const char* name;
        const PendrelSettings* project;
        int button;
        CustomerPath path;
        QString port;
        QStringList warnings;
        bool shown;
        bool pollAfter;
        QByteArray lastInput;
    };
    // Missing channel macros warn but still ask for a poll; only a missing bus function suppresses
    // it. With port "----" the frame counts as shown but no port is opened. An absent port gives a
    // warning naming it, and LastInput holds the open error text in hex.
    const Case cases[] = {
        {"no VGA macro", &noChannels, kFirstVgaButton, CustomerPath::ModuleLink, "COM3:", {vgaMissing}, false, true, {}},
        {"no HDMI macro", &noChannels, kFirstHdmiButton + 7, CustomerPath::Bus, "COM3:", {hdmiMissing}, false, true,
         {}},
        {"no bus function", &settings, 8, CustomerPath::Bus, "COM3:", {"MacroFunc Adr Value = 0xFF "}, false, false,
         {}},
        // The frame is shown, nothing goes out, and the state is polled.
        {"no port chosen", &settings, 2, CustomerPath::Bus, "----", {}, true, true, "LastInput: "},
        {"port absent", &settings, 2, CustomerPath::Bus, "COM6:", {"COM6 missing"}, true, true,
         "LastInput: " + AsciiToHex("ERROR OPEN PORT", false)},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        sim->module.clearLog();
        module().customer.busFrames.clear();
        const CustomerSendResult r = SendCustomerTrigger(*c.project, c.button, c.path, c.port);
        EXPECT_EQ(prompts.texts(), c.warnings) << c.name;
        EXPECT_EQ(r.shown, c.shown) << c.name;
        EXPECT_EQ(r.pollAfter, c.pollAfter) << c.name;
        EXPECT_EQ(r.lastInput, c.lastInput) << c.name;
        // In none of these cases does anything reach the module or the bus, and no macro starts.
        EXPECT_TRUE(sent().isEmpty()) << c.name;
        EXPECT_TRUE(module().customer.busFrames.isEmpty()) << c.name;
        EXPECT_TRUE(module().customer.triggeredMacros.isEmpty()) << c.name;
    }
}

TEST_F(CustomerSend, ModuleLinkClosedShowsTheCommandWithoutReply)
{
    // With the link closed, the command is still reported with its carriage return, no reply text
    // follows, and a poll is still requested.
    ClosePort();
    const CustomerSendResult r = SendCustomerTrigger(settings, 2, CustomerPath::ModuleLink, QString());
    EXPECT_EQ(r.lastCommand, QByteArray("LastCommand: PXIM03\r"));
    EXPECT_EQ(r.lastInput, QByteArray("LastInput: "));
    EXPECT_TRUE(r.pollAfter);
    EXPECT_TRUE(sent().isEmpty());
}

TEST(CustomerButtons, CaptionsToolTipsAndChannelRows)
{
    // Index 2 has leading blanks and index 19 a twenty-character name. Indices 4 and 5 are the VGA
    // and HDMI macros, so their names head the channel rows.
    ProjectData data = customerProjectNamed({{2, "  Kino an"}, {4, "Beamer"}, {5, "Monitor"}, {19, "Zwanzig Zeichen Name"}});

    const CustomerButtonFaces f = customerButtonFaces(data);
    EXPECT_EQ(f.buttons[2].caption, QByteArray("Kino an"));
    EXPECT_TRUE(f.buttons[2].visible);
    // The tool tip joins the 1-based macro number, the trimmed name, and the command with [CR] for
    // its line end. Two blanks and the frame in hex without blanks follow.
    EXPECT_EQ(f.buttons[2].toolTip, QByteArray("3 Kino an PXIM03[CR]  5F7E0852432112050000"));
    // A channel macro's own frame carries data 0.
    EXPECT_EQ(f.buttons[4].toolTip, QByteArray("5 Beamer PXIM05[CR]  5F7E0852433003000000"));
    EXPECT_EQ(f.buttons[19].caption, QByteArray("Zwanzig Zeichen Name"));
    // A macro without a name has no button.
    EXPECT_FALSE(f.buttons[0].visible);
    EXPECT_FALSE(f.buttons[6].visible);

    EXPECT_TRUE(f.vgaVisible);
    EXPECT_EQ(f.vgaHeading, QByteArray("Beamer"));
    EXPECT_EQ(f.buttons[kFirstVgaButton].caption, QByteArray("CH01"));
    // A channel button's tool tip starts with the button's own 1-based number and the channel
    // macro's name, and carries no frame. VGA channel 3 sends PXIM050300.
    EXPECT_EQ(f.buttons[kFirstVgaButton + 2].toolTip, QByteArray("35 Beamer PXIM050300[CR]"));
    EXPECT_TRUE(f.hdmiVisible);
    EXPECT_EQ(f.hdmiHeading, QByteArray("Monitor"));
    EXPECT_EQ(f.buttons[kFirstHdmiButton + 7].caption, QByteArray("CH08"));
    EXPECT_EQ(f.buttons[kFirstHdmiButton + 7].toolTip, QByteArray("48 Monitor PXIM060008[CR]"));
    for (int i = kFirstVgaButton; i < kCustomerSendButtons; ++i)
        EXPECT_TRUE(f.buttons[static_cast<std::size_t>(i)].visible) << i;

    // Without channel macros neither row nor heading shows.
    data.PendrelSettings.BusData1.fill(0);
    const CustomerButtonFaces none = customerButtonFaces(data);
    EXPECT_FALSE(none.vgaVisible);
    EXPECT_FALSE(none.hdmiVisible);
    for (int i = kFirstVgaButton; i < kCustomerSendButtons; ++i)
        EXPECT_FALSE(none.buttons[static_cast<std::size_t>(i)].visible) << i;
}

// Two macros of the same name show the same caption; the buttons' names tell
// them apart, and the channel buttons' names their row.
TEST(CustomerButtons, NamesTellMacrosOfTheSameNameApart)
{
    const ProjectData data = customerProjectNamed({{0, "Licht an"}, {6, " Licht an"}});

    const CustomerButtonFaces f = customerButtonFaces(data);
    EXPECT_EQ(f.buttons[0].caption, QByteArray("Licht an"));
    EXPECT_EQ(f.buttons[6].caption, QByteArray("Licht an"));
    // The name combines the two-digit macro number with the trimmed name, so it stays distinct
    // when captions match.
    EXPECT_EQ(f.buttons[0].name, QByteArray("Macro 01 Licht an"));
    EXPECT_EQ(f.buttons[6].name, QByteArray("Macro 07 Licht an"));
    EXPECT_EQ(f.buttons[31].name, QByteArray("Macro 32")) << "without a name, the number alone";
    EXPECT_EQ(f.buttons[kFirstVgaButton].name, QByteArray("VGA CH01"));
    EXPECT_EQ(f.buttons[kFirstHdmiButton + 7].name, QByteArray("HDMI CH08"));
}
