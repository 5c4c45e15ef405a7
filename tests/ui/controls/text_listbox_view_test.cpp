// What the twelve slots show for the rows: visibility, highlight, texts,
// pictures and tooltips.
#include "text_listbox_fixture.h"

#include "controls/ole_color.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace ordel::test {
namespace {

using ListView = TextListboxFixture;

// Returns the slots whose caption label is shown. Along the way it checks that text, text2,
// caption2 and image are shown or hidden together with the caption, and that the text box is
// enabled exactly when shown. Each mismatch is a non-fatal failure naming the slot.
QList<int> usedSlots(const ListView& f)
{
    QList<int> used;
    for (int s = 0; s < TextListbox::kSlots; ++s) {
        const bool shown = !f.caption(s)->isHidden();
        EXPECT_EQ(shown, !f.text(s)->isHidden()) << "slot " << s;
        EXPECT_EQ(shown, !f.text2(s)->isHidden()) << "slot " << s;
        EXPECT_EQ(shown, !f.caption2(s)->isHidden()) << "slot " << s;
        EXPECT_EQ(shown, !f.image(s)->isHidden()) << "slot " << s;
        EXPECT_EQ(shown, f.text(s)->isEnabled()) << "slot " << s;
        if (shown)
            used << s;
    }
    return used;
}

// A slot counts as highlighted when its caption is shown and the caption's Window palette colour
// equals the highlight colour from colorFromOle. Hidden slots are skipped whatever their palette
// holds.
QList<int> highlightedSlots(const ListView& f)
{
    const QColor highlight = colorFromOle(sysColor::Highlight);
    QList<int> out;
    for (int s = 0; s < TextListbox::kSlots; ++s)
        if (!f.caption(s)->isHidden() && f.caption(s)->palette().color(QPalette::Window) == highlight)
            out << s;
    return out;
}

// Slots fill from 0 with no gaps, so removing row 1 of 3 moves row 2 into slot 1. The scroll bar
// is enabled only while rows exist. Clear also hides every button strip, combo box and check box.
TEST_F(ListView, SlotsFollowAddRemoveAndClear)
{
    EXPECT_TRUE(usedSlots(*this).isEmpty());
    EXPECT_FALSE(scrollBar()->isEnabled());

    fill(3);
    EXPECT_EQ(usedSlots(*this), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(scrollBar()->isEnabled());
    EXPECT_EQ(caption(2)->text(), "row 2");

    list->RemoveItem(1);
    EXPECT_EQ(usedSlots(*this), (QList<int>{0, 1}));
    EXPECT_EQ(caption(1)->text(), "row 2");

    list->Clear();
    EXPECT_TRUE(usedSlots(*this).isEmpty());
    EXPECT_FALSE(scrollBar()->isEnabled());
    for (int s = 0; s < TextListbox::kSlots; ++s) {
        EXPECT_TRUE(buttonStrip(s)->isHidden());
        EXPECT_TRUE(combo(s)->isHidden());
        EXPECT_TRUE(check(s)->isHidden());
    }

    // Removing the only row leaves the same state as Clear: no rows, no selection, no shown slot
    // and a disabled scroll bar.
    fill(1);
    list->RemoveItem(0);
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_TRUE(usedSlots(*this).isEmpty());
    EXPECT_FALSE(scrollBar()->isEnabled());
}

// Adding the first row selects it, gives its caption both highlight colours and moves focus to its
// text box. With a single row the scroll maximum stays 0.
TEST_F(ListView, FirstRowIsSelectedHighlightedAndFocused)
{
    fill(1);
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(scrollBar()->maximum(), 0);
    EXPECT_EQ(highlightedSlots(*this), QList<int>{0});
    EXPECT_EQ(focused(), text(0));
    EXPECT_EQ(caption(0)->palette().color(QPalette::WindowText),
              colorFromOle(sysColor::HighlightText));
}

// Only the selected row's caption takes the highlight, while its text box keeps the row's own back
// colour. A deselected caption returns to its own back colour if it has one, otherwise to the
// window colour.
TEST_F(ListView, HighlightMovesWithTheSelectionAndOnlyTheCaptionCell)
{
    fill(5);
    list->setTextBackColor(2, oleRgb(0, 255, 0));
    list->setListIndex(2);
    EXPECT_EQ(highlightedSlots(*this), QList<int>{2});
    EXPECT_EQ(text(2)->palette().color(QPalette::Base), QColor(0, 255, 0));
    list->setCaptionBackColor(1, oleRgb(255, 0, 0));
    list->setListIndex(1);
    EXPECT_EQ(highlightedSlots(*this), QList<int>{1});
    EXPECT_EQ(caption(2)->palette().color(QPalette::Window), colorFromOle(sysColor::Window));
    list->setListIndex(4);
    EXPECT_EQ(caption(1)->palette().color(QPalette::Window), QColor(255, 0, 0));

    // On screen: the caption cell of row 4 in the highlight colour.
    const QImage shot = list->grab().toImage();
    // Sampling 3 pixels in from the caption's top-right corner checks the painted colour, not just
    // the palette.
    const QPoint inCaption = caption(4)->geometry().topLeft() + QPoint(caption(4)->width() - 3, 3);
    EXPECT_EQ(QColor(shot.pixel(inCaption)), colorFromOle(sysColor::Highlight));
    const QPoint otherCaption = caption(3)->geometry().topLeft() + QPoint(caption(3)->width() - 3, 3);
    EXPECT_EQ(QColor(shot.pixel(otherCaption)), colorFromOle(sysColor::Window));
}

// With 13 rows the appended row is selected and scrolled into the last slot, so slot 11 shows row
// 12 and the top row is 1. Selecting row 0 scrolls back to the top.
TEST_F(ListView, Appending13thRowScrollsItIntoTheLastSlot)
{
    fill(13);
    EXPECT_EQ(scrollBar()->maximum(), 1);
    EXPECT_EQ(scrollBar()->value(), 1);
    EXPECT_EQ(list->TopIndex(), 1);
    EXPECT_EQ(caption(11)->text(), "row 12");
    EXPECT_EQ(highlightedSlots(*this), QList<int>{11});
    EXPECT_EQ(focused(), text(11));

    list->setListIndex(0);
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_EQ(caption(0)->text(), "row 0");
    list->setListIndex(30); // beyond the rows: ignored
    EXPECT_EQ(list->ListIndex(), 0);
}

// The menu button and row buttons appear only in the selected row's slot, and only after
// setEnabledMenu and setEnabledButton; the button strip stays shown in every used slot.
// setViewAllCntl(false) hides the row buttons again while the menu button stays.
TEST_F(ListView, MenuButtonAndRowButtonsOnlyOnTheSelectedRowAndOnlyWithTheirFlags)
{
    fill(4);
    list->setListIndex(1);
    for (int s = 0; s < 4; ++s) {
        EXPECT_TRUE(menuButton(s)->isHidden());
        EXPECT_TRUE(button(1, s)->isHidden());
        EXPECT_FALSE(buttonStrip(s)->isHidden());
    }
    list->setEnabledMenu(true);
    list->setEnabledButton(true);
    list->setListIndex(2);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(menuButton(s)->isHidden(), s != 2) << s;
        for (int b = 1; b <= 4; ++b)
            EXPECT_EQ(button(b, s)->isHidden(), s != 2) << s;
    }
    list->setViewAllCntl(false);
    list->setListIndex(3);
    EXPECT_TRUE(button(1, 3)->isHidden());
    EXPECT_FALSE(menuButton(3)->isHidden());
}

// Row values set through the list appear in the slot's widgets once setListIndex redraws it:
// texts, caption2, text lock, check state, combo choice and maximum length. QLineEdit's default
// maximum of 32767 shows that nothing reached the box before the redraw.
TEST_F(ListView, RowAttributesReachTheSlotWidgets)
{
    fill(3);
    list->setComboEntryText(0, "a");
    list->setComboEntryText(1, "b");
    list->setComboEntryText(2, "c");
    list->RefreshCombobox();
    list->setComboboxVisibled(true);
    list->setCheckBoxVisibled(true);
    list->setText(1, "one");
    list->setText2(1, "two");
    list->setCaption2(1, "cap2");
    list->setTextLocked(1, true);
    list->setCheckboxValue(1, true);
    list->setComboListIndex(1, 2);
    list->setMaxLength(1, 16);
    EXPECT_EQ(text(1)->maxLength(), 32767); // reaches the box at the next redraw
    list->setListIndex(1);
    EXPECT_EQ(text(1)->text(), "one");
    EXPECT_EQ(text2(1)->text(), "two");
    EXPECT_EQ(caption2(1)->text(), "cap2");
    EXPECT_TRUE(text(1)->isReadOnly());
    EXPECT_FALSE(text2(1)->isReadOnly());
    EXPECT_TRUE(check(1)->isChecked());
    EXPECT_EQ(combo(1)->currentIndex(), 2);
    EXPECT_FALSE(combo(1)->isHidden());
    EXPECT_EQ(text(1)->maxLength(), 16);

    // A choice outside 0..2 with three entries, such as 5 or -7, shows no entry. Setting -1 shows
    // no entry too, and -1 is what ComboListIndex then returns.
    list->setComboListIndex(1, 5); // beyond the entries: no entry shows
    EXPECT_EQ(combo(1)->currentIndex(), -1);
    list->setComboListIndex(1, 2);
    list->setComboListIndex(1, -7);
    EXPECT_EQ(combo(1)->currentIndex(), -1);
    list->setComboListIndex(1, 2);
    list->setComboListIndex(1, -1);
    EXPECT_EQ(combo(1)->currentIndex(), -1);
    EXPECT_EQ(list->ComboListIndex(1), -1);
}

// A slot shows one row after another as the list scrolls; a row whose
// choice the drop-down list does not hold never shows the choice of the row
// the slot showed before.
TEST_F(ListView, AChoiceBeyondTheEntriesShowsNoEntryAfterScrolling)
{
    // Every row picks entry 3 except row 13, which holds 75, well past the five entries.
    fill(20);
    list->setComboboxVisibled(true);
    for (int i = 0; i < 5; ++i)
        list->setComboEntryText(i, QStringLiteral("e%1").arg(i));
    list->RefreshCombobox();
    for (int r = 0; r < 20; ++r)
        list->setComboListIndex(r, r == 13 ? 75 : 3);
    list->setListIndex(0);
    ASSERT_EQ(list->TopIndex(), 0);
    EXPECT_EQ(combo(5)->currentIndex(), 3);

    // Slot 5 showed entry 3 for row 5 before the scroll, so -1 here shows the earlier choice was
    // cleared rather than carried over to row 13.
    scrollBar()->setValue(8); // row 13 into slot 5
    ASSERT_EQ(list->TopIndex(), 8);
    EXPECT_EQ(combo(5)->currentIndex(), -1);
    EXPECT_EQ(combo(4)->currentIndex(), 3);
    EXPECT_EQ(list->ComboListIndex(13), 75) << "the row keeps its value";
}

// Setters ignore indexes that are not rows, and getters return an empty string or 0 for them.
// PictureID accepts 200 but not 256, and head captions accept index 7 but not 8.
TEST_F(ListView, RowIndexRuleIgnoresRowsThatDoNotExist)
{
    list->setText(0, "x");
    EXPECT_EQ(list->Text(0), "");
    EXPECT_EQ(list->ItemData(0), 0);
    fill(3);
    list->setText(3, "x");
    EXPECT_EQ(list->Text(3), "");
    list->setText(2, "two");
    EXPECT_EQ(list->List(2), "two");
    list->setItemData(-1, 5);
    EXPECT_EQ(list->ItemData(-1), 0);
    list->setPictureID(2, 200);
    EXPECT_EQ(list->PictureID(2), 200);
    list->setPictureID(2, 256);
    EXPECT_EQ(list->PictureID(2), 200);
    list->setHeadCaption(8, "x");
    EXPECT_EQ(list->HeadCaption(8), "");
    list->setHeadCaption(7, "Buttons");
    EXPECT_EQ(list->HeadCaption(7), "Buttons");
    EXPECT_EQ(list->HeadCaptionBackColor(-1), 0u);
    list->setListBackColor(oleRgb(255, 0, 0));
    EXPECT_EQ(list->ListBackColor(), oleRgb(255, 0, 0));
}

// Texts keep their blanks when added. Refresh trims the texts of the shown rows in the store
// itself, so Text(19) reads "t19" afterwards, while row 0, never shown, keeps its blanks.
TEST_F(ListView, ShownRowsAreTrimmedRowsNeverShownKeepTheirBlanks)
{
    for (int i = 0; i < 20; ++i)
        list->Additem(QStringLiteral("r%1").arg(i), QStringLiteral("  t%1  ").arg(i), {}, {}, -1,
                      false, false, false);
    EXPECT_EQ(list->Text(19), "  t19  ");
    list->Refresh(); // shows rows 8..19
    EXPECT_EQ(list->Text(19), "t19");
    EXPECT_EQ(list->Text(8), "t8");
    EXPECT_EQ(list->Text(0), "  t0  ");
}

// With Autorefresh off, the store changes at once (two rows after one add and one removal), but
// the slots keep showing the old rows until Refresh.
TEST_F(ListView, WithoutAutorefreshSlotsWaitForRefresh)
{
    fill(2);
    list->setAutorefresh(false);
    list->Additem("late");
    list->RemoveItem(0);
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(caption(0)->text(), "row 0");
    EXPECT_TRUE(caption(2)->isHidden());
    list->Refresh();
    EXPECT_EQ(caption(0)->text(), "row 1");
    EXPECT_EQ(caption(1)->text(), "late");
    EXPECT_FALSE(list->Autorefresh());
}

// Holders -1 and 16 are refused and 3 is accepted. An ID with no holder leaves the slot's previous
// picture, and a row without a picture shows white.
TEST_F(ListView, PictureHoldsAndIdsAboveTheHolders)
{
    QPixmap red(15, 15);
    red.fill(Qt::red);
    EXPECT_FALSE(list->setPictureHold(16, red));
    EXPECT_FALSE(list->setPictureHold(-1, red));
    EXPECT_TRUE(list->setPictureHold(3, red));
    fill(2);
    list->setPictureID(0, 3);
    EXPECT_EQ(image(0)->pixmap().toImage().pixelColor(7, 7), QColor(Qt::red));
    list->setPictureID(0, 40); // no such holder: the slot keeps its picture
    EXPECT_EQ(image(0)->pixmap().toImage().pixelColor(7, 7), QColor(Qt::red));
    EXPECT_EQ(image(1)->pixmap().toImage().pixelColor(7, 7), QColor(Qt::white));

    // Transparent parts of a picture keep what the holder showed.
    QPixmap dot(15, 15);
    dot.fill(Qt::transparent);
    {
        QPainter p(&dot);
        p.fillRect(0, 0, 2, 2, Qt::blue);
    }
    list->setPictureHold(3, dot);
    const QImage held = list->PictureHold(3).toImage();
    EXPECT_EQ(held.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(held.pixelColor(7, 7), QColor(Qt::red));
    // The redraw finds no holder 40 and keeps the old red picture, so the top-left pixel is red
    // rather than the blue of holder 3's new picture.
    list->setListIndex(0);
    EXPECT_EQ(image(0)->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red)); // ID 40 still
}

// A caption gets a tooltip once its width in its font exceeds kCaptionTipWidth; longCaption is the
// shortest run of x past that width, and shortCaption is one x shorter. A text box gets a tooltip
// when its text is wider than the box.
TEST_F(ListView, CutTextsGetTooltips)
{
    fill(1);
    const QFontMetrics fm = caption(0)->fontMetrics();
    QString shortCaption = "x";
    QString longCaption = "x";
    while (fm.horizontalAdvance(longCaption) <= TextListbox::kCaptionTipWidth)
        longCaption += 'x';
    shortCaption = longCaption.chopped(1);
    ASSERT_LE(fm.horizontalAdvance(shortCaption), TextListbox::kCaptionTipWidth);

    list->Additem(longCaption);
    EXPECT_EQ(caption(1)->toolTip(), longCaption);
    list->Additem(shortCaption);
    EXPECT_EQ(caption(2)->toolTip(), "");

    QString wide = "w";
    while (text(0)->fontMetrics().horizontalAdvance(wide) <= text(0)->width())
        wide += 'w';
    list->Additem("t", wide);
    EXPECT_EQ(text(3)->toolTip(), wide);
    EXPECT_EQ(text(0)->toolTip(), "");
}

// A row marked for flashing alternates blank (white) with its picture, starting with blank, while
// an unmarked row keeps its picture. The timer runs at 500 ms while flash is on and stops when
// flash is turned off.
TEST_F(ListView, FlashAlternatesMarkedPicturesWithBlank)
{
    QPixmap red(15, 15);
    red.fill(Qt::red);
    list->setPictureHold(1, red);
    fill(2);
    list->setPictureID(0, 1);
    list->setPictureID(1, 1);
    list->setImageFlash(0, true);
    EXPECT_TRUE(list->ImageFlash(0));
    list->setFlash(true);
    QTimer* timer = list->findChild<QTimer*>("tmrEvent");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);

