/*
 * Tests SplitLayout, arithmetic in twips that divides a width and height into control1, an 80-twip
 * bar and control2 for a given orientation and fraction. It also turns a dragged bar position into
 * a fraction held between 5 % and 95 %. Then it tests SplitPanel, the widget that uses SplitLayout
 * to place its two controls and its splitter child. The fixture sizes the panel to 200 by 216
 * pixels, taken as 3000 by 3240 twips at 15 twips a pixel, and adds two controls with a horizontal
 * split. drag() sends a press, a move to a panel y and a release straight to the bar.
 */
#include "controls/split_layout.h"
#include "controls/split_panel.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace ordel {
namespace {

TEST(SplitLayout, VectorsForBothOrientations)
{
    struct Case {
        bool horizontal;
        double fraction;
        QRectF c1, bar, c2;
    };
    // In the horizontal cases, (2000 - 80) * 0.5 = 960 goes to control1, the bar runs from 960 to
    // 1040, and control2 takes the other 960. At 0.25, control1 gets 480 and control2 gets 2000 -
    // 560 = 1440. At 1.0, control2 is left with 0. The vertical cases split the width 1000 in the
    // same way.
    const Case cases[] = {
        {true, 0.5, {0, 0, 1000, 960}, {0, 960, 1000, 80}, {0, 1040, 1000, 960}},
        {false, 0.5, {0, 0, 460, 2000}, {460, 0, 80, 2000}, {540, 0, 460, 2000}},
        {true, 0.25, {0, 0, 1000, 480}, {0, 480, 1000, 80}, {0, 560, 1000, 1440}},
        {false, 0.0, {0, 0, 0, 2000}, {0, 0, 80, 2000}, {80, 0, 920, 2000}},
        {true, 1.0, {0, 0, 1000, 1920}, {0, 1920, 1000, 80}, {0, 2000, 1000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.fraction);
        const SplitLayout l = SplitLayout::compute(1000, 2000, c.horizontal, c.fraction);
        EXPECT_EQ(l.control1, c.c1);
        EXPECT_EQ(l.splitter, c.bar);
        EXPECT_EQ(l.control2, c.c2);
    }
}

TEST(SplitLayout, DragRule)
{
    // H 3240: the bar's top dragged to 1620 gives one half; the layout then
    // puts the bar at (3240 - 80) * 0.5 = 1580.
    const SplitLayout start = SplitLayout::compute(1000, 3240, true, 0.5);
    ASSERT_EQ(start.splitter.top(), 1580);
    const double pointer = 80 + (1620 - 1580); // pointer relative to the bar
    // With the pointer 120 into the bar, the bar's start becomes 1620, and 1620 of 3240 gives the
    // fraction 0.5.
    EXPECT_DOUBLE_EQ(SplitLayout::dragBarStart(1580, pointer), 1620);
    EXPECT_DOUBLE_EQ(*SplitLayout::dragFraction(1580, pointer, 3240), 0.5);
    EXPECT_EQ(SplitLayout::compute(1000, 3240, true, 0.5).splitter.top(), 1580);
    // Dragged to the edges: held at 5 % and 95 %.
    EXPECT_DOUBLE_EQ(*SplitLayout::dragFraction(1580, -2000, 3240), 0.05);
    EXPECT_DOUBLE_EQ(*SplitLayout::dragFraction(1580, 5000, 3240), 0.95);
    // No extent: no fraction to compute.
    EXPECT_FALSE(SplitLayout::dragFraction(0, 40, 0).has_value());
}

class SplitPanelWidget : public testing::Test {
public:
    void SetUp() override
    {
        panel.resize(200, 216); // 3000 x 3240 twips
        one = new QWidget(&panel);
        two = new QWidget(&panel);
        panel.setHorizontalSplit(true);
        panel.setControl1(one);
        panel.setControl2(two);
        panel.show();
    }
    void drag(Qt::MouseButtons buttons, int toY)
    {
        QWidget* bar = panel.splitter();
        // Left is pressed whenever it is among the held buttons, so the combined drag presses
        // left.
        const Qt::MouseButton first = (buttons & Qt::LeftButton) ? Qt::LeftButton : Qt::RightButton;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 2), bar->mapToGlobal(QPointF(5, 2)),
                          first, buttons, {});
        QCoreApplication::sendEvent(bar, &press);
        // toY is in panel coordinates, and the move point is made relative to the bar.
        const QPointF to(5, toY - bar->y());
        QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, buttons, {});
        QCoreApplication::sendEvent(bar, &move);
        // The release carries no held buttons.
        QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), first, {}, {});
        QCoreApplication::sendEvent(bar, &release);
    }

    SplitPanel panel;
    QWidget* one = nullptr;
    QWidget* two = nullptr;
};

