#pragma once

#include <cstdint>

namespace ordel {

// Line conditions the port layer reports with received bytes. The bit values
// are the ones the test terminal's error lines are keyed by, so a set of them
// can be passed to CommErrorFlagsText as it is.
namespace LineError {
inline constexpr uint32_t RxQueueFull = 0x0001; // received bytes dropped: the input queue was full
inline constexpr uint32_t RxOverrun = 0x0002;   // the UART lost bytes
inline constexpr uint32_t RxParity = 0x0004;
inline constexpr uint32_t Frame = 0x0008;
inline constexpr uint32_t Break = 0x0010;
inline constexpr uint32_t TxQueueFull = 0x0100;
} // namespace LineError

} // namespace ordel
