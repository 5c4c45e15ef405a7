#include "support/forms/drawn_texts.h"
#include "support/forms/every_form.h"

#include "macros/drawn_picture.h"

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

QString boxText(const QRectF& box)
{
    return QStringLiteral("[%1,%2 %3x%4]").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

// Each text the control draws that some of its characters fall outside.
QStringList cutTexts(QWidget* control)
{
    QStringList cut;
    for (const DrawnText& t : drawnTexts(control))
        if (t.cut())
            cut << QStringLiteral("\"%1\" %2 in %3").arg(t.text, boxText(t.box), boxText(t.visible));
    return cut;
}

// A picture the form draws texts into: each text cut, and each two texts
// whose characters cover each other (a name running into a number beside
// it).
QStringList cutOrOverlappingTexts(QWidget* picture)
{
    const QList<DrawnText> texts = drawnTexts(picture);
    QStringList faults;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        if (t.cut())
            faults << QStringLiteral("\"%1\" %2 in %3").arg(t.text, boxText(t.box), boxText(t.visible));
        for (qsizetype k = i + 1; k < texts.size(); ++k)
            if (t.overlaps(texts[k]))
                faults << QStringLiteral("\"%1\" %2 runs into \"%3\" %4")
                              .arg(t.text, boxText(t.box), texts[k].text, boxText(texts[k].box));
    }
    return faults;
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
// long for the place the form gives it, never cut in a character. So do the
// texts a form draws into a picture itself, and none of them runs into
// another.
TEST(EveryForm, EveryTextFitsItsControl)
{
    QStringList reports;
    const int forms = forEveryFormView([&reports](const FormView& view) {
        for (QWidget* w : view.window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(view.window))
                continue;
            QStringList cut;
            if (auto* list = qobject_cast<QComboBox*>(w))
                cut = cutEntries(list);
            else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w))
                cut = cutTexts(w);
            else if (qobject_cast<DrawnPicture*>(w))
                cut = cutOrOverlappingTexts(w);
            for (const QString& c : cut)
                reports << QStringLiteral("%1: %2 %3").arg(view.name, controlName(w), c);
        }
    });
    EXPECT_EQ(forms, kEveryFormCount);
    reports.removeDuplicates();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
}
