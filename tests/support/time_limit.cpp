#include "support/time_limit.h"

#include "support/crash_naming.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace ordel::test {
namespace {

void writeAll(const std::string& text)
{
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

} // namespace

void limitRunningTime()
{
    const char* text = std::getenv(kTimeLimitVariable);
    if (!text || !*text)
        return;
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    if (*end != '\0' || seconds <= 0)
        return;
    // The steady clock: a wall clock set back would stretch the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::thread([deadline, seconds] {
        std::this_thread::sleep_until(deadline);
        writeAll("\n[  TIMEOUT ] " + crashSubject() + ": still running after " + std::to_string(seconds) +
                 " s, the program's limit\n");
        // What the cases printed so far, after the name: should the running
        // case hold the stream's lock, the name is out already.
        std::fflush(stdout);
        std::quick_exit(124);
    }).detach();
}

} // namespace ordel::test
