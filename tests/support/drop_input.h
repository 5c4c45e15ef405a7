#pragma once

#include "support/window_input.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace ordel::test {

// The end of a drag as the platform's drag and drop delivers it: the window
// under the pointer gets DragEnter and DragMove at the target's point and,
// when the move was accepted there, Drop (else DragLeave). Qt hands each to
// the widget at that point that accepts drops. True when the drop was taken.
inline bool dropAt(QWidget* target, const QMimeData* data, QPoint local = QPoint(-1, -1),
                   Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
{
    QWindow* window = shownWindowOf(target);
    const QPointF at = windowPointOf(target, local);
    QDragEnterEvent enter(at.toPoint(), actions, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at.toPoint(), actions, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        return false;
    }
    QDropEvent drop(at, actions, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

} // namespace ordel::test
