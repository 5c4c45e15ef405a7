#pragma once

#include <QColor>
#include <QWidget>

namespace ordel {

// A rectangle frame laid over other controls, as a drawn shape: it paints
// only its border and lets every mouse event through to what lies beneath.
class ShapeRect : public QWidget {
    Q_OBJECT
public:
    ShapeRect(const QColor& borderColour, int borderWidth, QWidget* parent);

    QColor borderColour() const { return colour_; }
    int borderWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    int width_;
};

} // namespace ordel
