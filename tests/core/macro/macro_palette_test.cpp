/*
 * Tests the macro palette. This covers the filtered entry lists a user drags onto the grid and how
 * an entry's text is read back into a tile kind, picture and caption. It also covers what value
 * and mode a dropped entry writes, and what a drop on a grid cell or the delete tile does. Filter
 * 0 joins the other four lists in order: 96 IR codes, 48 user commands, 3 digital modes and 31
 * waits, 178 in all. Entries carry their text and itemData, which counts from 0 within each list
 * except for waits, which count from 1.
 */
#include "macro/macro_palette.h"

#include "model/text_helpers.h"
#include "support/macro_fixture.h"

#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// Each filter's name, size and first and last entries are checked. Filters 5 and -1 give empty
// lists.
TEST(MacroPalette, FiltersHoldTheirEntriesInOrder)
{
    auto state = macroProjectState();
    const ProjectData& d = state->ProjectData;
    const struct {
        int filter;
        QString name;
        int count;
        PaletteEntry first;
        PaletteEntry last;
    } cases[] = {
        {0, QStringLiteral("Alle"), 178, {QStringLiteral("IRC01  "), 0}, {QStringLiteral("Delay ") + WaitIndexText(31), 31}},
        {1, QStringLiteral("IRCode senden"), 96, {QStringLiteral("IRC01  "), 0}, {QStringLiteral("IRC96  "), 95}},
        {2, QStringLiteral("UsrCmd senden"), 48, {QStringLiteral("Cmd01 "), 0}, {QStringLiteral("Cmd48 "), 47}},
        {3, QStringLiteral("Digital schalten"), 3, {QString::fromUtf8("DO (Lo) Öffnen"), 0},
         {QStringLiteral("DO (Hi/Lo) Toggle"), 2}},
        {4, QStringLiteral("Wartezeiten"), 31, {QStringLiteral("Delay ") + WaitIndexText(1), 1},
         {QStringLiteral("Delay ") + WaitIndexText(31), 31}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paletteFilterText(c.filter), c.name);
        const QList<PaletteEntry> entries = paletteEntries(d, c.filter);
        ASSERT_EQ(entries.size(), c.count) << c.filter;
        EXPECT_EQ(entries.first(), c.first) << c.filter;
        EXPECT_EQ(entries.last(), c.last) << c.filter;
    }
    EXPECT_TRUE(paletteEntries(d, 5).isEmpty());
    EXPECT_TRUE(paletteEntries(d, -1).isEmpty());

    // Entries carry the project's texts; "Alle" is the other four in a row.
    const QList<PaletteEntry> all = paletteEntries(d, 0);
    // Index 2 is slot 3, so the text is "IRC03", a blank and the slot's text. A slot with blank
    // model text shows two blanks.
    EXPECT_EQ(all[2], (PaletteEntry{QStringLiteral("IRC03 TV Power"), 2}));
    EXPECT_EQ(all[8], (PaletteEntry{QStringLiteral("IRC09  Mute"), 8}));
    EXPECT_EQ(all[97], (PaletteEntry{QStringLiteral("Cmd02 Beamer an"), 1}));
    // Index 96 + 48 + 1 = 145 is the second digital entry. From index 147 on, the joined list must
    // equal the waits filter exactly.
    EXPECT_EQ(all[96 + 48 + 1], (PaletteEntry{QStringLiteral("DO (Hi) Schliesen"), 1}));
    EXPECT_EQ(all.mid(96 + 48 + 3), paletteEntries(d, 4));
}

// The kind is read from the entry's prefix: "IRC", "Cmd", "DO" or "Delay ". The caption drops
// "IRC", "Cmd" or "Delay " and trims the rest; IR captions keep the two-digit number. A DO entry
// picks its picture from (Lo), (Hi) or (Hi/Lo), and any other DO text keeps the picture unchanged
// but stays DigitalOutput. An unknown or empty text gives None.
TEST(MacroPalette, AChoiceIsJudgedByTheEntrysBeginning)
{
    const struct {
        QString entry;
        TileKind kind;
        PalettePicture picture;
        QString caption;
    } cases[] = {
        {QStringLiteral("IRC05 TV Power"), TileKind::IrCode, PalettePicture::IrEmitter, QStringLiteral("05 TV Power")},
        {QStringLiteral("IRC12  "), TileKind::IrCode, PalettePicture::IrEmitter, QStringLiteral("12")},
        {QStringLiteral("Cmd02 Beamer an"), TileKind::UserCommand, PalettePicture::SerialPlug,
         QStringLiteral("02 Beamer an")},
        {QString::fromUtf8("DO (Lo) Öffnen"), TileKind::DigitalOutput, PalettePicture::BulbOff,
         QString::fromUtf8("DO (Lo) Öffnen")},
        {QStringLiteral("DO (Hi) Schliesen"), TileKind::DigitalOutput, PalettePicture::BulbOn,
         QStringLiteral("DO (Hi) Schliesen")},
        {QStringLiteral("DO (Hi/Lo) Toggle"), TileKind::DigitalOutput, PalettePicture::BulbToggle,
         QStringLiteral("DO (Hi/Lo) Toggle")},
        {QStringLiteral("DO ? "), TileKind::DigitalOutput, PalettePicture::Unchanged, QStringLiteral("DO ?")},
        {QStringLiteral("Delay ") + WaitIndexText(5), TileKind::Wait, PalettePicture::Hourglass,
         WaitIndexText(5).trimmed()},
        {QStringLiteral("Makro01"), TileKind::None, PalettePicture::Unchanged, QString()},
        {QString(), TileKind::None, PalettePicture::Unchanged, QString()},
    };
    for (const auto& c : cases) {
        const PaletteChoice choice = paletteChoice(c.entry);
        EXPECT_EQ(choice.kind, c.kind) << c.entry.toStdString();
        EXPECT_EQ(choice.picture, c.picture) << c.entry.toStdString();
        EXPECT_EQ(choice.caption, c.caption) << c.entry.toStdString();
    }
}

