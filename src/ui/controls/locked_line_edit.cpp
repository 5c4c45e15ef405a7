/*
 * Locks the box against typing and reads its text as a number; the range is only stored here.
 */
#include "controls/locked_line_edit.h"

namespace ordel {

LockedLineEdit::LockedLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
}

QVariant LockedLineEdit::value() const
{
    bool number = false;
    // The text is trimmed first, so " 42 " counts as 42.
    const int n = text().trimmed().toInt(&number);
    return number ? QVariant(n) : QVariant();
}

void LockedLineEdit::setValueRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

} // namespace ordel
