// Cases that crash or hang on purpose, run one at a time by the scripts
// beside this file to see that the test mains name a case that ends the
// program and leave nothing behind. Never part of the suite's own programs.
#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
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

// Milliseconds on the clock the time limit runs by, which start-up and a
// busy machine do not move.
long long steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeLine(const std::string& line) { (void)!::write(STDERR_FILENO, line.data(), line.size()); }

void sayWhenItEnds() { writeLine("ended at " + std::to_string(steadyMilliseconds()) + " ms\n"); }

} // namespace

TEST(CrashNaming, Passes) { SUCCEED(); }

// Tells the scripts whether a sanitizer's report must follow the name.
TEST(CrashNaming, SaysWhetherAddressSanitizerIsIn)
{
    std::printf("address sanitizer: %s\n", kAddressSanitizer ? "on" : "off");
}

// Leaves a temporary file and folder behind, as a case that crashes or
// runs out of time does, and tells the scripts where they and the
// program's private user folder are.
TEST(CrashNaming, LeavesTemporaryFiles)
{
    QTemporaryFile file;
    file.setAutoRemove(false);
    ASSERT_TRUE(file.open());
    QTemporaryDir folder;
    folder.setAutoRemove(false);
    ASSERT_TRUE(folder.isValid());
    std::printf("user folder: %s\n", std::getenv("HOME"));
    std::printf("temporary file: %s\n", qPrintable(file.fileName()));
    std::printf("temporary folder: %s\n", qPrintable(folder.path()));
    std::fflush(stdout);
}

TEST(CrashNaming, Aborts)
{
    noCoreFile();
    std::abort();
}

// A store to a page that may not be touched: a real fault, which no
// sanitizer check stops before it happens (a null pointer would be). The
// page stays reserved, so the store faults again when the crash handler
// returns to it: an unmapped page could be mapped anew in between (the
// sanitizer maps the signal stack of a thread that starts late, such as
// the time limit's), and the store would then pass.
TEST(CrashNaming, Segfaults)
{
    noCoreFile();
    const long page = ::sysconf(_SC_PAGESIZE);
    void* reserved = ::mmap(nullptr, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    *static_cast<volatile int*>(reserved) = 1;
}

TEST(CrashNaming, OverflowsStack)
{
    noCoreFile();
    EXPECT_NE(descend(0), 0);
}

// AddressSanitizer ends the program with its report; without it the read
// would go unnoticed, so it does not run.
TEST(CrashNaming, UsesFreedMemory)
{
    if (!kAddressSanitizer)
        GTEST_SKIP() << "needs AddressSanitizer";
    noCoreFile();
    int* const numbers = new int[4]{1, 2, 3, 4};
    // Read through a copy the compiler cannot follow, which it would warn of.
    int* volatile freed = numbers;
    delete[] numbers;
    std::printf("read %d\n", freed[1]);
}

volatile int largest = 0x7fffffff;

// UndefinedBehaviorSanitizer reports the overflow and, with halt_on_error=1,
// ends the program. Without it the sum wraps and the case passes, which
// tells the script that it is not in.
TEST(CrashNaming, OverflowsInteger)
{
    noCoreFile();
    const int sum = largest + 1;
    std::printf("undefined behaviour went unnoticed: %d\n", sum);
}

TEST(CrashNaming, Hangs)
{
    writeLine("started at " + std::to_string(steadyMilliseconds()) + " ms\n");
    // The time limit ends the program through std::quick_exit.
    std::at_quick_exit(sayWhenItEnds);
    for (;;)
        ::pause();
}
