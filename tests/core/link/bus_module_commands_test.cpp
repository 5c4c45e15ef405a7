/*
 * Tests the customer variant's bus module commands against an emulated module. It covers parsing
 * the status reply into PendrelSettings, writing the function address tables and the module state,
 * reading the state back, the watchdog command, and BusStatusPoll. Commands sent are read back
 * from the emulated log, and faults queued on the module make a matching command's reply refuse,
 * stay silent, come late or carry other text. Several tests check that a request made while
 * another exchange still waits sends nothing.
 */
#include "link/bus_module_commands.h"
#include "link/bus_status_poll.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "link/module_request.h"
#include "model/project_data.h"
#include "sim/linked_module_test.h"
#include "sim/module_replies.h"
#include "sim/simulated_link.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::sim;

namespace {

QByteArray runStates(const PendrelSettings& s)
{
    // Copies the 32 macro run states as raw bytes so they compare as one byte array.
    return QByteArray(reinterpret_cast<const char*>(s.MacroRunState.data()), 32);
}

void setRunStates(PendrelSettings& s, const QByteArray& states)
{
    // Writes the first 32 bytes of states into MacroRunState, so states must hold at least 32
    // bytes.
    for (int i = 0; i < 32; ++i)
        s.MacroRunState[static_cast<std::size_t>(i)] = static_cast<uint8_t>(states[i]);
}

// Settings with every field the status reply touches set to a mark.
PendrelSettings marked()
{
    // Distinct marks, so a field the parser leaves alone can be told apart from one it writes.
    PendrelSettings s;
    s.BusAddress = 0x55;
    s.VgaChannel = 7;
    s.HdmiChannel = 8;
    s.MacroTotalTime = 999;
    s.MacroRunTime = 888;
    setRunStates(s, QByteArray(32, '1'));
    return s;
}

// "PX" + one unread character + the 32 states + the fields from char 36 on.
QByteArray statusReply(const QByteArray& states, const QByteArray& rest)
{
    return "PXM" + states + rest;
}

} // namespace

TEST(BusStatusReply, FieldsAndRefusals)
{
    const QByteArray zeros(32, '0');
    struct Case {
        const char* name;
        QByteArray reply;
        bool withStates;
        bool result;
        uint8_t address, vga, hdmi;
        bool running;
        int16_t total, elapsed;
        QByteArray states;
    };
    // After the states come two hex characters each for the address and the VGA and HDMI channels,
    // then a flag where "2" counts as running and "0" does not, then four-digit total and elapsed
    // times. When not running both times become 0, replacing the 999/888 marks. Non-digit states
    // turn into '0', and with withStates false the states keep their marks.
    const Case cases[] = {
        {"no macro running", statusReply(zeros, "1F0102" "0\r\n"), true, true, 0x1F, 1, 2, false, 0, 0, zeros},
        {"running with times", statusReply("0120" + QByteArray(28, '1'), "1F0304" "2" "0120" "0045\r\n"), true, true,
         0x1F, 3, 4, true, 120, 45, "0120" + QByteArray(28, '1')},
        {"letters in the states", statusReply("0120" + QByteArray(28, 'x'), "1F0102" "0\r\n"), true, true, 0x1F, 1, 2,
         false, 0, 0, "0120" + QByteArray(28, '0')},
        {"states not asked for", statusReply(zeros, "1F0102" "0\r\n"), false, true, 0x1F, 1, 2, false, 0, 0,
         QByteArray(32, '1')},
        // Exactly 38 characters: the address only; the channels keep their values.
        {"38 characters", statusReply(zeros, "2A0"), true, true, 0x2A, 7, 8, false, 0, 0, zeros},
        {"times not four digits", statusReply(zeros, "1F0102" "2" "12a4" "0045\r\n"), true, true, 0x1F, 1, 2, true, 0,
         45, zeros},
        // A pair holding a blank leaves its target; one that is not hex gives 0.
        {"blank and non-hex pairs", statusReply(zeros, "1F 1ZZ" "0\r\n"), true, true, 0x1F, 7, 0, false, 0, 0, zeros},
    };
    for (const Case& c : cases) {
        PendrelSettings s = marked();
        // running starts opposite to the expected value, so the check proves the parser wrote it.
        bool running = !c.running;
        EXPECT_EQ(parseBusStatusReply(c.reply, s, c.withStates, running), c.result) << c.name;
        EXPECT_EQ(s.BusAddress, c.address) << c.name;
        EXPECT_EQ(s.VgaChannel, c.vga) << c.name;
        EXPECT_EQ(s.HdmiChannel, c.hdmi) << c.name;
        EXPECT_EQ(running, c.running) << c.name;
        EXPECT_EQ(s.MacroTotalTime, c.total) << c.name;
        EXPECT_EQ(s.MacroRunTime, c.elapsed) << c.name;
        EXPECT_EQ(runStates(s), c.states) << c.name;
    }

    // A lower-case reply, one of only 37 characters, a plain OK and an empty reply are refused,
    // and refusal changes neither the settings nor running.
    for (const QByteArray& bad : {statusReply(QByteArray(32, '0'), "1F0102" "0\r\n").toLower(),
                                  statusReply(QByteArray(32, '0'), "1F"), QByteArray("OK\r\n"), QByteArray()}) {
        PendrelSettings s = marked();
        bool running = true;
        EXPECT_FALSE(parseBusStatusReply(bad, s, true, running)) << bad.toStdString();
        EXPECT_EQ(s, marked());
        EXPECT_TRUE(running);
    }
}

