/*
 * Tests LearnIRCode against an emulated IR module on a virtual clock, so the waits inside learning
 * take no real time. A learn sends a start command carrying the mode and waits for the module's
 * recorded code. It returns that code after FixLearnedCodeHeader, or an empty array on a bad reply
 * or an abort through LearnAbortFlag. In every test here that sent a start command, learning then
 * sends the end command.
 */
#include "ir/ir_code_record.h"
#include "ir/ir_learning.h"
#include "link/link_state.h"
#include "sim/linked_module_test.h"
#include "sim/module_learn_state.h"
#include "sim/simulated_link.h"

#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::sim;

namespace {

// Learning against the emulated module, on virtual time.
class Learning : public LinkedModuleTest {
protected:
    void stopAt(qint64 ms)
    {
        // Runs at virtual time ms while LearnIRCode is waiting, which is how a user stop is
        // simulated; the learn call does not clear the flag again, as the stop tests check.
        sim->clock.callAt(ms, [] { linkState().LearnAbortFlag = true; });
    }
};

TEST_F(Learning, StoresTheCodeTheModuleRecorded)
{
    module().learn.delayMs = 1500;
    const QByteArray code = LearnIRCode(2);
    // The stored code is the module's reply after FixLearnedCodeHeader, not the raw reply.
    EXPECT_EQ(code, FixLearnedCodeHeader(learnedReply()));
    EXPECT_EQ(code.mid(2, 4), QByteArray::fromHex("0600FFFF"));
    EXPECT_EQ(sent(), QList<QByteArray>({"PIL2", "PIL5"}));
    EXPECT_EQ(module().learn.mode, 0);
    // The code is taken only after the 800 ms quiet gap; the learn mode is
    // ended at once, then half a second passes.
    const qint64 codeAt = sim->module.commands().at(0).time + 1500;
    // With delayMs 1500 and the start command at t, the code arrives at t+1500, so the end command
    // must go out between t+2300 and t+2400.
    EXPECT_GE(sim->module.commands().at(1).time, codeAt + 800);
    EXPECT_LE(sim->module.commands().at(1).time, codeAt + 900);
    EXPECT_GE(sim->clock.now(), sim->module.commands().at(1).time + 500);
}

TEST_F(Learning, ModesOutsideOneToFourSendNothing)
{
    // Zero, five and minus one all fall outside 1..4 and are refused before any command reaches
    // the module.
    for (int mode : {0, 5, -1}) {
        EXPECT_EQ(LearnIRCode(mode), QByteArray()) << mode;
    }
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Learning, RepliesThatAreNoLearnedRecordGiveNothing)
{
    QByteArray notLearned = learnedReply();
    notLearned[2] = 1;
    // A 187-byte pattern makes a 231-byte reply, one more than the 230 code bytes a slot holds.
    QByteArray tooLong = learnedReply(38, QByteArray(187, '0'));
    ASSERT_EQ(tooLong.size(), 231);
    QByteArray truncated = learnedReply().left(40);
    // Each LearnIRCode call below takes the next reply in this order.
    module().learn.codes = {notLearned, "ERROR\r\n", tooLong, truncated};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(LearnIRCode(1), QByteArray()) << i;
    // Every rejected reply still ends the learn mode, once per call.
    EXPECT_EQ(module().learn.ends, 4);
    EXPECT_EQ(sent().count("PIL5"), 4);
}

TEST_F(Learning, StopDuringTheWaitEndsItAndStillEndsTheLearnMode)
{
    module().learn.codes = {QByteArray()}; // nobody presses a key
    stopAt(20000);
    EXPECT_EQ(LearnIRCode(3), QByteArray());
    EXPECT_TRUE(linkState().LearnAbortFlag);
    EXPECT_EQ(sent(), QList<QByteArray>({"PIL3", "PIL5"}));
    // The end command goes out at or after the abort at 20 s.
    EXPECT_GE(sim->module.commands().at(1).time, 20000);
}

TEST_F(Learning, StopWhileTheLearnCommandIsOnItsWayIsKept)
{
    // The fault makes the start command reach the module late, so the stop at 100 ms comes first;
    // the flag is kept and the end command is still sent.
    sim->module.faults().add(Fault("PIL1", FaultKind::Late, 1, 300));
    module().learn.delayMs = 400;
    stopAt(100);
    EXPECT_EQ(LearnIRCode(1), QByteArray());
    EXPECT_TRUE(linkState().LearnAbortFlag);
    EXPECT_EQ(sent(), QList<QByteArray>({"PIL1", "PIL5"}));
}

TEST_F(Learning, EndingTheLearnModeTakesTheKeyPressAway)
{
    module().learn.delayMs = 5000;
    stopAt(1000);
    EXPECT_EQ(LearnIRCode(4), QByteArray());
    // The code the module would have sent at 5 s never comes.
    linkState().LearnAbortFlag = false;
    sim->clock.advance(10000);
    EXPECT_EQ(sim->port()->bytesAvailable(), 0);
    module().learn.delayMs = 200;
    EXPECT_EQ(LearnIRCode(4), FixLearnedCodeHeader(learnedReply()));
    // The module saw two starts, both in mode 4.
    EXPECT_EQ(module().learn.modes, QList<int>({4, 4}));
}

TEST_F(Learning, AClosedLinkLearnsNothing)
{
    // resetLinkState leaves no open link; the clock is set again so that virtual time still
    // applies to the learn call.
    resetLinkState();
    linkState().clock = &sim->clock;
    EXPECT_EQ(LearnIRCode(1), QByteArray());
    EXPECT_TRUE(sent().isEmpty());
}

} // namespace
