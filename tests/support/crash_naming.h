#pragma once

#include <string>

namespace ordel::test {

// A test program runs all its cases in one process, so a case that crashes
// takes the program down with it and the runner shows only that the process
// died. installCrashNaming() makes a fatal signal (abort, segfault, bus
// error, arithmetic fault, illegal instruction) first write
//   [  CRASHED ] <subject>: signal <n> (<name>)
// to stderr, then hand the signal on to the handler that was there before
// (a sanitizer's, which then prints its report) or, without one, end the
// process by the same signal as before. A stack overflow of the main thread
// is named too. In a build with a sanitizer, an error the sanitizer ends
// the process for by itself (a use after free, undefined behaviour with
// halt_on_error=1, leaks) is named after its report:
//   [  CRASHED ] <subject>: stopped by the sanitizer, its report above
// A crash is named once, by whichever of the two comes first.
void installCrashNaming();

// What runs now (a test case, an input file), as the crash line names it.
// The text is copied; a very long one is cut.
void setCrashSubject(const char* subject);

// The subject as it stands, for other threads (the time limit).
std::string crashSubject();

} // namespace ordel::test
