/*
 * Turns project data into the module memory image and encodes the parts that other code also
 * needs: IR blocks, macro steps and the relay byte. BuildEepromImage first refuses a project with
 * an over-long user command. It then fills a fresh, zeroed image section by section at the
 * eeprom_layout addresses and assigns it to the caller's image only at the end. Along the way it
 * writes some clamps back into the project, for wait codes, next-step choices and status-control
 * choices, so project and image hold the same values. Each IR block and each user command block
 * carries in byte 0 a CRC-8 of its remaining bytes.
 */
#include "model/eeprom_builder.h"

#include "base/prompter.h"
#include "model/bit_ops.h"
#include "model/crc1632.h"
#include "model/eeprom_layout.h"
#include "model/hex_text.h"
#include "model/lock_times.h"
#include "model/project_state.h"
#include "model/text_helpers.h"

#include <QStringList>
#include <algorithm>

namespace ordel {
namespace {

uint8_t crc8(const uint8_t* begin, const uint8_t* end)
{
    // This is the same CRC-8 as CRC1632::CRC8, starting at 0xFF, applied to a byte range instead
    // of a byte view.
    uint8_t crc = 0xFF;
    for (const uint8_t* p = begin; p != end; ++p)
        crc = CRC1632::crc8_update(*p, crc);
    return crc;
}

// Writes text into dest, cut or blank-filled to n bytes.
void putText(uint8_t* dest, QByteArrayView text, int n)
{
    for (int i = 0; i < n; ++i)
        dest[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

// The pair bits (open first, close first, open second, close second) of an
// interlock choice 0-3.
constexpr std::array<std::array<uint8_t, 4>, 4> kPairBits{{
    {0, 0, 0, 0}, // "-": both untouched
    {1, 0, 1, 0}, // both off
    {0, 1, 1, 0}, // first on, second off
    {1, 0, 0, 1}, // first off, second on
}};

QByteArray commandBytes(const ProjectData& data, int k)
{
    return HexToAscii(data.UserCommand.HexData[static_cast<std::size_t>(k)].raw(), false);
}

void clampTo0(uint8_t& v, int limit)
{
    // A value above limit becomes 0, not limit. So a stored value is either valid or 0.
    if (v > limit)
        v = 0;
}

} // namespace

std::array<uint8_t, 256> buildIrBlock(const IrCodeSlot& slot, int k)
{
    std::array<uint8_t, 256> b{};
    // The slot's index k is stored in byte 1.
    b[1] = static_cast<uint8_t>(k);
    // A damaged file may claim more code than the slot holds, or a lock time
    // beyond the longest; the module gets what the slot can really hold.
    b[2] = static_cast<uint8_t>(std::min<int>(slot.CodeLength, kIrCodeBytes));
    b[3] = slot.Reserved3;
    b[4] = slot.LearnMode;
    b[5] = limitedLockTime(slot.LockTime);
    b[6] = slot.Repeat;
    // The code fills from byte 10. With the 230 bytes a slot holds, it ends at byte 240, where the
    // function text begins.
    std::copy(slot.Code.begin(), slot.Code.end(), b.begin() + 10);
    std::copy(slot.FunctionText.bytes.begin(), slot.FunctionText.bytes.end(), b.begin() + 240);
    // The CRC is computed last. Any byte written after this line would not be covered by it.
    b[0] = crc8(b.data() + 1, b.data() + b.size());
    return b;
}

uint8_t relayByte(const ProjectData& data, int macro, int step)
{
    const MacroRecord& m = data.MacroRecord[static_cast<std::size_t>(macro)];
    const MacroExtension& e = data.MacroExtension[static_cast<std::size_t>(macro)];
    const auto s = static_cast<std::size_t>(step);
    std::array<uint8_t, 8> bits{};
    const std::array<uint8_t, 4> actions{m.DO1[s], m.DO2[s], m.DO3[s], m.DO4[s]};
    for (std::size_t n = 0; n < 4; ++n) {
        const uint8_t a = actions[n];
        // Each action sets its pair of bits. For example, DO1 = 3 sets bits 0 and 1 and DO2 = 1
        // sets bit 2, giving 0x07 before any interlock is applied.
        bits[2 * n] = (a == 1 || a == 3) ? 1 : 0;
        bits[2 * n + 1] = (a == 2 || a == 3) ? 1 : 0;
    }
    const DigitalSettings& ds = data.DigitalSettings;
    // An interlock choice replaces the pair's four bits only when the mode condition holds. The
    // "<= 3" check keeps the choice inside kPairBits.
    if (ds.InterlockMode[0] == 1 && e.Interlock12[s] <= 3)
        std::copy_n(kPairBits[e.Interlock12[s]].begin(), 4, bits.begin());
    if (ds.InterlockMode[2] == 2 && e.Interlock34[s] <= 3)
        std::copy_n(kPairBits[e.Interlock34[s]].begin(), 4, bits.begin() + 4);
    return PackFlagsToByte(bits);
}

std::array<uint8_t, 8> encodeMacroStep(ProjectData& data, int macro, int step)
{
    MacroRecord& m = data.MacroRecord[static_cast<std::size_t>(macro)];
    const auto s = static_cast<std::size_t>(step);
    // A code beyond a byte, or a negative one from a damaged file, means no
    // wait (the byte written must not turn it into the longest wait).
    if (m.Wait[s] < 0 || m.Wait[s] > 255)
        m.Wait[s] = 0;
    // Byte order: wait, relay byte, IR1-IR4, COM1, COM2. The reader decodes the same order.
    return {static_cast<uint8_t>(m.Wait[s] & 0xFF), relayByte(data, macro, step), m.IR1[s], m.IR2[s], m.IR3[s],
            m.IR4[s], m.COM1[s], m.COM2[s]};
}

void ComputeMacroCRC8s(ProjectData& data)
{
    for (int m = 0; m < kMacroCount; ++m) {
        uint8_t crc = 0xFF;
        // The 8 steps of 8 bytes make the 64-byte macro block, read with the same 0xFF start as
        // the other CRC-8s.
        for (int s = 0; s < kMacroSteps; ++s)
            for (uint8_t b : encodeMacroStep(data, m, s))
                crc = CRC1632::crc8_update(b, crc);
        data.MacroRecord[static_cast<std::size_t>(m)].Crc8 = crc;
    }
}

QList<int> userCommandsTooLong(const ProjectData& data)
{
    QList<int> out;
    for (int k = 0; k < kUserCommandCount; ++k)
        if (commandBytes(data, k).size() > kUserCommandImageBytes)
            out.append(k);
    return out;
}

bool BuildEepromImage(ProjectData& data, EepromImage& image)
{
    // This check runs before anything is written. A refused project leaves both image and project
    // unchanged.
    if (const QList<int> tooLong = userCommandsTooLong(data); !tooLong.isEmpty()) {
        QStringList numbers;
        for (int k : tooLong)
            numbers << QString::number(k + 1);
        const QString list = numbers.join(QStringLiteral(", "));
        prompter().error(QString::fromUtf8("Benutzerbefehl %1: länger als 28 Byte, passt nicht in das Modul, "
                                           "bitte kürzen !\r\n")
                             .arg(list) +
                         QStringLiteral("User command %1: longer than 28 bytes, does not fit into the module, "
                                        "please shorten !")
                             .arg(list));
        return false;
    }

    // The image is built in a local copy whose bytes start at 0. Bytes no section writes stay 0.
    EepromImage out;
    uint8_t* const mem = out.bytes.data();

    for (int k = 0; k < kIrSlotCount; ++k) {
        const auto block = buildIrBlock(data.IrCodeSlot[static_cast<std::size_t>(k)], k);
        std::copy(block.begin(), block.end(), mem + kIrBlockAddress + k * kIrBlockSize);
    }

    for (int k = 0; k < kUserCommandCount; ++k) {
        uint8_t* b = mem + kUserCommandBlockAddress + k * kUserCommandBlockSize;
        const QByteArray bytes = commandBytes(data, k);
        b[1] = 3; // the module may send every command on both ports
        b[2] = limitedLockTime(data.UserCommand.LockTime[static_cast<std::size_t>(k)]);
        // Byte 3 holds the real command length. putText pads the rest of the 28 bytes with blanks.
        b[3] = static_cast<uint8_t>(bytes.size());
        putText(b + 4, bytes, kUserCommandImageBytes);
        // The CRC-8 covers bytes 1-31 of the 32-byte block, so it is computed after all of them
        // are set.
        b[0] = crc8(b + 1, b + kUserCommandBlockSize);
    }

    for (int m = 0; m < kMacroCount; ++m)
        for (int s = 0; s < kMacroSteps; ++s) {
            const auto step = encodeMacroStep(data, m, s);
            std::copy(step.begin(), step.end(), mem + kMacroBlockAddress + m * kMacroBlockSize + s * kMacroStepSize);
        }

    uint8_t* knx = mem + kKnxValuePageAddress;
    const KnxValueTables& t = data.KnxValueTables;
    // The KNX tables are copied back to back: IR outputs, then COM ports, then macros.
    // readKnxValues reads them in the same order.
    for (const auto& output : t.IrValue)
        knx = std::copy(output.begin(), output.end(), knx);
    for (const auto& port : t.ComValue)
        knx = std::copy(port.begin(), port.end(), knx);
    std::copy(t.MacroValue.begin(), t.MacroValue.end(), knx);

    // Model texts are trimmed and then padded with blanks to 16 characters.
    for (int k = 0; k < kIrSlotCount; ++k)
        putText(mem + kIrTextBlockAddress + k * kIrTextBlockSize,
                trimBlanks(data.IrCodeSlot[static_cast<std::size_t>(k)].ModelText.raw()), kIrTextBlockSize);

    PendrelSettings& pendrel = data.PendrelSettings;
    // All next-step names are joined into one buffer, and each text block below takes two
    // characters of it. The appended blanks supply the characters for the blocks beyond the names.
    QByteArray names;
    for (const NextStepName& name : pendrel.NextStepName)
        names += name.raw();
    names += QByteArray(48, ' ');
    for (int k = 0; k < kUserCommandCount; ++k) {
        uint8_t* b = mem + kUserCommandTextBlockAddress + k * kUserCommandTextBlockSize;
        putText(b, trimBlanks(data.UserCommand.Description[static_cast<std::size_t>(k)].raw()),
                kDescriptionImageChars);
        if (k < kNextStepCount) {
            NextStepRecord& n = pendrel.NextStep[static_cast<std::size_t>(k)];
            // The clamp writes to the project's next-step record before the bytes are copied.
            for (uint8_t* v : {&n.CheckBit, &n.MacroIfClear, &n.MacroIfSet, &n.Follow1, &n.Follow2})
                clampTo0(*v, 32);
            b[24] = n.CheckBit;
            b[25] = n.MacroIfClear;
            b[26] = n.MacroIfSet;
            b[27] = n.Follow1;
            b[28] = n.Follow2;
        }
        // The name characters go into bytes 30 and 31. Byte 29 is not written and keeps its 0.
        b[30] = static_cast<uint8_t>(names[2 * k]);
        b[31] = static_cast<uint8_t>(names[2 * k + 1]);
    }

    for (int m = 0; m < kMacroCount; ++m) {
        MacroRecord& r = data.MacroRecord[static_cast<std::size_t>(m)];
        clampTo0(r.SRCheckBit, 32);
        clampTo0(r.SRMacroIfClear, 32);
        clampTo0(r.SRMacroIfSet, 32);
        clampTo0(r.SRNextStep, 8);
        uint8_t* b = mem + kMacroTextBlockAddress + m * kMacroTextBlockSize;
        putText(b, trimBlanks(r.Name.raw()), kMacroNameImageChars);
        // SplitLong stores the mask and value big-endian. The reader rebuilds them with
        // MakeLongFromBytes.
        const auto mask = SplitLong(r.SRMask);
        const auto value = SplitLong(r.SRValue);
        std::copy(mask.begin(), mask.end(), b + 20);
        std::copy(value.begin(), value.end(), b + 24);
        b[28] = r.SRCheckBit;
        b[29] = r.SRMacroIfClear;
        b[30] = r.SRMacroIfSet;
        b[31] = r.SRNextStep;
    }

    // The caller's image changes only here, after every section is filled.
    image = out;
    return true;
}

bool BuildEepromImage(ProjectState& state)
{
    return BuildEepromImage(state.ProjectData, state.WriteImage);
}

} // namespace ordel
