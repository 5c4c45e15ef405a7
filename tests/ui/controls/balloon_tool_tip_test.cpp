/*
 * Tests the balloon tool tip wrapper, which stores its settings and, once CreateToolTip gives it a
 * tip window under a host widget, passes them on as text messages that the tip window keeps in
 * order. The tests read those messages, the tip window's state and the wrapper's getters. They pin
 * which setters send at once and which only store, and what happens across Destroy, repeated
 * creation and deletion of the host. Tracking tips move on Show, while hovering tips pop up after
 * the delay when the pointer enters the host and hide when it leaves.
 */
#include "controls/balloon_tool_tip.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace ordel {
namespace {

// Each of the four combinations of the two flags is pinned to an exact value; the ADDTOOL message
// in the next test carries the value for false, false.
TEST(BalloonToolTip, ToolFlagsTable)
{
    EXPECT_EQ(CBalloonToolTip::toolFlags(false, false), 17u);
    EXPECT_EQ(CBalloonToolTip::toolFlags(true, false), 19u);
    EXPECT_EQ(CBalloonToolTip::toolFlags(false, true), 289u);
    EXPECT_EQ(CBalloonToolTip::toolFlags(true, true), 35u);
}

TEST(BalloonToolTip, CreationSendsWhatIsSetAndTheEditorsSettings)
{
    QWidget host;
    CBalloonToolTip tip;
    EXPECT_EQ(tip.DelayTime(), 500);
    EXPECT_EQ(tip.VisibleTime(), 5000);
    EXPECT_FALSE(tip.PopupOnDemand());
    tip.setStyle(0);
    tip.setIcon(1);
    tip.setTitle("Status Register");
    tip.setPopupOnDemand(false);
    tip.setDelayTime(100);
    tip.setVisibleTime(30000);
    tip.setForeColor(0); // not set: the tip keeps its own text colour
    EXPECT_TRUE(tip.tipWindow() == nullptr);
    EXPECT_EQ(tip.CreateToolTip(&host), 0);
    BalloonTipWindow* w = tip.tipWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->balloon());
    // Creation sends ADDTOOL, then the title with its icon, then the visible time and the delay,
    // in that order; style 0 gives no balloon, and the zero text colour sends no message.
    EXPECT_EQ(w->messages(), (QStringList{"ADDTOOL 17", "SETTITLE 1 Status Register",
                                          "SETDELAYTIME 2 30000", "SETDELAYTIME 3 100"}));

    // Title alone (icon 0) still reaches the tip at creation.
    CBalloonToolTip titled;
    titled.setTitle("Macro");
    titled.setStyle(1);
    titled.setBackColor(0x00FFFF);
    titled.CreateToolTip(&host);
    EXPECT_TRUE(titled.tipWindow()->balloon());
    EXPECT_TRUE(titled.tipWindow()->messages().contains("SETTITLE 0 Macro"));
    EXPECT_TRUE(titled.tipWindow()->messages().contains("SETTIPBKCOLOR 65535"));
}

TEST(BalloonToolTip, SettersOnAnExistingTip)
{
    QWidget host;
    CBalloonToolTip tip;
    tip.CreateToolTip(&host);
    BalloonTipWindow* w = tip.tipWindow();
    const int base = int(w->messages().size());
    tip.setTitle("Macro"); // icon 0: nothing sent
    EXPECT_EQ(w->messages().size(), base);
    // A non-zero icon resends the stored title, so the title set earlier reaches the tip only now.
    tip.setIcon(1);
    EXPECT_EQ(w->messages().last(), "SETTITLE 1 Macro");
    tip.setIcon(0); // icon 0: nothing sent
    EXPECT_EQ(w->messages().size(), base + 1);
    tip.setForeColor(0); // after creation 0 means black
    EXPECT_EQ(w->messages().last(), "SETTIPTEXTCOLOR 0");
    tip.setTipText("bit 3");
    EXPECT_EQ(w->messages().last(), "UPDATETIPTEXT bit 3");
    EXPECT_EQ(w->text(), "bit 3");
    tip.setDelayTime(10); // stored only
    // initialTime still holds the creation default of 500, not the 10 just set.
    EXPECT_EQ(w->initialTime(), 500);
    EXPECT_EQ(tip.Title(), "Macro");
}

