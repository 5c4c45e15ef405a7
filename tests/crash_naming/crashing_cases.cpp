// Cases that crash on purpose, run one at a time by expect_named_crash.cmake
// to see that the test mains name a crashing case. Never part of the suite's
// own programs.
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// A crash here is expected: leave no core file behind.
void noCoreFile()
{
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

volatile bool deeper = true;

int descend(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return deeper ? descend(depth + 1) + frame[0] : frame[0];
}

} // namespace

TEST(CrashNaming, Passes) { SUCCEED(); }

TEST(CrashNaming, Aborts)
{
    noCoreFile();
    std::abort();
}

TEST(CrashNaming, Segfaults)
{
    noCoreFile();
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

TEST(CrashNaming, OverflowsStack)
{
    noCoreFile();
    EXPECT_NE(descend(0), 0);
}
