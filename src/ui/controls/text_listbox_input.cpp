// The row list's input side: clicks, keys, the row menu and the scroll bar,
// with the signals they emit.
#include "base/cp1252.h"
#include "controls/key_codes.h"
#include "controls/text_listbox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace ordel {

// children_ maps each watched child widget to its column and to its slot or header index; any
// other object goes straight to QWidget.
bool TextListbox::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = children_.constFind(watched);
    if (it == children_.constEnd())
        return QWidget::eventFilter(watched, event);
    const ChildRef ref = it.value();

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only left-button presses count; other buttons pass on unhandled.
        if (mouse->button() != Qt::LeftButton)
            break;
        // A header label reports its own index; a scroll bar press does nothing here, and any
        // other column runs clickStep for its slot.
        if (ref.column == Column::Head) {
            emit HeadCaptionClick(qint16(ref.index));
        } else if (ref.column != Column::ScrollBar) {
            clickStep(ref.index, ref.column);
        }
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // A double click on the picture emits DblClickEx, and one on the captions or text boxes
        // emits DblClick; other columns emit nothing.
        if (ref.column == Column::Image)
            emit DblClickEx();
        else if (ref.column == Column::Caption || ref.column == Column::Text ||
                 ref.column == Column::Text2 || ref.column == Column::Caption2)
            emit DblClick();
        break;
    }
    case QEvent::KeyPress:
        // forwardingKey_ is set while textKeyPress sends a replacement key to the box, so that
        // event reaches the box instead of being handled again. A true return consumes the event.
        if ((ref.column == Column::Text || ref.column == Column::Text2) && !forwardingKey_)
            return textKeyPress(ref.index, ref.column == Column::Text2,
                                static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped, so a held key gives a single key-up.
        if (key->isAutoRepeat())
            break;
        // A key release on the scroll bar (keyboard scrolling) repaints the slots unless updating_
        // is set.
        if (ref.column == Column::Text || ref.column == Column::Text2) {
            textKeyRelease(ref.index, ref.column == Column::Text2, key);
        } else if (ref.column == Column::ScrollBar && !updating_) {
            RedrawRows(true);
            UpdateToolTips();
        }
        break;
    }
    default:
        break;
    }
    // Every handled event except a consumed KeyPress still goes on to the watched widget.
    return QWidget::eventFilter(watched, event);
}

void TextListbox::clickStep(int slot, Column column)
{
    // A click on a slot with no row behind it is ignored.
    if (!rows_.slotHasRow(slot))
        return;
    // Signals run connected slots synchronously, and a slot may delete the list, so self is
    // checked after each emit.
    QPointer<TextListbox> self(this);
    // A pending leave is reported before the selection moves; a click in the second text box
    // reports it as TextLeaving2.
    if (const std::optional<int> left = rows_.takeLeaving()) {
        if (column == Column::Text2)
            emit TextLeaving2(*left);
        else
            emit TextLeaving(*left);
        if (!self)
            return;
    }
    // The clicked slot's row is selected before the widgets are read, so the copy below goes to
    // that row.
    rows_.selectRow(rows_.rowOfSlot(slot));

    const Slot& sl = slots_[size_t(slot)];
    if (TextListboxRow* row = rows_.row(rows_.ListIndex())) {
        // The check box or drop-down has already changed by the time of the press, so its new
        // state is copied into the row.
        if (column == Column::Check)
            row->CheckboxValue = sl.chkbox->isChecked();
        else if (column == Column::Combo)
            row->ComboListIndex = qint16(sl.cmb->currentIndex());
    }

    // Clicks on Text2, on the check box and on the drop-down keep their focus; any other click
    // passes true to RedrawRows.
    const bool focusText = !(column == Column::Text2 || column == Column::Check ||
                             column == Column::Combo);
    RedrawRows(focusText);

    if (column == Column::Caption2)
        emit ClickCaption2();
    else
        emit Click();
}

