#include "controls/form_button.h"
#include "support/forms/every_form.h"

#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

// Every push button of every form that the keyboard reaches clicks on Return
// and Enter as on Space (a FormButton does), and none is, or may become as
// it takes the focus, the dialog's default one, which Enter in a text box
// would press.
TEST(EveryForm, EveryButtonTheKeyboardReachesTakesEnterAndNoneIsTheDefault)
{
    QStringList reports;
    const int forms = forEveryFormView([&reports](const FormView& view) {
        for (QPushButton* b : view.window->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(view.window) || !(b->focusPolicy() & Qt::TabFocus))
                continue;
            if (!qobject_cast<FormButton*>(b))
                reports << QStringLiteral("%1: %2 does not click on Enter").arg(view.name, controlName(b));
            if (b->isDefault() || b->autoDefault())
                reports << QStringLiteral("%1: %2 is a default button").arg(view.name, controlName(b));
        }
    });
    EXPECT_EQ(forms, kEveryFormCount);
    reports.removeDuplicates();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
}
