#pragma once

#include <QGuiApplication>
#include <QPointF>
#include <QTest>

namespace ordel::test {

// A point of the screen's plane that no window ever covers.
inline QPointF pointBesideEveryWindow()
{
    return QPointF(-30000, -30000);
}

// The pointer leaves for a point where no window is, and no widget hears of
// it: the next move to any point then arrives as a move.
inline void movePointerAway()
{
    const QPointF away = pointBesideEveryWindow();
    QTest::lastMouseTimestamp += 1;
    qt_handleMouseEvent(nullptr, away, away, QGuiApplication::mouseButtons(), Qt::NoButton, QEvent::MouseMove,
                        QGuiApplication::keyboardModifiers(), QTest::lastMouseTimestamp);
}

} // namespace ordel::test
