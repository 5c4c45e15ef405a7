// Learning one code in real time through the pseudo-terminal: what the user
// sees while the module listens.
#include "ir_editor_fixture.h"

#include "ir/ir_code_record.h"
#include "link/com_port.h"
#include "link/port_binding.h"
#include "sim/pty_module.h"

#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

class IrLearnPty : public IrEditorTest {
protected:
    void SetUp() override
    {
        IrEditorTest::SetUp();
        ASSERT_TRUE(sim.isOpen()) << qPrintable(sim.error());
        qputenv(kPortsEnvVar, sim.portsValue(QStringLiteral("COM1")).toLocal8Bit());
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity)) << qPrintable(LastErrorText());
    }
    void TearDown() override
    {
        IrEditorTest::TearDown();
        qunsetenv(kPortsEnvVar);
    }

    sim::PtyModule sim;
};

TEST_F(IrLearnPty, TheRowBlinksAndTheAnimationRunsWhileTheModuleListens)
{
    slot(1).FunctionText = "Power";
    sim.module.state().learn.delayMs = 1300;
    frmIRControl& w = open();
    prompter.answers = {MsgAnswer::Yes};

    // Watch what the window shows every 50 ms.
    QStringList frames;
    QList<bool> rowPicture;
    bool stopUsable = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString frame = w.imgIRClick1->isVisible() ? QStringLiteral("1")
                              : w.imgIRClick2->isVisible() ? QStringLiteral("2")
                                                           : QString();
        if (!frame.isEmpty() && (frames.isEmpty() || frames.last() != frame))
            frames << frame;
        const auto* picture = rows().findChild<QLabel*>(QStringLiteral("picImage(%1)").arg(1 - rows().TopIndex()));
        if (!w.cmdIRCStop->isEnabled())
            return;
        stopUsable = true;
        // While the module listens: the picture of state 2, or the blank
        // half of the blink.
        rowPicture << (picture && picture->pixmap().toImage() == rows().PictureHold(2).toImage());
    });
    watch.start();
    pickRow(rows(), 1);
    clickAt(w.cmdIRCLearn);
    watch.stop();

    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 1).size(), 46);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(stopUsable);
    // Two frames in turn, the second picture first.
    ASSERT_GE(frames.size(), 2);
    EXPECT_EQ(frames[0], QStringLiteral("2"));
    EXPECT_EQ(frames[1], QStringLiteral("1"));
    // The row's picture blinked.
    EXPECT_TRUE(rowPicture.contains(true));
    EXPECT_TRUE(rowPicture.contains(false));
    EXPECT_FALSE(w.imgIRClick1->isVisible());
    EXPECT_FALSE(w.imgIRClick2->isVisible());
}

} // namespace
