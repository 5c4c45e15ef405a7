#pragma once

namespace ordel::test {

// Points settings, data and cache locations (HOME, XDG_*) and the folder for
// temporary files (TMPDIR) at a private folder made in the temporary folder
// the program was given, so that no test reads or changes the user's own
// settings and no temporary file outlives the program. Must run before the
// application object is created. The folder and all in it are removed when
// the program ends (by exit, by returning from main or by std::quick_exit);
// after a crash it stays, in the temporary folder the program was given.
void isolateUserLocations();

} // namespace ordel::test
