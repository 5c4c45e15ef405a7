// The row list's child widgets: building the twelve slots in their fixed
// layout and bringing them in line with the rows.
#include "controls/text_listbox.h"
#include "controls/form_building.h"
#include "controls/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace ordel {

namespace {

// Slot geometry in twips inside the row panel.
constexpr int kSlotTop = 240;
// Slot s starts 240 twips lower per slot and is 225 high, leaving a 15-twip gap. Slot 11 starts at
// 240+2640=2880.
constexpr int kSlotPitch = 240;
constexpr int kSlotHeight = 225;

// A column's left edge and width, in twips.
struct ColumnPlace {
    int left;
    int width;
};
constexpr ColumnPlace kImage{15, 225};
constexpr ColumnPlace kCaption{255, 2145};
constexpr ColumnPlace kText{2415, 2205};
constexpr ColumnPlace kText2{4635, 2205};
constexpr ColumnPlace kCaption2{6855, 2145};
constexpr ColumnPlace kMenuButton{8775, 225};
constexpr ColumnPlace kCombo{9000, 1695};
constexpr ColumnPlace kCheckColumn{10710, 810};
constexpr ColumnPlace kButtonStrip{11535, 1545};
// Left edges inside each slot's button strip, not inside the row panel.
constexpr std::array<int, 4> kButtonLefts{60, 420, 780, 1140};
constexpr int kButtonWidth = 375;
// Heading i's place. nameSlot reads headings 2 to 7 by these same indices.
constexpr std::array<ColumnPlace, 8> kHeadPlaces{{{15, 225}, {255, 2145}, {2415, 2205}, {4635, 2205},
                                             {6855, 2145}, {9015, 1665}, {10695, 825},
                                             {11535, 1545}}};

// Column kText in slot 2 gives left 2415, top 240+480=720, width 2205 and height 225, each
// converted by twipsToPx.
QRect slotRect(ColumnPlace column, int slot)
{
    return {twipsToPx(column.left), twipsToPx(kSlotTop + kSlotPitch * slot),
            twipsToPx(column.width), twipsToPx(kSlotHeight)};
}

void setShown(QWidget* widget, bool shown)
{
    // isHidden() equal to shown means the wanted state differs, so setVisible runs only on a
    // change.
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

void setEnabledIfDifferent(QWidget* widget, bool enabled)
{
    if (widget->isEnabled() != enabled)
        widget->setEnabled(enabled);
}

void setRoleColour(QWidget* widget, QPalette::ColorRole role, OleColor colour)
{
    const QColor wanted = colorFromOle(colour);
    QPalette pal = widget->palette();
    // setColor(role, …) sets every colour group, so the palette is left untouched when both the
    // Active and Disabled entries already match. This keeps a redraw from setting palettes on
    // unchanged widgets.
    if (pal.color(QPalette::Active, role) == wanted && pal.color(QPalette::Disabled, role) == wanted)
        return;
    pal.setColor(role, wanted);
    widget->setPalette(pal);
}

void setLabelColours(QLabel* label, OleColor fore, OleColor back)
{
    setRoleColour(label, QPalette::WindowText, fore);
    setRoleColour(label, QPalette::Window, back);
}

void setBoxColours(QWidget* box, OleColor fore, OleColor back)
{
    setRoleColour(box, QPalette::Text, fore);
    setRoleColour(box, QPalette::Base, back);
}

void setComboColours(QComboBox* combo, OleColor fore, OleColor back)
{
    // The button roles get the same pair as the text roles.
    setBoxColours(combo, fore, back);
    setRoleColour(combo, QPalette::ButtonText, fore);
    setRoleColour(combo, QPalette::Button, back);
}

// Slots show row after row as the list scrolls: a choice the drop-down list
// does not hold shows no entry, never the one a row shown before chose.
void showComboChoice(QComboBox* combo, int choice)
{
    combo->setCurrentIndex(choice >= 0 && choice < combo->count() ? choice : -1);
}

void setMaxLengthIfDifferent(QLineEdit* box, int length)
{
    // A limit of 0 or less means none, given as 32767, which is QLineEdit's default maximum.
    const int wanted = length > 0 ? length : 32767;
    if (box->maxLength() != wanted)
        box->setMaxLength(wanted);
}

void setReadOnlyIfDifferent(QLineEdit* box, bool locked)
{
    if (box->isReadOnly() != locked)
        box->setReadOnly(locked);
}

void setToolTipIfDifferent(QWidget* widget, const QString& tip)
{
    if (widget->toolTip() != tip)
        widget->setToolTip(tip);
}

// A black downward triangle on a 15×15 transparent pixmap.
QPixmap menuTriangle()
{
    QPixmap pm(15, 15);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(4, 6), QPoint(11, 6), QPoint(7, 10)}));
    return pm;
}

