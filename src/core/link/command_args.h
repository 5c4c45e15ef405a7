#pragma once

#include <QByteArray>
#include <cstdint>

namespace ordel {

// The argument notation of the module commands.

// A number as at least two decimal digits: 7 -> "07".
QByteArray Dec2(int n);

// A byte as three decimal digits with leading zeros: 7 -> "007".
QByteArray Dec3(uint8_t n);

// A byte as two upper-case hexadecimal digits: 10 -> "0A".
QByteArray Hex2(uint8_t n);

// A 32-bit value as eight upper-case hexadecimal digits, negative values in
// two's complement: -1 -> "FFFFFFFF".
QByteArray Hex8(int32_t n);

} // namespace ordel
