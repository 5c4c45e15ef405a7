#include "service/terminal_document_layout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <utility>

namespace ordel {

void TerminalDocumentLayout::keepGlyphs(int from, int to)
{
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        block.layout()->setCacheEnabled(true);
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
