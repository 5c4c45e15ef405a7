#pragma once

namespace ordel::test {

// A test program runs all its cases in one process, so a case that crashes
// takes the program down with it and the runner shows only that the process
// died. installCrashNaming() makes a fatal signal (abort, segfault, bus
// error, arithmetic fault, illegal instruction) first write
//   [  CRASHED ] <subject>: signal <n> (<name>)
// to stderr, then end the process by the same signal as before. A stack
// overflow of the main thread is named too.
void installCrashNaming();

// What runs now (a test case, an input file), as the crash line names it.
// The text is copied; a very long one is cut.
void setCrashSubject(const char* subject);

} // namespace ordel::test
