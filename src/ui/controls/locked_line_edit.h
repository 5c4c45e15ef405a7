#pragma once

#include <QLineEdit>
#include <QVariant>

namespace ordel {

// A text box that only shows what the program puts in it (a number a scroll
// bar sets): locked for typing, pasting and dropping, and reported to
// assistive technology as read-only text that takes no inserted text, whose
// number is its value.
class LockedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LockedLineEdit(QWidget* parent = nullptr);

    // The number the box shows; invalid when its text is no number.
    QVariant value() const;
    // The range that number runs over; invalid while none is set.
    void setValueRange(int minimum, int maximum);
    QVariant minimumValue() const { return minimum_; }
    QVariant maximumValue() const { return maximum_; }

private:
    QVariant minimum_;
    QVariant maximum_;
};

} // namespace ordel
