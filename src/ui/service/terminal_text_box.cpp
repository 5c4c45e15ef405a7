#include "service/terminal_text_box.h"

#include <QTextCursor>

namespace ordel {
namespace {

// Each character of a view text is one character of the box, except an LF
// that follows a CR: the CR already stands for the pair's break.
bool joinsBreak(QChar before, QChar c)
{
    return c == u'\n' && before == u'\r';
}

// The box's text for a chunk of view text that follows `before` (the last
// character shown so far, or none).
QString shownChunk(const QString& chunk, QChar before)
{
    QString shown;
    shown.reserve(chunk.size());
    for (QChar c : chunk) {
        if (!joinsBreak(before, c))
            shown += c == u'\r' ? QChar(u'\n') : c;
        before = c;
    }
    return shown;
}

} // namespace

TerminalTextBox::TerminalTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Read-only, but the caret shows where new text arrives and text can be
    // selected and copied.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QString TerminalTextBox::shownText(const QString& viewText)
{
    return shownChunk(viewText, QChar());
}

void TerminalTextBox::setView(TerminalTextModel* view)
{
    if (view_)
        disconnect(view_, nullptr, this, nullptr);
    view_ = view;
    shadow_.clear();
    QPlainTextEdit::clear();
    if (!view)
        return;
    connect(view, &TerminalTextModel::appended, this, &TerminalTextBox::viewAppended);
    connect(view, &TerminalTextModel::frontDropped, this, &TerminalTextBox::viewFrontDropped);
    connect(view, &TerminalTextModel::cleared, this, &TerminalTextBox::viewCleared);
    shadow_ = view->text();
    setPlainText(shownText(shadow_));
    caretToEnd();
}

void TerminalTextBox::viewAppended(const QString& chunk)
{
    const QString shown = shownChunk(chunk, shadow_.isEmpty() ? QChar() : shadow_.back());
    shadow_ += chunk;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    caretToEnd();
}

void TerminalTextBox::viewFrontDropped(qsizetype count)
{
    count = std::min(count, shadow_.size());
    if (count <= 0)
        return;
    // The box holds one character less for every CR LF pair inside the
    // dropped part. A pair cut in two leaves its LF as a break of its own,
    // shown by the character that stood for the pair.
    qsizetype shownCount = count;
    for (qsizetype i = 1; i < count; ++i)
        if (joinsBreak(shadow_.at(i - 1), shadow_.at(i)))
            --shownCount;
    if (count < shadow_.size() && joinsBreak(shadow_.at(count - 1), shadow_.at(count)))
        --shownCount;
    shadow_.remove(0, count);
    if (shownCount > 0) {
        QTextCursor cursor(document());
        cursor.setPosition(static_cast<int>(shownCount), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    caretToEnd();
}

void TerminalTextBox::viewCleared()
{
    shadow_.clear();
    QPlainTextEdit::clear();
}

void TerminalTextBox::caretToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace ordel
