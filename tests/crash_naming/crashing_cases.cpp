// Cases that crash or hang on purpose, run one at a time by the scripts
// beside this file to see that the test mains name a case that ends the
// program and leave nothing behind. Never part of the suite's own programs.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

} // namespace

TEST(CrashNaming, Passes) { SUCCEED(); }

// Tells the scripts whether a sanitizer's report must follow the name.
TEST(CrashNaming, SaysWhetherAddressSanitizerIsIn)
{
    std::printf("address sanitizer: %s\n", kAddressSanitizer ? "on" : "off");
}

// Tells the scripts where the program's private user folder is.
TEST(CrashNaming, SaysWhereItsUserFolderIs)
{
    std::printf("user folder: %s\n", std::getenv("HOME"));
    std::fflush(stdout);
}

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

TEST(CrashNaming, Hangs)
{
    for (;;)
        ::pause();
}
