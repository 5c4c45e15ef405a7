/*
 * Checks IconTbn, a tile with a framed box and a caption. The tests read its pixels back through
 * boxPicture, and follow its PropertyChanged, MoveInside, MoveOver, MoveOutside, Click and
 * DblClick signals. Colours are compared through colorFromOle on the class's constants. The early
 * tests send events straight to box() or caption(). The last one routes the pointer through a host
 * window with test::moveTo and clickAt, so the children lying over the box are crossed as a user's
 * pointer would cross them.
 */
#include "controls/icon_tbn.h"

#include "support/window_input.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace ordel {
namespace {

QColor at(const IconTbn& tile, int x, int y)
{
    // Each check reads one pixel of the box as it is rendered now, so every setter is expected to
    // redraw the picture before this is called.
    return tile.boxPicture().toImage().pixelColor(x, y);
}

TEST(IconTbn, NewTileShowsTheFrameOnlyAndSelectionDrawsTheHighlight)
{
    IconTbn tile;
    EXPECT_FALSE(tile.Selected());
    EXPECT_EQ(tile.LongData(), 0);
    EXPECT_EQ(tile.Text(), "Text");
    const QColor frame = colorFromOle(IconTbn::kFramePen);
    const QColor box = colorFromOle(IconTbn::kFrameFill);
    // The y 6 row lies on the frame's top line, and (30, 30) lies inside the frame.
    EXPECT_EQ(at(tile, 30, 6), frame);  // top of the frame
    EXPECT_EQ(at(tile, 30, 30), box);   // inside the frame
    EXPECT_EQ(at(tile, 2, 30), box);    // margin: cleared to the border colour
    EXPECT_EQ(at(tile, 0, 30), box);

    QSignalSpy changed(&tile, &IconTbn::PropertyChanged);
    tile.setSelected(true);
    // Selection paints the margin: the outer column at x 0 takes kSelectPen and x 2 takes
    // kSelectFill, while the frame stays unchanged.
    EXPECT_EQ(at(tile, 0, 30), colorFromOle(IconTbn::kSelectPen));
    EXPECT_EQ(at(tile, 2, 30), colorFromOle(IconTbn::kSelectFill));
    EXPECT_EQ(at(tile, 30, 6), frame);
    EXPECT_EQ(changed.size(), 1);
    // Selecting a tile that is already selected raises no second PropertyChanged.
    tile.setSelected(true);
    EXPECT_EQ(changed.size(), 1);
    tile.setSelected(false);
    EXPECT_EQ(at(tile, 2, 30), box);
    EXPECT_EQ(at(tile, 0, 30), box);
}

TEST(IconTbn, PropertiesCompareFirst)
{
    IconTbn tile;
    QSignalSpy changed(&tile, &IconTbn::PropertyChanged);
    // "Text" is the starting caption, so this call and the second identical setPicture raise
    // nothing.
    tile.setText("Text");
    QPixmap icon(32, 32);
    icon.fill(Qt::green);
    tile.setPicture(icon);
    tile.setPicture(icon);
    tile.setText("IR 1");
    tile.setTextBackColor(0xFFFFFF);
    tile.setTextBackColor(0x00FFFF);
    // LongData is absent from the expected names, so setLongData raises no PropertyChanged even
    // when the value changes from 0 to 5.
    tile.setLongData(5);
    tile.setLongData(5);
    QStringList names;
    for (const auto& args : changed)
        names << args.at(0).toString();
    // TextBackColor appears only once, so the test takes 0xFFFFFF to be the starting back colour.
    EXPECT_EQ(names, (QStringList{"Picture", "Text", "TextBackColor"}));
    EXPECT_EQ(tile.LongData(), 5);
    // The text back colour reaches the caption as its Window palette colour.
    EXPECT_EQ(tile.caption()->palette().color(QPalette::Window), colorFromOle(0x00FFFF));
    tile.setBorderColor(oleRgb(0, 0, 255));
    tile.Refresh();
    // After Refresh, the margin at x 2 shows the new border colour.
    EXPECT_EQ(at(tile, 2, 30), QColor(0, 0, 255));
}

// Pointer moves over the box (x, y) or over the caption ("c") and the events
// each raises.
TEST(IconTbn, HoverSequences)
{
    struct Move {
        int x; // -1: over the caption
        int y;
        QStringList events;
    };
    // The inside starts between x 5 and 10 and ends between 40 and 68. The caption counts as
    // inside, so moving onto it from x 40 raises no MoveInside, while coming from x 70 does.
    const QList<Move> leftToRight{
        {2, 30, {"MoveOver"}},
        {5, 30, {"MoveOver"}},
        {10, 30, {"MoveInside", "MoveOver"}},
        {40, 30, {"MoveOver"}},
        {-1, 0, {"MoveOver"}},
        {68, 30, {"MoveOutside", "MoveOver"}},
        {70, 30, {"MoveOver"}},
        {-1, 0, {"MoveInside", "MoveOver"}},
        {3, 3, {"MoveOutside", "MoveOver"}},
    };
    IconTbn tile;
    tile.show();
    QStringList log;
    QObject::connect(&tile, &IconTbn::MoveInside, [&] { log << "MoveInside"; });
    QObject::connect(&tile, &IconTbn::MoveOver, [&] { log << "MoveOver"; });
    QObject::connect(&tile, &IconTbn::MoveOutside, [&] { log << "MoveOutside"; });
    for (const Move& m : leftToRight) {
        SCOPED_TRACE(testing::Message() << m.x << "," << m.y);
        log.clear();
        QWidget* target = m.x < 0 ? static_cast<QWidget*>(tile.caption()) : tile.box();
        // Moves over the caption use the point (10, 5) in the caption's own coordinates.
        const QPointF p(m.x < 0 ? 10 : m.x, m.x < 0 ? 5 : m.y);
        QMouseEvent move(QEvent::MouseMove, p, target->mapToGlobal(p), Qt::NoButton, {}, {});
        // The event goes straight to the child widget, without passing through a window.
        QCoreApplication::sendEvent(target, &move);
        EXPECT_EQ(log, m.events);
    }
    // Leaving without a move in the margin goes unnoticed.
    const QPointF inside(30, 30);
    QMouseEvent move(QEvent::MouseMove, inside, tile.box()->mapToGlobal(inside), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(tile.box(), &move);
    // With no move in the margin, MoveOutside never comes, so the tile still reports hovering.
    EXPECT_TRUE(tile.hovering());
}

TEST(IconTbn, ClicksAndDoubleClicks)
{
    IconTbn tile;
    tile.show();
    QStringList log;
    QObject::connect(&tile, &IconTbn::Click, [&] { log << "Click"; });
    QObject::connect(&tile, &IconTbn::DblClick, [&] { log << "DblClick"; });
    // A click in the box's margin at (4, 4) raises Click just as a click on the caption does.
    QTest::mouseClick(tile.box(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(tile.caption(), Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"Click", "Click"}));
    log.clear();
    QTest::mouseDClick(tile.caption(), Qt::LeftButton);
    QTest::mouseRelease(tile.caption(), Qt::LeftButton);
    // A double click on the caption raises only DblClick, with no Click, and leaves the tile
    // unselected.
    EXPECT_EQ(log, QStringList{"DblClick"});
    EXPECT_FALSE(tile.Selected());
}

// Input routed through the window, as a user's pointer arrives: the white
// area and the icon lie over the box and must not swallow it.
TEST(IconTbn, EveryPointOfTheFaceRaisesTheEventsThroughTheWindow)
{
    QWidget host;
    host.resize(200, 200);
    auto* tile = new IconTbn(&host);
    tile->move(40, 40);
    QPixmap icon(32, 32);
    icon.fill(Qt::blue);
    tile->setPicture(icon);
    host.show();
    QStringList log;
    QObject::connect(tile, &IconTbn::MoveInside, [&] { log << "MoveInside"; });
    QObject::connect(tile, &IconTbn::MoveOver, [&] { log << "MoveOver"; });
    QObject::connect(tile, &IconTbn::MoveOutside, [&] { log << "MoveOutside"; });
    QObject::connect(tile, &IconTbn::Click, [&] { log << "Click"; });

    struct Move {
        const char* over;
        QPoint at; // in the box
        QStringList events;
    };
    // The white area and the icon lie over the box, yet each move must raise the same box events a
    // bare margin move would.
    const Move moves[] = {
        {"left margin", {3, 30}, {"MoveOver"}},
        {"white area", {12, 12}, {"MoveInside", "MoveOver"}},
        {"icon", {36, 24}, {"MoveOver"}},
        {"caption", {36, 50}, {"MoveOver"}},
        {"right margin", {70, 30}, {"MoveOutside", "MoveOver"}},
        {"icon again", {30, 20}, {"MoveInside", "MoveOver"}},
        {"bottom margin", {36, 66}, {"MoveOutside", "MoveOver"}},
    };
    for (const Move& m : moves) {
        log.clear();
        test::moveTo(tile->box(), m.at);
        EXPECT_EQ(log, m.events) << m.over;
    }
    for (QPoint at : {QPoint(36, 24), QPoint(12, 12), QPoint(60, 36), QPoint(36, 50), QPoint(3, 3)}) {
        log.clear();
        test::clickAt(tile->box(), at);
        // contains is used rather than equality because the move that precedes the click may add
        // hover events to the log.
        EXPECT_TRUE(log.contains(QStringLiteral("Click"))) << at.x() << "," << at.y();
    }
}

} // namespace
} // namespace ordel
