#pragma once

#include "model/eeprom_image.h"

namespace ordel {

// Where each section of the module memory lies. Every byte belongs to one
// section; numbers wider than a byte are stored most significant byte first.
inline constexpr int kIrBlockAddress = 0x0000; // 96 blocks of 256: the IR codes
inline constexpr int kIrBlockSize = 256;
inline constexpr int kUserCommandBlockAddress = 0x6000; // 48 blocks of 32: the RS232 commands
inline constexpr int kUserCommandBlockSize = 32;
inline constexpr int kMacroBlockAddress = 0x6600; // 32 blocks of 64: 8 steps of 8 bytes
inline constexpr int kMacroBlockSize = 64;
inline constexpr int kMacroStepSize = 8;
inline constexpr int kKnxValuePageAddress = 0x6E00; // 512 bytes of KNX trigger values
inline constexpr int kKnxValuePageSize = 512;
inline constexpr int kIrTextBlockAddress = 0x7000; // 96 blocks of 16: model texts
inline constexpr int kIrTextBlockSize = 16;
inline constexpr int kUserCommandTextBlockAddress = 0x7600; // 48 blocks of 32: descriptions, next steps
inline constexpr int kUserCommandTextBlockSize = 32;
inline constexpr int kMacroTextBlockAddress = 0x7C00; // 32 blocks of 32: names, status control
inline constexpr int kMacroTextBlockSize = 32;

// The command bytes a user command block holds.
inline constexpr int kUserCommandImageBytes = 28;
// Characters of the texts the image holds.
inline constexpr int kDescriptionImageChars = 24;
inline constexpr int kMacroNameImageChars = 20;

static_assert(kMacroTextBlockAddress + 32 * kMacroTextBlockSize == kEepromSize);

} // namespace ordel
