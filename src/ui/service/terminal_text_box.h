#pragma once

#include "link/terminal_view.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

namespace ordel {

// A read-only text box that shows one receive view of the test terminal and
// follows it as it grows and is trimmed, without redrawing the whole text.
//
// The view's text keeps CR LF pairs (the view's length counts both); the box
// shows every line break as one: a CR LF pair, a lone CR and a lone LF each
// become a break. After every change the caret stands at the end and the box
// scrolls there.
class TerminalTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TerminalTextBox(QWidget* parent = nullptr);

    // Shows the view from now on (its current text at once); nullptr shows
    // nothing.
    void setView(TerminalTextModel* view);
    TerminalTextModel* view() const { return view_; }

    // What the box shows for a view text.
    static QString shownText(const QString& viewText);

private:
    void viewAppended(const QString& chunk);
    void viewFrontDropped(qsizetype count);
    void viewCleared();
    void caretToEnd();

    QPointer<TerminalTextModel> view_;
    // The view's text as the box last saw it: trimming needs the text that
    // was dropped.
    QString shadow_;
};

} // namespace ordel
