/*
 * Tests RegisterTab, a strip of at most 25 tab heads drawn into an image read through
 * surfaceImage(). Keys and clicks go to surfaceWidget(), and headRect() gives the drawn rectangle
 * of each head. The helper strip makes a shown 640 by 200 strip with the given captions, and
 * clicks turns a TabClick spy into the list of reported tab numbers. Tab numbers start at 1.
 * Setting CurrentTabIndex clamps to the count and reports through TabClick, while setting
 * SelectTabIndex outside the count is ignored with no report. Further tests cover grey captions
 * when disabled, the focus frame and an empty strip.
 */
#include "controls/register_tab.h"

#include "controls/ole_color.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace ordel {
namespace {

// Twelve captions, for the tests that need many heads across the 640-pixel strip.
const QStringList kEibTabs{"IR1", "IR2", "IR3", "IR4", "COM1", "COM2", "Digital 1", "Digital 2",
                           "Digital 3", "Digital 4", "Macro", "List"};

std::unique_ptr<RegisterTab> strip(const QStringList& captions, bool show = true)
{
    auto tab = std::make_unique<RegisterTab>();
    tab->resize(640, 200);
    if (show)
        tab->show();
    // The count is set first, then captions go to tabs 1 to n, because tab numbers start at 1.
    tab->setTabCount(int(captions.size()));
    for (int i = 0; i < captions.size(); ++i)
        tab->SetTabCaption(i + 1, captions[i]);
    return tab;
}

QList<int> clicks(const QSignalSpy& spy)
{
    QList<int> out;
    for (const auto& args : spy)
        out << args.at(0).toInt();
    return out;
}

TEST(RegisterTab, CountCaptionAndTooltipRules)
{
    RegisterTab tab;
    tab.setTabCount(30);
    // 30 is held at 25, and -1 is held at 0.
    EXPECT_EQ(tab.TabCount(), 25);
    tab.setTabCount(-1);
    EXPECT_EQ(tab.TabCount(), 0);
    tab.setTabCount(5);
    tab.setSelectTabIndex(4);
    tab.SetTabCaption(3, "  COM1");
    // Captions come back with one space on each side: "  COM1" reads " COM1 ", and tab 5, which
    // was never captioned, reads as two spaces. Tooltips come back exactly as given.
    EXPECT_EQ(tab.GetTabCaption(3), " COM1 ");
    EXPECT_EQ(tab.SelectTabIndex(), 1); // a new caption lays out again
    // Selected again, so that any further layout would show as a reset to 1.
    tab.setSelectTabIndex(4);
    tab.SetTabCaption(0, "x");
    tab.SetTabCaption(26, "x");
    EXPECT_EQ(tab.SelectTabIndex(), 4); // no layout for an index outside 1..25
    EXPECT_EQ(tab.GetTabCaption(0), "");
    EXPECT_EQ(tab.GetTabCaption(26), "");
    tab.SetTabToolTipText(2, " tip ");
    EXPECT_EQ(tab.GetTabToolTipText(2), " tip ");
    EXPECT_EQ(tab.GetTabCaption(5), "  ");
}

// Where the selection ends after each operation, and whether TabClick comes.
TEST(RegisterTab, SelectionAfterOperationTable)
{
    struct Case {
        const char* name;
        std::function<void(RegisterTab&)> op;
        int selected;
        QList<int> tabClicks;
    };
    // Each case starts on tab 6 of 12. TabCount, caption, tooltip, Refresh, border style, and hide
    // then show all reset the selection to 1 without TabClick. Disabling and resizing keep tab 6.
    // SelectTabIndex 20 and 0 are ignored, while CurrentTabIndex clamps 20 to 12 and -3 to 1 and
    // reports the result.
    const Case cases[] = {
        {"TabCount", [](RegisterTab& t) { t.setTabCount(12); }, 1, {}},
        {"SetTabCaption", [](RegisterTab& t) { t.SetTabCaption(2, "x"); }, 1, {}},
        {"SetTabToolTipText", [](RegisterTab& t) { t.SetTabToolTipText(2, "x"); }, 1, {}},
        {"Refresh", [](RegisterTab& t) { t.Refresh(); }, 1, {}},
        {"TabBorderStyle 2", [](RegisterTab& t) { t.setTabBorderStyle(2); }, 1, {}},
        {"Enabled", [](RegisterTab& t) { t.setEnabled(false); }, 6, {}},
        {"resize", [](RegisterTab& t) { t.resize(500, 150); }, 6, {}},
        {"SelectTabIndex 9", [](RegisterTab& t) { t.setSelectTabIndex(9); }, 9, {}},
        {"SelectTabIndex 20", [](RegisterTab& t) { t.setSelectTabIndex(20); }, 6, {}},
        {"SelectTabIndex 0", [](RegisterTab& t) { t.setSelectTabIndex(0); }, 6, {}},
        {"CurrentTabIndex 8", [](RegisterTab& t) { t.setCurrentTabIndex(8); }, 8, {8}},
        {"CurrentTabIndex 20", [](RegisterTab& t) { t.setCurrentTabIndex(20); }, 12, {12}},
        {"CurrentTabIndex -3", [](RegisterTab& t) { t.setCurrentTabIndex(-3); }, 1, {1}},
        {"hide and show", [](RegisterTab& t) { t.hide(); t.show(); }, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tab = strip(kEibTabs);
        tab->setSelectTabIndex(6);
        QSignalSpy spy(tab.get(), &RegisterTab::TabClick);
        c.op(*tab);
        EXPECT_EQ(tab->SelectTabIndex(), c.selected);
        // Both indices must name the same tab after every case.
        EXPECT_EQ(tab->CurrentTabIndex(), c.selected);
        EXPECT_EQ(clicks(spy), c.tabClicks);
    }
}

TEST(RegisterTab, ArrowKeysStopAtTheEnds)
{
    auto tab = strip({"LAN Factory Brisel", "LAN Config Kesto"});
    QWidget* surface = tab->surfaceWidget();
    QSignalSpy spy(tab.get(), &RegisterTab::TabClick);
    // The strip starts on tab 1, and with two tabs both ends are one step apart. Left and Up at
    // tab 1, and Down and Right at tab 2, are dropped without TabClick. A letter key does nothing.
    QTest::keyClick(surface, Qt::Key_Left);
    QTest::keyClick(surface, Qt::Key_Up);
    EXPECT_TRUE(spy.isEmpty());
    QTest::keyClick(surface, Qt::Key_Right);
    EXPECT_EQ(clicks(spy), QList<int>{2});
    QTest::keyClick(surface, Qt::Key_Down);
    QTest::keyClick(surface, Qt::Key_Right);
    EXPECT_EQ(clicks(spy), QList<int>{2});
    QTest::keyClick(surface, Qt::Key_Up);
    EXPECT_EQ(clicks(spy), (QList<int>{2, 1}));
    QTest::keyClick(surface, Qt::Key_A);
    EXPECT_EQ(spy.size(), 2);
}

// A click selects the tab whose drawn head holds the point; every release
// reports the selection, hit or not.
TEST(RegisterTab, ClickSelectsTheDrawnHead)
{
    auto tab = strip(kEibTabs);
    QWidget* surface = tab->surfaceWidget();
    QSignalSpy spy(tab.get(), &RegisterTab::TabClick);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const QRect head = tab->headRect(i);
        // (The selected head is drawn 2 pixels wider on each side and wins
        // there; these points lie clear of it.)
        for (int x : {head.left() + 3, head.center().x(), head.right() - 3}) {
            // Another tab is selected first, so each click has to change the selection.
            tab->setSelectTabIndex(i == 1 ? 2 : 1);
            spy.clear();
            QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(x, head.center().y()));
            EXPECT_EQ(tab->CurrentTabIndex(), i) << "x " << x;
            EXPECT_EQ(clicks(spy), QList<int>{i});
        }
    }
    // The selected head's wider rim belongs to it.
    tab->setSelectTabIndex(5);
    // An x at the right edge of head 4 lies within the rim of head 5, which is 2 pixels wider
    // while tab 5 is selected.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(tab->headRect(4).right(), 10));
    EXPECT_EQ(tab->CurrentTabIndex(), 5);
    // Beside the heads, above them and below the band: unchanged, but reported.
    tab->setSelectTabIndex(3);
    spy.clear();
    const QRect last = tab->headRect(12);
    // The clicks land 20 pixels past the last head, then at y 0 above head 5, then at y 100 below
    // the band. Each release reports tab 3.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(last.right() + 20, last.center().y()));
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(tab->headRect(5).center().x(), 0));
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(tab->headRect(5).center().x(), 100));
    EXPECT_EQ(clicks(spy), (QList<int>{3, 3, 3}));
    // Heads lie side by side without gaps or overlaps.
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(tab->headRect(i).right() + 1, tab->headRect(i + 1).left());
}