namespace {

// The customer variant's commands against the emulated module.
class BusModule : public LinkedModuleTest {
protected:
    void SetUp() override
    {
        LinkedModuleTest::SetUp();
        // Switches the emulated module to the customer variant before each test.
        module().customerVariant = true;
    }


    // Settings passed to every command; gtest builds a fresh fixture, so each test starts from
    // default settings.
    PendrelSettings settings;
};

} // namespace

TEST_F(BusModule, FunctionAddressesGoOutInFourTables)
{
    settings.BusAddress = 0x1F;
    settings.PowerOnStatus = 3;
    for (int i = 0; i < 32; ++i) {
        settings.BusFunc[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
        settings.BusData1[static_cast<std::size_t>(i)] = static_cast<uint8_t>(0xA0 + i);
    }
    // One address command carries the address and the power-on status in hex. Four tables of 16
    // bytes follow as hex pairs, with the table number after PXIP: tables 0 and 1 carry BusFunc
    // 0-15 and 16-31, tables 2 and 3 carry BusData1 (A0 to BF).
    EXPECT_TRUE(WriteBusFunctionAddresses(settings));
    const QList<QByteArray> cmds = sent();
    ASSERT_EQ(cmds.size(), 5);
    EXPECT_EQ(cmds[0], QByteArray("PXIA1F03"));
    EXPECT_EQ(cmds[1], QByteArray("PXIP0000102030405060708090A0B0C0D0E0F"));
    EXPECT_TRUE(cmds[2].startsWith("PXIP110111213"));
    EXPECT_TRUE(cmds[3].startsWith("PXIP2A0A1A2"));
    EXPECT_TRUE(cmds[4].endsWith("BEBF"));
    EXPECT_EQ(module().customer.powerOnStatus, 3);
    EXPECT_EQ(module().customer.busFunc[31], 31);
    EXPECT_EQ(module().customer.busData1[16], 0xB0);
    const auto& c = sim->module.commands();
    // The first table goes out at least 150 units of the emulated clock after the address command.
    EXPECT_GE(c[1].time - c[0].time, 150);
}

TEST_F(BusModule, FunctionTablesStopAtTheFirstRefusal)
{
    struct Case {
        const char* name;
        Fault fault;
        int sentCount;
    };
    // The result is true only when all five commands went out. A refused or silent table stops the
    // rest, while the address command stops them only when refused.
    const Case cases[] = {
        {"third table refused", {"PXIP2", FaultKind::Refuse}, 4},
        {"first table silent", {"PXIP0", FaultKind::Silence}, 2},
        // The address command's acknowledgement is not known: only a
        // refusal stops the tables.
        {"address refused", {"PXIA", FaultKind::Refuse}, 1},
        {"address unanswered", {"PXIA", FaultKind::Answer, 1, 0, ""}, 5},
        {"address answered otherwise", {"PXIA", FaultKind::Answer, 1, 0, "PXIA1F03\r\n"}, 5},
    };
    for (const Case& c : cases) {
        // Clears the log so that sent() counts only this case's commands.
        sim->module.clearLog();
        sim->module.faults().add(c.fault);
        const bool expected = c.sentCount == 5;
        EXPECT_EQ(WriteBusFunctionAddresses(settings), expected) << c.name;
        EXPECT_EQ(sent().size(), c.sentCount) << c.name;
    }
}

TEST_F(BusModule, ModuleStateIsCleanedSentAndJudged)
{
    settings.BusAddress = 0x0A;
    // The NUL and the '7's become '0' in settings itself before sending, while '0', '1' and '2'
    // stay.
    setRunStates(settings, "012" + QByteArray(1, '\0') + QByteArray(28, '7'));
    EXPECT_TRUE(WriteBusModuleState(settings, true));
    EXPECT_EQ(runStates(settings), "012" + QByteArray(29, '0'));
    // With states, the address command is followed by PXIS and the 32 cleaned states, which the
    // module stores.
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXIA0A", "PXIS012" + QByteArray(29, '0')}));
    EXPECT_EQ(module().customer.runStates, "012" + QByteArray(29, '0'));

    sim->module.clearLog();
    // Without states, only the address command goes out.
    EXPECT_TRUE(WriteBusModuleState(settings, false));
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXIA0A"}));

    // The module's acknowledgement of these is not known: a reply of
    // another text, or none, is no failure; "ER" and a closed link are.
    const struct {
        const char* name;
        Fault fault;
        bool accepted;
    } cases[] = {
        {"states unanswered", {"PXIS", FaultKind::Answer, 1, 0, ""}, true},
        {"address unanswered", {"PXIA", FaultKind::Silence}, true},
        {"states answered otherwise", {"PXIS", FaultKind::Answer, 1, 0, "DONE\r\n"}, true},
        {"states refused", {"PXIS", FaultKind::Refuse}, false},
        {"address refused", {"PXIA", FaultKind::Answer, 1, 0, "er\r\n"}, false},
    };
    // Each case's fault is used up by its call. A lower-case "er" reply fails like "ER", so the
    // refusal is matched without regard to case.
    for (const auto& c : cases) {
        sim->module.faults().add(c.fault);
        EXPECT_EQ(WriteBusModuleState(settings, true), c.accepted) << c.name;
        EXPECT_TRUE(sim->module.faults().isEmpty()) << c.name;
    }
    // After ClosePort even the write of the address alone fails.
    ClosePort();
    EXPECT_FALSE(WriteBusModuleState(settings, false));
}

TEST_F(BusModule, ReadTakesTheModuleState)
{
    module().customer.runStates = "2" + QByteArray(31, '1');
    module().customer.busAddress = 0x21;
    module().customer.vga = 5;
    module().customer.hdmi = 6;
    module().customer.running = true;
    module().customer.totalSeconds = 300;
    module().customer.elapsedSeconds = 12;
    EXPECT_TRUE(ReadBusModuleState(settings, true));
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXIM??"}));
    EXPECT_EQ(runStates(settings), "2" + QByteArray(31, '1'));
    EXPECT_EQ(settings.BusAddress, 0x21);
    EXPECT_EQ(settings.VgaChannel, 5);
    EXPECT_EQ(settings.HdmiChannel, 6);
    EXPECT_EQ(settings.MacroTotalTime, 300);
    EXPECT_EQ(settings.MacroRunTime, 12);
    // The running flag goes to the link state, not to settings.
    EXPECT_TRUE(linkState().PendrelMacroRunning);

    module().customer.running = false;
    // With the module idle the flag clears and the total time reads 0.
    EXPECT_TRUE(ReadBusModuleState(settings, false));
    EXPECT_FALSE(linkState().PendrelMacroRunning);
    EXPECT_EQ(settings.MacroTotalTime, 0);

    // A silent module changes nothing.
    linkState().PendrelMacroRunning = true;
    const PendrelSettings before = settings;
    // The silent module answers nothing, so the read fails.
    sim->module.faults().add({"PXIM", FaultKind::Silence});
    EXPECT_FALSE(ReadBusModuleState(settings, true));
    EXPECT_EQ(settings, before);
    EXPECT_TRUE(linkState().PendrelMacroRunning);
}

TEST_F(BusModule, ReadAskedInsideAnotherExchangeSendsNothing)
{
    // nested starts true, so a false result proves the inner call ran and was refused.
    bool nested = true;
    // The watchdog reply comes 100 units late and the read is asked for at 80, while the watchdog
    // still waits.
    sim->module.faults().add({"PXWL", FaultKind::Late, 1, 100});
    sim->clock.callAfter(80, [&] { nested = ReadBusModuleState(settings, true); });
    EXPECT_TRUE(WatchdogCommand());
    EXPECT_FALSE(nested);
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXWL"}));
    // The refused nested read leaves no exchange marked as running.
    EXPECT_FALSE(moduleExchangeRunning());
}

TEST_F(BusModule, WatchdogMakesTheModuleHang)
{
    EXPECT_TRUE(WatchdogCommand());
    // Right after the watchdog the module does not answer a read; after 4000 units of the emulated
    // clock it answers again.
    EXPECT_FALSE(ReadBusModuleState(settings, true));
    sim->clock.advance(4000);
    EXPECT_TRUE(ReadBusModuleState(settings, true));
    sim->module.faults().add({"PXWL", FaultKind::Refuse});
    EXPECT_FALSE(WatchdogCommand());
}

TEST_F(BusModule, StatusPollSkipsATickWhileAnExchangeRuns)
{
    // A poll reads the module state into settings and emits pollFinished with its result.
    BusStatusPoll poll(settings);
    QSignalSpy finished(&poll, &BusStatusPoll::pollFinished);
    module().customer.busAddress = 0x33;
    EXPECT_TRUE(poll.pollNow());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_EQ(settings.BusAddress, 0x33);

    // A tick inside another exchange's wait is skipped.
    bool skipped = false;
    sim->module.faults().add({"PXWL", FaultKind::Late, 1, 100});
    // A tick inside the watchdog's wait returns false with no signal and no command sent.
    sim->clock.callAfter(80, [&] { skipped = !poll.pollNow(); });
    WatchdogCommand();
    EXPECT_TRUE(skipped);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(sent(), (QList<QByteArray>{"PXIM??", "PXWL"}));
}

TEST_F(BusModule, ActivePollRunsEverySecondUntilSwitchedOff)
{
    BusStatusPoll poll(settings);
    // A short interval, so three polls finish well within the 2000 ms wait.
    poll.setInterval(20);
    QSignalSpy finished(&poll, &BusStatusPoll::pollFinished);
    poll.setActive(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.size() >= 3; }, 2000));
    poll.setActive(false);
    // After switching off, 100 ms pass with no further poll, and each poll sent exactly one
    // command.
    const qsizetype polls = finished.size();
    QTest::qWait(100);
    EXPECT_EQ(finished.size(), polls);
    EXPECT_EQ(sent().size(), polls);
}
