#pragma once

#include "ir/ir_code_record.h"
#include "model/project_data.h"

#include <QByteArray>

namespace ordel::bench {

// Every IR slot of a benchmark's project in use: texts, a learn mode, a lock
// time and a code of the slot's full length.
inline void fillIrSlots(ProjectData& data)
{
    for (int k = 0; k < kIrSlotCount; ++k) {
        IrCodeSlot& slot = data.IrCodeSlot[static_cast<std::size_t>(k)];
        slot.ModelText = "Bench model";
        slot.FunctionText = "Function";
        slot.LearnMode = static_cast<uint8_t>(k % 5);
        slot.LockTime = static_cast<uint8_t>(k % 61);
        QByteArray code(kIrCodeBytes, static_cast<char>(k));
        code[0] = static_cast<char>(kIrCodeBytes);
        SetIRCodeBytes(data, k, code);
    }
}

} // namespace ordel::bench
