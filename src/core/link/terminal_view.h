#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QString>

namespace ordel {

// One receive view of the test terminal (the text or the hex view of a
// port): the text it shows and its maximum length. The terminal window shows
// text() in a read-only text box and follows the signals; tests read text().
//
// Lengths count characters of text(), where a line break is CR LF (two
// characters), so the limits keep the meaning they have for the window's
// text boxes. A window that shows line breaks as one character converts the
// CR LF pairs when it shows a chunk.
class TerminalTextModel : public QObject {
    Q_OBJECT
public:
    // The maximum lengths of the terminal's views.
    static constexpr int kTextViewMaxLength = 10000;
    static constexpr int kHexViewMaxLength = 30000;

    explicit TerminalTextModel(int maxLength, QObject* parent = nullptr);

    const QString& text() const { return text_; }
    qsizetype length() const { return text_.size(); }
    // 0 or less: no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }

    // Removes the first count characters (all of them when there are fewer).
    void dropFront(qsizetype count);
    // Appends at the end; the view scrolls to show it.
    void append(const QString& chunk);
    void clear();

signals:
    void frontDropped(qsizetype count);
    void appended(const QString& chunk);
    void cleared();

private:
    QString text_;
    int maxLength_;
};

// Appends received text (bytes, Windows-1252) to a view: the view's line-break
// rule, NUL as "|" and the hex escapes (terminal_text.h); then, when the view
// would grow beyond maxLength, as many characters as the chunk has are dropped
// from its start. A chunk longer than maxLength keeps only its last maxLength
// characters, so a view never holds more than its limit.
void AppendToTextBox(TerminalTextModel& view, QByteArrayView text, int maxLength, bool hexView);

} // namespace ordel
