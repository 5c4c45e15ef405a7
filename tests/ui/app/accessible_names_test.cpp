#include "main_window_fixture.h"

#include "controls/icon_tbn.h"
#include "support/forms/every_form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

using namespace ordel;
using namespace ordel::test;

namespace {

// A screen reader has a name for every button that shows only a picture.
TEST_F(MainWindowTest, PictureButtonsHaveAccessibleNames)
{
    frmMain& w = startedWindow();
    EXPECT_EQ(w.ui.cmdRecentFileList->accessibleName(), QStringLiteral("Liste der vorigen geladenen Dateien"));
    EXPECT_EQ(w.ui.CmdFileInfo->accessibleName(), QStringLiteral("Dateibeschreibung"));
    const char* echo[] = {"COM Echo 1", "COM Echo 2", "COM Echo 3", "ECHO COM <> EIB 1",
                          "ECHO COM <> EIB 2", "ECHO COM <> EIB 3", "ECHO COM <> EIB 4"};
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_EQ(w.ui.chkEcho[k]->accessibleName(), QString::fromLatin1(echo[k])) << k;
}

// A control the user can operate with the pointer or the keyboard (a tile is
// dragged). The scroll bars a scrolling view keeps for itself and the text
// box inside a drop-down list belong to their view and list.
bool operable(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (parent && parent->objectName().startsWith(QLatin1String("qt_scrollarea_")))
        return false;
    if (qobject_cast<const QLineEdit*>(w) && qobject_cast<const QComboBox*>(parent))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const IconTbn*>(w) || w->focusPolicy() != Qt::NoFocus;
}

// Every control of every form that a user can operate tells assistive
// technology what it is, and no two of a kind in one window tell the same: a
// control of a row says which row it belongs to. A tab strip tells its tabs.
TEST(EveryForm, EveryControlHasAnAccessibleNameOfItsOwn)
{
    QStringList reports;
    const int forms = forEveryFormView([&reports](const FormView& view) {
        QMap<QString, QStringList> byName;
        for (QWidget* w : view.window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(view.window) || !operable(w))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
            if (name.isEmpty())
                reports << QStringLiteral("%1: %2 has no name").arg(view.name, controlName(w));
            else
                byName[QStringLiteral("%1 (role %2)").arg(name).arg(int(a->role()))] << controlName(w);
            for (int k = 0; a && k < a->childCount(); ++k) {
                QAccessibleInterface* part = a->child(k);
                if (part && part->role() == QAccessible::PageTab && part->text(QAccessible::Name).trimmed().isEmpty())
                    reports << QStringLiteral("%1: tab %2 of %3 has no name").arg(view.name).arg(k + 1).arg(controlName(w));
            }
        }
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            if (it.value().size() > 1)
                reports << QStringLiteral("%1: \"%2\" names %3").arg(view.name, it.key(), it.value().join(QStringLiteral(", ")));
    });
    EXPECT_EQ(forms, kEveryFormCount);
    reports.removeDuplicates();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
}

} // namespace
