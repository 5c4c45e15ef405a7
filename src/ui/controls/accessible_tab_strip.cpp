/*
 * Shows a RegisterTab to assistive technology as a list of page tabs. AccessibleTabStrip wraps the
 * strip's surface widget and creates one AccessibleTab for each tab on demand. The tabs are not
 * QObjects, so each is registered with QAccessible by hand, and its id is kept in tabs_ under its
 * 1-based tab number. child, indexOfChild, childAt and focusChild convert between Qt's 0-based
 * child indices and these numbers. The destructor deletes every registered tab.
 */
#include "controls/accessible_tab_strip.h"

#include "controls/register_tab.h"

#include <QPointer>

namespace ordel {
namespace {

// One tab of the strip (numbered from 1, as the strip counts them).
class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleTab(QWidget* surface, int tab)
        : surface_(surface)
        , tab_(tab)
    {
    }

    // A tab turns invalid when its surface is destroyed (the QPointer becomes null) or when the
    // strip now has fewer tabs than its number. text, rect, state and doAction check this first.
    bool isValid() const override { return surface_ && tab_ <= strip()->TabCount(); }
    // No QObject stands behind a tab, which is why the strip registers each tab itself and keeps
    // its id.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(surface_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return strip()->GetTabCaption(tab_).trimmed();
        if (t == QAccessible::Description)
            return strip()->GetTabToolTipText(tab_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect head = strip()->headRect(tab_);
        // headRect is in surface coordinates; mapping its corner to the screen gives the global
        // rectangle Qt expects.
        return QRect(surface_->mapToGlobal(head.topLeft()), head.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        // CurrentTabIndex counts from 1 like tab_, so the two are compared directly.
        const bool shown = strip()->CurrentTabIndex() == tab_;
        s.selectable = true;
        s.focusable = true;
        s.selected = shown;
        // Only the shown tab reports focus, and only while the surface itself has keyboard focus.
        s.focused = shown && surface_->hasFocus();
        s.disabled = !strip()->isEnabled();
        s.invisible = !surface_->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; every other interface type gets nullptr.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override
    {
        // Pressing makes the tab current, as a click would; a disabled strip or an invalid tab
        // ignores the press.
        if (actionName == pressAction() && isValid() && strip()->isEnabled())
            strip()->setCurrentTabIndex(tab_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The strip is the surface's parent widget, the same relation controlInterface checks before
    // it builds the list.
    RegisterTab* strip() const { return static_cast<RegisterTab*>(surface_->parentWidget()); }

    QPointer<QWidget> surface_;
    int tab_;
};

} // namespace

AccessibleTabStrip::AccessibleTabStrip(QWidget* surface)
    : QAccessibleWidget(surface, QAccessible::PageTabList)
{
}

AccessibleTabStrip::~AccessibleTabStrip()
{
    // QAccessible keeps registered interfaces until they are deleted by id, so the list removes
    // every tab it created.
    for (QAccessible::Id id : std::as_const(tabs_))
        QAccessible::deleteAccessibleInterface(id);
}

RegisterTab* AccessibleTabStrip::strip() const
{
    return static_cast<RegisterTab*>(widget()->parentWidget());
}

QString AccessibleTabStrip::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        // The surface's own accessible name is tried before the strip's; the first one that is not
        // empty is used.
        for (const QWidget* named : {static_cast<const QWidget*>(widget()), static_cast<const QWidget*>(strip())})
            if (!named->accessibleName().isEmpty())
                return named->accessibleName();
        // When neither name is set, the list is named after the caption of the tab being shown.
        return strip()->GetTabCaption(strip()->CurrentTabIndex()).trimmed();
    }
    return QAccessibleWidget::text(t);
}

int AccessibleTabStrip::childCount() const
{
    return strip()->TabCount();
}

QAccessibleInterface* AccessibleTabStrip::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Qt's 0-based index maps to tab number index + 1; for example, child(0) is tab 1.
    const int tab = index + 1;
    // Tab interfaces are created on first request and then reused, so repeated calls return the
    // same interface for a tab.
    if (!tabs_.contains(tab))
        tabs_.insert(tab, QAccessible::registerAccessibleInterface(new AccessibleTab(widget(), tab)));
    return QAccessible::accessibleInterface(tabs_.value(tab));
}

int AccessibleTabStrip::indexOfChild(const QAccessibleInterface* child) const
{
    for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key() <= childCount() ? it.key() - 1 : -1;
    return -1;
}

QAccessibleInterface* AccessibleTabStrip::childAt(int x, int y) const
{
    // Qt passes screen coordinates, while headRect works in surface coordinates.
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    for (int tab = 1; tab <= childCount(); ++tab)
        if (strip()->headRect(tab).contains(at))
            return child(tab - 1);
    return nullptr;
}

QAccessibleInterface* AccessibleTabStrip::focusChild() const
{
    // While the surface has focus, the focused child is the tab being shown, converted back to a
    // 0-based index.
    return widget()->hasFocus() ? child(strip()->CurrentTabIndex() - 1) : nullptr;
}

} // namespace ordel
