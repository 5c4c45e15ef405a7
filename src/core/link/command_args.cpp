/*
 * Formats numbers as fixed-width argument fields; rightJustified pads but never cuts, so Dec2(123)
 * gives "123".
 */
#include "link/command_args.h"

namespace ordel {

QByteArray Dec2(int n)
{
    return QByteArray::number(n).rightJustified(2, '0');
}

QByteArray Dec3(uint8_t n)
{
    return QByteArray::number(n).rightJustified(3, '0');
}

QByteArray Hex2(uint8_t n)
{
    return QByteArray::number(n, 16).toUpper().rightJustified(2, '0');
}

QByteArray Hex8(int32_t n)
{
    // The cast to unsigned gives the two's complement digits.
    return QByteArray::number(static_cast<uint32_t>(n), 16).toUpper().rightJustified(8, '0');
}

} // namespace ordel
