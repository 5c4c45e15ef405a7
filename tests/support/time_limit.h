#pragma once

namespace ordel::test {

// The environment variable that gives a test program its time in seconds;
// ctest sets it a little below the time-out after which it would kill the
// program without a word.
inline constexpr char kTimeLimitVariable[] = "ORDEL_TEST_TIME_LIMIT";

// When the program is still running after the time its environment gives
// it, writes
//   [  TIMEOUT ] <subject>: still running after <n> s, the program's limit
// to stderr (the subject of support/crash_naming.h: the case that runs),
// and ends the program (exit status 124) through std::quick_exit, so that
// what the program registered with at_quick_exit is cleaned up. Without the
// variable (a program run by hand or in a debugger) there is no limit.
void limitRunningTime();

} // namespace ordel::test