TEST(RegisterTab, DisabledCaptionsAreGrey)
{
    auto tab = strip({"IR1", "COM1"});
    // Collects every colour inside head 2, inset from its edges so the borders do not count,
    // leaving the caption and the fill.
    auto captionColours = [&](const RegisterTab& t) {
        QSet<QRgb> colours;
        const QImage& img = t.surfaceImage();
        const QRect head = t.headRect(2).adjusted(4, 3, -4, -2);
        for (int y = head.top(); y <= head.bottom(); ++y)
            for (int x = head.left(); x <= head.right(); ++x)
                colours << img.pixel(x, y);
        return colours;
    };
    const QRgb text = colorFromOle(sysColor::ButtonText).rgb();
    const QRgb grey = colorFromOle(sysColor::GrayText).rgb();
    // The check only means something if the two system colours differ.
    ASSERT_NE(text, grey);
    EXPECT_TRUE(captionColours(*tab).contains(text));
    EXPECT_FALSE(captionColours(*tab).contains(grey));
    tab->setEnabled(false);
    EXPECT_FALSE(captionColours(*tab).contains(text));
    EXPECT_TRUE(captionColours(*tab).contains(grey));
    // Disabling is stored as Enabled false.
    EXPECT_EQ(tab->WriteProperties().value("Enabled").toBool(), false);
}

