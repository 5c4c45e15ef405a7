#pragma once

#include <QLineEdit>

namespace ordel {

// A text box that only shows what the program puts in it (a number a scroll
// bar sets): locked for typing, pasting and dropping, and reported to
// assistive technology as read-only text that takes no inserted text.
class LockedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LockedLineEdit(QWidget* parent = nullptr);
};

} // namespace ordel
