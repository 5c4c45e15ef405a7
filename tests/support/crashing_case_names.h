#pragma once

namespace ordel::test {

// Crash naming (support/crash_naming.h) for a GoogleTest program: a crash
// names the case that runs ("Suite.Case") or, between cases, the one that
// ran last ("after Suite.Case"), and after all cases "the program's end,
// after all cases". Call after testing::InitGoogleTest.
void nameCrashingCases();

} // namespace ordel::test
