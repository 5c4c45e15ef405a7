#pragma once

#include "model/project_fwd.h"

#include <QList>
#include <array>
#include <cstdint>

namespace ordel {

// The IR block of slot k (0-95): its attributes (a code length above the 230
// bytes a slot holds as 230, a lock time above 60 s as 60), the code bytes
// and the function text, with the CRC-8 of bytes 1-255 in byte 0.
std::array<uint8_t, 256> buildIrBlock(const IrCodeSlot& slot, int k);

// The relay byte of one macro step: two bits per digital output (open bit
// 2(n-1), close bit 2(n-1)+1), replaced per interlocked pair by the step's
// interlock choice 0-3.
uint8_t relayByte(const ProjectData& data, int macro, int step);

// The eight bytes of one macro step as the module stores them. A wait code
// above 255 is set to 0 in the project first.
std::array<uint8_t, 8> encodeMacroStep(ProjectData& data, int macro, int step);

// Sets MacroRecord.Crc8 of every macro to the CRC-8 of its 64-byte macro
// block (applying the wait clamp).
void ComputeMacroCRC8s(ProjectData& data);

// Indexes (0-based) of the user commands whose bytes do not fit into the 28
// bytes the module memory holds for a command.
QList<int> userCommandsTooLong(const ProjectData& data);

// Builds the whole module memory from the project into image and leaves in
// the project the limits the module needs (wait codes, status-control and
// next-step choices). Refuses, with a message to the user and without
// touching project or image, a project holding a user command longer than
// 28 bytes: such a command cannot be stored whole. True when built.
bool BuildEepromImage(ProjectData& data, EepromImage& image);
bool BuildEepromImage(ProjectState& state); // into state.WriteImage

} // namespace ordel
