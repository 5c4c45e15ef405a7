#include "support/forms/drawn_texts.h"
#include "support/forms/every_form.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QSignalBlocker>
#include <gtest/gtest.h>

using namespace ordel;
using namespace ordel::test;

namespace {

// Each text the control draws that some of its characters fall outside.
QStringList cutTexts(QWidget* control)
{
    QStringList cut;
    for (const DrawnText& t : drawnTexts(control))
        if (t.cut())
            cut << QStringLiteral("\"%1\" [%2,%3 %4x%5] in [%6,%7 %8x%9]")
                       .arg(t.text)
                       .arg(t.box.x())
                       .arg(t.box.y())
                       .arg(t.box.width())
                       .arg(t.box.height())
                       .arg(t.visible.x())
                       .arg(t.visible.y())
                       .arg(t.visible.width())
                       .arg(t.visible.height());
    return cut;
}

// A drop-down list shows each entry in turn as its choice.
QStringList cutEntries(QComboBox* list)
{
    QStringList cut;
    const QSignalBlocker quiet(list);
    const int chosen = list->currentIndex();
    QSet<QString> seen;
    for (int k = 0; k < list->count(); ++k) {
        if (seen.contains(list->itemText(k)))
            continue;
        seen.insert(list->itemText(k));
        list->setCurrentIndex(k);
        cut << cutTexts(list);
    }
    list->setCurrentIndex(chosen);
    if (cut.size() > 1)
        return {QStringLiteral("%1 and %2 more entries").arg(cut.first()).arg(cut.size() - 1)};
    return cut;
}

} // namespace

// On every form, in every view a user switches to, each label, button, check
// box, frame title and each entry a drop-down list can show draws its text
// where its control shows it: whole, or shortened with "…" where it is too
// long for the place the form gives it, never cut in a character.
TEST(EveryForm, EveryTextFitsItsControl)
{
    QStringList reports;
    forEveryFormView([&reports](const FormView& view) {
        for (QWidget* w : view.window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(view.window))
                continue;
            QStringList cut;
            if (auto* list = qobject_cast<QComboBox*>(w))
                cut = cutEntries(list);
            else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w))
                cut = cutTexts(w);
            for (const QString& c : cut)
                reports << QStringLiteral("%1: %2 %3").arg(view.name, controlName(w), c);
        }
    });
    reports.removeDuplicates();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
}
