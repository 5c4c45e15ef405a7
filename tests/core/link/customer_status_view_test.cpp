/*
 * Checks customerStatusView, which turns the module's status fields into macro lamps, running
 * flags, channel texts, a progress range and mm:ss times.
 */
#include "link/customer_status_view.h"

#include "model/project_data.h"

#include <gtest/gtest.h>

using namespace ordel;

TEST(CustomerStatusView, LampsTextsAndTimes)
{
    PendrelSettings s;
    // A new project holds zero bytes; odd characters count as "not set".
    s.MacroRunState.fill(0);
    s.MacroRunState[0] = '1';
    s.MacroRunState[1] = '2';
    s.MacroRunState[2] = '0';
    s.MacroRunState[3] = 'x';
    s.VgaChannel = 3;
    s.HdmiChannel = 12;
    s.MacroTotalTime = 120;
    s.MacroRunTime = 45;

    const CustomerStatusView v = customerStatusView(s, true);
    // Each run-state byte maps '1' to Set and '2' to Running; anything else, such as '0', 'x' or a
    // zero byte, gives NotSet.
    EXPECT_EQ(v.lamps[0], RunLamp::Set);
    EXPECT_EQ(v.lamps[1], RunLamp::Running);
    EXPECT_EQ(v.lamps[2], RunLamp::NotSet);
    EXPECT_EQ(v.lamps[3], RunLamp::NotSet);
    EXPECT_EQ(v.lamps[31], RunLamp::NotSet);
    // The call rewrites every byte other than '1' and '2' in the settings as '0', so 'x' and the
    // zero bytes read back as '0'.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(s.MacroRunState.data()), 32),
              "1200" + QByteArray(28, '0'));
    EXPECT_TRUE(v.anyRunning);
    EXPECT_TRUE(v.macroRunning);
    EXPECT_EQ(v.vgaText, QByteArray("VGA Ch 3"));
    EXPECT_EQ(v.hdmiText, QByteArray("HDMI Ch 12"));
    EXPECT_EQ(v.progressMax, 120);
    EXPECT_EQ(v.progressPosition, 45);
    // Seconds are shown as minutes and seconds: 120 gives 02:00 and 45 gives 00:45.
    EXPECT_EQ(v.totalTime, QStringLiteral("02:00"));
    EXPECT_EQ(v.runTime, QStringLiteral("00:45"));

    s.MacroRunState[1] = '1';
    s.MacroTotalTime = 0;
    s.MacroRunTime = 0;
    // With no byte at '2' and false passed in, neither running flag is set. Zero times give an
    // empty progress range and 00:00.
    const CustomerStatusView idle = customerStatusView(s, false);
    EXPECT_FALSE(idle.anyRunning);
    EXPECT_FALSE(idle.macroRunning);
    EXPECT_EQ(idle.progressMax, 0);
    EXPECT_EQ(idle.totalTime, QStringLiteral("00:00"));
    EXPECT_EQ(idle.runTime, QStringLiteral("00:00"));
}
