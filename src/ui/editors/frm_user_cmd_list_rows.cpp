// The rows of the user command editor: showing a page, the reactions of the
// row controls and writing a row into the project.
#include "editors/frm_user_cmd_list.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "editors/row_line_edit.h"
#include "model/hex_text.h"
#include "model/project_state.h"
#include "model/text_helpers.h"
#include "usercmd/user_command_check.h"
#include "usercmd/user_command_row.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace ordel {
namespace {

// Typing limits for the description and character boxes; setBoxText raises a box's limit to the
// length of a longer text set by the program, so a stored text is shown whole.
constexpr int kTypedInfoChars = 24;
constexpr int kTypedAsciiChars = 30;

// Sets a box's text whole: the length limit holds for typing only.
void setBoxText(QLineEdit* box, const QString& text, int typedLimit)
{
    // The limit becomes the larger of the typing limit and the text's length: a 40-character text
    // in a box typed up to 24 gets a limit of 40, so setText keeps all of it.
    box->setMaxLength(std::max<int>(typedLimit, int(text.size())));
    // An equal text is left alone, so the box and its caret stay as they are when nothing changes.
    if (box->text() != text)
        box->setText(text);
}

// The main Return key and the keypad Enter both count as Enter.
bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

// Fills every row of the page from the project, each row from the command commandOf maps it to,
// numbered from one on screen.
void frmUserCmdList::ShowUserCmdPage()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Showing a page changes nothing in the project: the rows' reactions
    // (which store the row, and let the description follow the characters)
    // wait for the user's own edits.
    const bool suppressed = mSuppressEvents;
    // The earlier value is put back at the end, so a call made while events are already suppressed
    // leaves them suppressed.
    mSuppressEvents = true;
    const UserCommand& shown = state_.ProjectData.UserCommand;
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const int k = commandOf(r);
        const auto c = static_cast<std::size_t>(k);
        lblNumber[i]->setText(QString::number(k + 1));
        nameRowControls(r);
        setBoxText(txtInfo[i], fromCp1252(ShownFieldText(shown.Description[c])), kTypedInfoChars);
        chkCom1Out[i]->setChecked(shown.Com1Enable[c] != 0);
        chkCom2Out[i]->setChecked(shown.Com2Enable[c] != 0);
        // setHexText also records the text as the row's accepted text, which the length check in
        // hexTextChanged compares against.
        setHexText(r, QString::fromLatin1(shownHexText(shown, k)));
        // Rebuilds rowBytes_ and shownAscii_ from the hex text just set, and shows the characters.
        showBytesInAscii(r);
        cmbDelay[i]->setCurrentIndex(lockTimeEntry(shown.LockTime[c]));
        applyLockColour(cmbDelay[i]);
    }
    mSuppressEvents = suppressed;
    // The port warnings are updated once, after all rows and outside the suppression.
    UpdatePortWarnings();
    QGuiApplication::restoreOverrideCursor();
}

// Reads every control of the row and writes the whole row, whichever control changed; rows outside
// 0..kRows-1 are ignored.
void frmUserCmdList::StoreUserCmdRow(int r)
{
    if (r < 0 || r >= kRows)
        return;
    const auto i = static_cast<std::size_t>(r);
    UserCommandRow row;
    row.description = toCp1252(txtInfo[i]->text());
    row.hexText = toCp1252(txtUserHEX[i]->text());
    // A lock list with no entry chosen (index -1) is stored as 0.
    row.lockTime = static_cast<uint8_t>(std::max(0, cmbDelay[i]->currentIndex()));
    row.com1 = chkCom1Out[i]->isChecked();
    row.com2 = chkCom2Out[i]->isChecked();
    storeUserCommand(state_.ProjectData.UserCommand, commandOf(r), row);
}

// A row's warning bar for a port shows when the row has bytes and that port is not ticked; a hex
// box holding only blanks shows no warning.
void frmUserCmdList::UpdatePortWarnings()
{
    for (std::size_t i = 0; i < kRows; ++i) {
        const bool hasBytes = !txtUserHEX[i]->text().trimmed().isEmpty();
        const std::pair<QPushButton*, QFrame*> ports[2] = {{chkCom1Out[i], shpCom1OutWarn[i]},
                                                            {chkCom2Out[i], shpCom2OutWarn[i]}};
        for (const auto& [toggle, bar] : ports) {
            const bool warn = hasBytes && !toggle->isChecked();
            // The bar is touched only when its state is wrong: hidden while it should warn, or
            // shown while it should not.
            if (bar->isHidden() == warn)
                bar->setVisible(warn);
        }
    }
}

