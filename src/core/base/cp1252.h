#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ordel {

// The one converter between the program's byte texts (project file, module
// data, language file, reports) and QString. Windows-1252: Latin-1 except the
// 32 codes 0x80-0x9F. Five of those codes are undefined and map to the same
// code point (as Windows does), so every byte survives a round trip.
QString fromCp1252(QByteArrayView bytes);

// A character Windows-1252 cannot hold becomes '?'.
QByteArray toCp1252(const QString& text);

// True when every character of text has a Windows-1252 byte.
bool isCp1252(const QString& text);

} // namespace ordel
