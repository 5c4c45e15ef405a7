#pragma once

#include <QPlainTextDocumentLayout>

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

    // The coming change of the document drops text at its start and appends
    // the text from `position` on (counted in the changed document); -1: no
    // such change is coming.
    void expectAppendFrom(int position) { appendFrom_ = position; }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void keepGlyphs(int from, int to);

    int appendFrom_ = -1;
};

} // namespace ordel
