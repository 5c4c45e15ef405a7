/*
 * Implements the row list's construction, its control-wide properties and its per-row accessors.
 * Row data lives in rows_ (a TextListboxRows), and most changes end with RedrawRows(true) to
 * repaint the twelve slots. Per-row getters and setters go through two member-pointer templates,
 * rowValue and setRowValue. These give a value-initialised result for a missing row and make no
 * change when a setter names a row that does not exist. Range-checked setters narrow their int
 * argument to the row field's smaller type first. Additem and RemoveItem always resync the scroll
 * bar and repaint only when DoRefresh asks.
 */
#include "controls/text_listbox.h"
#include "controls/form_building.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

namespace ordel {

namespace {

// Side in pixels of every picture holder and of the blank picture.
constexpr int kHolderSize = 15;

// Each call builds a new pixmap, so blank_ and each holder start with a cache key of their own,
// which showPicture compares.
QPixmap whitePicture()
{
    QPixmap pm(kHolderSize, kHolderSize);
    pm.fill(Qt::white);
    return pm;
}

} // namespace

TextListbox::TextListbox(QWidget* parent)
    : QWidget(parent)
{
    // blank_ is the picture that flashing rows alternate with.
    blank_ = whitePicture();
    for (QPixmap& holder : holders_)
        holder = whitePicture();
    // This only records the eight header colours; in this file a label's palette changes only
    // through setHeadCaptionBackColor.
    headBackColors_.fill(sysColor::DarkShadow3D);

    // The timer is a child of the list; updateFlash starts and stops it, and each 500 ms tick runs
    // flashTick.
    tmrEvent_ = new QTimer(this);
    tmrEvent_->setObjectName(QStringLiteral("tmrEvent"));
    tmrEvent_->setInterval(kFlashIntervalMs);
    connect(tmrEvent_, &QTimer::timeout, this, &TextListbox::flashTick);

    // The slot widgets are created here, before Clear runs below.
    buildSlots();

    // These are set explicitly although both members already default to true.
    viewAllCntl_ = true;
    autorefresh_ = true;
    Clear();
    // The list back colour is set after Clear.
    listBackColor_ = sysColor::ButtonShadow;
}

TextListbox::~TextListbox() = default;

QSize TextListbox::sizeHint() const
{
    // Preferred size in pixels, 931 wide by 330 high.
    return {931, 330};
}

// --- control-wide properties ---

bool TextListbox::CheckBoxVisibled() const
{
    // Reads the holder's own hidden flag rather than isVisible, so this stays true while the whole
    // list is hidden.
    return !picCheckbox_->isHidden();
}

void TextListbox::setCheckBoxVisibled(bool on)
{
    picCheckbox_->setVisible(on);
    picCheckbox_->update();
}

void TextListbox::setEnabledButton(bool on)
{
    enabledButton_ = on;
    RedrawRows(true);
}

void TextListbox::setComboboxVisibled(bool on)
{
    comboboxVisibled_ = on;
    RedrawRows(true);
}

QString TextListbox::HeadCaption(int HeadIndex) const
{
    if (HeadIndex < 0 || HeadIndex >= kHeads)
        return {};
    return lblCaption_[size_t(HeadIndex)]->text();
}

// The scroll bar is named after the list, else after the column of the row
// captions that it runs along.
void TextListbox::nameScrollBar()
{
    // For example, with no accessible name on the list and header 1 reading "  Files ", the bar is
    // named "Files".
    form::setAccessibleName(VScroll1_, accessibleName().isEmpty() ? lblCaption_[1]->text().trimmed() : accessibleName());
}

void TextListbox::setHeadCaption(int HeadIndex, const QString& caption)
{
    if (HeadIndex < 0 || HeadIndex >= kHeads)
        return;
    lblCaption_[size_t(HeadIndex)]->setText(caption);
    // Header captions can feed the names, so the scroll bar and the shown rows are renamed after
    // each caption change.
    nameScrollBar();
    nameShownRows();
}

void TextListbox::setRowNameStem(const QString& stem)
{
    rowNameStem_ = stem;
    nameShownRows();
}

void TextListbox::nameShownRows()
{
    // Only slots that show an existing row are named; with 5 rows and topIndex_ 0, slots 0 to 4
    // are renamed and 5 to 11 are left alone.
    for (int s = 0; s < kSlots; ++s)
        if (rows_.row(topIndex_ + s))
            nameSlot(slots_[size_t(s)], topIndex_ + s);
}

OleColor TextListbox::HeadCaptionBackColor(int HeadIndex) const
{
    if (HeadIndex < 0 || HeadIndex >= kHeads)
        return 0;
    return headBackColors_[size_t(HeadIndex)];
}

void TextListbox::setHeadCaptionBackColor(int HeadIndex, OleColor colour)
{
    if (HeadIndex < 0 || HeadIndex >= kHeads)
        return;
    // The colour is stored and also applied as the label's Window palette role.
    headBackColors_[size_t(HeadIndex)] = colour;
    QLabel* label = lblCaption_[size_t(HeadIndex)];
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colorFromOle(colour));
    label->setPalette(pal);
}

