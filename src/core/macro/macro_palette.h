#pragma once

#include "macro/macro_grid.h"
#include "model/project_fwd.h"

#include <QList>
#include <QString>

namespace ordel {

// The drag-and-drop editor's palette: everything a step can do, as list
// entries, and what choosing and dropping an entry gives.

// The filter list: 0 "Alle", 1 "IRCode senden", 2 "UsrCmd senden",
// 3 "Digital schalten", 4 "Wartezeiten".
inline constexpr int kPaletteFilterCount = 5;
QString paletteFilterText(int filter);

struct PaletteEntry {
    QString text;
    // IR codes and user commands: number - 1; digital outputs: the tile's
    // mode 0-2; waits: the code.
    int itemData = 0;

    bool operator==(const PaletteEntry&) const = default;
};

// The entries of a filter, in the order IR codes ("IRC05 TV Power", all 96
// slots), user commands ("Cmd02 Beamer an", all 48), the three digital
// output actions and the wait codes 1-31 ("Delay " and the duration).
// Filter 0 holds all of them; a filter outside 0-4 none.
QList<PaletteEntry> paletteEntries(const ProjectData& data, int filter);

// The pictures the palette tile shows.
enum class PalettePicture { Unchanged, IrEmitter, SerialPlug, BulbOff, BulbOn, BulbToggle, Hourglass };

// What choosing an entry does to the palette tile, judged by the beginning
// of the entry's text: the kind of tile it may be dropped on, the picture
// and the caption. An entry of no known kind leaves the tile alone (kind
// None, picture Unchanged, null caption).
struct PaletteChoice {
    TileKind kind = TileKind::None;
    PalettePicture picture = PalettePicture::Unchanged;
    QString caption;
};
PaletteChoice paletteChoice(const QString& entryText);

// The value a dropped entry writes into its tile's field, and the mode a
// digital output tile shows for it (0 for the other kinds).
int paletteDropValue(TileKind kind, int itemData);
int paletteDropMode(TileKind kind, int itemData);

// Where a dragged tile comes from.
struct TileSource {
    enum Kind { Palette, Delete, Grid };
    Kind kind = Palette;
    int cell = -1; // Grid only

    bool operator==(const TileSource&) const = default;
};

// What a drop does.
enum class DropEffect {
    Nothing,
    Fill,     // the palette entry onto the target
    Clear,    // the target (a drop from the delete tile) or the source (onto the delete tile)
    Move,     // the source's value onto the empty target; the source empties
    Exchange, // the two tiles' values change places
};

// A drop on grid tile target: the palette tile only onto a tile of the kind
// chosen last (paletteKind), the delete tile onto any tile, a grid tile only
// onto another tile of its kind (Exchange when the target shows a value).
DropEffect dropOnCell(const TileSource& source, int target, TileKind paletteKind, bool targetShowsValue);
// A drop on the delete tile: a grid tile is cleared; anything else nothing.
DropEffect dropOnDeleteTile(const TileSource& source);

} // namespace ordel
