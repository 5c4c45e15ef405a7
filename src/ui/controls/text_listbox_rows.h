#pragma once

#include "controls/ole_color.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace ordel {

// Leading and trailing blanks removed (other white space is kept).
QString trimBlanks(const QString& text);

// One row of the row list: every attribute the list keeps per row.
struct TextListboxRow {
    QString Caption;
    QString Text;
    QString Text2;
    QString Caption2;
    qint32 ItemData = 0;
    OleColor CaptionForeColor = sysColor::WindowText;
    OleColor CaptionBackColor = sysColor::Window;
    OleColor Caption2ForeColor = sysColor::WindowText;
    OleColor Caption2BackColor = sysColor::Window;
    OleColor TextForeColor = sysColor::WindowText;
    OleColor TextBackColor = sysColor::Window;
    OleColor Text2ForeColor = sysColor::WindowText;
    OleColor Text2BackColor = sysColor::Window;
    OleColor ComboboxForeColor = sysColor::WindowText;
    OleColor ComboboxBackColor = sysColor::Window;
    qint16 MaxLength = 0;
    qint16 MaxLength2 = 0;
    bool TextLocked = false;
    bool Text2Locked = false;
    bool CheckboxValue = false;
    qint16 ComboListIndex = 0;
    quint8 PictureID = 0;
    bool ImageFlash = false;
};

// An entry of the row menu as it is shown: the greyed title, the separator
// under it, or a command with the index of its menu caption.
struct RowMenuEntry {
    enum Kind { Title, Separator, Command };
    Kind kind = Command;
    int id = 0;
    QString text;
};

// The rows behind the row list and the rules that select and scroll them,
// free of widgets: the list control copies what this holds into its twelve
// slots.
class TextListboxRows {
public:
    static constexpr int kMaxRows = 32000;
    static constexpr int kSlots = 12;
    static constexpr int kLastSlot = kSlots - 1;
    static constexpr int kMenuEntries = 128;
    static constexpr int kMaxComboEntry = 1023;

    int ListCount() const { return int(rows_.size()); }
    int ListIndex() const { return listIndex_; }
    int NewIndex() const { return newIndex_; }
    int LeftIndex() const { return leftIndex_; }

    bool isRow(int nIndex) const { return nIndex >= 0 && nIndex < ListCount(); }
    // Null outside 0 .. ListCount-1.
    const TextListboxRow* row(int nIndex) const;
    TextListboxRow* row(int nIndex);

    // Appends (nIndex -1) or inserts before row nIndex (0 .. ListCount-1) and
    // selects the new row. False, with nothing changed, at 32000 rows or for
    // any other nIndex.
    bool Additem(const QString& NewCaption, const QString& NewText = {},
                 const QString& NewText2 = {}, const QString& NewCaption2 = {}, int nIndex = -1,
                 bool nLocked = false, bool nLocked2 = false);
    // Removes row nIndex and selects the row before it (row 0 when row 0 went
    // and rows remain). False for an index outside the rows.
    bool RemoveItem(int nIndex);
    // No rows, no selection; the shared lists stay.
    void Clear();

    // Selects a row and scrolls it into the bottom slot when it lies beyond
    // the first eleven rows. False for a negative index or one beyond the
    // rows.
    bool setListIndex(int v);
    // Selection without the scroll rule, as the key and click handlers set it.
    void selectRow(int nIndex);

    // The scroll position (row in slot 0) and its maximum as the scroll rule
    // sets them.
    int scrollValue() const { return scrollValue_; }
    int scrollMax() const { return scrollMax_; }
    // Refuses a position outside 0 .. scrollMax.
    bool setScrollValue(int value);
    void applyScrollRule();
    int rowOfSlot(int slot) const { return scrollValue_ + slot; }
    bool slotHasRow(int slot) const { return rowOfSlot(slot) < ListCount(); }

    // The leaving rule of clicks and of the menu button: the selected row when
    // it has not been reported since it was selected (and marks it reported).
    std::optional<int> takeLeaving();

    // Up and Down from the text box in the given slot: true when the
    // selection moved (the list scrolls one row when the box sits in the first
    // or last slot).
    bool moveUp(int slot);
    bool moveDown(int slot);

    // --- shared lists ---
    QString MenuCaption(int nIndex) const;
    bool setMenuCaption(int nIndex, const QString& text);
    void MenuClear();
    // The row menu built from the menu captions; empty when no command entry
    // is set (a title alone makes no menu).
    QList<RowMenuEntry> rowMenu() const;

    QString ComboEntryText(int nListIndex) const;
    bool setComboEntryText(int nListIndex, const QString& text);
    void ClearComboEntryText();
    const QStringList& comboEntries() const { return comboEntries_; }

    // True when some row asks for its picture to flash.
    bool anyImageFlash() const;

    // True when another row has the same trimmed text (case-sensitive).
    bool IsDoubleEntryText(int nIndex) const;
    bool IsDoubleEntryText2(int nIndex) const;

private:
    bool isDouble(int nIndex, QString TextListboxRow::*field) const;

    std::vector<TextListboxRow> rows_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    int leftIndex_ = -1;
    int scrollValue_ = 0;
    int scrollMax_ = 0;
    std::array<QString, kMenuEntries> menuCaptions_;
    QStringList comboEntries_;
};

} // namespace ordel