    QList<QColor> flashing;
    QList<QColor> steady;
    for (int tick = 0; tick < 4; ++tick) {
        // invokeMethod emits timeout directly on this thread, so each tick is handled before the
        // pixel is read.
        QMetaObject::invokeMethod(timer, "timeout");
        flashing << image(0)->pixmap().toImage().pixelColor(7, 7);
        steady << image(1)->pixmap().toImage().pixelColor(7, 7);
    }
    EXPECT_EQ(flashing, (QList<QColor>{Qt::white, Qt::red, Qt::white, Qt::red}));
    EXPECT_EQ(steady, (QList<QColor>{Qt::red, Qt::red, Qt::red, Qt::red}));
    list->setFlash(false);
    EXPECT_FALSE(timer->isActive());
}

// RefreshCombobox loads the entries into every slot's box, including empty slots such as 5. It
// selects a row's choice only when the choice lies inside the entries, and emits no logged signal.
// A ClearComboEntryText reaches the boxes only with the next RefreshCombobox, which then leaves
// one empty entry.
TEST_F(ListView, RefreshComboboxLoadsEntriesAndSelectsOnlyValidChoices)
{
    fill(3);
    for (int i = 0; i < 3; ++i)
        list->setComboEntryText(i, QStringLiteral("e%1").arg(i));
    list->setComboListIndex(0, 5);
    list->setComboListIndex(1, 1);
    list->RefreshCombobox();
    EXPECT_EQ(combo(0)->count(), 3);
    EXPECT_EQ(combo(0)->currentIndex(), -1);
    EXPECT_EQ(combo(1)->currentIndex(), 1);
    EXPECT_EQ(combo(5)->count(), 3);
    EXPECT_EQ(combo(5)->currentIndex(), -1);
    EXPECT_TRUE(takeLog().isEmpty());

    list->ClearComboEntryText();
    EXPECT_EQ(combo(0)->count(), 3); // until the next RefreshCombobox
    list->RefreshCombobox();
    EXPECT_EQ(combo(0)->count(), 1);
}