void frmUserCmdList::setHexText(int r, const QString& text)
{
    const auto i = static_cast<std::size_t>(r);
    // The change is counted in settingHex_, which makes hexTextChanged skip its length check for
    // text the program sets.
    ++settingHex_;
    setBoxText(txtUserHEX[i], text, kUserCommandHexChars);
    --settingHex_;
    acceptedHex_[i] = txtUserHEX[i]->text();
}

// HexToAscii with false gives the row's bytes, with true the text shown for them; both are kept
// for the character editing and the change checks.
void frmUserCmdList::showBytesInAscii(int r)
{
    const auto i = static_cast<std::size_t>(r);
    const QByteArray hex = toCp1252(txtUserHEX[i]->text());
    rowBytes_[i] = HexToAscii(hex, false);
    shownAscii_[i] = fromCp1252(HexToAscii(hex, true));
    setBoxText(txtUserASC[i], shownAscii_[i], kTypedAsciiChars);
}

// Puts the earlier text back and the caret where the insertion began. Example: earlier text of 2
// characters, 3 pasted at position 1, so the text has 5 and the caret stands at 4: back is 4 - (5
// - 2) = 1, clamped to 0..2.
void frmUserCmdList::takeBackTooLong(int r, QLineEdit* box, const QString& previous)
{
    const qsizetype back = box->cursorPosition() - (box->text().size() - previous.size());
    ++settingHex_;
    box->setText(previous);
    --settingHex_;
    box->setCursorPosition(int(std::clamp<qsizetype>(back, 0, previous.size())));
    // The warning names the command numbered from one.
    prompter().warn(commandTooLongText(commandOf(r) + 1));
}

void frmUserCmdList::hexTextChanged(int r)
{
    if (mSuppressEvents || closing_)
        return;
    const auto i = static_cast<std::size_t>(r);
    RowLineEdit* box = txtUserHEX[i];
    const QString text = box->text();
    // The text after FilterHexChars; when it differs from the box, the box gets it below.
    const QString filtered = QString::fromLatin1(FilterHexChars(toCp1252(text), false));
    const int caret = box->cursorPosition();
    // The module holds 28 bytes of a command: a typed or pasted text that
    // makes it longer is taken back.
    if (settingHex_ == 0 && hexTextByteCount(filtered.toLatin1()) > kUserCommandMaxBytes &&
        hexTextByteCount(filtered.toLatin1()) > hexTextByteCount(acceptedHex_[i].toLatin1())) {
        takeBackTooLong(r, box, acceptedHex_[i]);
        return;
    }
    if (filtered != text) {
        // Runs this step again for the cleaned text.
        ++settingHex_;
        box->setText(filtered);
        --settingHex_;
        // The caret keeps its index, but not past the end of the shorter text.
        box->setCursorPosition(std::min<int>(caret, int(filtered.size())));
        return;
    }
    // Only a text that passed the filter and the length check becomes the accepted text.
    acceptedHex_[i] = text;
    hexReaction(r, false);
}

// Called with enterReleased false from each accepted hex change; with true it also reformats the
// box through hexLeft before the row is stored.
void frmUserCmdList::hexReaction(int r, bool enterReleased)
{
    if (mSuppressEvents || closing_)
        return;
    const auto i = static_cast<std::size_t>(r);
    const QByteArray before = rowBytes_[i];
    showBytesInAscii(r);
    // The description follows the characters only when the bytes changed: a
    // key that edits nothing leaves the description as the user wrote it.
    if (chkDesc->isChecked() && rowBytes_[i] != before)
        setBoxText(txtInfo[i], fromCp1252(StripControlChars(toCp1252(shownAscii_[i]))), kTypedInfoChars);
    if (enterReleased)
        hexLeft(r);
    // Each hex reaction sets both port ticks from the box: text ticks both ports, an empty box
    // clears both, whatever the user chose before.
    const bool hasText = !txtUserHEX[i]->text().isEmpty();
    chkCom1Out[i]->setChecked(hasText);
    chkCom2Out[i]->setChecked(hasText);
    StoreUserCmdRow(r);
    UpdatePortWarnings();
}

void frmUserCmdList::hexLeft(int r)
{
    if (mSuppressEvents || closing_)
        return;
    const QString text = txtUserHEX[static_cast<std::size_t>(r)]->text();
    // FormatHexPairs rewrites the text, and setHexText makes the result the accepted text.
    setHexText(r, QString::fromLatin1(FormatHexPairs(toCp1252(text), false)));
}

