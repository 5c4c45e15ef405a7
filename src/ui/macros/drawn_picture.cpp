/*
 * Keeps a widget's drawing in an off-screen QImage of the widget's size and copies it onto the
 * widget at each paint. fitImage brings the image to the widget's size whenever it is asked for or
 * the widget is resized, keeping the old drawing at the top left and filling new area with the
 * background colour. Mouse and key events go to the optional handlers.
 */
#include "macros/drawn_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ordel {

DrawnPicture::DrawnPicture(const QColor& background, QWidget* parent)
    : QWidget(parent)
    , background_(background)
{
    // Each paint copies an image as large as the widget, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& DrawnPicture::image()
{
    fitImage();
    return image_;
}

const QImage& DrawnPicture::image() const
{
    fitImage();
    return image_;
}

void DrawnPicture::drawTexts()
{
    if (!paintTexts)
        return;
    QPainter painter(&image());
    paintTexts(painter);
}

void DrawnPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image());
}

void DrawnPicture::resizeEvent(QResizeEvent*)
{
    fitImage();
}

void DrawnPicture::fitImage() const
{
    // A smaller widget crops the image: only its top left part is kept.
    if (image_.size() == size())
        return;
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(background_);
    if (!image_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, image_);
    }
    image_ = grown;
}

void DrawnPicture::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown)
        onMouseDown(event);
    else
        QWidget::mousePressEvent(event);
}

void DrawnPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(event);
    else
        QWidget::mouseMoveEvent(event);
}

void DrawnPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(event);
    else
        QWidget::mouseReleaseEvent(event);
}

void DrawnPicture::keyPressEvent(QKeyEvent* event)
{
    if (onKeyDown)
        onKeyDown(event);
    else
        QWidget::keyPressEvent(event);
}

} // namespace ordel
