#include "controls/accessible_controls.h"

#include "controls/accessible_combo_box.h"
#include "controls/accessible_tab_strip.h"
#include "controls/locked_line_edit.h"
#include "controls/register_tab.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace ordel {
namespace {

// A locked text box: its text is its value; it is neither editable nor does
// it offer to take text.
class AccessibleLockedText : public QAccessibleWidget {
public:
    explicit AccessibleLockedText(LockedLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<LockedLineEdit*>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        return s;
    }
};

QAccessibleInterface* controlInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox"))
        return new AccessibleComboBox(static_cast<QComboBox*>(object));
    if (className == QLatin1String(LockedLineEdit::staticMetaObject.className()))
        return new AccessibleLockedText(static_cast<LockedLineEdit*>(object));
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
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Factories installed later are asked first: these come before Qt's.
    QAccessible::installFactory(controlInterface);
}

} // namespace ordel