// IR and command entries write itemData + 1 with mode 0, so entry 95 writes 96 and entry 96, the
// first command, writes 1. The digital entries 144 to 146 write values 1 to 3 with modes 0 to 2.
// Waits write their itemData, 1 to 31.
TEST(MacroPalette, DroppedEntriesWriteTheirValues)
{
    auto state = macroProjectState();
    const QList<PaletteEntry> all = paletteEntries(state->ProjectData, 0);
    const struct {
        int entry;
        int value;
        int mode;
    } cases[] = {{4, 5, 0}, {95, 96, 0}, {96, 1, 0}, {143, 48, 0}, {144, 1, 0},
                 {145, 2, 1}, {146, 3, 2}, {147, 1, 0}, {177, 31, 0}};
    for (const auto& c : cases) {
        const PaletteEntry& e = all[c.entry];
        const TileKind kind = paletteChoice(e.text).kind;
        EXPECT_EQ(paletteDropValue(kind, e.itemData), c.value) << e.text.toStdString();
        EXPECT_EQ(paletteDropMode(kind, e.itemData), c.mode) << e.text.toStdString();
    }
}

// A palette drop fills a cell only when the cell's column is of the palette kind. A drop from the
// delete tile clears. A grid tile dropped on another cell of the same kind moves onto an empty
// cell and exchanges with a filled one. COM1 to COM2 counts as the same kind. A different kind,
// the same cell, or a cell outside 0..87 does nothing.
TEST(MacroPalette, WhatADropDoes)
{
    using S = TileSource;
    constexpr auto IR = TileKind::IrCode;
    const struct {
        S source;
        int target;
        TileKind paletteKind;
        bool targetShowsValue;
        DropEffect effect;
    } cases[] = {
        {{S::Palette}, 0, IR, false, DropEffect::Fill},
        {{S::Palette}, 0, IR, true, DropEffect::Fill},
        {{S::Palette}, 4, IR, false, DropEffect::Nothing},
        {{S::Palette}, 10, TileKind::Wait, false, DropEffect::Fill},
        {{S::Palette}, 0, TileKind::None, false, DropEffect::Nothing},
        {{S::Delete}, 8, IR, false, DropEffect::Clear},
        {{S::Delete}, 8, IR, true, DropEffect::Clear},
        {{S::Grid, 0}, 14, IR, false, DropEffect::Move},
        {{S::Grid, 0}, 1, IR, true, DropEffect::Exchange},
        {{S::Grid, 4}, 5, IR, true, DropEffect::Exchange},
        {{S::Grid, 4}, 0, IR, false, DropEffect::Nothing},
        {{S::Grid, 6}, 10, IR, false, DropEffect::Nothing},
        {{S::Grid, 3}, 3, IR, true, DropEffect::Nothing},
        {{S::Grid, 90}, 0, IR, false, DropEffect::Nothing},
        {{S::Palette}, 88, IR, false, DropEffect::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dropOnCell(c.source, c.target, c.paletteKind, c.targetShowsValue), c.effect)
            << c.source.kind << "/" << c.source.cell << " on " << c.target;

    // The delete tile clears only a grid cell inside 0..87.
    EXPECT_EQ(dropOnDeleteTile({S::Grid, 8}), DropEffect::Clear);
    EXPECT_EQ(dropOnDeleteTile({S::Palette}), DropEffect::Nothing);
    EXPECT_EQ(dropOnDeleteTile({S::Delete}), DropEffect::Nothing);
    EXPECT_EQ(dropOnDeleteTile({S::Grid, 88}), DropEffect::Nothing);
}

} // namespace