// A row reads in one font: its drop-down list shows its entry in the font
// of the row's texts.
TEST_F(ListView, DropDownListsUseTheRowsFont)
{
    fill(2);
    list->setComboEntryText(0, QStringLiteral("    0 sek"));
    list->RefreshCombobox();
    // With two rows slot 11 shows none, so the font rule is checked for an unused slot as well.
    for (int slot : {0, 11}) {
        const QFontInfo rowFont(text(slot)->font());
        const QFontInfo listFont(combo(slot)->font());
        EXPECT_EQ(listFont.family().toStdString(), rowFont.family().toStdString()) << slot;
        EXPECT_EQ(listFont.pixelSize(), rowFont.pixelSize()) << slot;
        EXPECT_EQ(listFont.bold(), rowFont.bold()) << slot;
    }
}

// The check box column is off by default; once it is on, only slots showing a row show a check
// box.
TEST_F(ListView, CheckBoxColumnVisibility)
{
    EXPECT_FALSE(list->CheckBoxVisibled());
    list->setCheckBoxVisibled(true);
    EXPECT_TRUE(list->CheckBoxVisibled());
    fill(2);
    EXPECT_FALSE(check(0)->isHidden());
    EXPECT_TRUE(check(2)->isHidden());
}

} // namespace
} // namespace ordel::test
