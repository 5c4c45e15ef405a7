#pragma once

#include <cstdint>

namespace ordel {

// The error numbers the network layer reports: the socket error numbers the
// module's own tools and manuals use, so a number on the screen means the
// same everywhere.
namespace wsa {
inline constexpr int32_t Interrupted = 10004;
inline constexpr int32_t AccessDenied = 10013;
inline constexpr int32_t BadArgument = 10022;
inline constexpr int32_t WouldBlock = 10035;
inline constexpr int32_t InProgress = 10036;
inline constexpr int32_t NotASocket = 10038;
inline constexpr int32_t MessageTooLong = 10040;
inline constexpr int32_t ProtocolNotSupported = 10043;
inline constexpr int32_t OperationNotSupported = 10045;
inline constexpr int32_t AddressInUse = 10048;
inline constexpr int32_t AddressNotAvailable = 10049;
inline constexpr int32_t NetworkDown = 10050;
inline constexpr int32_t NetworkUnreachable = 10051;
inline constexpr int32_t ConnectionAborted = 10053;
inline constexpr int32_t ConnectionReset = 10054;
inline constexpr int32_t NoBufferSpace = 10055;
inline constexpr int32_t AlreadyConnected = 10056;
inline constexpr int32_t NotConnected = 10057;
inline constexpr int32_t TimedOut = 10060;
inline constexpr int32_t ConnectionRefused = 10061;
inline constexpr int32_t HostDown = 10064;
inline constexpr int32_t HostUnreachable = 10065;
inline constexpr int32_t HostNotFound = 11001;
inline constexpr int32_t TryAgain = 11002;
inline constexpr int32_t NoData = 11004;
} // namespace wsa

// Errors the socket object raises for a wrong call rather than a failed one.
inline constexpr int32_t kErrInvalidCall = 5;            // an argument or kind the call cannot use
inline constexpr int32_t kErrInvalidPropertyValue = 380; // a property value out of range

} // namespace ordel
