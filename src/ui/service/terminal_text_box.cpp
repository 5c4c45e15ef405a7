#include "service/terminal_text_box.h"

#include "service/terminal_document_layout.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>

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
    QString shown(chunk.size(), Qt::Uninitialized);
    QChar* at = shown.data();
    for (QChar c : chunk) {
        if (!joinsBreak(before, c))
            *at++ = c == u'\r' ? QChar(u'\n') : c;
        before = c;
    }
    shown.truncate(at - shown.constData());
    return shown;
}

// The characters of a line of the box, without its break.
qsizetype lineLength(const QTextBlock& line)
{
    return line.length() - 1;
}

} // namespace

TerminalTextBox::TerminalTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    auto* doc = new QTextDocument(this);
    layout_ = new TerminalDocumentLayout(doc);
    doc->setDocumentLayout(layout_);
    setDocument(doc);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Read-only, but the text can be selected and copied.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    flushTimer_ = new QTimer(this);
    flushTimer_->setObjectName(QStringLiteral("flushTimer"));
    flushTimer_->setSingleShot(true);
    flushTimer_->setInterval(kFlushDelayMs);
    connect(flushTimer_, &QTimer::timeout, this, &TerminalTextBox::flush);
}

QString TerminalTextBox::shownText(const QString& viewText)
{
    return shownChunk(viewText, QChar());
}

QString TerminalTextBox::shownViewText() const
{
    QString text;
    std::size_t i = 0;
    for (QTextBlock line = document()->firstBlock(); line.isValid(); line = line.next(), ++i) {
        text += line.text();
        if (i < continued_.size() && !continued_[i])
            text += u'\n';
    }
    return text;
}

void TerminalTextBox::setView(TerminalTextModel* view)
{
    if (view_)
        disconnect(view_, nullptr, this, nullptr);
    view_ = view;
    viewCleared();
    if (!view)
        return;
    connect(view, &TerminalTextModel::appended, this, &TerminalTextBox::viewAppended);
    connect(view, &TerminalTextModel::frontDropped, this, &TerminalTextBox::viewFrontDropped);
    connect(view, &TerminalTextModel::cleared, this, &TerminalTextBox::viewCleared);
    viewAppended(view->text());
    flush();
}

void TerminalTextBox::viewAppended(const QString& chunk)
{
    pendingText_ += shownChunk(chunk, shadow_.isEmpty() ? QChar() : shadow_.back());
    shadow_ += chunk;
    scheduleFlush();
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
    pendingDrop_ += shownCount;
    scheduleFlush();
}

void TerminalTextBox::viewCleared()
{
    shadow_.clear();
    pendingText_.clear();
    pendingDrop_ = 0;
    flushTimer_->stop();
    continued_.clear();
    QPlainTextEdit::clear();
}

void TerminalTextBox::scheduleFlush()
{
    if (!flushTimer_->isActive())
        flushTimer_->start();
}

void TerminalTextBox::flush()
{
    flushTimer_->stop();
    if (pendingDrop_ == 0 && pendingText_.isEmpty())
        return;
    const int top = firstVisibleBlock().blockNumber();
    const int linesBefore = document()->blockCount();
    layout_->beginQuietChange();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // Drops take the oldest text first: what the box shows, then the front
    // of what came since.
    const qsizetype dropped = dropShown(cursor, pendingDrop_);
    const int removedLines = linesBefore - document()->blockCount();
    pendingText_.remove(0, pendingDrop_ - dropped);
    if (dropped > 0 && !pendingText_.isEmpty())
        layout_->expectAppendFrom(document()->characterCount() - 1);
    appendShown(cursor, pendingText_);
    cursor.endEditBlock();
    layout_->expectAppendFrom(-1);
    repaintChanges(top, removedLines, linesBefore - 1 - removedLines, dropped > 0);
    layout_->endQuietChange();
    pendingText_.clear();
    pendingDrop_ = 0;
    caretToEnd();
}

