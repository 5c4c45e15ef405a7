#pragma once

#include <QString>

class QMimeData;

namespace ordel {

// What a dragged tile of the drag-and-drop macro editor carries: data of our
// own type naming the window the drag started in and the tile. A window
// takes only drops of its own tiles, so a drag that ends over another
// program or another window does nothing there.
inline constexpr char kTileMimeType[] = "application/x-ordel-macro-tile";

// A key no other window (of this or another process) has.
QString newTileWindowKey();
// The data of a drag of the named tile; the caller owns it.
QMimeData* tileDragData(const QString& windowKey, const QString& tileName);
// The dragged tile's name when the data comes from the window with that
// key; else empty.
QString draggedTileName(const QMimeData* data, const QString& windowKey);

} // namespace ordel
