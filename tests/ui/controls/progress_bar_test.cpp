/*
 * Tests ProgressBar, a control that holds its property values and passes them to a
 * ProgressBarWindow reached through hwnd(), which records the messages sent to it. Each setter
 * applies a new value and reports it through PropertyChanged, and ignores a value it already
 * holds. A Smooth change replaces the window and carries range, position, border and colours over
 * to the new one. WriteProperties is empty for a default bar, Position is kept as given while the
 * window draws it clamped to the range, and StepIt leaves the position alone when the step would
 * overflow qint32.
 */
#include "controls/progress_bar.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

namespace ordel {
namespace {

// name is also the property name PropertyChanged must carry as its first argument.
struct Setter {
    const char* name;
    std::function<void(ProgressBar&)> set;
};

// Every setter: the same value again sends nothing to the bar window and
// reports nothing; a new value is applied and reported once.
TEST(ProgressBar, SetterWithTheHeldValueDoesNothing)
{
    // Each value differs from what a fresh bar holds, so the first call is a real change.
    const Setter setters[] = {
        {"Min", [](ProgressBar& b) { b.setMin(7); }},
        {"Max", [](ProgressBar& b) { b.setMax(70); }},
        {"Position", [](ProgressBar& b) { b.setPosition(12); }},
        {"Step", [](ProgressBar& b) { b.setStep(4); }},
        {"BorderStyle", [](ProgressBar& b) { b.setBorderStyle(2); }},
        {"BackColor", [](ProgressBar& b) { b.setBackColor(oleRgb(1, 2, 3)); }},
        {"ForeColor", [](ProgressBar& b) { b.setForeColor(oleRgb(3, 2, 1)); }},
        {"Smooth", [](ProgressBar& b) { b.setSmooth(true); }},
        {"Orientation", [](ProgressBar& b) { b.setOrientation(1); }},
    };
    for (const Setter& s : setters) {
        SCOPED_TRACE(s.name);
        ProgressBar bar;
        QSignalSpy changed(&bar, &ProgressBar::PropertyChanged);
        s.set(bar);
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(changed.last().at(0).toString(), s.name);
        changed.clear();
        ProgressBarWindow* window = bar.hwnd();
        // Cleared so that only messages sent by the repeated call are checked.
        window->clearMessages();
        s.set(bar);
        EXPECT_TRUE(changed.isEmpty());
        EXPECT_TRUE(window->messages().isEmpty());
        // Same window object, so a repeated Smooth or style value does not rebuild the window.
        EXPECT_EQ(bar.hwnd(), window);
    }
}

TEST(ProgressBar, LoadedWithDefaultsAndWhatHostsStore)
{
    ProgressBar plain;
    ASSERT_NE(plain.hwnd(), nullptr);
    EXPECT_EQ(plain.Min(), 0);
    EXPECT_EQ(plain.Max(), 100);
    EXPECT_EQ(plain.BorderStyle(), 1);
    EXPECT_TRUE(plain.hwnd()->staticEdge());
    EXPECT_EQ(plain.BackColor(), sysColor::ButtonFace);
    EXPECT_TRUE(plain.WriteProperties().isEmpty());

    // As the screens place it: smooth, Min 1. Min equals the initial value,
    // so the window keeps its own range until the host sets one.
    ProgressBar placed(nullptr, {{"Smooth", true}, {"Min", 1}});
    EXPECT_TRUE(placed.Smooth());
    EXPECT_TRUE(placed.hwnd()->smooth());
    EXPECT_EQ(placed.Min(), 1);
    EXPECT_EQ(placed.hwnd()->rangeLow(), 0);
    const PropertyBag stored = placed.WriteProperties();
    EXPECT_EQ(stored.value("Smooth").toBool(), true);
    EXPECT_EQ(stored.value("Min").toInt(), 1);
    EXPECT_EQ(stored.size(), 2);

    // Min 1 then Position 0: the bar shows its low limit, Position reads 0.
    placed.setMax(254);
    placed.setPosition(0);
    EXPECT_EQ(placed.Position(), 0);
    // Setting Max sends the range to the window, now with Min 1 as its low end.
    EXPECT_EQ(placed.hwnd()->rangeLow(), 1);
    EXPECT_EQ(placed.hwnd()->rangeHigh(), 254);
    // Position 0 lies below the low limit 1, so it is drawn at 1, which means no fill.
    EXPECT_DOUBLE_EQ(placed.hwnd()->filledFraction(), 0.0);
}

TEST(ProgressBar, PositionIsStoredAsGivenAndShownClamped)
{
    ProgressBar bar;
    bar.setMin(0);
    bar.setMax(128);
    bar.setPosition(200);
    EXPECT_EQ(bar.Position(), 200);
    // 200 is above Max 128 and draws as full, -5 is below Min and draws as empty, and 64 of 128
    // draws as half.
    EXPECT_DOUBLE_EQ(bar.hwnd()->filledFraction(), 1.0);
    bar.setPosition(-5);
    EXPECT_DOUBLE_EQ(bar.hwnd()->filledFraction(), 0.0);
    bar.setPosition(64);
    EXPECT_DOUBLE_EQ(bar.hwnd()->filledFraction(), 0.5);
    // An empty range is an empty bar, not a busy one.
    bar.setMax(0);
    // Max 0 equals Min 0, so there is no span to fill.
    EXPECT_DOUBLE_EQ(bar.hwnd()->filledFraction(), 0.0);
}

TEST(ProgressBar, StyleChangeMakesANewWindowAndKeepsTheRest)
{
    ProgressBar bar;
    bar.setMin(10);
    bar.setMax(90);
    bar.setPosition(40);
    bar.setBorderStyle(1);
    bar.setBackColor(oleRgb(10, 20, 30));
    bar.setForeColor(oleRgb(200, 0, 0));
    QPointer<ProgressBarWindow> before = bar.hwnd();
    QSignalSpy changed(&bar, &ProgressBar::PropertyChanged);
    bar.setSmooth(true);
    // The QPointer has gone null because the old window was destroyed.
    EXPECT_TRUE(before.isNull());
    ProgressBarWindow* after = bar.hwnd();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->smooth());
    EXPECT_EQ(after->pos(), 40);
    EXPECT_EQ(after->rangeLow(), 10);
    EXPECT_EQ(after->rangeHigh(), 90);
    EXPECT_TRUE(after->staticEdge());
    EXPECT_TRUE(after->messages().contains(QStringLiteral("SETBKCOLOR %1").arg(oleRgb(10, 20, 30))));
    EXPECT_TRUE(after->messages().contains(QStringLiteral("SETBARCOLOR %1").arg(oleRgb(200, 0, 0))));
    QStringList names;
    for (const auto& args : changed)
        names << args.at(0).toString();
    // Replacing the window reports Position, BorderStyle and both colours again before Smooth
    // itself. Min and Max, also set before the spy, are not reported again.
    EXPECT_EQ(names, (QStringList{"Position", "BorderStyle", "BackColor", "ForeColor", "Smooth"}));