TEST(BalloonToolTip, EnabledSendsOnlyChanges)
{
    QWidget host;
    CBalloonToolTip tip;
    tip.setEnabled(true); // no tip yet: stored only
    EXPECT_FALSE(tip.Enabled());
    tip.setEnabled(false);
    tip.CreateToolTip(&host);
    BalloonTipWindow* w = tip.tipWindow();
    tip.setEnabled(false); // equal to the state: nothing, the tip stays active
    // The tip window starts active even though Enabled() reads false, so only a real change of the
    // stored state sends ACTIVATE; the two equal calls below send it once.
    EXPECT_TRUE(w->active());
    tip.setEnabled(true);
    tip.setEnabled(true);
    EXPECT_EQ(w->messages().filter("ACTIVATE").size(), 1);
    EXPECT_TRUE(tip.Enabled());
    tip.setEnabled(false);
    EXPECT_FALSE(w->active());
}

TEST(BalloonToolTip, DestroyOnceAndHostGoingFirst)
{
    auto host = std::make_unique<QWidget>();
    CBalloonToolTip tip;
    tip.CreateToolTip(host.get());
    QSignalSpy destroyed(tip.tipWindow(), &QObject::destroyed);
    // The second Destroy finds no tip window and does nothing, so destroyed fires once and
    // Enabled() falls back to false.
    tip.Destroy();
    tip.Destroy();
    EXPECT_EQ(destroyed.size(), 1);
    EXPECT_EQ(tip.tipWindow(), nullptr);
    EXPECT_FALSE(tip.Enabled());

    tip.CreateToolTip(host.get());
    tip.CreateToolTip(host.get()); // replaces the first tip
    EXPECT_EQ(host->findChildren<BalloonTipWindow*>().size(), 1);
    host.reset(); // the tip goes with its host
    EXPECT_EQ(tip.tipWindow(), nullptr);
    EXPECT_EQ(tip.tipParent(), nullptr);
    // With the host gone these calls find no tip window; they only update the stored values and
    // must not crash.
    tip.setTipText("after");
    tip.setEnabled(true);
    tip.Show(1, 2, nullptr);
    tip.Destroy();
    EXPECT_EQ(tip.TipText(), "after");
}

TEST(BalloonToolTip, TrackingTipShowsWhereShowPutsIt)
{
    QWidget host;
    host.resize(100, 100);
    host.show();
    CBalloonToolTip tip;
    tip.setPopupOnDemand(true);
    tip.setTipText("here");
    tip.CreateToolTip(&host);
    BalloonTipWindow* w = tip.tipWindow();
    // With PopupOnDemand set, Show sends the position and then turns tracking on; a null widget
    // takes the coordinates as global, negative ones included.
    tip.Show(10, 20, nullptr);
    EXPECT_TRUE(w->messages().contains("TRACKPOSITION 10 20"));
    EXPECT_EQ(w->messages().last(), "TRACKACTIVATE 1");
    EXPECT_TRUE(w->tipShown());
    EXPECT_EQ(w->pos(), QPoint(10, 20));
    tip.Show(-30, 5, nullptr);
    EXPECT_EQ(w->pos(), QPoint(-30, 5));
    const QPoint client = host.mapToGlobal(QPoint(3, 4));
    // With a widget the point is read in that widget's coordinates and mapped to global, so the
    // tip lands at host.mapToGlobal(3, 4).
    tip.Show(3, 4, &host);
    EXPECT_EQ(w->pos(), client);

    // A hovering tool ignores Show.
    CBalloonToolTip hover;
    hover.setTipText("x");
    hover.CreateToolTip(&host);
    hover.Show(10, 20, nullptr);
    EXPECT_FALSE(hover.tipWindow()->tipShown());
}

TEST(BalloonToolTip, HoverPopsUpAfterTheDelayAndGoesOnLeave)
{
    QWidget host;
    host.resize(100, 100);
    host.show();
    CBalloonToolTip tip;
    tip.setDelayTime(10);
    tip.setVisibleTime(30000);
    tip.setIcon(1);
    tip.setTitle("Status Register");
    tip.CreateToolTip(&host);
    BalloonTipWindow* w = tip.tipWindow();

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&host, &enter);
    // 40 ms is well past the 10 ms delay, yet the empty tip text keeps the tip hidden.
    QTest::qWait(40);
    EXPECT_FALSE(w->tipShown()); // no text yet
    tip.setTipText("Macro 3, bit 7");
    // A new Enter starts the delay again, now that there is text to show.
    QCoreApplication::sendEvent(&host, &enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->tipShown(); }, 5000));
    EXPECT_FALSE(w->grab().isNull());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&host, &leave);
    EXPECT_FALSE(w->tipShown());

    // Switched off: resting on the host shows nothing.
    tip.setEnabled(true);
    // Enabling first makes the disable a real change, since setEnabled sends only changes; after
    // that the tip stays hidden past the delay.
    tip.setEnabled(false);
    QCoreApplication::sendEvent(&host, &enter);
    QTest::qWait(40);
    EXPECT_FALSE(w->tipShown());
}

} // namespace
} // namespace ordel
