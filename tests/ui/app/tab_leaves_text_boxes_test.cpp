/*
 * Walks every form view and, for each multi-line text box the user can type in that is visible,
 * enabled and reachable by Tab, clicks it and then presses Tab and Shift+Tab. A box that keeps the
 * focus, or whose text changes, adds a line to the reports, and each tested box is named in
 * checked. The test fails on any report, on a form count other than the expected one, or when no
 * checked name contains the description box.
 */
#include "support/forms/every_form.h"
#include "support/window_input.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <optional>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// The text of a multi-line box the user types in; nothing for any other
// control.
std::optional<QString> typedText(const QWidget* w)
{
    // Both classes are checked because neither derives from the other; a read-only box returns
    // nothing, so it is skipped like any other control.
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w); plain && !plain->isReadOnly())
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w); rich && !rich->isReadOnly())
        return rich->toPlainText();
    return std::nullopt;
}

} // namespace

// Tab and Shift+Tab move on from every multi-line text box the user types
// in, as from any other control, and write nothing into its text.
TEST(EveryForm, TabAndShiftTabLeaveEveryTextBoxTheUserTypesIn)
{
    QStringList reports;
    QStringList checked;
    const int forms = forEveryFormView([&](const FormView& view) {
        for (QWidget* box : view.window->findChildren<QWidget*>()) {
            if (!typedText(box) || !box->isVisibleTo(view.window) || !box->isEnabled() ||
                !(box->focusPolicy() & Qt::TabFocus))
                continue;
            const QString name = QStringLiteral("%1: %2").arg(view.name, controlName(box));
            checked << name;
            for (Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
                const QString key = modifier == Qt::ShiftModifier ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
                clickAt(box);
                // Without the focus the key would go to another control, so one report is made and
                // the other key is not tried for this box.
                if (view.window->focusWidget() != box) {
                    reports << QStringLiteral("%1 takes no focus from a click").arg(name);
                    break;
                }
                const QString before = *typedText(box);
                keyTo(box, Qt::Key_Tab, modifier);
                if (view.window->focusWidget() == box)
                    reports << QStringLiteral("%1 keeps the focus on %2").arg(name, key);
                if (*typedText(box) != before)
                    reports << QStringLiteral("%1 writes %2 into its text").arg(name, key);
            }
        }
    });
    EXPECT_EQ(forms, kEveryFormCount);
    // Guards against the filter skipping every box: at least one known box must have been tested.
    EXPECT_FALSE(checked.filter(QStringLiteral("txtDescription")).isEmpty()) << checked.join(u'\n').toStdString();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
}
