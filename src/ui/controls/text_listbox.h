#pragma once

#include "controls/ole_color.h"
#include "controls/text_listbox_rows.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

namespace ordel {

// The scrolling multi-column row list: twelve fixed row slots of child
// widgets (picture, caption, two text boxes, second caption, menu button,
// drop-down list, check box, four row buttons) over up to 32000 rows. The
// rows live in a TextListboxRows; the slots show rows TopIndex .. TopIndex+11.
//
// Per-row accessors ignore a row index outside 0 .. ListCount-1 (reads give
// the empty value). Setters raise no signal; the signals report user actions
// and are emitted synchronously: a connected slot has run before the list
// goes on. Key arguments are passed by reference, so connect directly.
class TextListbox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Flash READ Flash WRITE setFlash)
    Q_PROPERTY(bool Autorefresh READ Autorefresh WRITE setAutorefresh)
    Q_PROPERTY(bool CheckBoxVisibled READ CheckBoxVisibled WRITE setCheckBoxVisibled)
    Q_PROPERTY(bool ViewAllCntl READ ViewAllCntl WRITE setViewAllCntl)
    Q_PROPERTY(bool EnabledMenu READ EnabledMenu WRITE setEnabledMenu)
    Q_PROPERTY(bool EnabledButton READ EnabledButton WRITE setEnabledButton)
    Q_PROPERTY(bool ComboboxVisibled READ ComboboxVisibled WRITE setComboboxVisibled)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int NewIndex READ NewIndex)
    Q_PROPERTY(int TopIndex READ TopIndex)
    Q_PROPERTY(quint32 ListBackColor READ ListBackColor WRITE setListBackColor)

