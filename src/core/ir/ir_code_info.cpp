/*
 * Decodes one IR slot of a project into display strings. The slot number and both texts are always
 * filled, and the header fields only when the slot holds code. The repeat count and timing table
 * appear only for modes below kIrFirstOpaqueMode.
 */
#include "ir/ir_code_info.h"

#include "ir/ir_code_record.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "model/text_helpers.h"

namespace ordel {

IrCodeInfo ShowIrCodeInfo(const ProjectData& data, int slot)
{
    IrCodeInfo info;
    // The number is set before the range check, so slot 96 still shows "97".
    info.index = QString::number(slot + 1);
    if (slot < 0 || slot >= kIrSlotCount)
        return info;
    const IrCodeSlot& s = data.IrCodeSlot[static_cast<std::size_t>(slot)];
    info.modelText = ShownFieldText(s.ModelText);
    info.functionText = ShownFieldText(s.FunctionText);

    const int length = storedIrCodeLength(data, slot);
    if (length == 0)
        return info;
    info.hasCode = true;
    // Reads the slot's raw array rather than the length-limited record, so header offsets up to 43
    // are read even when the stored code is shorter.
    const auto byte = [&s](int i) { return s.Code[static_cast<std::size_t>(i)]; };
    const QByteArray record = GetIRCodeBytes(data, slot);

    info.carrier = QString::number(byte(kIrCarrierOffset));
    // Mode 16, the first opaque mode, shows as "10".
    info.mode = QString::number(byte(kIrModeOffset), 16).toUpper();
    const bool opaque = byte(kIrModeOffset) >= kIrFirstOpaqueMode;
    info.repeatsShown = !opaque;
    if (!opaque)
        info.repeats = QString::number(byte(kIrRepeatsOffset));
    info.sendString = QString::fromLatin1(AsciiToHex(record, true));
    info.totalLength = QString::number(byte(kIrTotalLengthOffset));
    info.triggerLength = QString::number(byte(kIrTriggerLengthOffset));
    if (opaque)
        return info;

    info.timingShown = true;
    info.pause = QString::number(byte(kIrPauseOffset));
    info.pairCount = QString::number(byte(kIrPairCountOffset));
    info.triggerString = QString::fromLatin1(AsciiToHex(record.mid(kIrTriggerLengthOffset), true));
    // Each time is two little-endian bytes in 8-microsecond units: bytes 0x10 0x01 give (16 + 256)
    // * 8 = 2176 microseconds.
    const auto time = [&byte](int offset) { return QString::number(irTimeMicros(byte(offset), byte(offset + 1))); };
    for (int a = 0; a < kIrTimingPairs; ++a) {
        info.pauses[static_cast<std::size_t>(a)] = time(kIrOffTimeOffset + 2 * a);
        info.pulses[static_cast<std::size_t>(a)] = time(kIrOnTimeOffset + 2 * a);
    }
    return info;
}

} // namespace ordel