bool TextListbox::setPictureHold(int nIndex, const QPixmap& picture)
{
    if (nIndex < 0 || nIndex >= kPictureHolders || picture.isNull())
        return false;
    // A new pixmap (new cache key), so that slots showing the old picture
    // take the new one at the next redraw.
    QPixmap updated = holders_[size_t(nIndex)].copy();
    {
        // The copy keeps the holder's old image under transparent parts of the picture, and the 15
        // x 15 target clips a larger picture.
        QPainter painter(&updated);
        painter.drawPixmap(0, 0, picture);
    }
    holders_[size_t(nIndex)] = updated;
    RedrawRows(true);
    return true;
}

QPixmap TextListbox::PictureHold(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kPictureHolders)
        return {};
    return holders_[size_t(nIndex)];
}

void TextListbox::setListIndex(int v)
{
    // The scroll position from before the change shows whether setListIndex scrolled; tool tips
    // are refreshed only in that case.
    const int before = rows_.scrollValue();
    // When rows_ refuses the index, nothing is synced or redrawn.
    if (!rows_.setListIndex(v))
        return;
    syncScrollBar();
    RedrawRows(true);
    if (rows_.scrollValue() != before)
        UpdateToolTips();
}

// --- per-row properties ---

template <class T>
T TextListbox::rowValue(int nIndex, T TextListboxRow::*field) const
{
    // A missing row gives T{}: an empty string, 0 or false.
    const TextListboxRow* row = rows_.row(nIndex);
    return row ? row->*field : T{};
}

template <class T>
void TextListbox::setRowValue(int nIndex, T TextListboxRow::*field, T value, bool redraw)
{
    TextListboxRow* row = rows_.row(nIndex);
    if (!row)
        return;
    row->*field = std::move(value);
    // Only setters that pass true repaint; MaxLength, MaxLength2 and ItemData pass false.
    if (redraw)
        RedrawRows(true);
}

int TextListbox::PictureID(int i) const { return rowValue(i, &TextListboxRow::PictureID); }
void TextListbox::setPictureID(int i, int id)
{
    // The value must fit quint8; for example, 300 is ignored rather than wrapping to 44.
    if (id < 0 || id > 255)
        return;
    setRowValue(i, &TextListboxRow::PictureID, quint8(id), true);
}

QString TextListbox::Caption(int i) const { return rowValue(i, &TextListboxRow::Caption); }
void TextListbox::setCaption(int i, const QString& t) { setRowValue(i, &TextListboxRow::Caption, t, true); }
QString TextListbox::Caption2(int i) const { return rowValue(i, &TextListboxRow::Caption2); }
void TextListbox::setCaption2(int i, const QString& t) { setRowValue(i, &TextListboxRow::Caption2, t, true); }
QString TextListbox::Text(int i) const { return rowValue(i, &TextListboxRow::Text); }
void TextListbox::setText(int i, const QString& t) { setRowValue(i, &TextListboxRow::Text, t, true); }
QString TextListbox::Text2(int i) const { return rowValue(i, &TextListboxRow::Text2); }
void TextListbox::setText2(int i, const QString& t) { setRowValue(i, &TextListboxRow::Text2, t, true); }

int TextListbox::ComboListIndex(int i) const { return rowValue(i, &TextListboxRow::ComboListIndex); }
void TextListbox::setComboListIndex(int i, int v)
{
    // The value must fit qint16; for example, 40000 is ignored.
    if (v < -32768 || v > 32767)
        return;
    setRowValue(i, &TextListboxRow::ComboListIndex, qint16(v), true);
}

