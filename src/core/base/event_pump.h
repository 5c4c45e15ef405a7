#pragma once

namespace ordel {

// Lets the window handle its pending events from inside a long procedure
// (a Stop button's click, repaints). Does nothing without an application.
void pumpEvents();

} // namespace ordel
