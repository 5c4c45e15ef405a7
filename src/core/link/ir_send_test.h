#pragma once

#include <QByteArray>
#include <cstdint>

namespace ordel {

struct ProjectData;

// The IR code send test: one IR code of the project played on one IR output
// of the connected module, without a full transfer.

// The 256-byte IR block of a slot (0-95) as the module memory holds it (CRC-8
// of bytes 1-255 in byte 0); empty for any other slot.
QByteArray BuildIrBlock(const ProjectData& data, int slot);

// Stops running macros, loads the front of the slot's block into the module
// in 16-byte chunks ("PXS00" + chunk number + 32 hex digits; as many as the
// code length plus 10 bytes need, at most 15), plays it on the output
// ("PXS" + output) and, 200 ms later, stops its repeat ("PIS" + output +
// "00"). Output 1-4 and slot 0-95, else false with nothing sent. An empty
// slot, an unacknowledged chunk and an unacknowledged play command each show
// their warning and give false.
bool SendIrCodeTest(const ProjectData& data, int output, int slot);

} // namespace ordel
