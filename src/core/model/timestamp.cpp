/*
 * Formats a date and time as fourteen digits, with the hour on the 24-hour clock.
 */
#include "model/timestamp.h"

namespace ordel {

QByteArray TimestampText(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
}

} // namespace ordel