QLabel* makeLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Background fill lets the Window role colour paint behind the text. Plain text shows captions
    // literally.
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* makeTextBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // No frame and no margins, so text fits the 225-twip slot height.
    box->setFrame(false);
    box->setTextMargins(0, 0, 0, 0);
    return box;
}

QString indexed(const char* name, int index)
{
    // ("txtText", 3) gives "txtText(3)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

void TextListbox::buildSlots()
{
    // Set on the control itself so every child built below inherits the 8.25-point size.
    QFont listFont = font();
    listFont.setPointSizeF(8.25);
    setFont(listFont);

    picControl_ = new QWidget(this);
    picControl_->setObjectName(QStringLiteral("picControl"));
    // One panel, 13380×3195 twips, holds the headings, every slot widget and the scroll bar.
    picControl_->setGeometry(0, 0, twipsToPx(13380), twipsToPx(3195));
    picControl_->setAutoFillBackground(true);
    setRoleColour(picControl_, QPalette::Window, sysColor::ButtonShadow);

    // Heading 0 gets its own family and a larger size. children_ records each widget's column and
    // its slot, or heading index, for the event filter.
    for (int i = 0; i < kHeads; ++i) {
        QLabel* head = makeLabel(picControl_, indexed("lblCaption", i));
        head->setAlignment(Qt::AlignCenter);
        head->setGeometry(twipsToPx(kHeadPlaces[size_t(i)].left), 0,
                          twipsToPx(kHeadPlaces[size_t(i)].width),
                          twipsToPx(225));
        QFont headFont = listFont;
        headFont.setFamily(i == 0 ? QStringLiteral("MS Sans Serif") : QStringLiteral("Tahoma"));
        headFont.setPointSizeF(i == 0 ? 9.75 : 8.25);
        head->setFont(headFont);
        setLabelColours(head, sysColor::Light3D, sysColor::DarkShadow3D);
        head->installEventFilter(this);
        children_.insert(head, {Column::Head, i});
        lblCaption_[size_t(i)] = head;
    }

    // Checkboxes and their lines are children of this column, so their tops count from its top,
    // without kSlotTop. It stays hidden after building.
    picCheckbox_ = new QWidget(picControl_);
    picCheckbox_->setObjectName(QStringLiteral("picCheckbox"));
    picCheckbox_->setGeometry(twipsToPx(kCheckColumn.left), twipsToPx(kSlotTop),
                              twipsToPx(kCheckColumn.width), twipsToPx(2895));
    picCheckbox_->setAutoFillBackground(true);
    setRoleColour(picCheckbox_, QPalette::Window, sysColor::Window);
    picCheckbox_->hide();

    const QPixmap triangle = menuTriangle();
    QFont buttonFont = listFont;
    buttonFont.setFamily(QStringLiteral("MS Sans Serif"));
    buttonFont.setBold(true);
    // The drop-down list reads in the row's font: a smaller one beside the
    // row's texts would be hard to read.
    const QFont& comboFont = listFont;

    for (int s = 0; s < kSlots; ++s) {
        Slot& sl = slots_[size_t(s)];

        sl.picImage = makeLabel(picControl_, indexed("picImage", s));
        sl.picImage->setGeometry(slotRect(kImage, s));
        setRoleColour(sl.picImage, QPalette::Window, sysColor::Window);
        sl.picImage->hide();

        sl.lblText = makeLabel(picControl_, indexed("lblText", s));
        sl.lblText->setGeometry(slotRect(kCaption, s));
        setLabelColours(sl.lblText, sysColor::WindowText, sysColor::Window);

        sl.txtText = makeTextBox(picControl_, indexed("txtText", s));
        sl.txtText->setGeometry(slotRect(kText, s));
        sl.txtText2 = makeTextBox(picControl_, indexed("txtText2", s));
        sl.txtText2->setGeometry(slotRect(kText2, s));

        sl.lblText2 = makeLabel(picControl_, indexed("lblText2", s));
        sl.lblText2->setGeometry(slotRect(kCaption2, s));
        setLabelColours(sl.lblText2, sysColor::WindowText, sysColor::Window);

        // Without focus, clicking the menu button leaves focus in the row's text box. The button
        // stays hidden until a redraw shows it on the selected row.
        sl.cmdMenu = new QToolButton(picControl_);
        sl.cmdMenu->setObjectName(indexed("cmdMenu", s));
        sl.cmdMenu->setGeometry(slotRect(kMenuButton, s));
        sl.cmdMenu->setIcon(QIcon(triangle));
        sl.cmdMenu->setAutoRaise(true);
        sl.cmdMenu->setFocusPolicy(Qt::NoFocus);
        sl.cmdMenu->hide();
        connect(sl.cmdMenu, &QToolButton::clicked, this, [this] { menuButtonClicked(); });

        sl.cmb = new QComboBox(picControl_);
        sl.cmb->setObjectName(indexed("cmb", s));
        sl.cmb->setEditable(false);
        sl.cmb->setFont(comboFont);
        // The combo starts 30 twips above its slot and is 270 twips high, so it reaches past the
        // slot's 225-twip row.
        sl.cmb->setGeometry(twipsToPx(kCombo.left), twipsToPx(210 + kSlotPitch * s),
                            twipsToPx(kCombo.width), twipsToPx(270));
        sl.cmb->hide();
        connect(sl.cmb, &QComboBox::activated, this, [this, s](int) {
            if (!updating_)
                clickStep(s, Column::Combo);
        });

        // A one-pixel line under each checkbox row, at 225+240·s inside the checkbox column.
        sl.Line1 = new QFrame(picCheckbox_);
        sl.Line1->setObjectName(indexed("Line1", s));
        sl.Line1->setGeometry(0, twipsToPx(225 + kSlotPitch * s), twipsToPx(kCheckColumn.width), 1);
        sl.Line1->setAutoFillBackground(true);
        setRoleColour(sl.Line1, QPalette::Window, sysColor::AppWorkspace);
        sl.chkbox = new QCheckBox(picCheckbox_);
        sl.chkbox->setObjectName(indexed("chkbox", s));
        sl.chkbox->setGeometry(twipsToPx(300), twipsToPx(kSlotPitch * s), twipsToPx(255),
                               twipsToPx(kSlotHeight));
        // toggled also fires for the setChecked call in showUsedSlot. updating_ is set during
        // redraws, so those changes are not taken as clicks.
        connect(sl.chkbox, &QCheckBox::toggled, this, [this, s](bool) {
            if (!updating_)
                clickStep(s, Column::Check);
        });

        sl.picButtonHold = new QWidget(picControl_);
        sl.picButtonHold->setObjectName(indexed("picButtonHold", s));
        sl.picButtonHold->setGeometry(slotRect(kButtonStrip, s));
        sl.picButtonHold->setAutoFillBackground(true);
        setRoleColour(sl.picButtonHold, QPalette::Window, sysColor::Window);
        for (int b = 0; b < 4; ++b) {
            // Buttons read "1" to "4", with names such as "cmdButton2(5)" for button 2 in slot 5.
            auto* button = new QPushButton(QString::number(b + 1), sl.picButtonHold);
            button->setObjectName(QStringLiteral("cmdButton%1(%2)").arg(b + 1).arg(s));
            button->setFont(buttonFont);
            button->setFocusPolicy(Qt::NoFocus);
            button->setGeometry(twipsToPx(kButtonLefts[size_t(b)]), 0, twipsToPx(kButtonWidth),
                                twipsToPx(kSlotHeight));
            button->hide();
            connect(button, &QPushButton::clicked, this, [this, s, b] { rowButtonClicked(s, b); });
            sl.cmdButton[size_t(b)] = button;
        }

        // Six widgets per slot are registered here. The combo, checkbox, menu button and row
        // buttons report through the signals connected above.
        for (auto [widget, column] :
             {std::pair<QWidget*, Column>{sl.picImage, Column::Image}, {sl.lblText, Column::Caption},
              {sl.txtText, Column::Text}, {sl.txtText2, Column::Text2},
              {sl.lblText2, Column::Caption2}, {sl.picButtonHold, Column::ButtonStrip}}) {
            widget->installEventFilter(this);
            children_.insert(widget, {column, s});
        }
    }

    VScroll1_ = new QScrollBar(Qt::Vertical, picControl_);
    VScroll1_->setObjectName(QStringLiteral("VScroll1"));
    VScroll1_->setGeometry(twipsToPx(13080), 0, twipsToPx(240), twipsToPx(3120));
    // The range stays 0 to 0 until syncScrollBar copies the rows' maximum.
    VScroll1_->setRange(0, 0);
    VScroll1_->setSingleStep(1);
    VScroll1_->setPageStep(16);
    VScroll1_->installEventFilter(this);
    children_.insert(VScroll1_, {Column::ScrollBar, 0});
    connect(VScroll1_, &QScrollBar::valueChanged, this, [this](int v) { scrollValueChanged(v); });
    // Focus given to the control itself goes to the scroll bar.
    setFocusProxy(VScroll1_);

    // The captions, pictures and texts stay hidden until the first redraw shows used slots.
    for (Slot& sl : slots_) {
        sl.picImage->hide();
        sl.lblText->hide();
        sl.txtText->hide();
        sl.txtText2->hide();
    }
}

QPixmap TextListbox::holderPicture(int pictureId) const
{
    // An id outside the holders gives a null pixmap.
    if (pictureId < 0 || pictureId >= kPictureHolders)
        return {};
    return holders_[size_t(pictureId)];
}

void TextListbox::syncScrollBar()
{
    // The setters emit valueChanged, so scrollValueChanged runs with updating_ set. Restoring the
    // old value lets this be called from inside a redraw.
    const bool was = updating_;
    updating_ = true;
    VScroll1_->setMaximum(rows_.scrollMax());
    VScroll1_->setValue(rows_.scrollValue());
    updating_ = was;
}

void TextListbox::RedrawRows(bool focusText)
{
    // Nothing is redrawn while autorefresh_ is off. Clear and Refresh switch it on for one redraw.
    if (!autorefresh_)
        return;
    updating_ = true;
    nameScrollBar();
    // Slot s shows row topIndex_+s. With 20 rows and scroll 4, the slots show rows 4 to 15; with 8
    // rows, slots 8 to 11 are free.
    topIndex_ = rows_.scrollValue();
    // The scroll bar is disabled while there are no rows.
    setEnabledIfDifferent(VScroll1_, rows_.ListCount() >= 1);
    for (int s = 0; s < kSlots; ++s) {
        const int r = topIndex_ + s;
        if (r < rows_.ListCount())
            showUsedSlot(s, r, focusText);
        else
            showFreeSlot(s);
    }
    updating_ = false;
}

void TextListbox::showUsedSlot(int s, int r, bool focusText)
{
    Slot& sl = slots_[size_t(s)];
    // The caller only passes r below ListCount, so the pointer is not null.
    TextListboxRow& row = *rows_.row(r);

    setShown(sl.lblText2, true);

    showPicture(sl.picImage, row);
    setShown(sl.picImage, true);

    // Shown rows keep their texts without surrounding blanks.
    row.Text = trimBlanks(row.Text);
    row.Text2 = trimBlanks(row.Text2);

    // setText moves the cursor and emits textChanged, so it runs only when the text differs.
    if (sl.txtText->text() != row.Text)
        sl.txtText->setText(row.Text);
    if (sl.txtText2->text() != row.Text2)
        sl.txtText2->setText(row.Text2);
    if (sl.lblText->text() != row.Caption)
        sl.lblText->setText(row.Caption);
    if (sl.lblText2->text() != row.Caption2)
        sl.lblText2->setText(row.Caption2);

    setEnabledIfDifferent(sl.txtText, true);
    setEnabledIfDifferent(sl.txtText2, true);

    setBoxColours(sl.txtText, row.TextForeColor, row.TextBackColor);
    setBoxColours(sl.txtText2, row.Text2ForeColor, row.Text2BackColor);
    setLabelColours(sl.lblText2, row.Caption2ForeColor, row.Caption2BackColor);

    setMaxLengthIfDifferent(sl.txtText, row.MaxLength);
    setReadOnlyIfDifferent(sl.txtText, row.TextLocked);
    setShown(sl.txtText, true);
    setMaxLengthIfDifferent(sl.txtText2, row.MaxLength2);
    setReadOnlyIfDifferent(sl.txtText2, row.Text2Locked);
    setShown(sl.txtText2, true);

    // The checkbox and its line are shown together.
    if (sl.chkbox->isHidden()) {
        setShown(sl.Line1, true);
        setShown(sl.chkbox, true);
    }
    if (sl.chkbox->isChecked() != row.CheckboxValue)
        sl.chkbox->setChecked(row.CheckboxValue);

    setComboColours(sl.cmb, row.ComboboxForeColor, row.ComboboxBackColor);
    showComboChoice(sl.cmb, row.ComboListIndex);
    // The combo is shown only while comboboxVisibled_ is set; otherwise it is left as it is.
    if (comboboxVisibled_)
        setShown(sl.cmb, true);

    if (r == rows_.ListIndex()) {
        // Focus without pumping events: a handler run from here could change
        // the rows half-way through the redraw.
        (focusText ? sl.txtText : sl.txtText2)->setFocus(Qt::OtherFocusReason);
        if (enabledMenu_)
            setShown(sl.cmdMenu, true);
        // Row buttons need both enabledButton_ and viewAllCntl_.
        if (enabledButton_ && viewAllCntl_)
            for (QPushButton* button : sl.cmdButton)
                setShown(button, true);
    } else {
        setShown(sl.cmdMenu, false);
        for (QPushButton* button : sl.cmdButton)
            setShown(button, false);
    }

    setShown(sl.lblText, true);
    if (viewAllCntl_)
        setShown(sl.picButtonHold, true);
    nameSlot(sl, r);

    // The selected row's caption takes the highlight colours in place of its own caption colours.
    if (r == rows_.ListIndex())
        setLabelColours(sl.lblText, sysColor::HighlightText, sysColor::Highlight);
    else
        setLabelColours(sl.lblText, row.CaptionForeColor, row.CaptionBackColor);
}

// Assistive technology names a slot's controls after the row they show and
// their column's heading: "IR Command 05 Sperrzeit".
void TextListbox::nameSlot(Slot& sl, int r) const
{
    const auto head = [this](int column) { return lblCaption_[size_t(column)]->text().trimmed(); };
    const TextListboxRow* shown = rows_.row(r);
    if (!shown)
        return;
    // With a stem, row 0 is named with the number 1; otherwise the row's trimmed caption is used.
    const QString row = rowNameStem_.isEmpty() ? shown->Caption.trimmed() : form::numberedName(rowNameStem_, r + 1);
    form::nameRowControl(sl.txtText, row, head(2));
    form::nameRowControl(sl.txtText2, row, head(3));
    form::nameRowControl(sl.cmdMenu, row, head(4));
    form::nameRowControl(sl.cmb, row, head(5));
    form::nameRowControl(sl.chkbox, row, head(6));
    for (std::size_t b = 0; b < sl.cmdButton.size(); ++b)
        form::nameRowControl(sl.cmdButton[b], row, (head(7) + QStringLiteral(" %1").arg(b + 1)).trimmed());
}

void TextListbox::showFreeSlot(int s)
{
    // Resets an emptied slot to default colours, no length limit, read-only and no tooltips, so
    // nothing of the row it last showed remains.
    Slot& sl = slots_[size_t(s)];
    setShown(sl.picImage, false);
    setEnabledIfDifferent(sl.txtText, false);
    setEnabledIfDifferent(sl.txtText2, false);
    setShown(sl.cmdMenu, false);
    for (QPushButton* button : sl.cmdButton)
        setShown(button, false);
    setShown(sl.picButtonHold, false);
    setShown(sl.cmb, false);

    setLabelColours(sl.lblText, sysColor::WindowText, sysColor::Window);
    setLabelColours(sl.lblText2, sysColor::WindowText, sysColor::Window);
    for (QLineEdit* box : {sl.txtText, sl.txtText2}) {
        setBoxColours(box, sysColor::WindowText, sysColor::Window);
        if (box->maxLength() != 32767)
            box->setMaxLength(32767);
        setReadOnlyIfDifferent(box, true);
        setShown(box, false);
    }
    setShown(sl.lblText, false);
    setShown(sl.lblText2, false);
    setToolTipIfDifferent(sl.lblText, QString());
    setToolTipIfDifferent(sl.txtText, QString());
    setToolTipIfDifferent(sl.txtText2, QString());
    setComboColours(sl.cmb, sysColor::WindowText, sysColor::Window);
    setShown(sl.chkbox, false);
    setShown(sl.Line1, false);
}

void TextListbox::UpdateToolTips()
{
    for (Slot& sl : slots_) {
        const QString caption = sl.lblText->text();
        // Caption tips appear only for captions wider than kCaptionTipWidth pixels. Text tips
        // appear only for text wider than its box.
        sl.lblText->setToolTip(sl.lblText->fontMetrics().horizontalAdvance(caption) > kCaptionTipWidth
                                   ? caption
                                   : QString());
        for (QLineEdit* box : {sl.txtText, sl.txtText2}) {
            const QString text = box->text();
            box->setToolTip(box->width() < box->fontMetrics().horizontalAdvance(text) ? text
                                                                                      : QString());
        }
    }
}

void TextListbox::Clear()
{
    // Clears the rows first so the forced redraw below finds every slot free. The loop then hides
    // the button strips, row buttons and combos directly.
    rows_.Clear();
    syncScrollBar();
    updateFlash();
    const bool keep = autorefresh_;
    // The redraw runs even while autorefresh_ is off, and the caller's setting is restored
    // afterwards.
    autorefresh_ = true;
    RedrawRows(true);
    autorefresh_ = keep;
    for (Slot& sl : slots_) {
        sl.picButtonHold->hide();
        for (QPushButton* button : sl.cmdButton)
            button->hide();
        sl.cmb->hide();
        sl.picButtonHold->update();
    }
    UpdateToolTips();
}

void TextListbox::Refresh()
{
    const bool keep = autorefresh_;
    autorefresh_ = true;
    // Forces one redraw whatever autorefresh_ holds, then repaints the slot widgets and the panel.
    RedrawRows(true);
    autorefresh_ = keep;
    for (Slot& sl : slots_) {
        sl.txtText->update();
        sl.txtText2->update();
        sl.lblText->update();
        sl.lblText2->update();
    }
    picControl_->update();
}

void TextListbox::RefreshCombobox()
{
    // Every combo is refilled with the shared entries and first shows no choice. Slots with a row
    // then take that row's choice; slots past the last row keep -1.
    const int p = rows_.scrollValue();
    const bool was = updating_;
    // The flag stays up while the combos are refilled, and its old value is restored afterwards.
    updating_ = true;
    for (Slot& sl : slots_) {
        sl.cmb->clear();
        sl.cmb->addItems(rows_.comboEntries());
        sl.cmb->setCurrentIndex(-1);
    }
    for (int s = 0; s < kSlots; ++s) {
        const TextListboxRow* row = rows_.row(p + s);
        if (!row)
            continue;
        showComboChoice(slots_[size_t(s)].cmb, row->ComboListIndex);
    }
    updating_ = was;
}

} // namespace ordel
