// The customer-variant test on real time: the emulated module and its bus on
// pseudo-terminals, the program's own ports and clock.
#include "link/com_port.h"
#include "link/customer_exchanges.h"
#include "link/link_state.h"
#include "link/port_binding.h"
#include "model/project_state.h"
#include "service/frm_test_pendrel.h"
#include "sim/pty_module.h"
#include "support/fake_prompter.h"
#include "support/test_files.h"
#include "support/window_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::sim;
using namespace ordel::test;

namespace {

class CustomerScreenOnPseudoTerminals : public ::testing::Test {
protected:
    void SetUp() override { resetLinkState(); }
    void TearDown() override
    {
        resetLinkState();
        qunsetenv(kPortsEnvVar);
    }
};

} // namespace

TEST_F(CustomerScreenOnPseudoTerminals, PollAndSendsNeverOverlapOnTheLink)
{
    PtyModule sim;
    ASSERT_TRUE(sim.isOpen()) << qPrintable(sim.error());
    ASSERT_TRUE(sim.addBus());
    qputenv(kPortsEnvVar, (sim.portsValue(QStringLiteral("COM1")) + QStringLiteral(",COM3=") + sim.busSlavePath())
                              .toLocal8Bit());
    constexpr qint64 kTurnaroundMs = 120;
    sim.module.setTurnaround(kTurnaroundMs);
    sim.module.state().customerVariant = true;
    sim.module.state().customer.busFunc[2] = 0x21;
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));

    auto state = newProjectState();
    state->ProjectData.MacroRecord[2].Name = "Beamer";
    state->ProjectData.PendrelSettings.BusFunc[2] = 0x21;
    state->ProjectData.PendrelSettings.BusData1[2] = 0x05;
    FakePrompter prompts;
    const auto& commands = sim.module.commands();
    // The polls the module has heard since its command number `from`.
    const auto pollsSince = [&](qsizetype from) {
        qsizetype polls = 0;
        for (qsizetype i = from; i < commands.size(); ++i)
            polls += commands[i].text == "PXIM??" ? 1 : 0;
        return polls;
    };
    {
        frmTestPendrel w(*state);
        w.Timer2->stop();
        // Ticks far more often than an exchange takes: most fall inside one.
        w.poll().setInterval(10);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        clickAt(w.Check1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pollsSince(0) >= 2; }, 5000));
        clickAt(w.cmdSend[2]);
        clickAt(w.Option1[0]);
        w.Combo1->setCurrentIndex(2);
        clickAt(w.cmdSend[2]);
        // The poll goes on after both sends.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.module.state().customer.busFrames.size() == 1; }, 5000));
        const qsizetype afterSends = commands.size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pollsSince(afterSends) >= 2; }, 5000));
        clickAt(w.Check1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.exchanges().busy(); }, 5000));
    }

    ASSERT_GE(commands.size(), 4);
    QList<QByteArray> triggers;
    for (qsizetype i = 0; i < commands.size(); ++i) {
        if (commands[i].text != "PXIM??")
            triggers << commands[i].text;
        // Each command went out only after the one before had its reply.
        EXPECT_FALSE(commands[i].whileReplying) << i;
    }
    EXPECT_EQ(triggers, QList<QByteArray>{"PXIM03"});
    EXPECT_EQ(sim.module.state().customer.busFrames.size(), 1);
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The link's port closes before the module's end of it goes.
    resetLinkState();
}
