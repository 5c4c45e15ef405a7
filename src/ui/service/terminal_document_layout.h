#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPlainTextDocumentLayout>
#include <vector>

namespace ordel {

// The document layout of a TerminalTextBox, which changes its text only at
// the two ends: one update drops lines at the start and appends at the end.
//
// Qt takes such an update as a change of everything in between and lays out
// again every line the box shows; told where the appended text begins, this
// layout lays out again only the first line and the appended ones, as for two
// separate edits. A removal at the start alone changes only the line that
// comes first afterwards. Every line also keeps its glyphs once laid out, so
// that painting the box does not work them out again.
class TerminalDocumentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    // A run of glyphs of one font as it is drawn (positions from the line's
    // top left), with its glyphs and positions at hand.
    struct Run {
        QGlyphRun glyphs;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    // The runs of all rows of a line.
    struct Rows {
        std::vector<Run> runs;
        // Every run's glyphs stand from left to right.
        bool leftToRight = true;
    };

    // The coming change of the document drops text at its start and appends
    // the text from `position` on (counted in the changed document); -1: no
    // such change is coming.
    void expectAppendFrom(int position) { appendFrom_ = position; }

    // The box repaints what the coming changes alter itself: from now until
    // endQuietChange() the layout asks for no repaint, and a change of the
    // document's size is announced only then.
    void beginQuietChange();
    void endQuietChange();

    // The glyphs of a laid-out line, worked out once for each layout of it.
    const Rows& glyphs(const QTextBlock& line);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void keepGlyphs(int from, int to);

    int appendFrom_ = -1;
    QSizeF sizeBefore_;
};

} // namespace ordel
