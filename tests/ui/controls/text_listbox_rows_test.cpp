/*
 * Tests TextListboxRows, the row store behind the list, without any widgets. The tests cover
 * appending and inserting rows, the row limit, and which row is selected after a removal or Clear.
 * They also check the scroll value and maximum for twelve visible slots, leaving reports, up and
 * down moves, the row menu, the shared drop-down entries and the duplicate-text checks. Each test
 * builds its own store, mostly through withRows. Table tests run every case on a fresh store under
 * SCOPED_TRACE, so a failure names its case.
 */
#include "controls/text_listbox_rows.h"

#include <gtest/gtest.h>

using ordel::RowMenuEntry;
using ordel::TextListboxRows;

namespace {

// Builds a store with count rows captioned "row 0" to "row count-1". As the tests below show, each
// append selects the new row, so the store comes back with row count-1 selected, or nothing
// selected when count is 0.
TextListboxRows withRows(int count)
{
    TextListboxRows rows;
    for (int i = 0; i < count; ++i)
        rows.Additem(QStringLiteral("row %1").arg(i));
    return rows;
}

// Collects each row's Caption in order, so whole-list contents compare in one expectation.
QStringList captions(const TextListboxRows& rows)
{
    QStringList out;
    for (int i = 0; i < rows.ListCount(); ++i)
        out << rows.row(i)->Caption;
    return out;
}

} // namespace

// row() returns nullptr for any index outside 0..ListCount()-1, and -1 is the "none" value of both
// ListIndex and NewIndex.
TEST(TextListboxRows, EmptyListReachesNoRowNotEvenRowZero)
{
    TextListboxRows rows;
    EXPECT_EQ(rows.row(0), nullptr);
    EXPECT_EQ(rows.ListIndex(), -1);
    EXPECT_EQ(rows.NewIndex(), -1);
    TextListboxRows three = withRows(3);
    EXPECT_NE(three.row(2), nullptr);
    EXPECT_EQ(three.row(3), nullptr);
    EXPECT_EQ(three.row(-1), nullptr);
}

// An appended row (nIndex -1) keeps every argument. A row inserted at an index keeps only caption,
// text and the two lock flags: Text2 and Caption2 come back empty, and ComboListIndex is -1
// instead of 0.
TEST(TextListboxRows, AppendedAndInsertedRowsStartDifferently)
{
    TextListboxRows rows = withRows(3);
    ASSERT_TRUE(rows.Additem("app", "t", "t2", "c2", -1, true, false));
    const auto* appended = rows.row(3);
    EXPECT_EQ(appended->Text2, "t2");
    EXPECT_EQ(appended->Caption2, "c2");
    EXPECT_EQ(appended->ComboListIndex, 0);
    EXPECT_TRUE(appended->TextLocked);
    EXPECT_EQ(appended->TextForeColor, ordel::sysColor::WindowText);
    EXPECT_EQ(appended->TextBackColor, ordel::sysColor::Window);

    // Inserting before row 1 shifts the old rows 1 and 2 down by one; NewIndex and ListIndex both
    // become 1, the inserted position.
    ASSERT_TRUE(rows.Additem("ins", "t", "t2", "c2", 1, false, true));
    const auto* inserted = rows.row(1);
    EXPECT_EQ(inserted->Caption, "ins");
    EXPECT_EQ(inserted->Text, "t");
    EXPECT_EQ(inserted->Text2, "");
    EXPECT_EQ(inserted->Caption2, "");
    EXPECT_EQ(inserted->ComboListIndex, -1);
    EXPECT_TRUE(inserted->Text2Locked);
    EXPECT_EQ(rows.NewIndex(), 1);
    EXPECT_EQ(rows.ListIndex(), 1);
}

