/*
 * Runs the IR send test against the emulated module. BuildIrBlock packs one code slot into a
 * 256-byte block. SendIrCodeTest sends PXDC and PMSP, then the block in 16-byte chunks, then the
 * play command for the chosen output, and after a pause one last command. The tests cover the
 * chunk count per code length, how out-of-range slot values are limited, the timing of the last
 * command, rejected arguments that prompt nothing, and the single warning each failure shows.
 */
#include "link/com_port.h"
#include "link/ir_send_test.h"
#include "link/link_state.h"
#include "model/crc1632.h"
#include "model/hex_text.h"
#include "model/project_data.h"
#include "sim/linked_module_test.h"
#include "sim/simulated_link.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace ordel;
using namespace ordel::sim;

namespace {

// The IR send test against the emulated module.
class IrSend : public LinkedModuleTest {
protected:
    void SetUp() override
    {
        LinkedModuleTest::SetUp();
        data = std::make_unique<ProjectData>();
    }

    // A slot with a code of the given length and recognisable bytes.
    void fillSlot(int slot, int codeLength)
    {
        // Each code byte is its index plus one, so a byte landing at the wrong block position
        // shows up. Learn mode 2 and the function text are checked again in the block tests.
        IrCodeSlot& s = data->IrCodeSlot[static_cast<std::size_t>(slot)];
        s.CodeLength = static_cast<uint8_t>(codeLength);
        s.LearnMode = 2;
        s.Repeat = 1;
        for (int i = 0; i < kIrCodeBytes; ++i)
            s.Code[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i + 1);
        s.FunctionText = "Power on";
    }

    std::unique_ptr<ProjectData> data;
    test::FakePrompter prompter;
};

} // namespace