// Returns true to swallow the key, as the row box's keyPressFilter expects.
bool frmUserCmdList::hexKeyPress(int r, QKeyEvent* e)
{
    if (isEnter(e)) {
        // Enter moves to the next row's description; from the last row it turns to the next page,
        // the last page wrapping to the first through % kPages, and focuses the first row.
        if (r < kRows - 1) {
            txtInfo[static_cast<std::size_t>(r + 1)]->setFocus();
        } else {
            VScroll1->setValue((page() + 1) % kPages);
            txtInfo[0]->setFocus();
        }
        return true;
    }
    // Control key combinations type characters too: the clipboard
    // shortcuts do nothing here.
    const Qt::KeyboardModifiers mods = e->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && e->key() >= Qt::Key_Space &&
        e->key() <= Qt::Key_AsciiTilde)
        return true;
    const QString typed = e->text();
    if (typed.isEmpty())
        return false;
    // Compared in upper case, so hex digits of either case, the blank, Backspace and Escape reach
    // the box; every other typed character is swallowed, while keys typing no text passed at the
    // check above.
    const QChar c = typed.front().toUpper();
    if (c == u'\b' || c == QChar(0x1B) || QStringLiteral("0123456789ABCDEF ").contains(c))
        return false;
    return true;
}

// A double-click on a hex pair selects its character in the character box.
void frmUserCmdList::hexDoubleClick(int r)
{
    const auto i = static_cast<std::size_t>(r);
    const RowLineEdit* box = txtUserHEX[i];
    const qsizetype selected = box->selectedText().size();
    if (selected != 2 && selected != 3)
        return;
    // A pair starts every third character, so its start divided by 3, rounded, is the character's
    // index: "41 42 43" with "42" selected starts at 3 and gives 1.
    const int position = int(std::nearbyint(box->selectionStart() / 3.0));
    txtUserASC[i]->setFocus();
    txtUserASC[i]->setSelection(position, 1);
}

void frmUserCmdList::asciiEdited(int r)
{
    if (mSuppressEvents || closing_)
        return;
    const auto i = static_cast<std::size_t>(r);
    RowLineEdit* box = txtUserASC[i];
    const QString now = box->text();
    // Moving the caret or pressing a key that types nothing leaves the
    // bytes alone, a 00 byte (shown as "|") included.
    if (now == shownAscii_[i])
        return;
    const int caret = box->cursorPosition();
    // The new bytes come from the old bytes and shown text, the edited text and the caret.
    const QByteArray bytes = bytesAfterCharacterEdit(rowBytes_[i], shownAscii_[i], now, caret);
    // As in hexTextChanged, only a change that grows the bytes past the limit is refused.
    if (bytes.size() > kUserCommandMaxBytes && bytes.size() > rowBytes_[i].size()) {
        takeBackTooLong(r, box, shownAscii_[i]);
        return;
    }
    // The hex box gets the new bytes, and the character box is redrawn from them, which can differ
    // from what was typed.
    setHexText(r, QString::fromLatin1(AsciiToHex(bytes, false)));
    showBytesInAscii(r);
    // StoreUserCmdRow is called here only together with the description update.
    if (chkDesc->isChecked()) {
        setBoxText(txtInfo[i], fromCp1252(StripControlChars(toCp1252(shownAscii_[i]))), kTypedInfoChars);
        StoreUserCmdRow(r);
    }
    // The caret is put back after the redraw, clamped to the new text.
    box->setCursorPosition(std::min<int>(caret, int(box->text().size())));
}

// Enter leads from the character box to the hex box, as it leads from the description to the
// characters; from the hex box it goes on to the next row.
bool frmUserCmdList::asciiKeyPress(int r, QKeyEvent* e)
{
    if (!isEnter(e))
        return false;
    txtUserHEX[static_cast<std::size_t>(r)]->setFocus();
    return true;
}

bool frmUserCmdList::infoKeyPress(int r, QKeyEvent* e)
{
    if (!isEnter(e))
        return false;
    txtUserASC[static_cast<std::size_t>(r)]->setFocus();
    return true;
}

void frmUserCmdList::lockReaction(int r)
{
    if (mSuppressEvents || closing_)
        return;
    applyLockColour(cmbDelay[static_cast<std::size_t>(r)]);
    StoreUserCmdRow(r);
}

// The port lock time goes straight into DeviceInfo.ComLockTime, not through a row; a list with no
// entry (index -1) changes nothing.
void frmUserCmdList::portLockChosen(int i)
{
    if (mSuppressEvents || closing_)
        return;
    QComboBox* box = cmbDelayCOM[static_cast<std::size_t>(i)];
    if (box->currentIndex() < 0)
        return;
    state_.ProjectData.DeviceInfo.ComLockTime[static_cast<std::size_t>(i)] = static_cast<uint8_t>(box->currentIndex());
    applyLockColour(box);
}

// A tick changes both the stored row and whether that port's warning shows.
void frmUserCmdList::toggleReaction(int r)
{
    if (mSuppressEvents || closing_)
        return;
    StoreUserCmdRow(r);
    UpdatePortWarnings();
}

} // namespace ordel
