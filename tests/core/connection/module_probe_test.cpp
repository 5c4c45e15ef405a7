/*
 * Checks probeModule, which tries one PC port at one rate and parity and reports what answered.
 * Each probe sends "V" on a port it opens and closes itself. The link's module version and variant
 * flags are set from a valid second answer and cleared when nothing is found. The fixture resets
 * the link state, builds a SimulatedLink with the module on COM1, and plants stale version values
 * so that a failed probe can be seen clearing them.
 */
#include "link/line_errors.h"
#include "link/link_state.h"
#include "link/module_probe.h"
#include "sim/simulated_link.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::sim;

namespace {

// Probes on ports of their own against the emulated module on COM1.
class Probe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link state is reset first, so values left by another test cannot leak into this one.
        resetLinkState();
        sim = std::make_unique<SimulatedLink>();
        // Left over from a module found before.
        linkState().ModuleVersionNumber = 9;
        linkState().PendrelVariant = true;
    }
    // Destroys the simulated link after each case, so each case starts with a fresh one.
    void TearDown() override { sim.reset(); }

    // Defaults to 9600 baud without parity; the final 10 is the number of polls that the
    // silent-port case times.
    ProbeOutcome probe(const char* port, const char* baud = "9600", const char* parity = "N")
    {
        return probeModule(QString::fromLatin1(port), QString::fromLatin1(baud), QString::fromLatin1(parity), 10);
    }
    void expectNothingFound(const ProbeOutcome& out)
    {
        EXPECT_EQ(out.text, QStringLiteral("???"));
        EXPECT_EQ(linkState().ModuleVersionNumber, 0);
        EXPECT_FALSE(linkState().PendrelVariant);
    }

    std::unique_ptr<SimulatedLink> sim;
};

} // namespace

TEST_F(Probe, ModuleAnswersTwiceAndIsJudgedOnTheSecond)
{
    sim->module.state().version = 7;
    // The parity is given here as lower-case "none" and is still accepted.
    const ProbeOutcome out = probe("COM1:", "9600", "none");
    // The text carries the module's version as two digits.
    EXPECT_EQ(out.text, QStringLiteral("Dalvo Module  V 07"));
    EXPECT_FALSE(out.portError.failed());
    EXPECT_EQ(linkState().ModuleVersionNumber, 7);
    EXPECT_FALSE(linkState().PendrelVariant);
    // The module is asked twice; the outcome is judged on the second answer.
    EXPECT_EQ(sim->module.commandTexts(), (QList<QByteArray>{"V", "V"}));
    // Each exchange had its own port, closed again afterwards.
    EXPECT_EQ(sim->provider.openCount(QStringLiteral("COM1")), 2);
    EXPECT_EQ(sim->provider.openPort(QStringLiteral("COM1")), nullptr);
    // The probe leaves the link closed.
    EXPECT_EQ(linkState().ModuleComHandle, -1);
}

TEST_F(Probe, CustomerVariantIsFlagged)
{
    sim->module.state().customerVariant = true;
    // The customer variant adds " I" to the text and sets the variant flag.
    EXPECT_EQ(probe("COM1:").text, QStringLiteral("Dalvo Module  V 06 I"));
    EXPECT_TRUE(linkState().PendrelVariant);
}

TEST_F(Probe, SilentPortCostsItsPollsOnce)
{
    const qint64 start = sim->clock.now();
    // The module runs at 9600 baud, so a probe at 19200 is never heard.
    expectNothingFound(probe("COM1:", "19200"));
    // 10 polls: the first byte may come up to 550 ms after the write.
    EXPECT_GE(sim->clock.now() - start, 550);
    EXPECT_LT(sim->clock.now() - start, 700);
    // The module logged no command, because nothing at the wrong rate reached it.
    EXPECT_TRUE(sim->module.commandTexts().isEmpty());
}

TEST_F(Probe, FailuresGiveNothingFound)
{
    struct Case {
        const char* name;
        Fault fault;
        // The number of "V" commands the module should log before the probe gives up.
        int commands;
    };
    const Case cases[] = {
        {"parity error on the first answer", {"V", FaultKind::LineError, 1, LineError::RxParity}, 1},
        {"no model word", {"V", FaultKind::Answer, -1, 0, "Module  V 06\r\n"}, 2},
        {"garbage", {"V", FaultKind::Garbage, -1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults and the log are cleared for each case, so the command counts are per case.
        sim->module.faults().clear();
        sim->module.clearLog();
        sim->module.faults().add(c.fault);
        expectNothingFound(probe("COM1:"));
        // A line error on the first answer stops after one command; a wrong answer or garbage
        // still costs both.
        EXPECT_EQ(sim->module.commandTexts().size(), c.commands);
    }
}

TEST_F(Probe, AnswerToTheFirstButNotTheSecondIsNothingFound)
{
    // Both faults apply to "V": the first answer comes late and the second is silent, so the probe
    // still finds nothing.
    sim->module.faults().add({"V", FaultKind::Late, 1, 0});
    sim->module.faults().add({"V", FaultKind::Silence, 1});
    expectNothingFound(probe("COM1:"));
}

TEST_F(Probe, NothingTriedWithoutPortOrBaud)
{
    // An empty port, a blank baud and the parity "x" are each refused before any port is opened,
    // as the zero open count shows.
    expectNothingFound(probe(""));
    expectNothingFound(probe("COM1:", "  "));
    expectNothingFound(probe("COM1:", "9600", "x"));
    EXPECT_EQ(sim->provider.openCount(QStringLiteral("COM1")), 0);
}

TEST_F(Probe, PortThatCannotBeOpenedSaysWhy)
{
    // COM5 is not known to the provider, so the probe reports the port as missing.
    const ProbeOutcome missing = probe("COM5:");
    expectNothingFound(missing);
    EXPECT_EQ(missing.portError.kind, PortError::Kind::Missing);

    // A permission error with its own text, which the outcome passes on unchanged.
    sim->provider.refuse(QStringLiteral("COM1"),
                         {PortError::Kind::Permission, QStringLiteral("COM1: no permission, join dialout")});
    const ProbeOutcome denied = probe("COM1:");
    EXPECT_EQ(denied.portError.kind, PortError::Kind::Permission);
    EXPECT_TRUE(denied.portError.text.contains(QStringLiteral("dialout")));
}
