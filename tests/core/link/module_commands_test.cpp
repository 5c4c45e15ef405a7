/*
 * Runs the module command functions against an emulated module on virtual time, through the
 * LinkedModuleTest fixture. Each test calls one command function, then checks three things: the
 * commands the emulator logged (sent()), the module state it changed, and the waits the virtual
 * clock recorded. A fault is queued on the emulator before a call and changes how the module
 * answers the next command whose text starts with the fault's prefix. Cases within one test share
 * the link, the clock and the module state.
 */
#include "link/com_port.h"
#include "link/line_errors.h"
#include "link/link_state.h"
#include "link/module_commands.h"
#include "sim/linked_module_test.h"
#include "sim/simulated_link.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::sim;

namespace {

// The command operations against the emulated module, on virtual time.
class Commands : public LinkedModuleTest {
protected:

    // Queues a fault that fires once (times = 1) on the next command starting with prefix. The
    // value is the kind's parameter, such as the LineError bit to report.
    void fault(const char* prefix, FaultKind kind, qint64 value = 0)
    {
        sim->module.faults().add({QByteArray(prefix), kind, 1, value});
    }
    // Virtual time at which the emulator heard its i-th logged command. The index counts from the
    // last clearLog().
    qint64 commandTime(int i) const { return sim->module.commands().at(i).time; }

};

} // namespace

TEST_F(Commands, CheckedCommandRules)
{
    struct Case {
        const char* name;
        std::optional<FaultKind> fault;
        bool result;
    };
    const Case cases[] = {
        {"accepted", std::nullopt, true},
        {"refused", FaultKind::Refuse, false},
        {"silent", FaultKind::Silence, false},
    };
    // Each case's fault is used up by that case's own call, so the next case meets a normal module
    // again. The accepted case runs first, before any fault is queued.
    for (const Case& c : cases) {
        if (c.fault)
            fault("PKAG", *c.fault);
        EXPECT_EQ(SendCheckedCommand("PKAG080\r"), c.result) << c.name;
    }
}

TEST_F(Commands, CheckedCommandRefusesAnOkThatSaysErSomewhere)
{
    // The scripted reply replaces the module's answer once. The second call reaches the real
    // emulator, which stores the user.
    sim->module.faults().add({"PAAU", FaultKind::Answer, 1, 0, "PAAUpeter OK\r\n"});
    EXPECT_FALSE(SendCheckedLanCommand("PAAUpeter\r"));
    EXPECT_TRUE(SendCheckedLanCommand("PAAUpeter\r"));
    EXPECT_EQ(module().network.user, QByteArray("peter"));
}

TEST_F(Commands, ExtraWaitLengthensTheCheckedDelayUntilChanged)
{
    // The checked delay is 10 ms plus ExtraWait: 10 + 50 = 60 here, and 10 + 0 = 10 below.
    linkState().ExtraWait = 50;
    sim->clock.waits.clear();
    EXPECT_TRUE(SendCheckedCommand("PKAG080\r"));
    ASSERT_FALSE(sim->clock.waits.isEmpty());
    const auto& delay = sim->clock.waits.first();
    EXPECT_EQ(delay.end - delay.start, 60);
    // Exclude: input is not processed during the delay, so no event handler runs while the reply
    // is pending.
    EXPECT_EQ(delay.input, WaitInput::Exclude);

    linkState().ExtraWait = 0;
    sim->clock.waits.clear();
    EXPECT_TRUE(SendCheckedCommand("PKAG080\r"));
    EXPECT_EQ(sim->clock.waits.first().end - sim->clock.waits.first().start, 10);
}

TEST_F(Commands, IsModuleConnected)
{
    EXPECT_TRUE(IsModuleConnected());
    // Any reply counts, even one that names no model.
    fault("V", FaultKind::Garbage);
    EXPECT_TRUE(IsModuleConnected());
    fault("V", FaultKind::LineError, LineError::Frame);
    EXPECT_FALSE(IsModuleConnected());
    fault("V", FaultKind::Silence);
    const qint64 start = sim->clock.now();
    EXPECT_FALSE(IsModuleConnected());
    EXPECT_EQ(sim->clock.now() - start, 550);
    // Four checks logged four commands, so each check sends a single V with no retry, even when it
    // fails.
    EXPECT_EQ(sent().size(), 4);

    ClosePort();
    // A closed link fails at once and sends nothing, so the log stays at four.
    EXPECT_FALSE(IsModuleConnected());
    EXPECT_EQ(sent().size(), 4);
}

