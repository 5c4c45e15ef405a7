/*
 * Holds the text of one receive view and reports each edit through a signal. AppendToTextBox
 * converts a received chunk, trims the view to its limit and appends the chunk, calling
 * pumpLinkEvents after each change. A QPointer lets it stop if the view was deleted in the
 * meantime.
 */
#include "link/terminal_view.h"

#include "base/cp1252.h"
#include "link/link_wait.h"
#include "link/terminal_text.h"

#include <QPointer>

namespace ordel {

TerminalTextModel::TerminalTextModel(int maxLength, QObject* parent)
    : QObject(parent)
    , maxLength_(maxLength)
{
}

void TerminalTextModel::dropFront(qsizetype count)
{
    count = std::min(count, text_.size());
    if (count <= 0)
        return;
    text_.remove(0, count);
    emit frontDropped(count);
}

void TerminalTextModel::append(const QString& chunk)
{
    if (chunk.isEmpty())
        return;
    text_ += chunk;
    emit appended(chunk);
}

void TerminalTextModel::clear()
{
    text_.clear();
    emit cleared();
}

void AppendToTextBox(TerminalTextModel& view, QByteArrayView text, int maxLength, bool hexView)
{
    if (text.isEmpty())
        return;
    QString chunk = fromCp1252(terminalDisplayText(text, hexView));
    QPointer<TerminalTextModel> target(&view);
    if (maxLength > 0) {
        if (chunk.size() > maxLength)
            chunk = chunk.right(maxLength);
        // With a limit of 10000, a view of 9990 characters and a 30-character chunk, 30 characters
        // go from the front, and the view ends at 9990.
        if (view.length() + chunk.size() > maxLength) {
            view.dropFront(chunk.size());
            pumpLinkEvents();
            if (!target)
                return;
        }
    }
    target->append(chunk);
    pumpLinkEvents();
}

} // namespace ordel
