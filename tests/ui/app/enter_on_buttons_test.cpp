#include "controls/button_keys.h"
#include "support/forms/every_form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// A button the user presses, of whatever class: everything that clicks but
// a check box, an option button or a button that stays in (the main
// window's echo switches), which Space ticks and Enter leaves alone.
bool isPushType(const QAbstractButton* b)
{
    return !qobject_cast<const QCheckBox*>(b) && !qobject_cast<const QRadioButton*>(b) && !b->isCheckable();
}

} // namespace

// Every push-type button of every form that the keyboard reaches clicks on
// Return and Enter as on Space, once per press (ButtonKeys), and no push
// button is, or may become as it takes the focus, the dialog's default one,
// which Enter in a text box would press: a push button that stays in is one
// too, though Enter does not press it itself.
TEST(EveryForm, EveryButtonTheKeyboardReachesTakesEnterAndNoneIsTheDefault)
{
    QStringList reports;
    const int forms = forEveryFormView([&reports](const FormView& view) {
        for (QAbstractButton* b : view.window->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(view.window) || !(b->focusPolicy() & Qt::TabFocus))
                continue;
            if (isPushType(b) && !ButtonKeys::isAttached(b))
                reports << QStringLiteral("%1: %2 does not take Enter once per press").arg(view.name, controlName(b));
            const auto* push = qobject_cast<const QPushButton*>(b);
            if (push && (push->isDefault() || push->autoDefault()))
                reports << QStringLiteral("%1: %2 is a default button").arg(view.name, controlName(b));
        }
    });
    EXPECT_EQ(forms, kEveryFormCount);
    reports.removeDuplicates();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
}
