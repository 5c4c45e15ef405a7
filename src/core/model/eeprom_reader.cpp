/*
 * Reads a module memory image back into project data, section by section. It mirrors the layout
 * that the builder writes. Out-of-range bytes are not rejected: they are capped or set to 0.
 * Erased texts (first byte 0x00 or 0xFF) become empty, and unusable codes or commands are cleared.
 * CRC bytes are copied into the project as read, without checking them. The macro pass rebuilds
 * the interlock choices from the decoded output actions through interlockChoiceFor. The
 * ProjectState form then applies limitLockTimes to the result.
 */
#include "model/eeprom_reader.h"

#include "model/bit_ops.h"
#include "model/eeprom_layout.h"
#include "model/hex_text.h"
#include "model/lock_times.h"
#include "model/project_state.h"

#include <algorithm>

namespace ordel {
namespace {

bool erased(uint8_t firstByte)
{
    // Both 0x00 and 0xFF count as erased, for a zeroed image and for memory never written.
    return firstByte == 0x00 || firstByte == 0xFF;
}

template <std::size_t N>
void readText(FixedText<N>& text, const uint8_t* src, int n)
{
    if (erased(src[0])) {
        text = "";
        return;
    }
    // The text takes all n bytes as stored, including the blank padding the builder wrote.
    text.assign(QByteArrayView(reinterpret_cast<const char*>(src), n));
}

void limitTo0(uint8_t& v, int limit)
{
    if (v > limit)
        v = 0;
}

void readIrBlocks(const uint8_t* mem, ProjectData& d)
{
    for (int k = 0; k < kIrSlotCount; ++k) {
        const uint8_t* b = mem + kIrBlockAddress + k * kIrBlockSize;
        IrCodeSlot& slot = d.IrCodeSlot[static_cast<std::size_t>(k)];
        slot.Crc = b[0];
        slot.CodeLength = std::min<uint8_t>(b[2], kIrCodeBytes);
        // Byte 3 above 10 reads as 1. Lower values are kept.
        slot.Reserved3 = b[3] > 10 ? 1 : b[3];
        slot.LearnMode = std::min<uint8_t>(b[4], 4);
        slot.LockTime = b[5];
        // A lock time beyond the longest reads as 0, as the module's own
        // listing shows it.
        limitTo0(slot.LockTime, kLongestLockTime);
        slot.Repeat = std::min<uint8_t>(b[6], 120);
        // Byte 10 is the code's own length; beyond the slot it marks an
        // unusable code.
        if (b[10] > kIrCodeBytes) {
            slot.Code.fill(0);
            slot.CodeLength = 0;
        } else {
            std::copy(b + 10, b + 10 + kIrCodeBytes, slot.Code.begin());
        }
        // A function text starting with 0xFF or a control character reads as empty.
        if (b[240] == 0xFF || b[240] < 0x20)
            slot.FunctionText = "";
        else
            std::copy(b + 240, b + 256, slot.FunctionText.bytes.begin());
    }
}

void readUserCommandBlocks(const uint8_t* mem, ProjectData& d)
{
    UserCommand& uc = d.UserCommand;
    for (int k = 0; k < kUserCommandCount; ++k) {
        const uint8_t* b = mem + kUserCommandBlockAddress + k * kUserCommandBlockSize;
        const auto i = static_cast<std::size_t>(k);
        uc.Crc8[i] = b[0];
        // Bit 0 of byte 1 enables COM1 and bit 1 enables COM2. The builder's 3 enables both.
        uc.Com1Enable[i] = (b[1] & 1) ? kTrue : kFalse;
        uc.Com2Enable[i] = (b[1] & 2) ? kTrue : kFalse;
        uc.LockTime[i] = b[2];
        limitTo0(uc.LockTime[i], kLongestLockTime);
        const int n = b[3];
        // A length byte above 28 cannot come from the builder. The command is cleared instead of
        // reading past its 28 bytes.
        if (n > kUserCommandImageBytes) {
            uc.HexData[i] = "";
            uc.HexLength[i] = 0;
        } else {
            uc.HexData[i] = AsciiToHex(QByteArrayView(reinterpret_cast<const char*>(b + 4), n), true);
            // HexLength counts hex characters, two per byte, so 5 command bytes give 10.
            uc.HexLength[i] = static_cast<int16_t>(2 * n);
        }
    }
}

void readMacroBlocks(const uint8_t* mem, ProjectData& d)
{
    for (int m = 0; m < kMacroCount; ++m) {
        MacroRecord& r = d.MacroRecord[static_cast<std::size_t>(m)];
        MacroExtension& e = d.MacroExtension[static_cast<std::size_t>(m)];
        for (int s = 0; s < kMacroSteps; ++s) {
            const uint8_t* b = mem + kMacroBlockAddress + m * kMacroBlockSize + s * kMacroStepSize;
            const auto i = static_cast<std::size_t>(s);
            const auto bits = UnpackByteToFlags(b[1]);
            std::array<uint8_t, 4> actions{};
            for (std::size_t n = 0; n < 4; ++n)
                actions[n] = static_cast<uint8_t>(bits[2 * n] + 2 * bits[2 * n + 1]);
            r.DO1[i] = actions[0];
            r.DO2[i] = actions[1];
            r.DO3[i] = actions[2];
            r.DO4[i] = actions[3];
            const std::array<std::array<uint8_t, kMacroSteps>*, 4> ir{&r.IR1, &r.IR2, &r.IR3, &r.IR4};
            for (std::size_t n = 0; n < 4; ++n) {
                (*ir[n])[i] = b[2 + n];
                // A slot, command or choice number above its count reads as 0, the empty choice.
                limitTo0((*ir[n])[i], kIrSlotCount);
            }
            r.COM1[i] = b[6];
            limitTo0(r.COM1[i], kUserCommandCount);
            r.COM2[i] = b[7];
            limitTo0(r.COM2[i], kUserCommandCount);
            // A wait code above 32 reads as 0, no wait.
            r.Wait[i] = b[0] > 32 ? 0 : b[0];
            // The interlock choice is derived from the actions, so 0x06 above gives the choice
            // interlockChoiceFor(2, 1) = 2.
            e.Interlock12[i] = interlockChoiceFor(r.DO1[i], r.DO2[i]);
            e.Interlock34[i] = interlockChoiceFor(r.DO3[i], r.DO4[i]);
        }
    }
}

void readKnxValues(const uint8_t* mem, ProjectData& d)
{
    const uint8_t* p = mem + kKnxValuePageAddress;
    KnxValueTables& t = d.KnxValueTables;
    for (auto& output : t.IrValue) {
        std::copy(p, p + output.size(), output.begin());
        p += output.size();
    }
    for (auto& port : t.ComValue) {
        std::copy(p, p + port.size(), port.begin());
        p += port.size();
    }
    std::copy(p, p + t.MacroValue.size(), t.MacroValue.begin());
}

void readTexts(const uint8_t* mem, ProjectData& d)
{
    for (int k = 0; k < kIrSlotCount; ++k)
        readText(d.IrCodeSlot[static_cast<std::size_t>(k)].ModelText, mem + kIrTextBlockAddress + k * kIrTextBlockSize,
                 kIrTextBlockSize);

    // Bytes 30 and 31 of each text block are collected in order, so each next-step name gets its 8
    // characters from four consecutive blocks. Name j comes from blocks 4j to 4j+3.
    QByteArray names;
    for (int k = 0; k < kUserCommandCount; ++k) {
        const uint8_t* b = mem + kUserCommandTextBlockAddress + k * kUserCommandTextBlockSize;
        readText(d.UserCommand.Description[static_cast<std::size_t>(k)], b, kDescriptionImageChars);
        if (k < kNextStepCount) {
            NextStepRecord& n = d.PendrelSettings.NextStep[static_cast<std::size_t>(k)];
            n.CheckBit = b[24];
            n.MacroIfClear = b[25];
            n.MacroIfSet = b[26];
            n.Follow1 = b[27];
            n.Follow2 = b[28];
            for (uint8_t* v : {&n.CheckBit, &n.MacroIfClear, &n.MacroIfSet, &n.Follow1, &n.Follow2})
                limitTo0(*v, 32);
        }
        names.append(static_cast<char>(b[30]));
        names.append(static_cast<char>(b[31]));
    }
    for (int j = 0; j < kNextStepCount; ++j)
        readText(d.PendrelSettings.NextStepName[static_cast<std::size_t>(j)],
                 reinterpret_cast<const uint8_t*>(names.constData()) + 8 * j, 8);

    for (int m = 0; m < kMacroCount; ++m) {
        const uint8_t* b = mem + kMacroTextBlockAddress + m * kMacroTextBlockSize;
        MacroRecord& r = d.MacroRecord[static_cast<std::size_t>(m)];
        readText(r.Name, b, kMacroNameImageChars);
        // The four mask bytes are read most significant first, the reverse of SplitLong in the
        // builder.
        r.SRMask = MakeLongFromBytes(b[20], b[21], b[22], b[23]);
        r.SRValue = MakeLongFromBytes(b[24], b[25], b[26], b[27]);
        r.SRCheckBit = b[28];
        r.SRMacroIfClear = b[29];
        r.SRMacroIfSet = b[30];
        r.SRNextStep = b[31];
        limitTo0(r.SRCheckBit, 32);
        limitTo0(r.SRMacroIfClear, 32);
        limitTo0(r.SRMacroIfSet, 32);
        limitTo0(r.SRNextStep, 8);
    }
}

} // namespace

uint8_t interlockChoiceFor(uint8_t firstAction, uint8_t secondAction)
{
    // These three pairs are the patterns kPairBits writes for choices 1-3. Any other pair of
    // actions gives 0.
    if (firstAction == 1 && secondAction == 1)
        return 1;
    if (firstAction == 2 && secondAction == 1)
        return 2;
    if (firstAction == 1 && secondAction == 2)
        return 3;
    return 0;
}

void ImageToProject(const EepromImage& image, ProjectData& data)
{
    const uint8_t* mem = image.bytes.data();
    // Each reader writes its own fields. The macro pass derives the interlock choices from the
    // actions it has just set.
    readIrBlocks(mem, data);
    readUserCommandBlocks(mem, data);
    readMacroBlocks(mem, data);
    readKnxValues(mem, data);
    readTexts(mem, data);
}

void ImageToProject(ProjectState& state)
{
    ImageToProject(state.ReadImage, state.ProjectData);
    // The lock times read from the image are passed through limitLockTimes here, after all the
    // sections have been read.
    limitLockTimes(state);
}

} // namespace ordel
