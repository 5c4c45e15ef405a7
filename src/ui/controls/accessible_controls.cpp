/*
 * Supplies accessibility interfaces for the program's own controls through one factory function.
 * installAccessibleControls registers controlInterface once, and Qt then asks it for objects by
 * class name. It returns a new interface for combo boxes, locked text boxes, choice labels, menu
 * pictures and the drawing surface of a register tab. Every other class gets nullptr, which leaves
 * it to Qt's own interfaces. Each interface reads its widget live on every call and keeps no copy
 * of the widget's state.
 */
#include "controls/accessible_controls.h"

#include "controls/accessible_combo_box.h"
#include "controls/accessible_tab_strip.h"
#include "controls/choice_label.h"
#include "controls/locked_line_edit.h"
#include "controls/menu_picture.h"
#include "controls/register_tab.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace ordel {
namespace {

// A locked text box: its text is its value, and so is its number (what a
// screen reader reads of a box that is neither editable nor offers to take
// text).
class AccessibleLockedText : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // The box keeps the editable-text role; state() then marks it read-only and not editable.
    explicit AccessibleLockedText(LockedLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Only Value is replaced; Name and the other texts come from the base class as usual.
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        return s;
    }

    // Qt reaches the value interface through interface_cast, so without this branch the inherited
    // QAccessibleValueInterface would never be found.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return box()->value(); }
    // Only the program sets the number.
    void setCurrentValue(const QVariant&) override { }
    QVariant minimumValue() const override { return box()->minimumValue(); }
    QVariant maximumValue() const override { return box()->maximumValue(); }
    // A step of 1 is reported only when the box has a valid minimum; otherwise an invalid QVariant
    // is returned.
    QVariant minimumStepSize() const override { return box()->minimumValue().isValid() ? QVariant(1) : QVariant(); }

private:
    // The factory builds this class only for LockedLineEdit widgets, so the static cast matches
    // the widget's type.
    LockedLineEdit* box() const { return static_cast<LockedLineEdit*>(widget()); }
};

// A choice label: a radio button named by its caption, checked while it is
// the chosen one; pressing it chooses it.
class AccessibleChoiceLabel : public QAccessibleWidget {
public:
    explicit AccessibleChoiceLabel(ChoiceLabel* label)
        : QAccessibleWidget(label, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // A name set explicitly wins over the caption; the caption is used only while no
        // accessible name is set.
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = label()->isChecked();
        return s;
    }

    // Press is listed ahead of whatever actions the base class offers.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    // Press on a disabled label is dropped instead of being passed to the base class.
    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction())
            QAccessibleWidget::doAction(actionName);
        else if (label()->isEnabled())
            label()->choose();
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    ChoiceLabel* label() const { return static_cast<ChoiceLabel*>(widget()); }
};

// A menu picture: a menu button named as the window names it, with a
// pop-up, expanded while its menu is open; pressing it opens the menu.
class AccessibleMenuPicture : public QAccessibleWidget {
public:
    explicit AccessibleMenuPicture(MenuPicture* picture)
        : QAccessibleWidget(picture, QAccessible::ButtonMenu)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expandable = true;
        // Expanded and collapsed follow isMenuOpen, so they change while the menu is up.
        s.expanded = picture()->isMenuOpen();
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    // Show-menu and press both call showMenu; any other action goes to the base class.
    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction())
            picture()->showMenu();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == showMenuAction() || actionName == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    MenuPicture* picture() const { return static_cast<MenuPicture*>(widget()); }
};

// Matches by exact class name. An unknown name gives nullptr, so Qt's other factories and built-in
// interfaces take over.
QAccessibleInterface* controlInterface(const QString& className, QObject* object)
{
    // QComboBox is Qt's own class, so its name is compared as a literal rather than through a
    // meta-object.
    if (className == QLatin1String("QComboBox"))
        return new AccessibleComboBox(static_cast<QComboBox*>(object));
    if (className == QLatin1String(LockedLineEdit::staticMetaObject.className()))
        return new AccessibleLockedText(static_cast<LockedLineEdit*>(object));
    if (className == QLatin1String(ChoiceLabel::staticMetaObject.className()))
        return new AccessibleChoiceLabel(static_cast<ChoiceLabel*>(object));
    if (className == QLatin1String(MenuPicture::staticMetaObject.className()))
        return new AccessibleMenuPicture(static_cast<MenuPicture*>(object));
    // A plain QWidget gets the tab-strip interface only when its parent is a RegisterTab and it is
    // that strip's surfaceWidget; any other QWidget falls through to nullptr.
    if (className == QLatin1String("QWidget")) {
        const auto* strip = qobject_cast<RegisterTab*>(object->parent());
        if (strip && strip->surfaceWidget() == object)
            return new AccessibleTabStrip(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    // The static flag keeps the factory from being added to Qt's list a second time.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Factories installed later are asked first: these come before Qt's.
    QAccessible::installFactory(controlInterface);
}

} // namespace ordel
