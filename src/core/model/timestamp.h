#pragma once

#include <QByteArray>
#include <QDateTime>

namespace ordel {

// Local date and time as 14 digits, yyyyMMddhhmmss.
QByteArray TimestampText(const QDateTime& when = QDateTime::currentDateTime());

} // namespace ordel
