#pragma once

namespace ordel::test {

// Points settings, data and cache locations at a private temporary folder so
// that no test reads or changes the user's own settings. Must run before the
// application object is created. The folder and all in it are removed when
// the program ends (by exit, by returning from main or by std::quick_exit).
void isolateUserLocations();

} // namespace ordel::test
