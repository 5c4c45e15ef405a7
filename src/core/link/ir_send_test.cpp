/*
 * Plays one IR code of the project on an output of the connected module. BuildIrBlock turns a slot
 * into its 256-byte memory block. SendIrCodeTest stops macros, then uploads the front of that
 * block in hex chunks, plays it, waits and stops the repeat. Each chunk and the play command must
 * be accepted before the next step goes out.
 */
#include "link/ir_send_test.h"

#include "base/prompter.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_commands.h"
#include "link/module_request.h"
#include "link/reply_judging.h"
#include "model/eeprom_builder.h"
#include "model/hex_text.h"
#include "model/project_data.h"

namespace ordel {
namespace {

constexpr int kChunkBytes = 16;
constexpr int kMaxChunks = 15;
// The block's bytes before the code: CRC, slot, five attributes, three zeros.
constexpr int kBlockHeaderBytes = 10;

// The fewest chunks that hold the code and the bytes before it, at most 15.
int irSendChunkCount(int codeLength)
{
    // A 40-byte code needs 50 bytes, which is 4 chunks. From 231 bytes of code on, the count stays
    // at 15.
    const int bytes = std::max(0, codeLength) + kBlockHeaderBytes;
    return std::min(kMaxChunks, (bytes + kChunkBytes - 1) / kChunkBytes);
}

} // namespace

QByteArray BuildIrBlock(const ProjectData& data, int slot)
{
    if (slot < 0 || slot >= kIrSlotCount)
        return {};
    const auto block = buildIrBlock(data.IrCodeSlot[static_cast<std::size_t>(slot)], slot);
    return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
}

bool SendIrCodeTest(const ProjectData& data, int output, int slot)
{
    if (output < 1 || output > 4 || slot < 0 || slot >= kIrSlotCount)
        return false;
    StopMacros();

    const QByteArray block = BuildIrBlock(data, slot);
    // The block's own length byte: what the slot really holds.
    const int codeLength = block.isEmpty() ? 0 : static_cast<uint8_t>(block[2]);
    // Macros are already stopped at this point, even when an empty slot means nothing is sent.
    if (codeLength == 0) {
        prompter().warn(QStringLiteral("Keine IRDaten vorhanden !"));
        return false;
    }

    const int chunks = irSendChunkCount(codeLength);
    for (int i = 0; i < chunks; ++i) {
        // Chunk i covers block bytes i*16 to i*16+15, so chunk 2 sends bytes 32-47 as 32 hex
        // digits after "PXS002". Chunk numbers from 10 on go out as two digits.
        const QByteArray command =
            "PXS00" + QByteArray::number(i) + AsciiToHex(block.mid(i * kChunkBytes, kChunkBytes), true) + '\r';
        if (!replyAccepted(SendCommand(command, 1, 0))) {
            prompter().warn(QStringLiteral("Fehler bei der Datenübertragung !"));
            return false;
        }
    }

    const QByteArray outputDigit = QByteArray::number(output);
    // The reply to the play command is read after the link's ExtraWait, not right away as with the
    // chunks.
    if (!replyAccepted(SendCommand("PXS" + outputDigit + '\r', 100, linkState().ExtraWait))) {
        prompter().warn(QStringLiteral("Fehler beim Senden der IRDaten !"));
        return false;
    }
    sleepStill(200);
    // The reply to the stop command is not judged. The test counts as done once the code has
    // played.
    SendCommand("PIS" + outputDigit + "00\r", 1, 0);
    return true;
}

} // namespace ordel
