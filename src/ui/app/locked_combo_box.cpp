#include "app/locked_combo_box.h"

#include <QKeyEvent>

namespace ordel {

LockedComboBox::LockedComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void LockedComboBox::showPopup() { }

void LockedComboBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void LockedComboBox::keyPressEvent(QKeyEvent* event)
{
    event->ignore(); // let the window see the key (Tab, shortcuts)
}

void LockedComboBox::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

} // namespace ordel
