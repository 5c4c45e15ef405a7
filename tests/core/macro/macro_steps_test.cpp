/*
 * Tests per-step macro storage. storeStepValue, stepValue and shownStepValue address one value by
 * macro (0..31), step (0..7) and StepField; both interlock fields live in MacroExtension, the rest
 * in MacroRecord. Storing zeroes values a field cannot stand for, except waits, and shownStepValue
 * hides such values when read. stepTargetPresent checks that a value refers to something the
 * project defines. clearMacroSteps and macroValueProblem work on whole macros.
 */
#include "macro/macro_steps.h"

#include "support/macro_fixture.h"
#include "support/test_files.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// The value handed to storeStepValue and the value it must leave stored.
struct StoreCase {
    StepField field;
    int chosen;
    int stored;
};

// Limits are IR 96, DO and interlocks 3 and COM 48; values above them or negative are stored as 0.
// A wait is kept as given, even 300 or -2. Storing 0 afterwards must make the project equal to
// before, which proves the store touched no other byte.
TEST(MacroSteps, StoringKeepsMeaningfulValuesAndZeroesTheRest)
{
    const StoreCase cases[] = {
        {StepField::IR1, 96, 96},          {StepField::IR4, 97, 0},           {StepField::IR2, -1, 0},
        {StepField::DO1, 3, 3},            {StepField::DO3, 4, 0},            {StepField::Interlock12, 3, 3},
        {StepField::Interlock34, 4, 0},    {StepField::COM1, 48, 48},         {StepField::COM2, 49, 0},
        {StepField::Wait, 31, 31},         {StepField::Wait, 300, 300},       {StepField::Wait, -2, -2},
    };
    for (const StoreCase& c : cases) {
        auto state = newProjectState();
        ProjectData& d = state->ProjectData;
        const ProjectData before = d;
        ASSERT_TRUE(storeStepValue(d, 6, 5, c.field, c.chosen));
        EXPECT_EQ(stepValue(d, 6, 5, c.field), c.stored) << stepFieldName(c.field) << " " << c.chosen;
        // Nothing else of the project changes.
        ASSERT_TRUE(storeStepValue(d, 6, 5, c.field, 0));
        EXPECT_TRUE(d == before) << stepFieldName(c.field);
    }
}

// The values 1, 2, 3, 1 and so on give neighbouring fields different values. A field writing into
// its neighbour's byte would then break the pattern read back in kStepFields order.
TEST(MacroSteps, EveryFieldReachesItsOwnBytes)
{
    auto state = newProjectState();
    ProjectData& d = state->ProjectData;
    // A different value (1-3, valid everywhere) in each neighbouring field.
    int k = 0;
    for (StepField field : kStepFields)
        storeStepValue(d, 2, 7, field, k++ % 3 + 1);
    const MacroRecord& m = d.MacroRecord[2];
    const MacroExtension& e = d.MacroExtension[2];
    const int seen[] = {m.IR1[7], m.IR2[7], m.IR3[7], m.IR4[7], m.DO1[7], m.DO2[7], m.DO3[7],
                        m.DO4[7], e.Interlock12[7], e.Interlock34[7], m.COM1[7], m.COM2[7], m.Wait[7]};
    for (k = 0; k < kStepFieldCount; ++k)
        EXPECT_EQ(seen[k], k % 3 + 1) << stepFieldName(kStepFields[static_cast<std::size_t>(k)]);
}

