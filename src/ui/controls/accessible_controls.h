#pragma once

namespace ordel {

// Puts in place what assistive technology learns of the program's controls
// beyond Qt's own: drop-down lists by the names they are given
// (AccessibleComboBox), the tabs of the hand-drawn tab strips
// (AccessibleTabStrip), locked text boxes as read-only text
// (LockedLineEdit), choice labels as radio buttons (ChoiceLabel) and
// pictures that open a menu as menu buttons (MenuPicture).
// Once the QApplication exists; a second call changes nothing.
void installAccessibleControls();

} // namespace ordel
