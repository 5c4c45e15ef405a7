#pragma once

#include <QPixmap>

namespace ordel::tile_pictures {

// The drag-and-drop macro editor's pictures, 32 x 32 icons drawn by the
// program itself (the window keeps one copy of each, so a tile's picture
// can be told apart by its identity).

// An IR emitter with output number 1-4.
QPixmap irEmitter(int number);
// A serial plug with port number 1-2.
QPixmap serialPlug(int number);
// A bulb with a relay sign and output number 1-4; lit 0 unlit, 1 lit,
// 2 half lit. Number 0 leaves the number and the relay sign out.
QPixmap bulb(int number, int lit);
// An hourglass with an arrow.
QPixmap hourglass();
// A recycle bin.
QPixmap recycleBin();
// The greyed copy of a picture, for an empty tile.
QPixmap greyed(const QPixmap& picture);
// Markers between the rows: an arrow that leads down and then to the right
// (left edge), and one that leads to the right and then down (right edge).
QPixmap arrowDownRight(int width, int height);
QPixmap arrowRightDown(int width, int height);

} // namespace ordel::tile_pictures
