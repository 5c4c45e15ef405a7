/*
 * Draws the 32 run states as coloured squares, keeps each state character in states_, and repaints
 * only the square whose state changes. Mouse presses and moves go out as signals with their pixel
 * position, and squareAt() turns such a position into a square index.
 */
#include "service/run_state_strip.h"

#include <QMouseEvent>
#include <QPainter>

namespace ordel {
namespace {

// Five squares a group, a pixel apart, and a wider gap between groups.
constexpr int kGroupWidth = 120;
constexpr int kSquareStep = 22;

} // namespace

RunStateStrip::RunStateStrip(QWidget* parent)
    : QWidget(parent)
{
    states_.fill('0');
    // Without tracking, moves would only be reported while a button is held.
    setMouseTracking(true);
}

int RunStateStrip::squareLeft(int i)
{
    // Square 7: (7/5)*120 + (7%5)*22 = 120 + 44 = 164.
    return (i / 5) * kGroupWidth + (i % 5) * kSquareStep;
}

int RunStateStrip::squareAt(int x, int y)
{
    if (y >= kSquareSize + 1)
        return -1;
    // Square 0 covers 0..21 and square 1 starts at 22, so no x matches two squares.
    for (int i = 0; i < kSquares; ++i)
        if (squareLeft(i) <= x && x <= squareLeft(i) + kSquareSize)
            return i;
    return -1;
}

QColor RunStateStrip::stateColour(char state)
{
    switch (state) {
    case '1':
        return QColor(255, 0, 0);
    case '2':
        return QColor(255, 255, 0);
    // Any character other than '1' or '2', '0' included, shows green.
    default:
        return QColor(0, 255, 0);
    }
}

void RunStateStrip::setState(int i, char state)
{
    // An index out of range or an unchanged state changes nothing and asks for no repaint.
    if (i < 0 || i >= kSquares || states_[static_cast<std::size_t>(i)] == state)
        return;
    states_[static_cast<std::size_t>(i)] = state;
    update(QRect(squareLeft(i), 0, kSquareSize, kSquareSize));
}

void RunStateStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    for (int i = 0; i < kSquares; ++i) {
        p.setBrush(stateColour(states_[static_cast<std::size_t>(i)]));
        // One pixel less each way, so that the square and its black outline together fill 21 by 21
        // pixels.
        p.drawRect(squareLeft(i), 0, kSquareSize - 1, kSquareSize - 1);
    }
}

void RunStateStrip::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit pressed(at.x(), at.y());
}

void RunStateStrip::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit moved(at.x(), at.y());
}

} // namespace ordel