TEST(RegisterTab, FocusFrameComesAndGoesWithTheFocus)
{
    auto tab = strip({"IR1", "COM1", "Macro"});
    tab->setSelectTabIndex(2);
    const QImage without = tab->surfaceImage();
    QFocusEvent in(QEvent::FocusIn);
    // FocusIn is sent straight to the surface, which redraws its image with the frame.
    QCoreApplication::sendEvent(tab->surfaceWidget(), &in);
    const QImage with = tab->surfaceImage();
    EXPECT_NE(with, without);
    // The frame lies on the focus rectangle inside the selected head.
    const QRect f = tab->focusRect();
    EXPECT_TRUE(tab->selectedHeadRect().contains(f));
    bool changedOutside = false;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y) && !f.contains(x, y))
                changedOutside = true;
    EXPECT_FALSE(changedOutside);
    // Moving the selection keeps the frame, now on the new head.
    QTest::keyClick(tab->surfaceWidget(), Qt::Key_Right);
    const QImage moved = tab->surfaceImage();
    tab->setSelectTabIndex(3);
    // Moving with the Right key and selecting tab 3 by property give the same image, frame on tab
    // 3 included.
    EXPECT_EQ(tab->surfaceImage(), moved);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(tab->surfaceWidget(), &out);
    tab->setSelectTabIndex(2);
    // After FocusOut, selecting tab 2 again draws exactly the first image, so no frame is left
    // behind.
    EXPECT_EQ(tab->surfaceImage(), without);
}

TEST(RegisterTab, EmptyStripDrawsBodyAndOneEmptyHead)
{
    auto tab = strip({});
    // With no tabs the selection still reads 1, and one empty selected head is drawn.
    EXPECT_EQ(tab->SelectTabIndex(), 1);
    const QImage& img = tab->surfaceImage();
    EXPECT_EQ(QColor(img.pixel(0, 100)), colorFromOle(sysColor::Light3D)); // body's left edge
    const QRect head = tab->selectedHeadRect();
    EXPECT_EQ(QColor(img.pixel(head.left(), head.center().y())), colorFromOle(sysColor::Light3D));
}

TEST(RegisterTab, BorderStyleAndStoredAttributes)
{
    // BStyle is the stored name behind TabBorderStyle.
    RegisterTab tab(nullptr, {{"BStyle", 1}, {"Enabled", false}});
    EXPECT_EQ(tab.TabBorderStyle(), 1);
    EXPECT_FALSE(tab.isEnabled());
    // 7 is refused and 1 is kept; 0 is accepted.
    tab.setTabBorderStyle(7);
    EXPECT_EQ(tab.TabBorderStyle(), 1);
    tab.setTabBorderStyle(0);
    EXPECT_EQ(tab.TabBorderStyle(), 0);
    tab.setEnabled(true);
    // Style 0 and Enabled true store nothing.
    EXPECT_TRUE(tab.WriteProperties().isEmpty());
}

} // namespace
} // namespace ordel
