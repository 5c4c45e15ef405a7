/*
 * Lets go of every mouse button Qt still takes as down and moves the pointer off every window. A
 * gtest listener does this at the start of each case.
 */
#include "support/gui/mouse_at_rest.h"

#include "support/gui/pointer_away.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace ordel::test {
namespace {

class MouseAtRestBeforeEveryCase : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { putMouseAtRest(); }
};

} // namespace

void putMouseAtRest()
{
    // What counts is that Qt and QTest both take every button as up again.
    const QPointF away = pointBesideEveryWindow();
    Qt::MouseButtons held = QGuiApplication::mouseButtons();
    while (held != Qt::NoButton) {
        // The lowest set bit picks one button at a time: held 0x3 (left and right) releases 0x1,
        // then 0x2. Each release reports the buttons still down after it.
        const auto button = static_cast<Qt::MouseButton>(held.toInt() & -held.toInt());
        held &= ~button;
        // Each event carries a later timestamp than the last.
        QTest::lastMouseTimestamp += 1;
        qt_handleMouseEvent(nullptr, away, away, held, button, QEvent::MouseButtonRelease,
                            QGuiApplication::keyboardModifiers(), QTest::lastMouseTimestamp);
    }
    // QTest's own record of held buttons is set to none as well.
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    movePointerAway();
}

void putMouseAtRestBeforeEveryCase()
{
    testing::UnitTest::GetInstance()->listeners().Append(new MouseAtRestBeforeEveryCase);
}

} // namespace ordel::test
