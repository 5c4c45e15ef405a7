#pragma once

#include <QPixmap>

namespace ordel::irpictures {

// The IR code editor's pictures, drawn by the program itself.

// Row picture 0-6 (15 x 15): 0 no remark, 1 learning failed or stopped,
// 2 to learn / being learned, 3 taken from an exchange file; 4-6 spare.
QPixmap rowPicture(int index);
// The two frames of the learn animation: a finger pressing a remote
// control's key (down) and lifted (up), 32 x 32.
QPixmap learnFrame(bool pressed);
// Result badges, 32 x 32: a tick, a cross, an exclamation mark.
QPixmap okBadge();
QPixmap errorBadge();
QPixmap warnBadge();

} // namespace ordel::irpictures
