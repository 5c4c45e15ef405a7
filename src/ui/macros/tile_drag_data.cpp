/*
 * Packs a window key and a tile name into one custom MIME entry as UTF-8 "key, newline, name", and
 * unpacks it only for the same key.
 */
#include "macros/tile_drag_data.h"

#include <QMimeData>
#include <QUuid>

namespace ordel {

QString newTileWindowKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QMimeData* tileDragData(const QString& windowKey, const QString& tileName)
{
    auto* data = new QMimeData;
    data->setData(QLatin1String(kTileMimeType), (windowKey + QLatin1Char('\n') + tileName).toUtf8());
    return data;
}

QString draggedTileName(const QMimeData* data, const QString& windowKey)
{
    if (!data || windowKey.isEmpty() || !data->hasFormat(QLatin1String(kTileMimeType)))
        return {};
    const QString payload = QString::fromUtf8(data->data(QLatin1String(kTileMimeType)));
    const qsizetype cut = payload.indexOf(QLatin1Char('\n'));
    // The name is everything after the first newline, so the key must contain none. Data carrying
    // another window's key yields an empty name.
    if (cut < 0 || payload.left(cut) != windowKey)
        return {};
    return payload.mid(cut + 1);
}

} // namespace ordel
