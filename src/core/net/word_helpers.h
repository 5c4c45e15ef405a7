#pragma once

#include <cstdint>

namespace ordel {

// The low byte of a 16-bit word (the major number of a version word).
inline uint8_t LoByte(int16_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

// The high 16 bits of a 32-bit value as a signed number (-32768 to 32767);
// the low 16 bits never change the result.
inline int32_t HiWord(int32_t value)
{
    return static_cast<int16_t>(static_cast<uint32_t>(value) >> 16);
}

} // namespace ordel
