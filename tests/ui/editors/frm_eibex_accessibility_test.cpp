// What assistive technology is told of the KNX allocation editor: its tab
// strip as a list of tabs a screen reader can press, and the value lists of
// expert mode named after their block and entry.
#include "frm_eibex_fixture.h"

#include <QAccessible>

using namespace ordel;
using namespace ordel::test;

namespace {

using KnxEditorAccessibility = KnxEditorTest;

TEST_F(KnxEditorAccessibility, TheTabStripTellsItsTabsAndTakesAPress)
{
    frmEIBEx& d = open();
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(d.EIBTab1->surfaceWidget());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    ASSERT_EQ(strip->childCount(), 12);
    const QStringList captions = {QStringLiteral("IR1"),       QStringLiteral("IR2"),       QStringLiteral("IR3"),
                                  QStringLiteral("IR4"),       QStringLiteral("COM1"),      QStringLiteral("COM2"),
                                  QStringLiteral("Digital 1"), QStringLiteral("Digital 2"), QStringLiteral("Digital 3"),
                                  QStringLiteral("Digital 4"), QStringLiteral("Macro"),     QStringLiteral("List")};
    for (int k = 0; k < 12; ++k) {
        QAccessibleInterface* tab = strip->child(k);
        ASSERT_NE(tab, nullptr) << k;
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), captions[k]);
        EXPECT_EQ(tab->parent(), strip);
        EXPECT_EQ(strip->indexOfChild(tab), k);
        EXPECT_EQ(tab->state().selected, k == 0) << k;
        // Where the tab's head is drawn.
        EXPECT_EQ(strip->childAt(tab->rect().center().x(), tab->rect().center().y()), tab) << k;
    }

    // Pressing a tab shows its block, as a click on its head does.
    QAccessibleInterface* com2 = strip->child(5);
    ASSERT_NE(com2->actionInterface(), nullptr);
    com2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(d.EIBTab1->CurrentTabIndex(), 6);
    EXPECT_EQ(d.lblEIBHeadCaption->text(), QStringLiteral("COM2 Usercommand 1-48"));
    EXPECT_TRUE(com2->state().selected);
    EXPECT_FALSE(strip->child(0)->state().selected);
    EXPECT_EQ(strip->text(QAccessible::Name), QStringLiteral("COM2"));
}

TEST_F(KnxEditorAccessibility, ValueListsSayTheirBlockAndEntry)
{
    frmEIBEx& d = open();
    toggleExpertMode();
    selectTab(3);
    pageDown(1);
    const auto name = [](QWidget* control) { return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name); };
    EXPECT_EQ(name(d.cmdEIBValue[0]), QStringLiteral("IR3 09 Wert"));
    EXPECT_EQ(name(d.cmdEIBValue[7]), QStringLiteral("IR3 16 Wert"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.cmdEIBValue[0])->text(QAccessible::Value),
              d.cmdEIBValue[0]->currentText());
    EXPECT_TRUE(name(d.cmdEIBAdrLo).startsWith(QStringLiteral("IR3 EIB Adr."))) << name(d.cmdEIBAdrLo).toStdString();
}

} // namespace
