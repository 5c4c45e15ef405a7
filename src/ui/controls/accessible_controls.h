#pragma once

namespace ordel {

// Puts in place what assistive technology learns of the program's controls
// beyond Qt's own: drop-down lists by the names they are given
// (AccessibleComboBox), the tabs of the hand-drawn tab strips
// (AccessibleTabStrip), locked text boxes as read-only text
// (LockedLineEdit) and choice labels as radio buttons (ChoiceLabel).
// Once the QApplication exists; a second call changes nothing.
void installAccessibleControls();

} // namespace ordel
