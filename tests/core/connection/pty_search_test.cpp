// The search button end to end in real time: system port provider, termios
// port, pseudo-terminal, emulated module.
#include "fake_port_panel.h"
#include "link/hardware_connection.h"
#include "link/link_state.h"
#include "link/port_binding.h"
#include "model/new_project_defaults.h"
#include "model/project_state.h"
#include "sim/pty_module.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ordel;
using namespace ordel::sim;
using namespace ordel::test;

TEST(PtySearch, FindsTheModuleAt38400Baud)
{
    // Clears any link state left by an earlier test before the real port provider is used.
    resetLinkState();
    PtyModule sim;
    // Stops the test with the emulator's own error text if the pseudo-terminal could not be set
    // up.
    ASSERT_TRUE(sim.isOpen()) << qPrintable(sim.error());
    // Rate code '3' on module port 1; the search should find it at 38400 baud.
    sim.module.state().ports[0] = {'3', 'N'};
    // Points the system port provider at the pseudo-terminal under the name COM3, through the
    // environment variable.
    qputenv(kPortsEnvVar, sim.portsValue(QStringLiteral("COM3")).toLocal8Bit());

    FakePortPanel view;
    FakePrompter prompter;
    // The single answer "No" is given to the prompter's question.
    prompter.answers = {MsgAnswer::No};
    auto state = std::make_unique<ProjectState>();
    NewProjectDefaults(*state);
    cmdSearchComClick(view, *state);

    const QString absent = QStringLiteral("----");
    // Only the third entry names a port; the rest show the absent marker.
    EXPECT_EQ(view.combo1.texts, (QStringList{absent, absent, "COM3:", absent, absent, absent, absent, absent}));
    EXPECT_TRUE(view.combo1.labels[2].contains(sim.slavePath()));
    EXPECT_EQ(view.combo1.current, 2);
    EXPECT_EQ(view.combo2.currentText(), QStringLiteral("38400"));
    EXPECT_EQ(view.combo3.currentText(), QStringLiteral("None"));
    EXPECT_NE(linkState().ModuleComHandle, -1);
    EXPECT_EQ(view.caption(PanelControl::lblModulVersionView), QStringLiteral("Version: Dalvo Module  V 06"));
    EXPECT_EQ(view.caption(PanelControl::lblHardwareSerial), QStringLiteral("Hardware Serialnumber: 0012D687"));
    // The probes at 9600 and 19200 baud went unheard.
    EXPECT_EQ(sim.module.commandTexts(), (QList<QByteArray>{"V", "V", "I"}));
    EXPECT_EQ(prompter.messages.size(), 2);
    // The found module port is stored in the project's device info.
    EXPECT_EQ(state->ProjectData.DeviceInfo.ModulePort, 1);

    // Undoes both the link state and the environment variable, so later tests see neither.
    resetLinkState();
    qunsetenv(kPortsEnvVar);
}