// Insertion is allowed before every row, including the last one and into a
// list of a single row; any index below -1 or past the last row is refused.
TEST(TextListboxRows, AdditemPositionTable)
{
    // Gives the number of rows to start from, the nIndex passed to Additem, whether the call
    // should succeed, and the captions expected afterwards.
    struct Case {
        int count;
        int nIndex;
        bool added;
        QStringList after;
    };
    // With 0 rows only -1 appends, and index 0 is refused. With 3 rows, indexes 0..2 insert before
    // that row; nIndex 2 gives row 0, row 1, new, row 2. Index 3, one past the last row, and -2
    // are both refused.
    const Case cases[] = {
        {0, -1, true, {"new"}},
        {0, 0, false, {}},
        {1, 0, true, {"new", "row 0"}},
        {3, 2, true, {"row 0", "row 1", "new", "row 2"}},
        {3, 1, true, {"row 0", "new", "row 1", "row 2"}},
        {3, 3, false, {"row 0", "row 1", "row 2"}},
        {3, -2, false, {"row 0", "row 1", "row 2"}},
        {3, -1, true, {"row 0", "row 1", "row 2", "new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " nIndex " << c.nIndex);
        TextListboxRows rows = withRows(c.count);
        // Both indexes are read before the call, so a refused Additem can be shown to leave them
        // unchanged.
        const int newBefore = rows.NewIndex();
        const int selBefore = rows.ListIndex();
        EXPECT_EQ(rows.Additem("new", {}, {}, {}, c.nIndex), c.added);
        EXPECT_EQ(captions(rows), c.after);
        // Every successful add selects the new row, whether it was appended or inserted.
        if (c.added) {
            EXPECT_EQ(rows.ListIndex(), rows.NewIndex());
            EXPECT_EQ(rows.row(rows.NewIndex())->Caption, "new");
        } else {
            EXPECT_EQ(rows.NewIndex(), newBefore);
            EXPECT_EQ(rows.ListIndex(), selBefore);
        }
    }
}

// kMaxRows rows fill the store. The next append or insert returns false, changes nothing, and
// leaves NewIndex on the last row added, 31999.
TEST(TextListboxRows, RowLimitIs32000)
{
    TextListboxRows rows;
    for (int i = 0; i < TextListboxRows::kMaxRows; ++i)
        ASSERT_TRUE(rows.Additem({}));
    EXPECT_EQ(rows.ListCount(), 32000);
    EXPECT_FALSE(rows.Additem("one more"));
    EXPECT_FALSE(rows.Additem("one more", {}, {}, {}, 0));
    EXPECT_EQ(rows.ListCount(), 32000);
    EXPECT_EQ(rows.NewIndex(), 31999);
}

TEST(TextListboxRows, RemoveItemSelectsTheRowBefore)
{
    // selected is set before the removal, and selectedAfter is the ListIndex expected after it.
    struct Case {
        int count;
        int selected;
        int removed;
        bool done;
        int countAfter;
        int selectedAfter;
    };
    // Removal selects removed-1 whatever was selected before: removing 5 of 10 selects 4 whether 9
    // or 2 was selected. Removing row 0 selects the new row 0, and emptying the list gives -1. An
    // index outside 0..count-1 returns false and keeps the selection.
    const Case cases[] = {
        {10, 9, 5, true, 9, 4},  // whatever was selected
        {10, 2, 5, true, 9, 4},
        {10, 7, 0, true, 9, 0},  // row 0 gone, rows remain
        {1, 0, 0, true, 0, -1},  // emptied
        {3, 1, 3, false, 3, 1},  // outside
        {3, 1, -1, false, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "remove " << c.removed << " of " << c.count);
        TextListboxRows rows = withRows(c.count);
        rows.setListIndex(c.selected);
        const int newIndex = rows.NewIndex();
        EXPECT_EQ(rows.RemoveItem(c.removed), c.done);
        EXPECT_EQ(rows.ListCount(), c.countAfter);
        EXPECT_EQ(rows.ListIndex(), c.selectedAfter);
        // NewIndex keeps its value through RemoveItem in every case of the table.
        EXPECT_EQ(rows.NewIndex(), newIndex);
    }
    TextListboxRows rows = withRows(4);
    rows.RemoveItem(1);
    EXPECT_EQ(captions(rows), (QStringList{"row 0", "row 2", "row 3"}));
}

// Clear resets the rows, selection, NewIndex, LeftIndex and scroll state, but the combo entries
// and menu captions survive. Caption 3 reads back once a fourth row exists, because MenuCaption
// reaches only existing rows.
TEST(TextListboxRows, ClearKeepsSharedLists)
{
    TextListboxRows rows = withRows(20);
    rows.setMenuCaption(3, "menu");
    rows.setComboEntryText(0, "a");
    // A leaving report is taken first, so the LeftIndex check after Clear does not start from the
    // initial -1.
    rows.takeLeaving();
    rows.Clear();
    EXPECT_EQ(rows.ListCount(), 0);
    EXPECT_EQ(rows.ListIndex(), -1);
    EXPECT_EQ(rows.NewIndex(), -1);
    EXPECT_EQ(rows.LeftIndex(), -1);
    EXPECT_EQ(rows.scrollValue(), 0);
    EXPECT_EQ(rows.scrollMax(), 0);
    EXPECT_EQ(rows.ComboEntryText(0), "a");
    rows.Additem("x");
    rows.Additem("y");
    rows.Additem("z");
    rows.Additem("w");
    EXPECT_EQ(rows.MenuCaption(3), "menu");
}

// The selected row lands in the bottom slot once it lies beyond the first
// eleven rows; a selection past the rows is refused.
TEST(TextListboxRows, ListIndexAndScrollTable)
{
    // v is the ListIndex requested and taken whether the store accepts it; scroll and max are the
    // expected scroll value and maximum.
    struct Case {
        int count;
        int v;
        bool taken;
        int listIndex;
        int scroll;
        int max;
    };
    // The maximum is count-12, never below 0, so 20 rows give 8. The scroll value becomes max(0,
    // v-11): row 15 gives 4 and row 19 gives 8. A refused value keeps the row Additem last
    // selected: 19 of 20, or 11 of 12.
    const Case cases[] = {
        {20, 5, true, 5, 0, 8},    {20, 15, true, 15, 4, 8},  {20, 19, true, 19, 8, 8},
        {12, 11, true, 11, 0, 0},  {13, 11, true, 11, 0, 1},  {13, 12, true, 12, 1, 1},
        {20, -1, false, 19, 8, 8}, {20, 30, false, 19, 8, 8}, {20, 20, false, 19, 8, 8},
        {12, 15, false, 11, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " ListIndex " << c.v);
        TextListboxRows rows = withRows(c.count);
        EXPECT_EQ(rows.setListIndex(c.v), c.taken);
        EXPECT_EQ(rows.ListIndex(), c.listIndex);
        EXPECT_EQ(rows.scrollValue(), c.scroll);
        EXPECT_EQ(rows.scrollMax(), c.max);
    }
}

// Twelve rows fit the slots, so the maximum is 0. The selected 13th row raises it to 1 and scrolls
// there. setScrollValue refuses any value above the maximum.
TEST(TextListboxRows, AppendingThe13thRowScrollsOneRow)
{
    TextListboxRows rows = withRows(12);
    EXPECT_EQ(rows.scrollMax(), 0);
    EXPECT_EQ(rows.scrollValue(), 0);
    rows.Additem("13th");
    EXPECT_EQ(rows.scrollMax(), 1);
    EXPECT_EQ(rows.scrollValue(), 1);
    EXPECT_EQ(rows.ListIndex(), 12);
    EXPECT_FALSE(rows.setScrollValue(2));
    EXPECT_TRUE(rows.setScrollValue(0));
}

// Only the click and menu steps report leaving; they report a row once,
// when it is no longer the row last reported.
TEST(TextListboxRows, LeavingIsReportedOncePerSelectedRow)
{
    // The store is filled and then cleared, so the first takeLeaving runs with no row selected.
    TextListboxRows rows = withRows(10);
    rows.Clear();
    EXPECT_FALSE(rows.takeLeaving().has_value()); // nothing selected, nothing reported
    for (int i = 0; i < 10; ++i)
        rows.Additem({});
    QList<int> reported;
    // takeLeaving runs before each selection, so it reports the row selected in the previous step.
    // The fourth pass finds 5 again, the row last reported, and reports nothing.
    for (int clicked : {2, 5, 5, 7}) {
        if (const auto left = rows.takeLeaving())
            reported << *left;
        rows.selectRow(clicked);
    }
    // The row Additem selected, then 2 on the second click and 5 on the
    // third; the move from 5 to 7 is not reported.
    EXPECT_EQ(reported, (QList<int>{9, 2, 5}));
    // LeftIndex holds the row last reported, not the selected row 7.
    EXPECT_EQ(rows.LeftIndex(), 5);
}

// moveUp and moveDown take the slot of the selected row. A move from slot 0 upward or slot 11
// downward scrolls one row. A move from a middle slot only changes the selection. A move past the
// first or last row returns false and changes nothing.
TEST(TextListboxRows, UpDownMoveAndScrollAtTheEdgeSlots)
{
    TextListboxRows rows = withRows(20);
    rows.setListIndex(0);
    EXPECT_FALSE(rows.moveUp(0));
    EXPECT_EQ(rows.ListIndex(), 0);
    EXPECT_TRUE(rows.moveDown(0));
    EXPECT_EQ(rows.scrollValue(), 0);
    rows.setListIndex(11); // in slot 11, no scroll yet
    EXPECT_EQ(rows.scrollValue(), 0);
    EXPECT_TRUE(rows.moveDown(11));
    EXPECT_EQ(rows.ListIndex(), 12);
    EXPECT_EQ(rows.scrollValue(), 1);
    EXPECT_TRUE(rows.moveDown(5)); // middle slot: no scroll
    EXPECT_EQ(rows.scrollValue(), 1);
    EXPECT_TRUE(rows.moveUp(0));
    EXPECT_EQ(rows.scrollValue(), 0);
    rows.setListIndex(19);
    EXPECT_FALSE(rows.moveDown(11));
    EXPECT_EQ(rows.ListIndex(), 19);
    EXPECT_EQ(rows.scrollValue(), 8);
}

// Menu captions reach only indexes that are both rows and below 128: with 3 rows index 5 is
// refused, and with 200 rows 127 is the last. MenuClear empties the captions and also runs on an
// empty store, whose menu stays empty.
TEST(TextListboxRows, MenuCaptionReachesOnlyRowsAndFirst128)
{
    TextListboxRows three = withRows(3);
    EXPECT_FALSE(three.setMenuCaption(5, "x"));
    EXPECT_EQ(three.MenuCaption(5), "");
    EXPECT_TRUE(three.setMenuCaption(2, "two"));
    EXPECT_EQ(three.MenuCaption(2), "two");

    TextListboxRows many = withRows(200);
    EXPECT_FALSE(many.setMenuCaption(128, "x"));
    EXPECT_TRUE(many.setMenuCaption(127, "last"));
    EXPECT_EQ(many.MenuCaption(127), "last");

    TextListboxRows empty;
    three.MenuClear();
    EXPECT_EQ(three.MenuCaption(2), "");
    empty.MenuClear();
    EXPECT_EQ(empty.rowMenu().size(), 0);
}

// rowMenu turns caption 0 into an untrimmed title followed by a separator, and skips blank
// captions. Every other caption becomes a command whose id is its row index and whose text is
// trimmed. A title with no command gives an empty menu, and without caption 0 there is neither
// title nor separator.
TEST(TextListboxRows, RowMenuTitleGapsAndNoEntries)
{
    TextListboxRows rows = withRows(5);
    rows.setMenuCaption(0, "  Title  ");
    rows.setMenuCaption(1, "  one ");
    rows.setMenuCaption(2, "   ");
    rows.setMenuCaption(3, "three");
    const QList<RowMenuEntry> menu = rows.rowMenu();
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu[0].kind, RowMenuEntry::Title);
    EXPECT_EQ(menu[0].text, "  Title  ");
    EXPECT_EQ(menu[1].kind, RowMenuEntry::Separator);
    EXPECT_EQ(menu[2].kind, RowMenuEntry::Command);
    EXPECT_EQ(menu[2].id, 1);
    EXPECT_EQ(menu[2].text, "one");
    EXPECT_EQ(menu[3].id, 3);
    EXPECT_EQ(menu[3].text, "three");

    rows.setMenuCaption(1, "");
    rows.setMenuCaption(3, "");
    EXPECT_TRUE(rows.rowMenu().isEmpty()); // a title alone makes no menu

    rows.setMenuCaption(0, "");
    rows.setMenuCaption(4, "four");
    const QList<RowMenuEntry> noTitle = rows.rowMenu();
    ASSERT_EQ(noTitle.size(), 1);
    EXPECT_EQ(noTitle[0].id, 4);
}

// Writing index i makes the entry list exactly i+1 long, so the later write to 5 drops entries
// 6..10. Valid indexes are 0..1023, and reading past the end gives an empty string.
// ClearComboEntryText leaves one empty entry.
TEST(TextListboxRows, ComboEntryTextSizesTheList)
{
    TextListboxRows rows;
    EXPECT_EQ(rows.ComboEntryText(0), "");
    for (int i = 0; i <= 10; ++i)
        rows.setComboEntryText(i, QString::number(i));
    EXPECT_EQ(rows.comboEntries().size(), 11);
    rows.setComboEntryText(5, "new five");
    EXPECT_EQ(rows.comboEntries(), (QStringList{"0", "1", "2", "3", "4", "new five"}));
    EXPECT_FALSE(rows.setComboEntryText(1024, "x"));
    EXPECT_FALSE(rows.setComboEntryText(-1, "x"));
    EXPECT_TRUE(rows.setComboEntryText(1023, "top"));
    EXPECT_EQ(rows.comboEntries().size(), 1024);
    EXPECT_EQ(rows.ComboEntryText(1023), "top");
    EXPECT_EQ(rows.ComboEntryText(1024), "");
    rows.ClearComboEntryText();
    EXPECT_EQ(rows.comboEntries(), QStringList{QString()});
    EXPECT_EQ(rows.ComboEntryText(0), "");
}

// The trimmed Text of each row is compared case-sensitively with the others: " A", "A" and "A  "
// all match, while "a" matches none. An index outside the rows gives false, and a single row never
// counts as its own double.
TEST(TextListboxRows, IsDoubleEntryTextComparesTrimmedCaseSensitive)
{
    TextListboxRows rows;
    for (const char* text : {" A", "A", "a", "A  "})
        rows.Additem({}, QString::fromLatin1(text));
    EXPECT_TRUE(rows.IsDoubleEntryText(0));
    EXPECT_TRUE(rows.IsDoubleEntryText(1));
    EXPECT_FALSE(rows.IsDoubleEntryText(2));
    EXPECT_TRUE(rows.IsDoubleEntryText(3));
    EXPECT_FALSE(rows.IsDoubleEntryText(-1));
    EXPECT_FALSE(rows.IsDoubleEntryText(4));
    EXPECT_TRUE(rows.IsDoubleEntryText2(0)); // two empty texts count as equal

    TextListboxRows single;
    single.Additem({}, "x");
    EXPECT_FALSE(single.IsDoubleEntryText(0));
}
