/*
 * Turns left-button releases and double-clicks on a label into signals, keeping the label's own
 * handling.
 */
#include "app/picture_label.h"

#include <QMouseEvent>

namespace ordel {

PictureLabel::PictureLabel(QWidget* parent)
    : QLabel(parent)
{
}

void PictureLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the label emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void PictureLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace ordel