    bar.setOrientation(2); // stored, but only 1 is vertical
    EXPECT_EQ(bar.Orientation(), 2);
    EXPECT_FALSE(bar.hwnd()->vertical());
    bar.setOrientation(1);
    EXPECT_TRUE(bar.hwnd()->vertical());
    bar.setBorderStyle(3); // stored, no border at all
    EXPECT_EQ(bar.BorderStyle(), 3);
    EXPECT_FALSE(bar.hwnd()->staticEdge());
    // Style 3 has no edge and no margin; style 2 leaves a margin of 2 pixels.
    EXPECT_EQ(bar.contentsMargins().left(), 0);
    bar.setBorderStyle(2);
    EXPECT_EQ(bar.contentsMargins().left(), 2);
}

TEST(ProgressBar, StepItAddsStepAndCannotOverflow)
{
    ProgressBar bar;
    bar.setPosition(5);
    bar.setStep(3);
    QSignalSpy changed(&bar, &ProgressBar::PropertyChanged);
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 8);
    EXPECT_EQ(bar.hwnd()->pos(), 8);
    // StepIt moves the position without raising PropertyChanged.
    EXPECT_TRUE(changed.isEmpty());

    bar.setPosition(std::numeric_limits<qint32>::max() - 1);
    // Adding 3 to max - 1 would pass the qint32 limit, so the step is not taken and the position
    // stays where it was.
    bar.StepIt();
    EXPECT_EQ(bar.Position(), std::numeric_limits<qint32>::max() - 1);
    bar.setStep(-10);
    bar.setPosition(std::numeric_limits<qint32>::min() + 5);
    // In the same way, min + 5 plus -10 would go below the limit, so that step is skipped too.
    bar.StepIt();
    EXPECT_EQ(bar.Position(), std::numeric_limits<qint32>::min() + 5);
}

TEST(ProgressBar, SmoothBarFillsItsShareInTheBarColour)
{
    ProgressBar bar(nullptr, {{"Smooth", true}, {"BorderStyle", 0}});
    // With BorderStyle 0 there is no edge, so position 50 of 0..100 fills about the left 101 of
    // 202 pixels: x 20 lies in the fill and x 180 in the back colour.
    bar.resize(202, 20);
    bar.setForeColor(oleRgb(255, 0, 0));
    bar.setPosition(50);
    const QImage shot = bar.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(20, 10)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(180, 10)), colorFromOle(sysColor::ButtonFace));
}

} // namespace
} // namespace ordel
