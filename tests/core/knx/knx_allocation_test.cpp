/*
 * Checks the KNX value allocation rules on KnxValueTables, where blocks 1 to 11 map onto the IR,
 * COM, digital and macro arrays and onto the sub-address array. It covers each block's defaults,
 * the duplicate and sub-address-conflict checks, the order in which ValidateEIBTable reports its
 * first finding and the text KnxFailureMessage builds from it, and ResetKnxBlock. Most tests start
 * from a copy of a new project's tables, which pass every rule, change a few entries through the
 * set and setSub helpers, then compare one result per case. Block and entry numbers count from 1
 * throughout.
 */
#include "knx/knx_allocation.h"
#include "model/knx_address_list.h"
#include "model/new_project_defaults.h"
#include "model/project_state.h"
#include "support/test_files.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

// Copies the tables of a fresh project state, which the first test shows pass every rule, so each
// case starts from all defaults.
KnxValueTables newTables()
{
    return test::newProjectState()->ProjectData.KnxValueTables;
}

// Stores one entry through setKnxValue and fails when the block or entry lies outside the tables;
// the failure message names the block/entry pair.
void set(KnxValueTables& t, int block, int entry, uint8_t value)
{
    ASSERT_TRUE(setKnxValue(t, block, entry, value)) << block << "/" << entry;
}

// Same as set, but for the block's sub-address through setKnxSubAddress.
void setSub(KnxValueTables& t, int block, uint8_t value)
{
    ASSERT_TRUE(setKnxSubAddress(t, block, value)) << block;
}

// Closing line that every expected sub-address conflict message ends with, after the two block
// names.
const QString kConflictEnd = QString::fromUtf8("\r\nAdressen sind gleich, bitte ändern Sie diese !");

// Expected duplicate-values message for the block shown under name, exactly as KnxFailureMessage
// must produce it.
QString duplicates(const char* name)
{
    return QStringLiteral("In %1 sind gleiche Werte eingetragen, bitte ").arg(QLatin1String(name)) +
           QString::fromUtf8("ändern Sie diese !");
}

TEST(KnxAllocation, ANewProjectPassesEveryRule)
{
    const KnxValueTables t = newTables();
    // A valid result carries no text, and KnxFailureMessage gives an empty string for it.
    const KnxValidation v = ValidateEIBTable(t);
    EXPECT_TRUE(v.valid());
    EXPECT_TRUE(v.text.isEmpty());
    EXPECT_TRUE(KnxFailureMessage(v).isEmpty());
    EXPECT_FALSE(hasKnxSubAddressConflict(t));
    // Every entry and sub-address of every block must sit at its default, and no entry may equal
    // another of its own block.
    for (int b = 1; b <= kKnxBlockCount; ++b) {
        EXPECT_TRUE(isKnxSubAddressDefault(t, b)) << b;
        for (int k = 1; k <= knxBlockInfo(b)->entries; ++k) {
            EXPECT_TRUE(isKnxDefault(t, b, k)) << b << "/" << k;
            EXPECT_FALSE(isKnxDuplicate(t, b, k)) << b << "/" << k;
        }
    }
}

