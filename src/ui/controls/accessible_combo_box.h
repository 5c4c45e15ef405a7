#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace ordel {

// What assistive technology learns of a drop-down list: named by its
// accessible name where it has one ("IR Command 05 Sperrzeit") or else by
// its label, its entry as its value; with neither, the entry names it as Qt
// reports it on this platform.
// (Qt's own interface on Linux reports the entry as the name, whatever name
// the list was given.) The open list and, for a list one can type into, its
// text box are its children; showing and pressing opens or closes the list.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* list);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* list() const;
};

} // namespace ordel
