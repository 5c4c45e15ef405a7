/*
 * Tests the waiting helpers against a simulated clock. SetUp points the shared linkState().clock
 * at the fixture's VirtualClock, so waits move virtual time forward and scheduled callbacks fire
 * without any real sleep. TearDown resets the shared link state so that later tests do not see
 * this clock.
 */
#include "net/api_wait.h"

#include "link/link_state.h"
#include "sim/virtual_clock.h"

#include <gtest/gtest.h>

namespace ordel {
namespace {

class ApiWait : public ::testing::Test {
protected:
    void SetUp() override { linkState().clock = &clock; }
    void TearDown() override { resetLinkState(); }

    sim::VirtualClock clock;
};

TEST_F(ApiWait, MillisecondsWaitTheirTimeOrEndRightAfterTheCancellingHandler)
{
    WaitMilliseconds(0);
    WaitMilliseconds(-5);
    EXPECT_EQ(clock.now(), 0);
    // Zero and negative waits return at once and record no wait.
    EXPECT_TRUE(clock.waits.isEmpty());

    WaitMilliseconds(250);
    EXPECT_EQ(clock.now(), 250);

    bool stop = false;
    clock.callAfter(700, [&] { stop = true; });
    WaitMilliseconds(3000, WaitInput::Process, [&] { return stop; });
    // The handler fires at 250 + 700 = 950; the cancel check then ends the 3000 ms wait right
    // away.
    EXPECT_EQ(clock.now(), 950);
    EXPECT_EQ(clock.waits.last().input, WaitInput::Process);
}

TEST_F(ApiWait, ObjectsReportWhichOneWasSetOrZeroForTimeOutAndCancel)
{
    WaitEvent first;
    WaitEvent second;
    const WaitEvent* both[] = {&first, &second};

    clock.callAfter(40, [&] { second.set(); });
    // The result is the 1-based index of the object that was set; 0 means the time ran out, here
    // at 40 + 100 = 140.
    EXPECT_EQ(WaitForObjects(both, false, 1000), 2);
    EXPECT_EQ(clock.now(), 40);

    second.reset();
    EXPECT_EQ(WaitForObjects(both, false, 100), 0);
    EXPECT_EQ(clock.now(), 140);

    // No limit: only an object or the cancel flag ends it.
    clock.callAfter(5000, [&] { first.set(); });
    // A limit of 0 means no limit, so the wait runs until the object is set at 140 + 5000 = 5140.
    EXPECT_EQ(WaitForObjects(both, false, 0), 1);
    EXPECT_EQ(clock.now(), 5140);

    first.reset();
    bool cancel = false;
    clock.callAfter(10, [&] { cancel = true; });
    // Cancelling also gives 0, after 10 ms.
    EXPECT_EQ(WaitForObject(second, 0, WaitInput::Exclude, [&] { return cancel; }), 0);
    EXPECT_EQ(clock.now(), 5150);
}

TEST_F(ApiWait, WaitAllNeedsEveryObject)
{
    WaitEvent a;
    WaitEvent b;
    const WaitEvent* both[] = {&a, &b};
    clock.callAfter(10, [&] { a.set(); });
    clock.callAfter(30, [&] { b.set(); });
    // Wait-all returns 1 only once both objects are set, at the later time, 30.
    EXPECT_EQ(WaitForObjects(both, true, 1000), 1);
    EXPECT_EQ(clock.now(), 30);
}

} // namespace
} // namespace ordel