TEST_F(SplitPanelWidget, SettersLayOutAtOnce)
{
    // Control1 ends at 1580 / 15 = 105.3 pixels, rounded to 105; control2 starts at 111 and takes
    // the remaining 105 of 216.
    EXPECT_EQ(one->geometry(), QRect(0, 0, 200, 105));
    // 1580..1660 twips: the bar's edges rounded to whole pixels.
    EXPECT_EQ(panel.splitter()->geometry(), QRect(0, 105, 200, 6));
    EXPECT_EQ(two->geometry(), QRect(0, 111, 200, 105));
    panel.setHorizontalSplit(false);
    EXPECT_EQ(one->geometry().height(), 216);
    EXPECT_EQ(panel.splitter()->geometry().width(), 6);
    // A vertical split gets a bar that resizes sideways.
    EXPECT_EQ(panel.splitter()->cursor().shape(), Qt::SizeHorCursor);

    QSignalSpy changed(&panel, &SplitPanel::PropertyChanged);
    panel.setSplitPercent(33);
    EXPECT_EQ(panel.SplitPercent(), 33);
    // One change raises exactly one PropertyChanged.
    EXPECT_EQ(changed.size(), 1);
    panel.setSplitPercent(50);
    EXPECT_EQ(panel.SplitPercent(), 50);
    // Above 100 the second control would get a negative size.
    panel.setSplitPercent(255);
    EXPECT_EQ(panel.SplitPercent(), 100);
    EXPECT_GE(two->width(), 0);
    EXPECT_EQ(panel.WriteProperties().value("SplitPercent").toInt(), 100);
}

TEST_F(SplitPanelWidget, DragMovesTheBarAndReleaseLaysOut)
{
    QWidget* bar = panel.splitter();
    const int barTop = bar->y();
    drag(Qt::LeftButton, 0); // to the top edge
    // The top edge is held at 5 %, so control1 gets (3240 - 80) * 0.05 = 158 twips, which is 10.5
    // pixels, rounded to 11.
    EXPECT_EQ(panel.SplitPercent(), 5);
    EXPECT_EQ(one->height(), qRound((3240 - 80) * 0.05 / 15));
    EXPECT_LT(bar->y(), barTop);

    // Right button, or left and right together: no move; the release still
    // lays out.
    panel.setSplitPercent(50);
    drag(Qt::RightButton, 10);
    EXPECT_EQ(panel.SplitPercent(), 50);
    drag(Qt::LeftButton | Qt::RightButton, 10);
    EXPECT_EQ(panel.SplitPercent(), 50);
    // Neither drag moved the bar: each release laid it out again at 50 %, where it started.
    EXPECT_EQ(bar->y(), barTop);
}

TEST_F(SplitPanelWidget, ZeroHeightPanelIgnoresDrags)
{
    // With zero height there is no extent to divide, so the percent stays at 50.
    panel.resize(200, 0);
    drag(Qt::LeftButton, 0);
    EXPECT_EQ(panel.SplitPercent(), 50);
}

TEST(SplitPanel, MissingControlIsSkippedAndPanelsNest)
{
    SplitPanel outer(nullptr, {{"HorizontalSplit", true}});
    outer.resize(100, 200);
    auto* inner = new SplitPanel(&outer);
    auto* a = new QWidget(inner);
    auto* b = new QWidget(inner);
    inner->setControl1(a);
    outer.setControl1(inner);
    // Control2 is unset, so the outer panel places only control1.
    EXPECT_EQ(inner->geometry(), outer.Control1()->geometry());
    EXPECT_EQ(outer.Control2(), nullptr);
    inner->setControl2(b);
    EXPECT_EQ(a->height(), inner->height()); // vertical split inside
    EXPECT_GT(b->x(), a->x());
    EXPECT_EQ(outer.WriteProperties().value("HorizontalSplit").toBool(), true);
    delete b; // a control that goes away is no longer placed
    inner->setSplitPercent(20);
    // After the delete, Control2 reads null.
    EXPECT_EQ(inner->Control2(), nullptr);
}

} // namespace
} // namespace ordel
