#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace ordel {

// A picture box whose drawings are kept: the owner draws into image() and
// calls refresh(); the widget shows the image. Mouse and key events go to the
// owner's handlers (a handler not set leaves the event to the widget).
//
// The texts the owner draws go through paintTexts, which draws them on any
// painter in the widget's pixels: drawTexts() puts them into the image, and a
// check of what a form shows can paint them where it records each text.
class DrawnPicture : public QWidget {
    Q_OBJECT
public:
    DrawnPicture(const QColor& background, QWidget* parent);

    // The size of the widget, also before it is first shown.
    QImage& image();
    const QImage& image() const;
    void refresh() { update(); }

    std::function<void(QPainter&)> paintTexts;
    // Draws paintTexts into the image (nothing when it is unset).
    void drawTexts();

    std::function<void(QMouseEvent*)> onMouseDown;
    std::function<void(QMouseEvent*)> onMouseMove;
    std::function<void(QMouseEvent*)> onMouseUp;
    std::function<void(QKeyEvent*)> onKeyDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Grows or shrinks the image to the widget, keeping what is drawn.
    void fitImage() const;

    QColor background_;
    mutable QImage image_;
};

} // namespace ordel
