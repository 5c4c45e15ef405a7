#pragma once

#include <QPlainTextEdit>

namespace ordel {

// A multi-line text box for a text that is stored in a fixed number of
// Windows-1252 bytes with CR LF line breaks. Typing, pasting and dropping
// stop at that size (a line break counts two), keeping what fits of the
// inserted text; a character Windows-1252 cannot hold becomes '?' as it is
// typed. Tab and Shift+Tab move the focus on, as from any other control.
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(QWidget* parent = nullptr);

    void setMaxBytes(int bytes);
    int maxBytes() const { return maxBytes_; }

    // The size the text takes when stored.
    static int storedSize(const QString& text);

private:
    void limitText();

    int maxBytes_ = -1;
    bool limiting_ = false;
};

} // namespace ordel