TEST(KnxAllocation, BlocksMapOntoTheirFieldsOfTheTable)
{
    // Zero-initialised tables, so the marker 77 can only come from the set calls.
    KnxValueTables t{};
    struct Case {
        int block, entry;
        const uint8_t* field;
    };
    // Blocks 1-4 land in IrValue[b-1], 5-6 in ComValue[b-5], 7-10 in DoValue[b-7] and 11 in
    // MacroValue, each at entry-1; for example block 8 entry 4 lands in DoValue[1][3].
    const Case cases[] = {
        {1, 1, &t.IrValue[0][0]},    {4, 96, &t.IrValue[3][95]},   {5, 1, &t.ComValue[0][0]},
        {6, 48, &t.ComValue[1][47]}, {7, 1, &t.DoValue[0][0]},     {10, 10, &t.DoValue[3][9]},
        {11, 32, &t.MacroValue[31]}, {8, 4, &t.DoValue[1][3]},
    };
    for (const Case& c : cases) {
        set(t, c.block, c.entry, 77);
        EXPECT_EQ(*c.field, 77) << c.block << "/" << c.entry;
    }
    // Outside the tables nothing is stored.
    const KnxValueTables before = t;
    // Blocks 0 and 12 are refused, as are entry 0 and the first entry past each block's size: 97
    // for IR, 49 for COM, 11 for digital, 33 for macro.
    for (auto [block, entry] : {std::pair{0, 1}, {12, 1}, {1, 0}, {1, 97}, {5, 49}, {7, 11}, {11, 33}})
        EXPECT_FALSE(setKnxValue(t, block, entry, 1)) << block << "/" << entry;
    EXPECT_FALSE(setKnxSubAddress(t, 12, 1));
    // Comparing the whole table proves that the refused writes changed nothing.
    EXPECT_EQ(t, before);

    // Block b uses sub-address entry b, counted from 1.
    setSub(t, 1, 40);
    setSub(t, 11, 41);
    EXPECT_EQ(t.SubAddr[0], 40);
    EXPECT_EQ(t.SubAddr[10], 41);
    EXPECT_EQ(knxSubAddress(t, 11), 41);
    // Reading the sub-address of a block outside 1-11 gives 0 rather than failing.
    EXPECT_EQ(knxSubAddress(t, 12), 0);
}

