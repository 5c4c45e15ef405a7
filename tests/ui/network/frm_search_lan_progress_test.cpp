#include "frm_search_lan_fixture.h"

#include "link/link_clock.h"
#include "link/link_state.h"
#include "support/paint_log.h"

#include <QApplication>
#include <QTimer>

using namespace ordel;
using namespace ordel::test;

namespace {

// Events are handled for real, and only the echoes move time on: each takes
// the 10 ms a silent address costs. For the echo phase, which never waits.
class EchoTime final : public LinkClock {
public:
    EchoTime() { linkState().clock = this; }
    ~EchoTime() override { linkState().clock = nullptr; }
    EchoTime(const EchoTime&) = delete;
    EchoTime& operator=(const EchoTime&) = delete;

    qint64 now() override { return ms; }
    void pump(WaitInput input) override { systemLinkClock().pump(input); }
    WaitEnd wait(const WaitSpec&) override
    {
        ADD_FAILURE() << "the echo phase waited";
        return WaitEnd::Deadline;
    }

    qint64 ms = 0;
};

TEST_F(LanSearchTest, TheEchoPhaseShowsItsCountAtDisplayRateAndTheEndAfterIt)
{
    storeRange(127, 1, 1, 1, 254);
    EchoTime clock;
    frmSearchLAN& d = open();
    PaintLog painted(d.lblNumber);
    echo->script->onEcho = [&](quint32) { clock.ms += 10; };
    clickAt(d.cmdSearchPing);
    QApplication::processEvents();
    EXPECT_EQ(echoed().size(), 254);
    ASSERT_GE(painted.shown.size(), 2);
    EXPECT_EQ(painted.shown.takeLast(), QStringLiteral("1 - 254"));
    // The count runs on screen, a picture at least every 100 ms of sweep,
    // but not one for each address.
    EXPECT_GE(painted.shown.size(), 254 / 10);
    EXPECT_LE(painted.shown.size(), 254 / 4);
    int previous = 0;
    for (const QString& count : painted.shown) {
        EXPECT_GT(count.toInt(), previous) << qPrintable(painted.shown.join(u' '));
        EXPECT_LE(count.toInt() - previous, 10) << qPrintable(painted.shown.join(u' '));
        previous = count.toInt();
    }
}

// A click reaches the sweep as it reaches any window: queued, handled when
// the sweep lets events run after the echo.
TEST_F(LanSearchTest, AStopQueuedDuringAnEchoEndsTheSweepAfterThatAddress)
{
    storeRange(127, 1, 1, 1, 254);
    frmSearchLAN& d = open();
    echo->script->onEcho = [&](quint32 address) {
        if (address == ip("127.1.1.3"))
            QTimer::singleShot(0, &d, [&] { clickAt(d.cmdStop); });
    };
    clickAt(d.cmdSearchPing);
    EXPECT_EQ(echoed().size(), 3);
    expectIdle();
}

} // namespace
