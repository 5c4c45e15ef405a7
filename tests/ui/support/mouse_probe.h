#pragma once

#include "support/window_input.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>
#include <string>

namespace ordel::test {

// A widget that writes down every mouse event it gets, one line each:
// "enter", "leave", "move 10,20" (with " held" while a button is down),
// "press", "double-click", "release".
class MouseProbe : public QWidget {
public:
    explicit MouseProbe(QWidget* parent)
        : QWidget(parent)
    {
        setMouseTracking(true);
    }

    QStringList log;

    // The log as one line, "enter, move 10,20, press".
    std::string events() const { return log.join(QStringLiteral(", ")).toStdString(); }

protected:
    void enterEvent(QEnterEvent*) override { log << QStringLiteral("enter"); }
    void leaveEvent(QEvent*) override { log << QStringLiteral("leave"); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        log << QStringLiteral("move %1,%2%3")
                   .arg(at.x())
                   .arg(at.y())
                   .arg(event->buttons() == Qt::NoButton ? QString() : QStringLiteral(" held"));
    }
    void mousePressEvent(QMouseEvent*) override { log << QStringLiteral("press"); }
    void mouseDoubleClickEvent(QMouseEvent*) override { log << QStringLiteral("double-click"); }
    void mouseReleaseEvent(QMouseEvent*) override { log << QStringLiteral("release"); }
};

// A window with two probes side by side, shown; every such window opens at
// the same place of the screen.
struct MouseProbeWindow {
    QWidget window;
    MouseProbe* left = new MouseProbe(&window);
    MouseProbe* right = new MouseProbe(&window);

    MouseProbeWindow()
    {
        window.resize(260, 140);
        left->setGeometry(20, 20, 100, 100);
        right->setGeometry(140, 20, 100, 100);
        shownWindowOf(left);
    }
};

} // namespace ordel::test