TEST_F(Commands, SendKnxAddressesSendsBothWithTheirPauseAndNeedsBoth)
{
    EXPECT_TRUE(SendKnxAddresses(80, 17, 5));
    EXPECT_EQ(sent(), (QList<QByteArray>{"PKAG080", "PKAP017005"}));
    EXPECT_EQ(module().groupHigh, 80);
    EXPECT_EQ(module().physAddr, (std::array<uint8_t, 2>{17, 5}));
    // PKAG's reply (at once) is read when 50 ms have passed since it came, then 200 ms pass.
    EXPECT_EQ(commandTime(1) - commandTime(0), 250);

    struct Case {
        const char* refused;
        bool result;
    };
    // Either refusal makes the whole call fail.
    for (const Case c : {Case{"PKAG", false}, Case{"PKAP", false}}) {
        sim->module.clearLog();
        fault(c.refused, FaultKind::Refuse);
        EXPECT_EQ(SendKnxAddresses(80, 255, 255), c.result) << c.refused;
        // The physical address goes out even when the group address was refused.
        EXPECT_EQ(sent(), (QList<QByteArray>{"PKAG080", "PKAP255255"})) << c.refused;
    }
}

TEST_F(Commands, WriteHardwareSerialSendsEightHexDigits)
{
    // -1 goes out as its 32-bit two's-complement pattern, FFFFFFFF; 255 is padded to 000000FF.
    EXPECT_TRUE(WriteHardwareSerial(-1));
    EXPECT_TRUE(WriteHardwareSerial(255));
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXEHFFFFFFFF", "PXEH000000FF"}));
    EXPECT_EQ(module().hardwareSerial, 255);
    fault("PXEH", FaultKind::Refuse);
    EXPECT_FALSE(WriteHardwareSerial(7));
}

TEST_F(Commands, FactoryCommandReadsItsReplyAfterSixSecondsOfStillness)
{
    // Non-default values are set first, so the checks below show that the factory command put the
    // defaults back.
    module().echoFlags = "00000001";
    module().ports[1] = {'3', 'E'};
    sim->clock.waits.clear();
    const qint64 start = sim->clock.now();
    EXPECT_TRUE(FactoryCommand());
    EXPECT_GE(sim->clock.now() - start, 6000);
    EXPECT_EQ(sim->clock.waits.first().end - sim->clock.waits.first().start, 6000);
    EXPECT_EQ(sim->clock.waits.first().input, WaitInput::Exclude);
    EXPECT_EQ(module().echoFlags, QByteArray("11100000"));
    EXPECT_EQ(module().ports[1], (ModulePortSetting{'9', 'N'}));

    fault("PXFA", FaultKind::Refuse);
    EXPECT_FALSE(FactoryCommand());
}

TEST_F(Commands, ProgrammingMode)
{
    EXPECT_TRUE(ProgModeOn());
    EXPECT_TRUE(module().progMode);
    EXPECT_TRUE(ProgModeOff());
    EXPECT_FALSE(module().progMode);
    // A module without programming-mode support refuses to turn it on.
    module().supportsProgMode = false;
    EXPECT_FALSE(ProgModeOn());
}

TEST_F(Commands, StopMacrosSendsBothAndNeedsBoth)
{
    EXPECT_TRUE(StopMacros());
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXDC", "PMSP"}));
    // With PXDC unanswered, the call still sends PMSP before reporting failure.
    fault("PXDC", FaultKind::Silence);
    sim->module.clearLog();
    EXPECT_FALSE(StopMacros());
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXDC", "PMSP"}));
}

TEST_F(Commands, ResetModuleRestartsAndAsksForTheModel)
{
    const qint64 start = sim->clock.now();
    EXPECT_TRUE(ResetModule());
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXR", "V"}));
    EXPECT_EQ(module().resets, 1);
    // 250 ms pass between the call and PXR reaching the module.
    EXPECT_EQ(commandTime(0) - start, 250);
    // PXR's reply is taken after its 50 ms delay, then the 2 s pause.
    EXPECT_EQ(commandTime(1) - commandTime(0), 2050);

    // A reply without a model word fails although the reset was sent.
    sim->module.clearLog();
    // V is answered, but with bytes that name no model.
    fault("V", FaultKind::Garbage);
    EXPECT_FALSE(ResetModule());
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXR", "V"}));
}

TEST_F(Commands, ClosedLinkSendsNothing)
{
    // Every operation checks the link first, so each one fails and the emulator hears nothing.
    ClosePort();
    EXPECT_FALSE(SendCheckedCommand("PKAG080\r"));
    EXPECT_FALSE(SendKnxAddresses(1, 2, 3));
    EXPECT_FALSE(WriteHardwareSerial(1));
    EXPECT_FALSE(FactoryCommand());
    EXPECT_FALSE(ProgModeOn());
    EXPECT_FALSE(StopMacros());
    EXPECT_FALSE(ResetModule());
    EXPECT_TRUE(sent().isEmpty());
}