public:
    static constexpr int kSlots = TextListboxRows::kSlots;
    static constexpr int kHeads = 8;
    static constexpr int kPictureHolders = 16;
    static constexpr int kCaptionTipWidth = 185;
    static constexpr int kFlashIntervalMs = 500;

    // Shows the row menu and returns the chosen entry's index (0 when
    // dismissed). Replaceable so that tests can choose without a pointer.
    using MenuRunner = std::function<int(QMenu& menu)>;

    explicit TextListbox(QWidget* parent = nullptr);
    ~TextListbox() override;

    QSize sizeHint() const override;

    // --- control-wide properties ---
    bool Flash() const { return flash_; }
    void setFlash(bool on);
    bool Autorefresh() const { return autorefresh_; }
    void setAutorefresh(bool on) { autorefresh_ = on; }
    bool CheckBoxVisibled() const;
    void setCheckBoxVisibled(bool on);
    bool ViewAllCntl() const { return viewAllCntl_; }
    void setViewAllCntl(bool on) { viewAllCntl_ = on; }
    bool EnabledMenu() const { return enabledMenu_; }
    void setEnabledMenu(bool on) { enabledMenu_ = on; }
    bool EnabledButton() const { return enabledButton_; }
    void setEnabledButton(bool on);
    bool ComboboxVisibled() const { return comboboxVisibled_; }
    void setComboboxVisibled(bool on);
    OleColor ListBackColor() const { return listBackColor_; }
    void setListBackColor(OleColor colour) { listBackColor_ = colour; }

    // Names each row for assistive technology by stem and its number (from
    // 1, in two digits: "IRC file 05") instead of by its caption, for a list
    // whose captions another list of the window shows too. Empty: by caption.
    void setRowNameStem(const QString& stem);

    QString HeadCaption(int HeadIndex) const;
    void setHeadCaption(int HeadIndex, const QString& caption);
    OleColor HeadCaptionBackColor(int HeadIndex) const;
    void setHeadCaptionBackColor(int HeadIndex, OleColor colour);

    // Draws the picture over picture holder nIndex (0-15), clipped to its
    // 15 x 15 pixels; transparent parts keep what the holder showed. False
    // (and nothing changed) for another index or a null picture.
    bool setPictureHold(int nIndex, const QPixmap& picture);
    QPixmap PictureHold(int nIndex) const;

    // Row menu entries 0 (title) .. 127; only indexes below ListCount.
    QString MenuCaption(int nIndex) const { return rows_.MenuCaption(nIndex); }
    void setMenuCaption(int nIndex, const QString& text) { rows_.setMenuCaption(nIndex, text); }
    // Drop-down entries 0 .. 1023; writing entry k drops the entries above k.
    QString ComboEntryText(int nListIndex) const { return rows_.ComboEntryText(nListIndex); }
    void setComboEntryText(int nListIndex, const QString& text)
    {
        rows_.setComboEntryText(nListIndex, text);
    }

    int ListIndex() const { return rows_.ListIndex(); }
    // Selects row v, scrolls it into view and redraws; ignored for v < 0 and
    // for v beyond the rows.
    void setListIndex(int v);
    int ListCount() const { return rows_.ListCount(); }
    int NewIndex() const { return rows_.NewIndex(); }
    int TopIndex() const { return topIndex_; }
    bool IsDoubleEntryText(int nIndex) const { return rows_.IsDoubleEntryText(nIndex); }
    bool IsDoubleEntryText2(int nIndex) const { return rows_.IsDoubleEntryText2(nIndex); }

    // --- per-row properties ---
    // A flashing row's picture alternates with the blank one while Flash is
    // on; the list wakes up for that only while some row flashes.
    bool ImageFlash(int nIndex) const;
    void setImageFlash(int nIndex, bool on);
    int PictureID(int nIndex) const;
    // 0-255 (holders are 0-15: a higher ID keeps the slot's picture).
    void setPictureID(int nIndex, int id);
    QString Caption(int nIndex) const;
    void setCaption(int nIndex, const QString& text);
    QString Caption2(int nIndex) const;
    void setCaption2(int nIndex, const QString& text);
    // The row's entry of the drop-down list; a value the list does not hold
    // shows no entry.
    int ComboListIndex(int nIndex) const;
    void setComboListIndex(int nIndex, int value);
    OleColor ComboboxBackColor(int nIndex) const;
    void setComboboxBackColor(int nIndex, OleColor colour);
    OleColor ComboboxForeColor(int nIndex) const;
    void setComboboxForeColor(int nIndex, OleColor colour);
    QString List(int nIndex) const { return Text(nIndex); }
    void setList(int nIndex, const QString& text) { setText(nIndex, text); }
    QString Text(int nIndex) const;
    void setText(int nIndex, const QString& text);
    QString Text2(int nIndex) const;
    void setText2(int nIndex, const QString& text);
    OleColor CaptionBackColor(int nIndex) const;
    void setCaptionBackColor(int nIndex, OleColor colour);
    OleColor Caption2BackColor(int nIndex) const;
    void setCaption2BackColor(int nIndex, OleColor colour);
    OleColor CaptionForeColor(int nIndex) const;
    void setCaptionForeColor(int nIndex, OleColor colour);
    OleColor Caption2ForeColor(int nIndex) const;
    void setCaption2ForeColor(int nIndex, OleColor colour);
    OleColor TextBackColor(int nIndex) const;
    void setTextBackColor(int nIndex, OleColor colour);
    OleColor TextForeColor(int nIndex) const;
    void setTextForeColor(int nIndex, OleColor colour);
    OleColor Text2BackColor(int nIndex) const;
    void setText2BackColor(int nIndex, OleColor colour);
    OleColor Text2ForeColor(int nIndex) const;
    void setText2ForeColor(int nIndex, OleColor colour);
    bool TextLocked(int nIndex) const;
    void setTextLocked(int nIndex, bool on);
    bool Text2Locked(int nIndex) const;
    void setText2Locked(int nIndex, bool on);
    bool CheckboxValue(int nIndex) const;
    void setCheckboxValue(int nIndex, bool on);
    int MaxLength(int nIndex) const;
    void setMaxLength(int nIndex, int length);
    int MaxLength2(int nIndex) const;
    void setMaxLength2(int nIndex, int length);
    qint32 ItemData(int nIndex) const;
    void setItemData(int nIndex, qint32 value);

    // --- methods ---
    // Appends (nIndex -1) or inserts before row nIndex (0 .. ListCount-1),
    // selects the new row; refused at 32000 rows and for other indexes.
    void Additem(const QString& NewCaption, const QString& NewText = {},
                 const QString& NewText2 = {}, const QString& NewCaption2 = {}, int nIndex = -1,
                 bool nLocked = false, bool nLocked2 = false, bool DoRefresh = true);
    void RemoveItem(int nIndex, bool DoRefresh = true);
    void Clear();
    // Redraws the slots whatever Autorefresh says.
    void Refresh();
    void MenuClear() { rows_.MenuClear(); }
    // Loads the drop-down entries into every row's drop-down list.
    void RefreshCombobox();
    void ClearComboEntryText();

    void setMenuRunner(MenuRunner runner) { menuRunner_ = std::move(runner); }

    const TextListboxRows& rows() const { return rows_; }

