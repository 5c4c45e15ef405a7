// moveTo, the pointer's move as a user makes it.
#include "mouse_probe.h"

#include <gtest/gtest.h>

using namespace ordel::test;

namespace {

TEST(MoveTo, ReachesThePointWhereAnEarlierWindowLeftThePointer)
{
    const QPoint at(30, 40);
    {
        MouseProbeWindow earlier;
        moveTo(earlier.left, at);
        ASSERT_EQ(earlier.left->events(), "enter, move 30,40");
    }
    MouseProbeWindow later;
    moveTo(later.left, at);
    EXPECT_EQ(later.left->events(), "enter, move 30,40");
}

TEST(MoveTo, TheTargetsAndItsNeighboursSeeOnlyTheMovesAsked)
{
    MouseProbeWindow w;
    moveTo(w.left, {10, 10});
    moveTo(w.left, {20, 10});
    moveTo(w.left, {20, 10});
    moveTo(w.right, {5, 5});
    pressAt(w.right, {5, 5});
    moveTo(w.right, {9, 5});
    releaseAt(w.right, {9, 5});
    EXPECT_EQ(w.left->events(), "enter, move 10,10, move 20,10, move 20,10, leave");
    EXPECT_EQ(w.right->events(), "enter, move 5,5, press, move 9,5 held, release");
}

} // namespace
