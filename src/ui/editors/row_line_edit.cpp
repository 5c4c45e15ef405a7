#include "editors/row_line_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ordel {

RowLineEdit::RowLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void RowLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (keyPressFilter && keyPressFilter(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void RowLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit keyReleased(event->key());
}

void RowLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void RowLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or another window taking the focus for a while does
    // not leave the box.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit focusLeft();
}

} // namespace ordel
