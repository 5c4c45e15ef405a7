/*
 * Gives assistive technology a view of a QComboBox and is handed out by the factory in
 * accessible_controls. Text, state and children are read from the wrapped list on each query, so
 * nothing is cached. The popup view is child 0, and only for an editable list the line edit is
 * child 1. childCount, child and indexOfChild all keep this numbering.
 */
#include "controls/accessible_combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

namespace ordel {

AccessibleComboBox::AccessibleComboBox(QComboBox* list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

QComboBox* AccessibleComboBox::list() const
{
    return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::text(QAccessible::Text t) const
{
    QString text;
    switch (t) {
    case QAccessible::Name:
        // The name it was given or its label's text.
        text = QAccessibleWidget::text(t);
        if (!text.isEmpty())
            break;
        // With no given name and no label text, the name falls through to the current entry, as
        // for Value.
        [[fallthrough]];
    case QAccessible::Value:
        // An editable list reports the typed text, which may match no entry.
        text = list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
        break;
    case QAccessible::Accelerator:
        // Down is reported as the shortcut, spelled in the platform's native key text.
        text = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        break;
    default:
        break;
    }
    // Any case that produced an empty string, including an empty Value, falls back to the base
    // class's answer.
    return text.isEmpty() ? QAccessibleWidget::text(t) : text;
}

QAccessible::State AccessibleComboBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    // Expanded follows whether the popup view is on screen at the moment of the query.
    s.expanded = list()->view()->isVisible();
    s.collapsed = !s.expanded;
    s.editable = list()->isEditable();
    return s;
}

int AccessibleComboBox::childCount() const
{
    return list()->isEditable() ? 2 : 1;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(list()->view());
    if (index == 1 && list()->isEditable())
        return QAccessible::queryAccessibleInterface(list()->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child->object() == list()->view())
        return 0;
    if (list()->isEditable() && child->object() == list()->lineEdit())
        return 1;
    return -1;
}

// No hit-testing is offered: every point gives no child.
QAccessibleInterface* AccessibleComboBox::childAt(int, int) const
{
    return nullptr;
}

QStringList AccessibleComboBox::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void AccessibleComboBox::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    // Both actions toggle the list: an open popup is closed, not opened again.
    if (list()->view()->isVisible())
        list()->hidePopup();
    else
        list()->showPopup();
}

QStringList AccessibleComboBox::keyBindingsForAction(const QString&) const
{
    return {};
}

} // namespace ordel
