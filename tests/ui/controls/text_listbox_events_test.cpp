// Signals of the row list: their order relative to the selection, the redraw
// and the focus, for clicks, keys, the row menu and the scroll bar.
#include "text_listbox_fixture.h"

#include <QAction>
#include <QMenu>

namespace ordel::test {
namespace {

using ListEvents = TextListboxFixture;

TEST_F(ListEvents, ClickSequenceReportsLeavingOncePerRow)
{
    fill(10);
    takeLog();
    for (int row : {2, 5, 5, 7})
        click(caption(row));
    // fill(10) leaves row 9 selected. Each click reports leaving the selected row unless that
    // leaving was already reported. So the second click on 5 reports leaving 5, and the click on 7
    // reports only Click.
    EXPECT_EQ(takeLog(), (QStringList{"TextLeaving(9)", "Click", "TextLeaving(2)", "Click",
                                      "TextLeaving(5)", "Click", "Click"}));
    EXPECT_EQ(list->ListIndex(), 7);
}

TEST_F(ListEvents, ClickOnAFreeSlotDoesNothing)
{
    fill(3);
    takeLog();
    click(caption(5)); // hidden label: click reaches nothing
    list->setListIndex(1);
    QTest::mouseClick(buttonStrip(2), Qt::LeftButton);
    takeLog();
    list->RemoveItem(2);
    // Slot 2 is free now; its strip is hidden, a click there changes nothing.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, {});
    // sendEvent reaches the hidden caption anyway, so this checks that the list itself ignores a
    // press on a free slot.
    QCoreApplication::sendEvent(caption(2), &press);
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_EQ(list->ListIndex(), 1);
}

// One click on each column of slot 3 while row 1 is selected and was already
// reported: the event, the focus column and the selection.
TEST_F(ListEvents, ClickStepTableByColumn)
{
    struct Case {
        const char* column;
        QStringList events;
        bool focusText; // else Text2
    };
    // Every column selects row 3. txtText2 reports TextLeaving2 and moves the focus to txtText2.
    // lblText2 reports ClickCaption2 instead of Click. Every other column focuses txtText.
    const Case cases[] = {
        {"lblText", {"TextLeaving(1)", "Click"}, true},
        {"txtText", {"TextLeaving(1)", "Click"}, true},
        {"picImage", {"TextLeaving(1)", "Click"}, true},
        {"picButtonHold", {"TextLeaving(1)", "Click"}, true},
        {"txtText2", {"TextLeaving2(1)", "Click"}, false},
        {"lblText2", {"TextLeaving(1)", "ClickCaption2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Cleared and refilled so every case starts from the same six rows.
        list->Clear();
        fill(6);
        list->setListIndex(1);
        takeLog();
        QWidget* target = child<QWidget>(c.column, 3);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &press);
        EXPECT_EQ(takeLog(), c.events);
        EXPECT_EQ(list->ListIndex(), 3);
        EXPECT_EQ(focused(), c.focusText ? static_cast<QWidget*>(text(3)) : text2(3));
    }
}

TEST_F(ListEvents, CheckBoxAndComboStoreTheirValueThenClick)
{
    list->setCheckBoxVisibled(true);
    list->setComboboxVisibled(true);
    fill(4);
    list->setComboEntryText(0, "a");
    list->setComboEntryText(1, "b");
    list->RefreshCombobox();
    list->setListIndex(0);
    takeLog();

    check(2)->click();
    // A checkbox click selects its row, focuses txtText2 there and reports like a click on the
    // row.
    EXPECT_EQ(takeLog(), (QStringList{"TextLeaving(0)", "Click"}));
    EXPECT_TRUE(list->CheckboxValue(2));
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(focused(), text2(2));

    combo(1)->setCurrentIndex(1);
    // setCurrentIndex alone is not a user choice, and activated is the signal a user choice sends,
    // so it is emitted by hand.
    emit combo(1)->activated(1);
    EXPECT_EQ(takeLog(), (QStringList{"TextLeaving(2)", "Click"}));
    EXPECT_EQ(list->ComboListIndex(1), 1);

    // Values written by the list itself are no user input.
    list->setCheckboxValue(3, true);
    list->setComboListIndex(3, 1);
    list->RefreshCombobox();
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_TRUE(check(3)->isChecked());
}

TEST_F(ListEvents, RowButtonSelectsRaisesCaption2ThenButton)
{
    fill(5);
    list->setEnabledButton(true);
    list->setListIndex(3);
    click(caption(3));
    takeLog();
    button(3, 3)->click();
    // Row 3's leaving was already reported by the click on it, so the button reports only
    // ClickCaption2 and its own event.
    EXPECT_EQ(takeLog(), (QStringList{"ClickCaption2", "Button3Click(3)"}));
    list->setListIndex(1);
    button(1, 1)->click();
    // Leaving reports the selected row, which the property set to 1.
    EXPECT_EQ(takeLog(), (QStringList{"TextLeaving(1)", "ClickCaption2", "Button1Click(1)"}));
}

TEST_F(ListEvents, HeaderClickAndDoubleClicks)
{
    fill(3);
    takeLog();
    QTest::mouseClick(list->findChild<QLabel*>("lblCaption(4)"), Qt::LeftButton);
    // The header click leaves the selection on row 2, the last row fill(3) added.
    EXPECT_EQ(takeLog(), QStringList{"HeadCaptionClick(4)"});
    EXPECT_EQ(list->ListIndex(), 2);

    // A double-click: the press of its first click, then the double-click
    // and the release that ends it.
    QTest::mouseClick(image(1), Qt::LeftButton);
    QTest::mouseDClick(image(1), Qt::LeftButton);
    QTest::mouseRelease(image(1), Qt::LeftButton);
    QStringList log1 = takeLog();
    // A double-click gives one Click and one double-click event: the image column reports
    // DblClickEx and the second caption column DblClick.
    EXPECT_EQ(log1, (QStringList{"TextLeaving(2)", "Click", "DblClickEx"}));
    EXPECT_EQ(list->ListIndex(), 1);
    QTest::mouseClick(caption2(0), Qt::LeftButton);
    QTest::mouseDClick(caption2(0), Qt::LeftButton);
    QTest::mouseRelease(caption2(0), Qt::LeftButton);
    EXPECT_EQ(takeLog(), (QStringList{"TextLeaving(1)", "ClickCaption2", "DblClick"}));
}

// Keys in the text boxes: the events and where the selection and the focus
// end up.
TEST_F(ListEvents, KeyTable)
{
    struct Case {
        const char* name;
        int rows;
        int selected;
        // True starts in txtText2 instead of txtText.
        bool second;
        Qt::Key key;
        QStringList events;
        int selectedAfter;
        int topAfter;
        const char* focusAfter; // "txtText" or "txtText2" of the slot of the selected row
    };
    // The last KeyUp number is the row selected after the key. Of these keys only F2 logs a
    // KeyDown. Moving to another row adds Click, or Click2 when starting in txtText2; staying on
    // row 0 or the last row adds none. In "down in slot 11 scrolls", row 11 sits in slot 11 with
    // top 0, and Down selects row 12 and sets top to 1, so row 12 lands in slot 11.
    const Case cases[] = {
        {"up on row 0", 5, 0, false, Qt::Key_Up,
         {"TextLeaving(0)", "KeyUp(38,0,0)"}, 0, 0, "txtText"},
        {"up", 5, 3, false, Qt::Key_Up,
         {"TextLeaving(3)", "Click", "KeyUp(38,0,2)"}, 2, 0, "txtText"},
        {"down in slot 11 scrolls", 20, 11, false, Qt::Key_Down,
         {"TextLeaving(11)", "Click", "KeyUp(40,0,12)"}, 12, 1, "txtText"},
        {"down in slot 5", 20, 5, false, Qt::Key_Down,
         {"TextLeaving(5)", "Click", "KeyUp(40,0,6)"}, 6, 0, "txtText"},
        {"down on last row", 4, 3, false, Qt::Key_Down,
         {"TextLeaving(3)", "KeyUp(40,0,3)"}, 3, 0, "txtText"},
        {"enter moves to text2", 5, 2, false, Qt::Key_Return,
         {"TextLeaving(2)", "KeyPress(13,2)", "KeyUp2(13,0,2)"}, 2, 0, "txtText2"},
        {"enter in text2 goes to next row", 5, 2, true, Qt::Key_Return,
         {"TextLeaving2(2)", "Click2", "KeyPress2(13,2)", "KeyUp(13,0,3)"}, 3, 0, "txtText"},
        {"enter in text2 on last row", 3, 2, true, Qt::Key_Return,
         {"TextLeaving2(2)", "KeyPress2(13,2)", "KeyUp2(13,0,2)"}, 2, 0, "txtText2"},
        {"down in text2 keeps the column", 5, 1, true, Qt::Key_Down,
         {"TextLeaving2(1)", "Click2", "KeyUp2(40,0,2)"}, 2, 0, "txtText2"},
        {"up in text2", 5, 1, true, Qt::Key_Up,
         {"TextLeaving2(1)", "Click2", "KeyUp2(38,0,0)"}, 0, 0, "txtText2"},
        {"other key", 5, 1, false, Qt::Key_F2,
         {"KeyDown(113,0,1)", "KeyUp(113,0,1)"}, 1, 0, "txtText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->Clear();
        fill(c.rows);
        list->setListIndex(c.selected);
        // The slot holding the selected row is its row minus TopIndex, read after setListIndex.
        const int slot = c.selected - list->TopIndex();
        QLineEdit* box = c.second ? text2(slot) : text(slot);
        box->setFocus();
        takeLog();
        QTest::keyPress(box, c.key);
        // The release goes to whichever box holds the focus now.
        QTest::keyRelease(focused(), c.key);
        EXPECT_EQ(takeLog(), c.events);
        EXPECT_EQ(list->ListIndex(), c.selectedAfter);
        EXPECT_EQ(list->TopIndex(), c.topAfter);
        const int slotAfter = c.selectedAfter - list->TopIndex();
        EXPECT_EQ(focused(), child<QWidget>(c.focusAfter, slotAfter));
    }
}

TEST_F(ListEvents, TypingStoresTheTextAtEveryKeyRelease)
{
    fill(3);
    list->setListIndex(1);
    click(caption(1));
    takeLog();
    QTest::keyClick(text(1), Qt::Key_A);
    EXPECT_EQ(list->Text(1), "a");
    QTest::keyClicks(text(1), "B");
    EXPECT_EQ(list->Text(1), "aB");
    // KeyPress carries the typed character, while KeyDown and KeyUp carry the key. So lower-case a
    // gives 97 in KeyPress and 65 around it, and the last number is the row.
    EXPECT_EQ(takeLog(), (QStringList{"KeyDown(65,0,1)", "KeyPress(97,1)", "KeyUp(65,0,1)",
                                      "KeyDown(66,0,1)", "KeyPress(66,1)", "KeyUp(66,0,1)"}));
    QTest::keyClick(text(1), Qt::Key_F2, Qt::ControlModifier);
    // Ctrl shows as 2 in the middle number of KeyDown.
    EXPECT_TRUE(takeLog().contains("KeyDown(113,2,1)"));

    QTest::keyClick(text2(0), Qt::Key_X);
    EXPECT_EQ(list->Text2(0), "x");
    EXPECT_EQ(list->ListIndex(), 0); // key-up selects the typed row, without events
    // The txtText2 column logs the same events with the 2 suffix.
    EXPECT_EQ(takeLog(), (QStringList{"KeyDown2(88,0,0)", "KeyPress2(120,0)", "KeyUp2(88,0,0)"}));
}

TEST_F(ListEvents, HostCanCancelOrReplaceTypedCharacters)
{
    fill(1);
    // 0 cancels the typed character.
    replaceKeyAscii = 0;
    QTest::keyClick(text(0), Qt::Key_A);
    EXPECT_EQ(list->Text(0), "");
    // 'Z' is typed in place of a.
    replaceKeyAscii = 'Z';
    QTest::keyClick(text(0), Qt::Key_A);
    EXPECT_EQ(list->Text(0), "Z");
    // -1 lets characters through unchanged.
    replaceKeyAscii = -1;
    replaceKeyCode = 0; // a cancelled key-down of a character key still types it
    QTest::keyClick(text(0), Qt::Key_C);
    EXPECT_EQ(list->Text(0), "Zc");
    QTest::keyClick(text(0), Qt::Key_Home);
    QTest::keyClick(text(0), Qt::Key_D);
    EXPECT_EQ(list->Text(0), "Zcd"); // Home was cancelled: the cursor stayed at the end
    replaceKeyCode = -1;
    QTest::keyClick(text(0), Qt::Key_Backspace);
    // With key-downs allowed again, Backspace removes the d typed at the end.
    EXPECT_EQ(list->Text(0), "Zc");
}

TEST_F(ListEvents, RowMenuIsBuiltFromMenuCaptions)
{
    fill(5);
    list->setEnabledMenu(true);
    list->setListIndex(2);
    list->setMenuCaption(0, " Title ");
    list->setMenuCaption(1, "  one ");
    list->setMenuCaption(3, "three");

    QStringList shown;
    int choose = 3;
    list->setMenuRunner([&](QMenu& menu) {
        for (QAction* a : menu.actions())
            shown << (a->isSeparator() ? QStringLiteral("---")
                                       : QStringLiteral("%1|%2|%3")
                                             .arg(a->text())
                                             .arg(a->data().toInt())
                                             .arg(a->isEnabled() ? "on" : "grey"));
        // The runner returns the chosen entry's number, which AfterMenuShow reports after the row.
        return choose;
    });
    click(caption(2));
    takeLog();
    menuButton(2)->click();
    // Caption 0 becomes a greyed title kept as given, followed by a separator. The other captions
    // are trimmed and numbered by their index, and empty ones such as 2 are left out.
    EXPECT_EQ(shown, (QStringList{" Title |0|grey", "---", "one|1|on", "three|3|on"}));
    EXPECT_EQ(takeLog(), (QStringList{"BeforeMenuShow(2)", "AfterMenuShow(2,3)"}));

    choose = 0; // dismissed
    list->setListIndex(4);
    menuButton(4)->click();
    // Leaving reports row 4, set by the property, before BeforeMenuShow.
    EXPECT_EQ(takeLog(), (QStringList{"TextLeaving(4)", "BeforeMenuShow(4)", "AfterMenuShow(4,0)"}));

    // A title alone makes no menu and no AfterMenuShow.
    list->setMenuCaption(1, "");
    list->setMenuCaption(3, "");
    shown.clear();
    menuButton(4)->click();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(takeLog(), QStringList{"BeforeMenuShow(4)"});
}

TEST_F(ListEvents, HostFillsTheMenuInBeforeMenuShow)
{
    fill(3);
    list->setEnabledMenu(true);
    list->setListIndex(1);
    // The handler adds an entry during BeforeMenuShow, before the menu is built, and the menu
    // shows it.
    QObject::connect(list.get(), &TextListbox::BeforeMenuShow,
                     [this](int) { list->setMenuCaption(2, "late entry"); });
    QStringList shown;
    list->setMenuRunner([&](QMenu& menu) {
        for (QAction* a : menu.actions())
            shown << a->text();
        return 2;
    });
    menuButton(1)->click();
    // Caption 0 is empty here, so the menu has no title and no separator.
    EXPECT_EQ(shown, QStringList{"late entry"});
    EXPECT_TRUE(takeLog().contains("AfterMenuShow(1,2)"));
}

TEST_F(ListEvents, ScrollBarRedrawsAndThumbDragRaisesScroll)
{
    fill(30);
    list->setListIndex(0);
    takeLog();
    scrollBar()->setValue(5);
    EXPECT_EQ(list->TopIndex(), 5);
    EXPECT_EQ(caption(0)->text(), "row 5");
    // Moving the value with the thumb released redraws from row 5 but raises no event.
    EXPECT_TRUE(takeLog().isEmpty());

    scrollBar()->setSliderDown(true);
    scrollBar()->setValue(7);
    scrollBar()->setSliderDown(false);
    EXPECT_EQ(caption(0)->text(), "row 7");
    // Moving it with the thumb held raises Scroll once.
    EXPECT_EQ(takeLog(), QStringList{"Scroll"});
    EXPECT_EQ(scrollBar()->pageStep(), 16);
}

TEST_F(ListEvents, ReentrantClearFromAHandlerLeavesAConsistentList)
{
    fill(6);
    list->setListIndex(2);
    QObject::connect(list.get(), &TextListbox::TextLeaving, list.get(), [this](int) {
        // Clearing and refilling here runs in the middle of the click's own handling.
        list->Clear();
        fill(2);
    });
    click(caption(4));
    // Slot 4 has no row any more: nothing is selected there and nothing breaks.
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_LT(list->ListIndex(), 2);
}

} // namespace
} // namespace ordel::test