qsizetype TerminalTextBox::dropShown(QTextCursor& cursor, qsizetype count)
{
    qsizetype done = 0;
    qsizetype boxChars = 0;
    std::size_t wholeLines = 0;
    for (QTextBlock line = document()->firstBlock(); line.isValid() && done < count; line = line.next()) {
        const qsizetype length = lineLength(line);
        const qsizetype left = count - done;
        if (!line.next().isValid()) {
            const qsizetype take = std::min(length, left);
            boxChars += take;
            done += take;
            break;
        }
        // A continued line's end stands for no character of the view.
        const qsizetype lineCount = length + (continued_[wholeLines] ? 0 : 1);
        if (left < lineCount) {
            boxChars += left;
            done = count;
            break;
        }
        boxChars += length + 1;
        done += lineCount;
        ++wholeLines;
    }
    continued_.erase(continued_.begin(), continued_.begin() + static_cast<std::ptrdiff_t>(wholeLines));
    if (boxChars > 0) {
        cursor.setPosition(0);
        cursor.setPosition(static_cast<int>(boxChars), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return done;
}

void TerminalTextBox::appendShown(QTextCursor& cursor, const QString& text)
{
    if (text.isEmpty())
        return;
    qsizetype column = lineLength(document()->lastBlock());
    QString lines(text.size() + text.size() / kShownLineLength + 1, Qt::Uninitialized);
    QChar* at = lines.data();
    for (QChar c : text) {
        if (c == u'\n') {
            *at++ = c;
            continued_.push_back(false);
            column = 0;
            continue;
        }
        if (column >= kShownLineLength) {
            *at++ = u'\n';
            continued_.push_back(true);
            column = 0;
        }
        *at++ = c;
        ++column;
    }
    lines.truncate(at - lines.constData());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(lines);
}

// The lines that stay keep their pixels: they move up by the lines that left
// the top of the box (Qt's own scrolling moves pixels the same way), and
// only the changed lines from firstChangedLine on and a changed first line
// are painted again. `top` is the first line the box showed before the
// change, counted before it.
void TerminalTextBox::repaintChanges(int top, int removedLines, int firstChangedLine, bool firstLineChanged)
{
    QWidget* area = viewport();
    if (!area->isVisible())
        return;
    const QTextBlock first = firstVisibleBlock();
    if (removedLines > 0) {
        // Up by the lines that stood at the top of the box before the change
        // and now stand above it; whole pixels only.
        qreal shift = 0;
        if (top > removedLines && first.isValid()) {
            for (QTextBlock line = document()->findBlockByNumber(top - removedLines); line.isValid() && line != first;
                 line = line.next())
                shift += blockBoundingRect(line).height();
        }
        if (shift <= 0 || shift >= area->height() || shift != std::floor(shift)) {
            area->update();
            return;
        }
        area->scroll(0, -static_cast<int>(shift));
    }
    if (!first.isValid()) {
        area->update();
        return;
    }
    qreal y = contentOffset().y();
    if (firstLineChanged && first.blockNumber() == 0)
        area->update(QRect(0, 0, area->width(), static_cast<int>(std::ceil(y + blockBoundingRect(first).height()))));
    for (QTextBlock line = first; line.isValid() && line.blockNumber() < firstChangedLine && y < area->height();
         line = line.next())
        y += blockBoundingRect(line).height();
    if (y < area->height()) {
        const int from = std::max(0, static_cast<int>(std::floor(y)));
        area->update(QRect(0, from, area->width(), area->height() - from));
    }
}

namespace {

// The glyphs of a run that reach into [left, right): those whose cells
// overlap it and one more at each side, for glyphs reaching over their cell.
// The run's glyphs stand from left to right.
QGlyphRun glyphsBetween(const TerminalDocumentLayout::Run& run, qreal left, qreal right)
{
    const QList<QPointF>& positions = run.positions;
    auto startsAfter = [](qreal x, const QPointF& p) { return x < p.x(); };
    const auto first = std::upper_bound(positions.begin(), positions.end(), left, startsAfter);
    const auto beyond = std::upper_bound(first, positions.end(), right, startsAfter);
    const qsizetype from = std::max<qsizetype>(0, first - positions.begin() - 2);
    const qsizetype to = std::min<qsizetype>(positions.size(), beyond - positions.begin() + 1);
    QGlyphRun part = run.glyphs;
    if (to > from)
        part.setRawData(run.indexes.constData() + from, positions.constData() + from, static_cast<int>(to - from));
    else
        part.setRawData(nullptr, nullptr, 0);
    return part;
}

} // namespace

// As QPlainTextEdit paints, but each line draws only its characters in the
// painted area (one more at each side for glyphs reaching over their cell),
// from the glyphs the line keeps. With a selection the base class paints:
// this box has no other formats.
void TerminalTextBox::paintEvent(QPaintEvent* event)
{
    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    if (!context.selections.isEmpty()) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.setClipRect(area);
    painter.setPen(context.palette.color(QPalette::Text));
    const bool showsCaret = textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByKeyboard);
    QPointF offset = contentOffset();
    for (QTextBlock line = firstVisibleBlock(); line.isValid() && offset.y() <= area.bottom(); line = line.next()) {
        const QRectF bounds = blockBoundingRect(line).translated(offset);
        if (line.isVisible() && bounds.bottom() >= area.top()) {
            const qreal left = area.left() - offset.x();
            const qreal right = area.right() + 1 - offset.x();
            const TerminalDocumentLayout::Rows& rows = layout_->glyphs(line);
            for (const TerminalDocumentLayout::Run& run : rows.runs)
                painter.drawGlyphRun(offset, rows.leftToRight ? glyphsBetween(run, left, right) : run.glyphs);
            const int caret = context.cursorPosition - line.position();
            if (showsCaret && caret >= 0 && caret < line.length())
                line.layout()->drawCursor(&painter, offset, caret, cursorWidth());
        }
        offset.ry() += bounds.height();
    }
}

void TerminalTextBox::caretToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace ordel