// stepValue returns the raw 120 in IR3, while shownStepValue hides it as 0. COM2 200 and DO2 7 are
// hidden too, and COM1 48 is at its limit and shown.
TEST(MacroSteps, ShownValueHidesWhatNoEntryStandsFor)
{
    auto state = newProjectState();
    MacroRecord& m = state->ProjectData.MacroRecord[0];
    m.IR3[1] = 120;
    m.COM1[1] = 48;
    m.COM2[1] = 200;
    m.DO2[1] = 7;
    m.Wait[1] = 400;
    const ProjectData& d = state->ProjectData;
    EXPECT_EQ(shownStepValue(d, 0, 1, StepField::IR3), 0);
    EXPECT_EQ(stepValue(d, 0, 1, StepField::IR3), 120);
    EXPECT_EQ(shownStepValue(d, 0, 1, StepField::COM1), 48);
    EXPECT_EQ(shownStepValue(d, 0, 1, StepField::COM2), 0);
    EXPECT_EQ(shownStepValue(d, 0, 1, StepField::DO2), 0);
    // The wait has no limit; its list simply has no entry for 400.
    EXPECT_EQ(shownStepValue(d, 0, 1, StepField::Wait), 400);
}

// For each macro or step just outside its range, storing returns false, reading gives 0 and
// clearing changes nothing.
TEST(MacroSteps, IndexesOutOfRangeDoNothing)
{
    auto state = newProjectState();
    ProjectData& d = state->ProjectData;
    const ProjectData before = d;
    for (const auto& [macro, step] : {std::pair{-1, 0}, {32, 0}, {0, -1}, {0, 8}}) {
        EXPECT_FALSE(storeStepValue(d, macro, step, StepField::IR1, 5));
        EXPECT_EQ(stepValue(d, macro, step, StepField::IR1), 0);
        clearMacroSteps(d, macro);
    }
    EXPECT_TRUE(d == before);
}

struct TargetCase {
    StepField field;
    int value;
    bool present;
    const char* why;
};

// An IR slot counts only if it holds a code, named or not; 0 and 97 never count. A command counts
// only if it has bytes and is allowed on that port: 40 is allowed on COM1 but not COM2. Command 41
// is set up described but without bytes.
TEST(MacroSteps, TargetPresence)
{
    auto state = macroProjectState();
    ProjectData& d = state->ProjectData;
    setUserCommand(d, 41, "Leer", "", true, true); // described, but no bytes
    const TargetCase cases[] = {
        {StepField::IR1, macrofix::kNamedSlot, true, "slot with a code"},
        {StepField::IR2, macrofix::kUnnamedCodeSlot, true, "unnamed slot with a code"},
        {StepField::IR3, macrofix::kTextOnlySlot, false, "slot without a code"},
        {StepField::IR4, 0, false, "nothing chosen"},
        {StepField::IR4, 97, false, "beyond the slots"},
        {StepField::COM1, 40, true, "defined, allowed on COM1"},
        {StepField::COM2, 40, false, "not allowed on COM2"},
        {StepField::COM2, 4, true, "allowed on COM2"},
        {StepField::COM1, 41, false, "no bytes"},
        {StepField::COM1, 49, false, "beyond the commands"},
        {StepField::DO1, 3, true, "digital output"},
        {StepField::Interlock34, 2, true, "interlock choice"},
        {StepField::Wait, 31, true, "wait"},
    };
    for (const TargetCase& c : cases)
        EXPECT_EQ(stepTargetPresent(d, c.field, c.value), c.present) << c.why;
}

