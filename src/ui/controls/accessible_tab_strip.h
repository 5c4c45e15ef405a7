#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace ordel {

class RegisterTab;

// What assistive technology learns of the hand-drawn tab strip: its drawing
// surface (the part that takes the focus) is a list of tabs, each tab a
// child named by its caption, selected while it is shown, and pressed as a
// click on its head presses it. The list is named by the strip's accessible
// name, else by the tab shown.
class AccessibleTabStrip : public QAccessibleWidget {
public:
    // surface: the strip's surfaceWidget().
    explicit AccessibleTabStrip(QWidget* surface);
    ~AccessibleTabStrip() override;

    RegisterTab* strip() const;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    mutable QHash<int, QAccessible::Id> tabs_;
};

} // namespace ordel