signals:
    void Click();
    void Click2();
    void DblClickEx();
    void DblClick();
    void ClickCaption2();
    void HeadCaptionClick(qint16 HeadIndex);
    void Button1Click(qint32 nIndex);
    void Button2Click(qint32 nIndex);
    void Button3Click(qint32 nIndex);
    void Button4Click(qint32 nIndex);
    void TextLeaving(qint32 nIndex);
    void TextLeaving2(qint32 nIndex);
    // Part of the interface; the list never emits it (a check box click
    // emits Click).
    void ItemCheck(qint32 item);
    void KeyDown(qint16& KeyCode, qint16 Shift, qint32 nListIndex);
    void KeyPress(qint16& KeyAscii, qint32 nListIndex);
    void KeyUp(qint16& KeyCode, qint16 Shift, qint32 nListIndex);
    void KeyDown2(qint16& KeyCode, qint16 Shift, qint32 nListIndex);
    void KeyPress2(qint16& KeyAscii, qint32 nListIndex);
    void KeyUp2(qint16& KeyCode, qint16 Shift, qint32 nListIndex);
    void Scroll();
    void BeforeMenuShow(qint32 nIndex);
    void AfterMenuShow(qint32 nIndex, qint32 MenuIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Column { Image, Caption, Text, Text2, Caption2, ButtonStrip, Check, Combo, Head, ScrollBar };
    struct Slot {
        QLabel* picImage = nullptr;
        QLabel* lblText = nullptr;
        QLineEdit* txtText = nullptr;
        QLineEdit* txtText2 = nullptr;
        QLabel* lblText2 = nullptr;
        QToolButton* cmdMenu = nullptr;
        QComboBox* cmb = nullptr;
        QCheckBox* chkbox = nullptr;
        QFrame* Line1 = nullptr;
        QWidget* picButtonHold = nullptr;
        std::array<QPushButton*, 4> cmdButton{};
    };
    struct ChildRef {
        Column column;
        int index; // slot, or header label
    };

    // text_listbox_slots.cpp
    void buildSlots();
    void RedrawRows(bool focusText);
    void showUsedSlot(int s, int r, bool focusText);
    void showFreeSlot(int s);
    // Names the controls of slot sl, which shows row r.
    void nameSlot(Slot& sl, int r) const;
    void nameShownRows();
    void nameScrollBar();
    void UpdateToolTips();
    void syncScrollBar();
    QPixmap holderPicture(int pictureId) const;

    // text_listbox_input.cpp
    void clickStep(int slot, Column column);
    void rowButtonClicked(int slot, int button);
    void menuButtonClicked();
    bool textKeyPress(int slot, bool second, QKeyEvent* event);
    int textKeyDown(int slot, bool second, int key, int shift);
    void textKeyRelease(int slot, bool second, QKeyEvent* event);
    void scrollValueChanged(int value);
    int runMenu(QMenu& menu);

    // text_listbox_flash.cpp
    void updateFlash();
    void flashTick();
    void showPicture(QLabel* image, const TextListboxRow& row);

    template <class T>
    T rowValue(int nIndex, T TextListboxRow::*field) const;
    template <class T>
    void setRowValue(int nIndex, T TextListboxRow::*field, T value, bool redraw);

    TextListboxRows rows_;
    bool flash_ = false;
    bool autorefresh_ = true;
    bool viewAllCntl_ = true;
    bool enabledMenu_ = false;
    bool enabledButton_ = false;
    bool comboboxVisibled_ = false;
    bool updating_ = false;
    // The flashing rows show the blank picture (every other flash tick).
    bool flashBlank_ = false;
    bool forwardingKey_ = false;
    int topIndex_ = 0;
    OleColor listBackColor_ = sysColor::ButtonShadow;
    QString rowNameStem_;
    std::array<OleColor, kHeads> headBackColors_{};

    std::array<QPixmap, kPictureHolders> holders_;
    QPixmap blank_;

    QWidget* picControl_ = nullptr;
    QWidget* picCheckbox_ = nullptr;
    QScrollBar* VScroll1_ = nullptr;
    QTimer* tmrEvent_ = nullptr;
    std::array<QLabel*, kHeads> lblCaption_{};
    std::array<Slot, kSlots> slots_;
    QHash<QObject*, ChildRef> children_;
    MenuRunner menuRunner_;
};

} // namespace ordel
