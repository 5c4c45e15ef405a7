#include "service/terminal_document_layout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <utility>

namespace ordel {
namespace {

// A line's glyphs, kept with the line until its text or layout changes.
struct LineGlyphs : QTextBlockUserData {
    TerminalDocumentLayout::Rows rows;
    // What they were worked out from.
    int length = -1;
    qreal width = -1;
    int rowCount = -1;
};

bool leftToRight(const QList<QPointF>& positions)
{
    for (qsizetype i = 1; i < positions.size(); ++i)
        if (positions[i].x() < positions[i - 1].x())
            return false;
    return true;
}

} // namespace

const TerminalDocumentLayout::Rows& TerminalDocumentLayout::glyphs(const QTextBlock& line)
{
    const QTextLayout* layout = line.layout();
    const qreal width = layout->lineCount() > 0 ? layout->lineAt(0).naturalTextWidth() : 0;
    auto* kept = static_cast<LineGlyphs*>(line.userData());
    if (kept && kept->length == line.length() && kept->width == width &&
        kept->rowCount == layout->lineCount())
        return kept->rows;
    kept = new LineGlyphs;
    kept->length = line.length();
    kept->width = width;
    kept->rowCount = layout->lineCount();
    for (int i = 0; i < layout->lineCount(); ++i) {
        for (const QGlyphRun& glyphs : layout->lineAt(i).glyphRuns()) {
            Run run{glyphs, glyphs.glyphIndexes(), glyphs.positions()};
            kept->rows.leftToRight = kept->rows.leftToRight && leftToRight(run.positions);
            kept->rows.runs.push_back(std::move(run));
        }
    }
    QTextBlock(line).setUserData(kept);
    return kept->rows;
}

void TerminalDocumentLayout::beginQuietChange()
{
    sizeBefore_ = documentSize();
    blockSignals(true);
}

void TerminalDocumentLayout::endQuietChange()
{
    blockSignals(false);
    if (documentSize() != sizeBefore_)
        emit documentSizeChanged(documentSize());
}

void TerminalDocumentLayout::keepGlyphs(int from, int to)
{
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        block.layout()->setCacheEnabled(true);
        // Its glyphs are worked out again with its next layout.
        block.setUserData(nullptr);
        if (block == last)
            break;
    }
}

void TerminalDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const int appendFrom = std::exchange(appendFrom_, -1);
    const int end = from + charsAdded;
    if (from == 0 && appendFrom > 0 && appendFrom <= end) {
        keepGlyphs(appendFrom, end);
        keepGlyphs(0, 0);
        // The appended lines first: each call lets the box lay out the lines
        // it shows, which would lay out the appended ones twice otherwise.
        QPlainTextDocumentLayout::documentChanged(appendFrom, 0, end - appendFrom);
        QPlainTextDocumentLayout::documentChanged(0, 0, 0);
        return;
    }
    keepGlyphs(from, end);
    // A removal at the start changes only the line that now comes first.
    if (from == 0 && charsAdded == 0)
        charsRemoved = 0;
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

} // namespace ordel