void TextListbox::rowButtonClicked(int slot, int button)
{
    // updating_ is set during key navigation, so button clicks are dropped until it ends.
    if (updating_)
        return;
    QPointer<TextListbox> self(this);
    // Treated as a click on Caption2: the row is selected and ClickCaption2 is emitted before the
    // button signal.
    clickStep(slot, Column::Caption2);
    if (!self)
        return;
    // Button 3, or any other index, maps to Button4Click.
    const qint32 index = rows_.ListIndex();
    switch (button) {
    case 0: emit Button1Click(index); break;
    case 1: emit Button2Click(index); break;
    case 2: emit Button3Click(index); break;
    default: emit Button4Click(index); break;
    }
}

int TextListbox::runMenu(QMenu& menu)
{
    // An installed runner replaces the real popup.
    if (menuRunner_)
        return menuRunner_(menu);
    const QAction* chosen = menu.exec(QCursor::pos());
    // Each action carries its entry id as data, so dismissing the menu and choosing an entry with
    // id 0 both return 0.
    return chosen ? chosen->data().toInt() : 0;
}

void TextListbox::menuButtonClicked()
{
    if (updating_)
        return;
    QPointer<TextListbox> self(this);
    if (const std::optional<int> left = rows_.takeLeaving()) {
        emit TextLeaving(*left);
        if (!self)
            return;
    }
    // rows_.rowMenu is read after BeforeMenuShow, so menu captions the host sets in that signal
    // are shown.
    emit BeforeMenuShow(rows_.ListIndex());
    if (!self)
        return;

    const QList<RowMenuEntry> entries = rows_.rowMenu();
    // With no entries, no menu appears and AfterMenuShow is not emitted.
    if (entries.isEmpty())
        return;
    int chosen = 0;
    {
        // The menu is a stack object, destroyed before self is checked again.
        QMenu menu(picControl_);
        for (const RowMenuEntry& entry : entries) {
            if (entry.kind == RowMenuEntry::Separator) {
                menu.addSeparator();
                continue;
            }
            QAction* action = menu.addAction(entry.text);
            action->setData(entry.id);
            // Only Command entries can be chosen; the others show disabled.
            action->setEnabled(entry.kind == RowMenuEntry::Command);
        }
        chosen = runMenu(menu);
    }
    if (!self)
        return;
    emit AfterMenuShow(rows_.ListIndex(), chosen);
}

bool TextListbox::textKeyPress(int slot, bool second, QKeyEvent* event)
{
    // Tab and Backtab go to the usual focus handling.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    QPointer<TextListbox> self(this);
    QLineEdit* box = second ? slots_[size_t(slot)].txtText2 : slots_[size_t(slot)].txtText;
    // A key with no key code gives 0, and textKeyDown is then skipped.
    const int original = keyCodeFromQtKey(event->key());
    const int shift = shiftMaskFromModifiers(event->modifiers());
    int key = original;
    if (!updating_ && original != 0)
        key = textKeyDown(slot, second, original, shift);
    if (!self)
        return true;

    const QString typed = event->text();
    if (!typed.isEmpty()) {
        const QString first = typed.left(1);
        // The first typed character becomes its cp1252 byte read unsigned; 'A' gives 65.
        const qint16 before = qint16(uchar(toCp1252(first).at(0)));
        qint16 ascii = before;
        const qint32 row = rows_.rowOfSlot(slot);
        if (second)
            emit KeyPress2(ascii, row);
        else
            emit KeyPress(ascii, row);
        if (!self)
            return true;
        // The host may change ascii; both 13 and 0 swallow the key.
        if (ascii == 13)
            ascii = 0;
        if (ascii == 0)
            return true;
        // Control characters the host left unchanged reach the box as usual.
        if (ascii < 32 && ascii == before)
            return false; // editing keys (backspace, ctrl combinations) work as usual
        // The box gets the cp1252 character directly when the host changed it, when KeyDown
        // cancelled the key (key 0), or when the typed text is not cp1252.
        if (ascii != before || key == 0 || !isCp1252(first)) {
            box->insert(fromCp1252(QByteArray(1, char(ascii & 0xFF))));
            return true;
        }
        return false;
    }

    // A key without text that nobody changed goes on to the box.
    if (key == original)
        return false;
    // A key set to 0 is swallowed.
    if (key != 0) {
        // The host turned the key into another one: the box gets that one.
        QKeyEvent replaced(QEvent::KeyPress, qtKeyFromKeyCode(key), event->modifiers());
        forwardingKey_ = true;
        QCoreApplication::sendEvent(box, &replaced);
        forwardingKey_ = false;
    }
    return true;
}