// Clearing zeroes the ten step arrays, Wait and both interlock arrays of macro 4, keeping its
// name, status fields, Crc8 and extension text. Putting macro 4 back into a copy and comparing
// proves nothing else changed.
TEST(MacroSteps, ClearingAMacroEmptiesItsStepsAndInterlocksOnly)
{
    auto state = newProjectState();
    ProjectData& d = state->ProjectData;
    MacroRecord& m = d.MacroRecord[4];
    MacroExtension& e = d.MacroExtension[4];
    m.Name = "Kino";
    m.SRMask = 5;
    m.SRValue = 1;
    m.SRCheckBit = 3;
    m.SRMacroIfClear = 4;
    m.SRMacroIfSet = 5;
    m.SRNextStep = 2;
    m.Crc8 = 0x42;
    e.Text = "Notiz";
    for (int s = 0; s < kMacroSteps; ++s)
        for (StepField field : kStepFields)
            storeStepValue(d, 4, s, field, 2);
    const ProjectData otherMacros = d;

    clearMacroSteps(d, 4);

    MacroRecord expectedRecord = otherMacros.MacroRecord[4];
    for (auto* a : {&expectedRecord.IR1, &expectedRecord.IR2, &expectedRecord.IR3, &expectedRecord.IR4,
                    &expectedRecord.DO1, &expectedRecord.DO2, &expectedRecord.DO3, &expectedRecord.DO4,
                    &expectedRecord.COM1, &expectedRecord.COM2})
        a->fill(0);
    expectedRecord.Wait.fill(0);
    MacroExtension expectedExtension = otherMacros.MacroExtension[4];
    expectedExtension.Interlock12.fill(0);
    expectedExtension.Interlock34.fill(0);
    EXPECT_TRUE(d.MacroRecord[4] == expectedRecord);
    EXPECT_TRUE(d.MacroExtension[4] == expectedExtension);
    ProjectData rest = d;
    rest.MacroRecord[4] = otherMacros.MacroRecord[4];
    rest.MacroExtension[4] = otherMacros.MacroExtension[4];
    EXPECT_TRUE(rest == otherMacros);
}

// An empty text means every checked value is in range. Otherwise the first bad field is named with
// its 1-based step, so IR3[2] = 97 reads "IR3 (3.) = 97". The second case shows the accepted
// limits: IR 96, DO 3, COM 48, Wait 32, SRCheckBit 32 and SRNextStep 8. SRMask and Crc8 are not
// judged. Without an extension the interlocks go unchecked.
TEST(MacroSteps, ValueProblemNamesTheFirstValueOutOfRange)
{
    struct Case {
        std::function<void(MacroRecord&, MacroExtension&)> change;
        bool withExtension;
        const char* problem;
    };
    const Case cases[] = {
        {[](MacroRecord&, MacroExtension&) {}, true, ""},
        {[](MacroRecord& m, MacroExtension&) {
             m.IR1[0] = 96;
             m.DO4[7] = 3;
             m.COM2[3] = 48;
             m.Wait[1] = 32;
             m.SRCheckBit = 32;
             m.SRNextStep = 8;
             m.SRMask = -1;
             m.Crc8 = 0xFF;
         },
         true, ""},
        {[](MacroRecord& m, MacroExtension&) { m.IR3[2] = 97; }, true, "IR3 (3.) = 97"},
        {[](MacroRecord& m, MacroExtension&) { m.DO1[7] = 4; }, true, "DO1 (8.) = 4"},
        {[](MacroRecord& m, MacroExtension&) { m.COM1[0] = 49; }, true, "COM1 (1.) = 49"},
        {[](MacroRecord& m, MacroExtension&) { m.Wait[5] = 33; }, true, "Wait (6.) = 33"},
        {[](MacroRecord& m, MacroExtension&) { m.Wait[5] = -1; }, true, "Wait (6.) = -1"},
        {[](MacroRecord& m, MacroExtension&) { m.SRMacroIfSet = 33; }, true, "SRMacroIfSet = 33"},
        {[](MacroRecord& m, MacroExtension&) { m.SRNextStep = 9; }, true, "SRNextStep = 9"},
        {[](MacroRecord&, MacroExtension& e) { e.Interlock34[1] = 4; }, true, "Interlock34 (2.) = 4"},
        {[](MacroRecord&, MacroExtension& e) { e.Interlock34[1] = 4; }, false, ""},
    };
    for (const Case& c : cases) {
        // Default-constructed records are the baseline that the first case expects to report no
        // problem.
        MacroRecord m;
        MacroExtension e;
        c.change(m, e);
        EXPECT_EQ(macroValueProblem(m, c.withExtension ? &e : nullptr), QString::fromLatin1(c.problem));
    }
}

} // namespace
