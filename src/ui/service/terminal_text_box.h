#pragma once

#include "link/terminal_view.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <deque>

class QTimer;

namespace ordel {

class TerminalDocumentLayout;

// A read-only text box that shows one receive view of the test terminal and
// follows it as it grows and is trimmed, without laying out or painting the
// whole text again.
//
// The view's text keeps CR LF pairs (the view's length counts both); the box
// shows every line break as one: a CR LF pair, a lone CR and a lone LF each
// become a break. A line longer than kShownLineLength characters (a stream
// without line breaks) continues on the next line of the box, so that each
// change lays out only the lines it touches.
//
// The changes of a receive pass (trimmed at the front, appended at the end)
// reach the box together, kFlushDelayMs after the first of them, so the text
// is laid out and painted once a pass; only the first line and the appended
// ones are laid out again (TerminalDocumentLayout). Lines that only moved up
// keep their pixels and move with them; only changed lines are painted
// again. Afterwards the caret stands at the end and the box scrolls there.
// Unless text is selected, a line paints only the characters in the painted
// area, not all of its up to kShownLineLength, from the glyphs it keeps.
class TerminalTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kFlushDelayMs = 20;
    static constexpr int kShownLineLength = 512;

    explicit TerminalTextBox(QWidget* parent = nullptr);

    // Shows the view from now on (its current text at once); nullptr shows
    // nothing.
    void setView(TerminalTextModel* view);
    TerminalTextModel* view() const { return view_; }

    // What the box shows for a view text, before long lines are continued.
    static QString shownText(const QString& viewText);
    // The box's text without the breaks that continue long lines.
    QString shownViewText() const;

    // Shows the view's changes that wait for the next update now.
    void flush();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void viewAppended(const QString& chunk);
    void viewFrontDropped(qsizetype count);
    void viewCleared();
    void scheduleFlush();
    // Removes that many characters of the shown view text from the box's
    // front (fewer when it holds fewer); returns how many it removed.
    qsizetype dropShown(QTextCursor& cursor, qsizetype count);
    void appendShown(QTextCursor& cursor, const QString& text);
    void repaintChanges(int top, int removedLines, int firstChangedLine, bool firstLineChanged);
    void caretToEnd();

    TerminalDocumentLayout* layout_;
    QPointer<TerminalTextModel> view_;
    // The view's text as the box last saw it: trimming needs the text that
    // was dropped.
    QString shadow_;
    // Changes the box has not shown yet: characters to drop from its front,
    // text to append.
    qsizetype pendingDrop_ = 0;
    QString pendingText_;
    // Runs from the first change the box has not shown; a child named
    // "flushTimer".
    QTimer* flushTimer_ = nullptr;
    // For every line of the box but the last: true when it ends where a long
    // line was continued, false at a line break of the view.
    std::deque<bool> continued_;
};

} // namespace ordel
