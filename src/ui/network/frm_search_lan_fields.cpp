/*
 * Filters keys and focus for the range and MAC fields, and checks the range before a sweep.
 * eventFilter routes each event: double-clicks on the result list's viewport go to the pick
 * handler, every event of a MAC field goes to macFieldEvent, and key presses of other watched
 * objects go to rangeFieldKey. Range fields accept only what digitKey allows. MAC fields select
 * their text on focus, move on after Enter or two typed characters, and normalise all six fields
 * on focus loss. ValidateRange commits typed range values into the scroll bars, which the sweeps
 * read.
 */
#include "network/frm_search_lan.h"

#include "base/prompter.h"
#include "net/lan_field_checks.h"
#include "net/lan_search_rules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <optional>

namespace ordel {
namespace {

// The character a key press types, as a text box's key handler sees it;
// nothing for keys that type none (arrows, Delete) and for the keys that move
// the focus.
std::optional<QChar> typedCharacter(const QKeyEvent* key)
{
    // Tab and Backtab give nothing, so focus moves are never blocked.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return std::nullopt;
    if (key->key() == Qt::Key_Backspace)
        return QChar(8);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return QChar(13);
    if (key->text().isEmpty())
        return std::nullopt;
    return key->text().front();
}

} // namespace

bool frmSearchLAN::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listIPAdr->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        listIPAdrDblClick();
        return true;
    }
    for (int i = 0; i < kMacFieldCount; ++i) {
        // A MAC field returns here, so its keys never reach rangeFieldKey.
        if (watched == txtMACAdr[static_cast<std::size_t>(i)])
            return macFieldEvent(i, event);
    }
    if (event->type() == QEvent::KeyPress)
        return rangeFieldKey(watched, event);
    return QDialog::eventFilter(watched, event);
}

bool frmSearchLAN::rangeFieldKey(QObject* watched, QEvent* event)
{
    const auto fields = rangeFields();
    // Objects that are not range fields are left unfiltered.
    if (std::find(fields.begin(), fields.end(), watched) == fields.end())
        return false;
    const auto typed = typedCharacter(static_cast<QKeyEvent*>(event));
    // Returning true swallows the key. Keys that type nothing always pass; whether Backspace (8)
    // and Enter (13) pass depends on digitKey.
    return typed && !digitKey(typed->unicode());
}

bool frmSearchLAN::macFieldEvent(int field, QEvent* event)
{
    QLineEdit* box = txtMACAdr[static_cast<std::size_t>(field)];
    switch (event->type()) {
    case QEvent::FocusIn:
        // Both characters are selected so the next key replaces them.
        box->setSelection(0, 2);
        return false;
    case QEvent::FocusOut:
        normaliseMacFields();
        return false;
    case QEvent::KeyPress: {
        const auto typed = typedCharacter(static_cast<QKeyEvent*>(event));
        if (!typed)
            return false;
        if (*typed == QChar(13)) {
            // Enter moves on, wrapping from the last field (5) back to field 0.
            moveToMacField((field + 1) % kMacFieldCount);
            return true;
        }
        return !macKeyAllowed(*typed);
    }
    case QEvent::KeyRelease:
        // Moving on after two characters only when nothing is selected keeps a freshly focused
        // field, whose text is selected, from passing its focus straight on.
        if (box->text().size() == 2 && !box->hasSelectedText())
            moveToMacField((field + 1) % kMacFieldCount);
        return false;
    default: return false;
    }
}

void frmSearchLAN::moveToMacField(int field)
{
    QLineEdit* next = txtMACAdr[static_cast<std::size_t>(field)];
    next->setFocus(Qt::OtherFocusReason);
    next->setSelection(0, 2);
}

void frmSearchLAN::normaliseMacFields()
{
    for (int i = 0; i < kMacFieldCount; ++i) {
        QLineEdit* box = txtMACAdr[static_cast<std::size_t>(i)];
        // Each field is normalised by its position, and only changed texts are written back.
        const QString shown = normalisedMacField(box->text(), i);
        if (shown != box->text())
            box->setText(shown);
    }
}

bool frmSearchLAN::ValidateRange()
{
    const auto fields = rangeFields();
    const auto bars = rangeBars();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<int> value = rangeFieldValue(fields[i]->text());
        // At the first invalid field the check stops: an error is shown and the field is reset to
        // its bar's value. Earlier fields keep the values already committed to their bars.
        if (!value) {
            prompter().error(rangeFieldMessage(int(i)));
            fields[i]->setText(QString::number(bars[i]->Value()));
            return false;
        }
        bars[i]->SetValue(*value);
        fields[i]->setText(QString::number(*value));
    }
    // A reversed range, such as start 200 and end 100, is refused, although the bars keep the new
    // values.
    if (VSDotEnd->Value() < VSDotStart->Value()) {
        prompter().error(rangeOrderMessage());
        return false;
    }
    return true;
}

} // namespace ordel
