/*
 * Keeps the rows behind the row list in a vector, along with the selected row, the last added row,
 * the last reported row and the scroll position that the twelve slots read. Adding or removing a
 * row selects a row and then re-runs the scroll rule. That rule puts the selection in the bottom
 * slot once it lies at row 11 or beyond. Key moves scroll by one row, and only from the first or
 * last slot. Menu captions and combo entries are shared by all rows and survive Clear.
 */
#include "controls/text_listbox_rows.h"

#include <algorithm>

namespace ordel {

// Only the space character counts as a blank. For "  a b ", start stops at 2 and end at 5, giving
// "a b"; an all-blank string gives an empty one.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

const TextListboxRow* TextListboxRows::row(int nIndex) const
{
    return isRow(nIndex) ? &rows_[size_t(nIndex)] : nullptr;
}

TextListboxRow* TextListboxRows::row(int nIndex)
{
    return isRow(nIndex) ? &rows_[size_t(nIndex)] : nullptr;
}

bool TextListboxRows::Additem(const QString& NewCaption, const QString& NewText,
                              const QString& NewText2, const QString& NewCaption2, int nIndex,
                              bool nLocked, bool nLocked2)
{
    // The row limit is checked before the index, so a full list refuses even a valid insert.
    if (ListCount() >= kMaxRows)
        return false;
    // With no rows only -1 passes, since ListCount()-1 is then -1, so an empty list can only be
    // appended to.
    if (nIndex < -1 || nIndex > ListCount() - 1)
        return false;

    TextListboxRow fresh;
    fresh.Caption = NewCaption;
    fresh.Text = NewText;
    fresh.TextLocked = nLocked;
    fresh.Text2Locked = nLocked2;
    if (nIndex == -1) {
        fresh.Text2 = NewText2;
        fresh.Caption2 = NewCaption2;
        rows_.push_back(std::move(fresh));
        newIndex_ = ListCount() - 1;
    } else {
        // An inserted row starts without second text, second caption and
        // combo choice.
        fresh.ComboListIndex = -1;
        rows_.insert(rows_.begin() + nIndex, std::move(fresh));
        newIndex_ = nIndex;
    }
    // Appending row 15 to 15 rows gives scrollMax 16-12=4 and scroll 15-11=4, which puts the new
    // row in the bottom slot.
    listIndex_ = newIndex_;
    applyScrollRule();
    return true;
}

bool TextListboxRows::RemoveItem(int nIndex)
{
    if (!isRow(nIndex))
        return false;
    rows_.erase(rows_.begin() + nIndex);
    // Removing row 5 selects row 4. Removing row 0 gives -1, which becomes 0 while rows remain and
    // stays -1 once the list is empty.
    listIndex_ = nIndex - 1;
    if (!rows_.empty() && listIndex_ == -1)
        listIndex_ = 0;
    applyScrollRule();
    return true;
}

void TextListboxRows::Clear()
{
    rows_.clear();
    // With both indices at -1, takeLeaving reports nothing until a row is selected again.
    leftIndex_ = -1;
    listIndex_ = -1;
    newIndex_ = -1;
    scrollValue_ = 0;
    scrollMax_ = 0;
}

bool TextListboxRows::setListIndex(int v)
{
    if (!isRow(v))
        return false;
    listIndex_ = v;
    // This is the scroll rule without recomputing scrollMax: with 20 rows, v=15 wants 4. A value
    // above the current maximum is refused by setScrollValue, and the old position stays.
    const int wanted = (v >= kLastSlot && ListCount() > kSlots) ? v - kLastSlot : 0;
    setScrollValue(wanted);
    return true;
}

void TextListboxRows::selectRow(int nIndex)
{
    if (isRow(nIndex))
        listIndex_ = nIndex;
}

bool TextListboxRows::setScrollValue(int value)
{
    if (value < 0 || value > scrollMax_)
        return false;
    scrollValue_ = value;
    return true;
}

void TextListboxRows::applyScrollRule()
{
    scrollMax_ = ListCount() > kSlots ? ListCount() - kSlots : 0;
    // With 20 rows the maximum is 8: selection 3 gives 0, selection 18 gives 7.
    scrollValue_ = (listIndex_ >= kLastSlot && ListCount() > kSlots) ? listIndex_ - kLastSlot : 0;
}

std::optional<int> TextListboxRows::takeLeaving()
{
    // A row is reported once. The same selection again gives nothing until another row has been
    // selected.
    if (listIndex_ == leftIndex_)
        return std::nullopt;
    leftIndex_ = listIndex_;
    return listIndex_;
}

bool TextListboxRows::moveUp(int slot)
{
    // Moves nothing with no selection or at row 0. The view scrolls only when the box sits in slot
    // 0, keeping the selection visible.
    if (listIndex_ <= 0)
        return false;
    --listIndex_;
    if (scrollValue_ > 0 && slot == 0)
        --scrollValue_;
    return true;
}

bool TextListboxRows::moveDown(int slot)
{
    // With no rows, -1 >= -1 holds, so nothing moves.
    if (listIndex_ >= ListCount() - 1)
        return false;
    ++listIndex_;
    if (scrollValue_ < scrollMax_ && slot == kLastSlot)
        ++scrollValue_;
    return true;
}

QString TextListboxRows::MenuCaption(int nIndex) const
{
    // An index must name an existing row as well as be below 128, so with no rows every caption
    // reads empty.
    if (!isRow(nIndex) || nIndex >= kMenuEntries)
        return {};
    return menuCaptions_[size_t(nIndex)];
}

bool TextListboxRows::setMenuCaption(int nIndex, const QString& text)
{
    if (!isRow(nIndex) || nIndex >= kMenuEntries)
        return false;
    menuCaptions_[size_t(nIndex)] = text;
    return true;
}

void TextListboxRows::MenuClear()
{
    menuCaptions_.fill(QString());
}

QList<RowMenuEntry> TextListboxRows::rowMenu() const
{
    QList<RowMenuEntry> menu;
    // Caption 0 is the title. Captions 1 to 127 become commands whose id is their caption index,
    // with blanks trimmed.
    if (!trimBlanks(menuCaptions_[0]).isEmpty()) {
        menu.append({RowMenuEntry::Title, 0, menuCaptions_[0]});
        menu.append({RowMenuEntry::Separator, 0, {}});
    }
    bool anyCommand = false;
    for (int i = 1; i < kMenuEntries; ++i) {
        const QString text = trimBlanks(menuCaptions_[size_t(i)]);
        if (text.isEmpty())
            continue;
        menu.append({RowMenuEntry::Command, i, text});
        anyCommand = true;
    }
    // A title without any command makes no menu.
    if (!anyCommand)
        menu.clear();
    return menu;
}

QString TextListboxRows::ComboEntryText(int nListIndex) const
{
    if (nListIndex < 0 || nListIndex >= comboEntries_.size())
        return {};
    return comboEntries_.at(nListIndex);
}

bool TextListboxRows::setComboEntryText(int nListIndex, const QString& text)
{
    // With entries "", a, b, c, writing entry 1 as x gives "", x. Writing entry 5 into a one-entry
    // list pads indices 1 to 4 with empty strings.
    if (nListIndex < 0 || nListIndex > kMaxComboEntry)
        return false;
    // Writing entry k keeps the entries below it and drops those above.
    while (comboEntries_.size() > nListIndex)
        comboEntries_.removeLast();
    while (comboEntries_.size() < nListIndex)
        comboEntries_.append(QString());
    comboEntries_.append(text);
    return true;
}

void TextListboxRows::ClearComboEntryText()
{
    // Leaves a single empty entry at index 0, rather than an empty list.
    comboEntries_ = QStringList{QString()};
}

bool TextListboxRows::isDouble(int nIndex, QString TextListboxRow::*field) const
{
    if (!isRow(nIndex))
        return false;
    // Compares trimmed texts, so two rows whose texts are both blank count as doubles.
    const QString wanted = trimBlanks(rows_[size_t(nIndex)].*field);
    for (int i = 0; i < ListCount(); ++i)
        if (i != nIndex && trimBlanks(rows_[size_t(i)].*field) == wanted)
            return true;
    return false;
}

bool TextListboxRows::IsDoubleEntryText(int nIndex) const
{
    return isDouble(nIndex, &TextListboxRow::Text);
}

bool TextListboxRows::IsDoubleEntryText2(int nIndex) const
{
    return isDouble(nIndex, &TextListboxRow::Text2);
}

bool TextListboxRows::anyImageFlash() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const TextListboxRow& row) { return row.ImageFlash; });
}

} // namespace ordel