// Defines the getter and setter for one colour field of the row; both use the same templates as
// the other fields.
#define ORDEL_ROW_COLOUR(Name)                                                                     \
    OleColor TextListbox::Name(int i) const { return rowValue(i, &TextListboxRow::Name); }         \
    void TextListbox::set##Name(int i, OleColor c) { setRowValue(i, &TextListboxRow::Name, c, true); }
ORDEL_ROW_COLOUR(ComboboxBackColor)
ORDEL_ROW_COLOUR(ComboboxForeColor)
ORDEL_ROW_COLOUR(CaptionBackColor)
ORDEL_ROW_COLOUR(Caption2BackColor)
ORDEL_ROW_COLOUR(CaptionForeColor)
ORDEL_ROW_COLOUR(Caption2ForeColor)
ORDEL_ROW_COLOUR(TextBackColor)
ORDEL_ROW_COLOUR(TextForeColor)
ORDEL_ROW_COLOUR(Text2BackColor)
ORDEL_ROW_COLOUR(Text2ForeColor)
#undef ORDEL_ROW_COLOUR

bool TextListbox::TextLocked(int i) const { return rowValue(i, &TextListboxRow::TextLocked); }
void TextListbox::setTextLocked(int i, bool on) { setRowValue(i, &TextListboxRow::TextLocked, on, true); }
bool TextListbox::Text2Locked(int i) const { return rowValue(i, &TextListboxRow::Text2Locked); }
void TextListbox::setText2Locked(int i, bool on) { setRowValue(i, &TextListboxRow::Text2Locked, on, true); }
bool TextListbox::CheckboxValue(int i) const { return rowValue(i, &TextListboxRow::CheckboxValue); }
void TextListbox::setCheckboxValue(int i, bool on) { setRowValue(i, &TextListboxRow::CheckboxValue, on, true); }

int TextListbox::MaxLength(int i) const { return rowValue(i, &TextListboxRow::MaxLength); }
void TextListbox::setMaxLength(int i, int length)
{
    // Same qint16 range as ComboListIndex; the setter stores without a repaint.
    if (length < -32768 || length > 32767)
        return;
    setRowValue(i, &TextListboxRow::MaxLength, qint16(length), false);
}
int TextListbox::MaxLength2(int i) const { return rowValue(i, &TextListboxRow::MaxLength2); }
void TextListbox::setMaxLength2(int i, int length)
{
    if (length < -32768 || length > 32767)
        return;
    setRowValue(i, &TextListboxRow::MaxLength2, qint16(length), false);
}

qint32 TextListbox::ItemData(int i) const { return rowValue(i, &TextListboxRow::ItemData); }
void TextListbox::setItemData(int i, qint32 v) { setRowValue(i, &TextListboxRow::ItemData, v, false); }

// --- methods ---

void TextListbox::Additem(const QString& NewCaption, const QString& NewText,
                          const QString& NewText2, const QString& NewCaption2, int nIndex,
                          bool nLocked, bool nLocked2, bool DoRefresh)
{
    // When rows_ refuses the row (the list is full or the index is invalid), the scroll bar and
    // slots are left untouched.
    if (!rows_.Additem(NewCaption, NewText, NewText2, NewCaption2, nIndex, nLocked, nLocked2))
        return;
    // The scroll bar range follows the row count even when DoRefresh is false, so a batch of quiet
    // adds keeps the bar in range.
    syncScrollBar();
    if (DoRefresh) {
        RedrawRows(true);
        UpdateToolTips();
    }
}

void TextListbox::RemoveItem(int nIndex, bool DoRefresh)
{
    if (!rows_.RemoveItem(nIndex))
        return;
    syncScrollBar();
    // The removed row may have been the only one flashing, so updateFlash can stop the timer here.
    updateFlash();
    if (DoRefresh) {
        RedrawRows(true);
        UpdateToolTips();
    }
}

void TextListbox::ClearComboEntryText()
{
    // The stored entries are cleared first, then the slots are repainted.
    rows_.ClearComboEntryText();
    RedrawRows(true);
}

} // namespace ordel