TEST(KnxAllocation, DefaultsOfEntriesAndSubAddresses)
{
    struct Case {
        int block, entry, expected;
    };
    // IR and COM entry k default to k, digital entry k to k-1 (block 9 entry 3 gives 2), macro
    // entry k to k, and anything outside the tables to 0.
    const Case cases[] = {{1, 1, 1},  {3, 96, 96}, {5, 1, 1},   {6, 48, 48}, {7, 1, 0},  {9, 3, 2},
                          {10, 10, 9}, {11, 32, 32}, {0, 1, 0}, {12, 1, 0},  {1, 97, 0}, {7, 11, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(knxDefaultValue(c.block, c.entry), c.expected) << c.block << "/" << c.entry;

    KnxValueTables t = newTables();
    set(t, 9, 2, 7);
    EXPECT_FALSE(isKnxDefault(t, 9, 2));
    set(t, 9, 2, 1);
    // Writing 1 restores block 9 entry 2 to its default of 2-1, so isKnxDefault is true again.
    EXPECT_TRUE(isKnxDefault(t, 9, 2));
    // Each block's sub-address defaults to its own number, so 5 on block 4 is not a default while
    // block 5 keeps 5; block 12 is never at a default.
    setSub(t, 4, 5);
    EXPECT_FALSE(isKnxSubAddressDefault(t, 4));
    EXPECT_TRUE(isKnxSubAddressDefault(t, 5));
    EXPECT_FALSE(isKnxSubAddressDefault(t, 12));
}

TEST(KnxAllocation, DuplicatesAreFoundWithinOneBlockOnly)
{
    struct Case {
        const char* what;
        std::function<void(KnxValueTables&)> change;
        int block, entry;
        bool duplicate;
    };
    // Each case starts from defaults. Setting block 2 entry 90 to 10 makes it equal to entry 10's
    // default, so both are flagged, but the same value in block 1 is not. In a digital block entry
    // 3 set to 0 pairs with entry 1, yet entry 4 set to 0 does not. Two 255 values count as a
    // pair.
    const Case cases[] = {
        {"equal pair, first", [](auto& t) { set(t, 2, 90, 10); }, 2, 10, true},
        {"equal pair, second", [](auto& t) { set(t, 2, 90, 10); }, 2, 90, true},
        {"other entry of the block", [](auto& t) { set(t, 2, 90, 10); }, 2, 11, false},
        {"same value in another IR output", [](auto& t) { set(t, 2, 90, 10); }, 1, 10, false},
        {"COM1 and COM2 apart", [](auto& t) { set(t, 6, 1, 3); }, 5, 3, false},
        {"COM2 pair", [](auto& t) { set(t, 6, 1, 3); }, 6, 1, true},
        {"digital open and toggle", [](auto& t) { set(t, 8, 3, 0); }, 8, 1, true},
        {"digital spare equal to open", [](auto& t) { set(t, 8, 4, 0); }, 8, 1, false},
        {"digital spare never compared", [](auto& t) { set(t, 8, 5, 4); }, 8, 5, false},
        {"macros", [](auto& t) { set(t, 11, 32, 1); }, 11, 32, true},
        {"two 255", [](auto& t) { set(t, 11, 3, 255), set(t, 11, 4, 255); }, 11, 4, true},
        {"block outside", [](auto&) {}, 12, 1, false},
    };
    for (const Case& c : cases) {
        KnxValueTables t = newTables();
        c.change(t);
        EXPECT_EQ(isKnxDuplicate(t, c.block, c.entry), c.duplicate) << c.what;
    }
}

TEST(KnxAllocation, SubAddressConflictsAnyTwoBlocks)
{
    KnxValueTables t = newTables();
    // The entries that belong to no block take no part.
    t.SubAddr[11] = 3;
    t.SubAddr[15] = 3;
    // SubAddr[2] holds 3 by default, yet no conflict is found, so indices 11 and up are not
    // compared even with a block's sub-address.
    EXPECT_FALSE(hasKnxSubAddressConflict(t));
    // Block 11 takes block 1's default 1, which is a conflict between two blocks.
    setSub(t, 11, 1);
    EXPECT_TRUE(hasKnxSubAddressConflict(t));
    // Moving block 1 to 200, away from every other sub-address, clears the conflict.
    setSub(t, 1, 200);
    EXPECT_FALSE(hasKnxSubAddressConflict(t));
}

// Every failure text, and the order in which findings win.
TEST(KnxAllocation, ValidationReportsTheFirstFindingWithItsText)
{
    struct Case {
        const char* what;
        std::function<void(KnxValueTables&)> change;
        KnxFailure failure;
        QString message;
    };
    // Findings win in this order: sub-address conflict, duplicate values, a 255 entry, a 255
    // sub-address. Among conflicts the lowest pair of blocks is reported, with the later block
    // named first. IR duplicates are scanned pair of entries by pair across all four outputs, so
    // pair 1/2 in output 3 beats pair 50/60 in output 1. All IR pairs come before COM, and COM
    // before digital. Block 11 is "Macro" in conflict and sub-address texts but "Makro" in value
    // texts.
    const Case cases[] = {
        {"blocks 1 and 9 share a sub-address", [](auto& t) { setSub(t, 9, 1); }, KnxFailure::SubAddressConflict,
         QStringLiteral("Fehler EIB/KNX Adressen !\r\nDigital 3 = IR Output 1") + kConflictEnd},
        {"the lower pair of blocks wins, no value check runs",
         [](auto& t) {
             // Blocks 3 and 5 share 3 and blocks 1 and 2 share 7; pair 1/2 is reported, and the
             // duplicate in block 1 is never reached.
             setSub(t, 3, 3), setSub(t, 5, 3), setSub(t, 1, 7), setSub(t, 2, 7);
             set(t, 1, 1, 2);
         },
         KnxFailure::SubAddressConflict,
         QStringLiteral("Fehler EIB/KNX Adressen !\r\nIR Output 2 = IR Output 1") + kConflictEnd},
        {"block 11 by its sub-address name", [](auto& t) { setSub(t, 11, 6); }, KnxFailure::SubAddressConflict,
         QStringLiteral("Fehler EIB/KNX Adressen !\r\nMacro = COM 2") + kConflictEnd},
        {"IR pairs come before outputs",
         [](auto& t) {
             set(t, 2, 10, 7), set(t, 2, 20, 7);
             set(t, 1, 30, 9), set(t, 1, 40, 9);
         },
         KnxFailure::DuplicateValues, duplicates("IR Output 2")},
        {"IR output 3 entries 1 and 2 before output 1 entries 50 and 60",
         [](auto& t) {
             set(t, 3, 1, 2);
             set(t, 1, 50, 60);
         },
         KnxFailure::DuplicateValues, duplicates("IR Output 3")},
        {"IR before COM",
         [](auto& t) {
             set(t, 5, 1, 2);
             set(t, 4, 96, 95);
         },
         KnxFailure::DuplicateValues, duplicates("IR Output 4")},
        {"COM 2", [](auto& t) { set(t, 6, 40, 41); }, KnxFailure::DuplicateValues, duplicates("COM 2")},
        {"COM pair by pair",
         [](auto& t) {
             set(t, 5, 3, 4);
             set(t, 6, 1, 2);
         },
         KnxFailure::DuplicateValues, duplicates("COM 2")},
        {"Digital 2 entries 1 and 3", [](auto& t) { set(t, 8, 3, 0); }, KnxFailure::DuplicateValues,
         duplicates("Digital 2")},
        {"COM before digital",
         [](auto& t) {
             set(t, 7, 2, 0);
             set(t, 5, 48, 1);
         },
         KnxFailure::DuplicateValues, duplicates("COM 1")},
        {"macros", [](auto& t) { set(t, 11, 7, 8); }, KnxFailure::DuplicateValues, duplicates("Makro")},
        {"two macros on 255",
         [](auto& t) {
             set(t, 11, 1, 255);
             set(t, 11, 2, 255);
         },
         KnxFailure::DuplicateValues, duplicates("Makro")},
        {"one macro on 255", [](auto& t) { set(t, 11, 5, 255); }, KnxFailure::InvalidValue,
         QString::fromUtf8("In Makro ist der ungültige Wert 255 eingetragen, bitte ändern Sie diesen oder setzen Sie "
                           "die Werte zurück !\r\nMakro holds the invalid value 255, please change it or reset the "
                           "values !")},
        {"a spare digital entry on 255", [](auto& t) { set(t, 10, 9, 255); }, KnxFailure::InvalidValue,
         QString::fromUtf8("In Digital 4 ist der ungültige Wert 255 eingetragen, bitte ändern Sie diesen oder setzen "
                           "Sie die Werte zurück !\r\nDigital 4 holds the invalid value 255, please change it or "
                           "reset the values !")},
        {"a sub-address 255", [](auto& t) { setSub(t, 11, 255); }, KnxFailure::InvalidSubAddress,
         QString::fromUtf8("Macro hat die ungültige Adresse 255, bitte ändern Sie diese !\r\nMacro has the invalid "
                           "address 255, please change it !")},
        {"a duplicate before a 255",
         [](auto& t) {
             // A single 255 sub-address conflicts with no other block, so the COM 2 duplicate is
             // reported first.
             setSub(t, 2, 255);
             set(t, 6, 1, 2);
         },
         KnxFailure::DuplicateValues, duplicates("COM 2")},
    };
    for (const Case& c : cases) {
        KnxValueTables t = newTables();
        c.change(t);
        const KnxValidation v = ValidateEIBTable(t);
        EXPECT_EQ(v.failure, c.failure) << c.what;
        EXPECT_EQ(KnxFailureMessage(v), c.message) << c.what;
        EXPECT_FALSE(v.text.isEmpty()) << c.what;
        // v.text must be a non-empty part of the full message, which KnxFailureMessage builds
        // around it.
        EXPECT_TRUE(c.message.contains(v.text)) << c.what;
    }
}

TEST(KnxAllocation, ValuesAndSubAddressesTheRulesDoNotCoverPass)
{
    struct Case {
        const char* what;
        std::function<void(KnxValueTables&)> change;
    };
    // Equal values in different blocks, sub-addresses from 0 to 254 that no other block shares,
    // and values 0 and 254 all pass. The shuffled block writes 199 down to 104, which are all
    // distinct.
    const Case cases[] = {
        {"a spare digital entry equal to a counting one", [](auto& t) { set(t, 8, 4, 0); }},
        {"equal values in different blocks", [](auto& t) { set(t, 1, 5, 200), set(t, 2, 7, 200), set(t, 11, 1, 200); }},
        {"blocks on free sub-addresses", [](auto& t) { setSub(t, 1, 254), setSub(t, 11, 100), setSub(t, 5, 0); }},
        {"entries that belong to no block", [](auto& t) { t.SubAddr[12] = 1, t.SubAddr[13] = 1; }},
        {"a shuffled block",
         [](auto& t) {
             for (int k = 1; k <= 96; ++k)
                 set(t, 3, k, static_cast<uint8_t>(200 - k));
         }},
        {"value 0 and 254", [](auto& t) { set(t, 11, 1, 0), set(t, 11, 2, 254); }},
    };
    for (const Case& c : cases) {
        KnxValueTables t = newTables();
        c.change(t);
        EXPECT_TRUE(ValidateEIBTable(t).valid()) << c.what;
    }
}

// A table the editor keeps is never one the project check refuses, as long
// as the parts outside the allocation (group byte, unused sub-addresses) are
// sound.
TEST(KnxAllocation, ValidationRefuses255WhereverTheProjectCheckDoes)
{
    const auto state = test::newProjectState();
    KnxValueTables& t = state->ProjectData.KnxValueTables;
    ASSERT_TRUE(CheckKnxValues(state->ProjectData));
    // Each entry and each sub-address is set to 255 alone and restored before the next, so no 255
    // pair arises and InvalidValue, not DuplicateValues, is expected.
    for (int b = 1; b <= kKnxBlockCount; ++b) {
        for (int k = 1; k <= knxBlockInfo(b)->entries; ++k) {
            const KnxValueTables before = t;
            set(t, b, k, 255);
            EXPECT_FALSE(CheckKnxValues(state->ProjectData));
            EXPECT_EQ(ValidateEIBTable(t).failure, KnxFailure::InvalidValue) << b << "/" << k;
            t = before;
        }
        const KnxValueTables before = t;
        setSub(t, b, 255);
        EXPECT_FALSE(CheckKnxValues(state->ProjectData));
        EXPECT_EQ(ValidateEIBTable(t).failure, KnxFailure::InvalidSubAddress) << b;
        t = before;
    }
}

TEST(KnxAllocation, ResetPutsOneBlockBackToItsDefaults)
{
    KnxValueTables t = newTables();
    // Every entry is set to 200 and every sub-address to 99, so all blocks collide, and
    // SubAddr[13], outside the blocks, holds 99 too.
    for (int b = 1; b <= kKnxBlockCount; ++b) {
        for (int k = 1; k <= knxBlockInfo(b)->entries; ++k)
            set(t, b, k, 200);
        setSub(t, b, 99);
    }
    t.SubAddr[13] = 99;

    // Resetting block 8 writes the digital defaults 0 to 9 into DoValue[1] and 8 into SubAddr[7].
    ResetKnxBlock(t, 8);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(t.DoValue[1][static_cast<std::size_t>(k - 1)], k - 1);
    EXPECT_EQ(t.SubAddr[7], 8);
    // Nothing else moves, so the other blocks still collide.
    EXPECT_EQ(t.DoValue[0][0], 200);
    EXPECT_EQ(t.SubAddr[6], 99);
    EXPECT_EQ(t.SubAddr[13], 99);
    EXPECT_TRUE(hasKnxSubAddressConflict(t));

    // Block 6 gets 1 to 48 in ComValue[1] and sub-address 6, while COM 1 keeps its 200s.
    ResetKnxBlock(t, 6);
    for (int k = 1; k <= 48; ++k)
        EXPECT_EQ(t.ComValue[1][static_cast<std::size_t>(k - 1)], k);
    EXPECT_EQ(t.ComValue[0][0], 200);
    EXPECT_EQ(t.SubAddr[5], 6);

    const KnxValueTables before = t;
    // Block numbers outside 1-11 reset nothing.
    ResetKnxBlock(t, 0);
    ResetKnxBlock(t, 12);
    EXPECT_EQ(t, before);

    // After every block is reset the tables validate, although SubAddr[13] still holds 99, because
    // that index belongs to no block.
    for (int b = 1; b <= kKnxBlockCount; ++b)
        ResetKnxBlock(t, b);
    EXPECT_TRUE(ValidateEIBTable(t).valid());
}

} // namespace