TEST_F(IrSend, ChunksCoverTheCodeLengthPlusTen)
{
    struct Case {
        int codeLength;
        int chunks;
        const char* lastPrefix;
    };
    // Chunks cover the code length plus ten bytes, 16 bytes each. 6 + 10 = 16 fits one chunk, 7 +
    // 10 = 17 needs two, 110 needs seven and 240 needs fifteen. The index is appended in decimal,
    // so the fifteenth chunk's prefix is PXS0014.
    const Case cases[] = {{6, 1, "PXS000"}, {7, 2, "PXS001"}, {100, 7, "PXS006"}, {230, 15, "PXS0014"}};
    for (const Case& c : cases) {
        sim->module.clearLog();
        sim->module.state().irChunks = 0;
        fillSlot(0, c.codeLength);
        const QByteArray block = BuildIrBlock(*data, 0);
        EXPECT_TRUE(SendIrCodeTest(*data, 3, 0)) << c.codeLength;

        const QList<QByteArray> cmds = sent();
        // Two preparing commands, the chunks, the play command PXS3 for output 3, and the closing
        // PIS300.
        ASSERT_EQ(cmds.size(), 2 + c.chunks + 2) << c.codeLength;
        EXPECT_EQ(cmds.mid(0, 2), (QList<QByteArray>{"PXDC", "PMSP"}));
        for (int i = 0; i < c.chunks; ++i) {
            const QByteArray prefix = "PXS00" + QByteArray::number(i);
            // Each chunk carries its 16 block bytes as 32 hex digits without blanks.
            EXPECT_EQ(cmds[2 + i], prefix + AsciiToHex(block.mid(i * 16, 16), true)) << c.codeLength << "/" << i;
        }
        EXPECT_TRUE(cmds[1 + c.chunks].startsWith(c.lastPrefix));
        EXPECT_EQ(cmds[1 + c.chunks].size(), qsizetype(qstrlen(c.lastPrefix)) + 32);
        EXPECT_EQ(cmds[2 + c.chunks], QByteArray("PXS3"));
        EXPECT_EQ(cmds[3 + c.chunks], QByteArray("PIS300"));
        // The module sets one bit per chunk received, so n chunks leave the lowest n bits set.
        EXPECT_EQ(sim->module.state().irChunks, (1u << c.chunks) - 1) << c.codeLength;
        EXPECT_EQ(sim->module.state().lastPlayedOutput, 3);
    }
    // The function text (bytes 240-255) is never sent.
    EXPECT_EQ(sim->module.state().irBlock[240], 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(IrSend, ADamagedSlotSendsNoMoreThanTheSlotHolds)
{
    // A code length of 250 is stored as 230, and a lock time of 75 appears as 60 in block byte 5.
    // The code starts at byte 10, so byte 239 holds code index 229, whose value is 230.
    fillSlot(4, 250);
    data->IrCodeSlot[4].LockTime = 75;
    EXPECT_TRUE(SendIrCodeTest(*data, 1, 4));
    const auto& block = sim->module.state().irBlock;
    EXPECT_EQ(block[2], 230);
    EXPECT_EQ(block[5], 60);
    EXPECT_EQ(block[239], 230) << "the last code byte";
    EXPECT_EQ(sim->module.state().irChunks, (1u << 15) - 1);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(IrSend, RepeatStopComesTwoHundredMillisecondsAfterPlaying)
{
    fillSlot(0, 20);
    // ExtraWait delays the play command's follow-up. The test then needs a separate 200 ms wait
    // that excludes input.
    linkState().ExtraWait = 50;
    sim->clock.waits.clear();
    EXPECT_TRUE(SendIrCodeTest(*data, 3, 0));
    const auto& cmds = sim->module.commands();
    const qsizetype n = cmds.size();
    ASSERT_GE(n, 2);
    EXPECT_EQ(cmds[n - 2].text, QByteArray("PXS3"));
    // The play command's delay (ExtraWait), its quiet gap, then the pause.
    EXPECT_GE(cmds[n - 1].time - cmds[n - 2].time, 50 + 200);
    bool pause = false;
    for (const auto& w : sim->clock.waits)
        pause = pause || (w.end - w.start == 200 && w.input == WaitInput::Exclude);
    EXPECT_TRUE(pause);
}

TEST_F(IrSend, OutOfRangeSendsNothingAndSaysNothing)
{
    fillSlot(0, 20);
    // Outputs 0 and 5 and slots -1 and 96 lie outside the accepted ranges. Such calls return false
    // without sending or prompting, and BuildIrBlock gives an empty block.
    for (const auto& [output, slot] : {std::pair{5, 0}, {0, 0}, {1, 96}, {1, -1}})
        EXPECT_FALSE(SendIrCodeTest(*data, output, slot)) << output << "/" << slot;
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(BuildIrBlock(*data, 96).isEmpty());
    EXPECT_TRUE(BuildIrBlock(*data, -1).isEmpty());
}

TEST_F(IrSend, FailuresShowTheirWarning)
{
    struct Case {
        const char* name;
        int codeLength;
        std::optional<Fault> fault;
        bool closed;
        const char* text;
        QList<QByteArray> tail; // after "PXDC", "PMSP"
    };
    // An empty slot fails before any chunk. A refused or late chunk stops sending at that chunk. A
    // refused play command fails after both chunks of a 20-byte code.
    const Case cases[] = {
        {"empty slot", 0, std::nullopt, false, "Keine IRDaten vorhanden !", {}},
        {"chunk refused", 40, Fault{"PXS001", FaultKind::Refuse}, false, "Fehler bei der Datenübertragung !",
         {"PXS000", "PXS001"}},
        {"chunk late", 40, Fault{"PXS000", FaultKind::Late, 1, 120}, false, "Fehler bei der Datenübertragung !",
         {"PXS000"}},
        {"play refused", 20, Fault{"PXS2", FaultKind::Refuse}, false, "Fehler beim Senden der IRDaten !",
         {"PXS000", "PXS001", "PXS2"}},
    };
    for (const Case& c : cases) {
        sim->module.clearLog();
        prompter.messages.clear();
        fillSlot(4, c.codeLength);
        if (c.fault)
            sim->module.faults().add(*c.fault);
        EXPECT_FALSE(SendIrCodeTest(*data, 2, 4)) << c.name;
        ASSERT_EQ(prompter.messages.size(), 1) << c.name;
        EXPECT_EQ(prompter.messages[0].text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
        QList<QByteArray> heads;
        for (const QByteArray& cmd : sent().mid(2))
            heads << cmd.left(cmd.startsWith("PXS00") ? 6 : cmd.size());
        EXPECT_EQ(sent().mid(0, 2), (QList<QByteArray>{"PXDC", "PMSP"})) << c.name;
        EXPECT_EQ(heads, c.tail) << c.name;
        sim->module.faults().clear();
        // Advancing the clock lets any late reply from this case pass before the next case starts.
        sim->clock.advance(1000);
    }

    // A closed link: the first chunk gets no reply.
    prompter.messages.clear();
    ClosePort();
    fillSlot(4, 20);
    EXPECT_FALSE(SendIrCodeTest(*data, 1, 4));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Fehler bei der Datenübertragung !"));
}

TEST_F(IrSend, BlocksOfEqualSlotsDifferInCrcAndIndexOnly)
{
    fillSlot(10, 50);
    fillSlot(11, 50);
    // Both slots hold the same code, so only byte 0, a CRC8 over the rest, and byte 1, the slot
    // index, may differ.
    const QByteArray a = BuildIrBlock(*data, 10);
    const QByteArray b = BuildIrBlock(*data, 11);
    ASSERT_EQ(a.size(), 256);
    EXPECT_EQ(a.mid(2), b.mid(2));
    EXPECT_EQ(uint8_t(a[1]), 10);
    EXPECT_EQ(uint8_t(b[1]), 11);
    EXPECT_NE(a[0], b[0]);
    EXPECT_EQ(uint8_t(a[0]), CRC1632::CRC8(a.mid(1)));
    EXPECT_EQ(a.mid(240, 8), QByteArray("Power on"));
    EXPECT_EQ(uint8_t(a[2]), 50);
    EXPECT_EQ(uint8_t(a[4]), 2);
}
