#pragma once

namespace ordel::test {

// The mouse is process-wide. A button a case pressed and never let go stays
// down for the next case, whose first move then goes unseen and whose first
// press at that point counts as a double-click; and where a case left the
// pointer, the next case's move to that point never arrives and its click
// there comes without the pointer ever having entered.
//
// Lets go of every button still held, heard by no window (the case that
// pressed it has ended), and moves the pointer where no window is.
void putMouseAtRest();

// Puts the mouse at rest before every case (the GUI test main calls it).
void putMouseAtRestBeforeEveryCase();

} // namespace ordel::test
