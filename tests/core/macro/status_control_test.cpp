/*
 * Tests status-register helpers for macros. It covers the macro, next-step and power-on choice
 * lists, whose entries each carry their own index as value. It also covers accessors that map
 * control columns to record fields and the sanitising of next-step links and the power-on status.
 * Next-step names, hex bus bytes and module addresses are checked too.
 */
#include "macro/status_control.h"

#include "model/project_data.h"
#include "macro/status_register_inputs.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

// Entry 0 is "-", or "Alles 0" in the power-on list; entry n is n, a blank and the trimmed name.
// That gives 33 macro entries and 9 next-step entries. outOfRangeChoice keeps a value the lists
// lack, with its number first.
TEST(StatusControl, ChoiceListsHoldTheValueAtItsIndex)
{
    ProjectData data;
    data.MacroRecord[0].Name = " Alles aus ";
    data.MacroRecord[31].Name = "Ende";
    data.PendrelSettings.NextStepName[0] = "NStep1";
    data.PendrelSettings.NextStepName[7] = "  Sprung";

    const QList<ChoiceEntry> macros = macroChoices(data);
    ASSERT_EQ(macros.size(), 33);
    EXPECT_EQ(macros[0].text, "-");
    EXPECT_EQ(macros[1].text, "1 Alles aus");
    EXPECT_EQ(macros[2].text, "2 "); // never named
    EXPECT_EQ(macros[32].text, "32 Ende");
    for (int i = 0; i < macros.size(); ++i)
        EXPECT_EQ(macros[i].value, i);

    const QList<ChoiceEntry> steps = nextStepChoices(data);
    ASSERT_EQ(steps.size(), 9);
    EXPECT_EQ(steps[0].text, "-");
    EXPECT_EQ(steps[1].text, "1 NStep1");
    EXPECT_EQ(steps[8].text, "8 Sprung");
    EXPECT_EQ(steps[8].value, 8);

    const QList<ChoiceEntry> powerOn = powerOnChoices(data);
    ASSERT_EQ(powerOn.size(), 33);
    EXPECT_EQ(powerOn[0].text, "Alles 0");
    EXPECT_EQ(powerOn[32].text, "32 Ende");

    const ChoiceEntry invalid = outOfRangeChoice(40);
    EXPECT_EQ(invalid.value, 40);
    EXPECT_TRUE(invalid.text.startsWith("40 "));
}

// Writing 1, 2, 3, 4 in kMacroControls order proves the order CheckBit, MacroIfClear, MacroIfSet,
// NextStep. The five link fields follow their record order, and the trailing array stays empty.
TEST(StatusControl, FieldsOfTheColumns)
{
    MacroRecord macro;
    int value = 1;
    for (MacroControl control : kMacroControls)
        macroControlField(macro, control) = static_cast<uint8_t>(value++);
    EXPECT_EQ(macro.SRCheckBit, 1);
    EXPECT_EQ(macro.SRMacroIfClear, 2);
    EXPECT_EQ(macro.SRMacroIfSet, 3);
    EXPECT_EQ(macro.SRNextStep, 4);
    EXPECT_EQ(macroControlMax(MacroControl::CheckBit), 32);
    EXPECT_EQ(macroControlMax(MacroControl::NextStep), 8);

    NextStepRecord step;
    value = 1;
    for (NextStepLink link : kNextStepLinks)
        nextStepLinkField(step, link) = static_cast<uint8_t>(value++);
    EXPECT_EQ(step, (NextStepRecord{1, 2, 3, 4, 5, {}}));
}

// Links above 32 become 0, while 32 and the trailing bytes are kept. A call returns true only when
// it changed something, so the second call is false. A power-on status of 40 resets to 0.
TEST(StatusControl, SanitisingClearsOnlyLinksAboveThirtyTwo)
{
    PendrelSettings p;
    p.NextStep[2] = {32, 33, 0, 255, 7, {9, 9, 9}};
    EXPECT_TRUE(SanitiseNextSteps(p));
    EXPECT_EQ(p.NextStep[2], (NextStepRecord{32, 0, 0, 0, 7, {9, 9, 9}}));
    EXPECT_FALSE(SanitiseNextSteps(p));

    p.PowerOnStatus = 32;
    EXPECT_FALSE(SanitisePowerOnStatus(p));
    p.PowerOnStatus = 40;
    EXPECT_TRUE(SanitisePowerOnStatus(p));
    EXPECT_EQ(p.PowerOnStatus, 0);
}

// Names are trimmed, then cut or padded with spaces to 8 bytes. Storing returns false when the
// bytes would not change (" NStep2" trims to the stored name) and for an index outside 0..7.
TEST(StatusControl, NextStepNamesAreTrimmedAndFitted)
{
    PendrelSettings p;
    p.NextStepName[1] = "NStep2";
    struct Case {
        QByteArray typed;
        QByteArray stored;
    } cases[] = {
        {"  Tor  ", "Tor     "},
        {"Abcdefghij", "Abcdefgh"},
        {"", "        "},
        {"NStep2", "NStep2  "},
    };
    for (const Case& c : cases) {
        storeNextStepName(p, 1, c.typed);
        EXPECT_EQ(p.NextStepName[1].raw(), c.stored) << c.typed.constData();
    }
    EXPECT_FALSE(storeNextStepName(p, 1, " NStep2"));
    EXPECT_TRUE(storeNextStepName(p, 1, "X"));
    EXPECT_FALSE(storeNextStepName(p, 8, "X"));
    EXPECT_FALSE(storeNextStepName(p, -1, "X"));
}

// Bytes print as two uppercase hex digits. Parsing takes empty or blank text as 0 and one or two
// hex digits in either case. Three digits, a sign, "0x" or a non-hex character give no value. As
// typed input, a leading blank or a third character is refused.
TEST(StatusControl, BusBytes)
{
    EXPECT_EQ(busByteText(0x0A), "0A");
    EXPECT_EQ(busByteText(0xFF), "FF");
    struct Case {
        QByteArray text;
        std::optional<uint8_t> value;
    } cases[] = {
        {"", uint8_t(0)},   {"  ", uint8_t(0)},   {"F", uint8_t(15)}, {"fd", uint8_t(0xFD)},
        {"0A", uint8_t(10)}, {"G1", std::nullopt}, {"1FF", std::nullopt}, {"+1", std::nullopt},
        {"0x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(busByteFromText(c.text), c.value) << c.text.constData();
    EXPECT_TRUE(isBusByteInput(""));
    EXPECT_TRUE(isBusByteInput("a"));
    EXPECT_FALSE(isBusByteInput(" a"));
    EXPECT_FALSE(isBusByteInput("abc"));
}

// There are 256 addresses, each shown as three decimal digits and then two hex digits.
TEST(StatusControl, ModuleAddresses)
{
    const QList<ChoiceEntry> addresses = moduleAddressChoices();
    ASSERT_EQ(addresses.size(), 256);
    EXPECT_EQ(addresses[0].text, "000 0x00");
    EXPECT_EQ(addresses[31].text, "031 0x1F");
    EXPECT_EQ(addresses[255].text, "255 0xFF");
    EXPECT_EQ(addresses[200].value, 200);
}

} // namespace