int TextListbox::textKeyDown(int slot, bool second, int key, int shift)
{
    QPointer<TextListbox> self(this);
    // updating_ makes rowButtonClicked, menuButtonClicked and scrollValueChanged return early
    // while navigation redraws.
    updating_ = true;
    // Up, Down and Return first report that the current row is being left.
    if (key == keyCode::Up || key == keyCode::Down || key == keyCode::Return) {
        if (second)
            emit TextLeaving2(rows_.ListIndex());
        else
            emit TextLeaving(rows_.ListIndex());
        if (!self)
            return 0;
    }

    auto moved = [&](bool focusText) {
        syncScrollBar();
        RedrawRows(focusText);
        if (second)
            emit Click2();
        else
            emit Click();
    };

    // Up moves the selection and refocuses the text only when the key came from the first box.
    if (key == keyCode::Up) {
        if (rows_.moveUp(slot))
            moved(!second);
        key = 0;
    } else if (key == keyCode::Down || (second && key == keyCode::Return)) {
        // In the second box Return acts as Down and refocuses the text; a Down from the second box
        // does not refocus.
        const bool enter = key == keyCode::Return;
        if (rows_.moveDown(slot))
            moved(second ? enter : true);
        key = 0;
    } else if (key == keyCode::Return) {
        // Return in the first box moves focus to the second box of the same slot.
        slots_[size_t(slot)].txtText2->setFocus(Qt::OtherFocusReason);
        key = 0;
    }
    if (!self)
        return 0;
    updating_ = false;

    // Any key not used for navigation goes to the host as KeyDown; the host may replace the code,
    // and 0 cancels it.
    if (key != 0) {
        qint16 code = qint16(key);
        const qint32 row = rows_.rowOfSlot(slot);
        if (second)
            emit KeyDown2(code, qint16(shift), row);
        else
            emit KeyDown(code, qint16(shift), row);
        key = code;
    }
    return key;
}

void TextListbox::textKeyRelease(int slot, bool second, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return;
    // A release on a slot without a row is ignored.
    const int row = rows_.rowOfSlot(slot);
    if (!rows_.isRow(row))
        return;
    // Key-up selects the row and copies the box's text into it, so the row holds what was typed.
    rows_.selectRow(row);
    const Slot& sl = slots_[size_t(slot)];
    TextListboxRow* data = rows_.row(row);
    if (second)
        data->Text2 = sl.txtText2->text();
    else
        data->Text = sl.txtText->text();
    UpdateToolTips();
    qint16 code = qint16(keyCodeFromQtKey(event->key()));
    const qint16 shift = qint16(shiftMaskFromModifiers(event->modifiers()));
    if (second)
        emit KeyUp2(code, shift, row);
    else
        emit KeyUp(code, shift, row);
}

void TextListbox::scrollValueChanged(int value)
{
    // updating_ skips the value changes caused while the list syncs the bar itself.
    if (updating_)
        return;
    rows_.setScrollValue(value);
    RedrawRows(true);
    UpdateToolTips();
    // Scroll is emitted only while the thumb is being dragged.
    if (VScroll1_->isSliderDown())
        emit Scroll();
}

} // namespace ordel
