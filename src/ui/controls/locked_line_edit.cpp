#include "controls/locked_line_edit.h"

namespace ordel {

LockedLineEdit::LockedLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
}

} // namespace ordel
