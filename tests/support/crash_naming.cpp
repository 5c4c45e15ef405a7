#include "support/crash_naming.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <iterator>
#include <link.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

// Defined by every sanitizer runtime (AddressSanitizer, UndefinedBehavior-
// Sanitizer, ...); without one the weak reference stays null.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace ordel::test {
namespace {

// Written between cases by the thread that runs them and read by the
// handler, which may only use what is safe in a signal handler: no locks,
// no allocation, no stdio. Other threads read it under the lock.
char subjectText[512] = "the program";
std::mutex subjectLock;

// The handler's own stack, so that a stack overflow still reaches it.
alignas(16) char handlerStack[64 * 1024];

constexpr int kNamedSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The action each signal had before ours: the one the signal is handed on to.
struct sigaction previousActions[std::size(kNamedSignals)];
bool installed = false;

// Only the first of a fault's handler and a sanitizer's end names it: with
// a sanitizer, the fault our handler named ends in the sanitizer's report.
std::atomic<bool> named{false};

bool claimNaming() { return !named.exchange(true); }

const char* signalName(int signal)
{
    switch (signal) {
    case SIGABRT:
        return "SIGABRT";
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    }
    return "?";
}

void writeText(const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void handOn(int signal, const siginfo_t* info)
{
    for (std::size_t i = 0; i < std::size(kNamedSignals); ++i)
        if (kNamedSignals[i] == signal)
            ::sigaction(signal, &previousActions[i], nullptr);
    // A signal that was sent (abort, raise, kill) is sent again and reaches
    // the previous action once this handler returns. A fault is not: the
    // faulting instruction runs again and faults again, with the same
    // details, into the previous action (a sanitizer's handler reads them).
    if (info == nullptr || info->si_code <= 0)
        ::raise(signal);
}

void nameCrash(int signal, siginfo_t* info, void*)
{
    char number[12];
    char* end = number + sizeof number;
    *--end = '\0';
    int value = signal;
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && end > number);
    if (claimNaming()) {
        writeText("\n[  CRASHED ] ");
        writeText(subjectText);
        writeText(": signal ");
        writeText(end);
        writeText(" (");
        writeText(signalName(signal));
        writeText(")\n");
    }
    handOn(signal, info);
}

// A sanitizer that finds an error (a use after free, undefined behaviour
// with halt_on_error, a leak at the end) prints its report and ends the
// process by itself, without a signal; it calls this on the way out.
void nameSanitizerDeath()
{
    if (!claimNaming())
        return;
    writeText("\n[  CRASHED ] ");
    writeText(subjectText);
    writeText(": stopped by the sanitizer, its report above\n");
}

int collectObjectName(dl_phdr_info* info, size_t, void* names)
{
    static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name ? info->dlpi_name : "");
    return 0;
}

// Each sanitizer runtime keeps its own death callback, and a build may load
// more than one (g++ links AddressSanitizer and UndefinedBehaviorSanitizer
// as two libraries, and the program's reference reaches only the first):
// the callback goes to every loaded object that defines the setter.
void installSanitizerDeathNaming()
{
    if (__sanitizer_set_death_callback == nullptr)
        return;
    __sanitizer_set_death_callback(nameSanitizerDeath);
    std::vector<std::string> objects;
    // Collected first: the loader is not entered again while it lists.
    ::dl_iterate_phdr(collectObjectName, &objects);
    using Setter = void (*)(void (*)());
    std::vector<Setter> done{__sanitizer_set_death_callback};
    for (const std::string& object : objects) {
        void* handle = ::dlopen(object.empty() ? nullptr : object.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle == nullptr)
            continue;
        // Looked up in this object first, then in what it needs.
        if (const auto set = reinterpret_cast<Setter>(::dlsym(handle, "__sanitizer_set_death_callback"));
            set != nullptr && std::find(done.begin(), done.end(), set) == done.end()) {
            set(nameSanitizerDeath);
            done.push_back(set);
        }
        ::dlclose(handle);
    }
}

} // namespace

void installCrashNaming()
{
    if (installed)
        return;
    installed = true;
    // A sanitizer may have given the thread a signal stack of its own
    // already; its handler runs on it after ours, so it stays.
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t stack{};
        stack.ss_sp = handlerStack;
        stack.ss_size = sizeof handlerStack;
        ::sigaltstack(&stack, nullptr);
    }
    struct sigaction action{};
    action.sa_sigaction = nameCrash;
    action.sa_flags = SA_ONSTACK | SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kNamedSignals); ++i) {
        struct sigaction& previous = previousActions[i];
        ::sigaction(kNamedSignals[i], &action, &previous);
        // An ignored fault would run its instruction again for ever.
        if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN)
            previous.sa_handler = SIG_DFL;
    }
    installSanitizerDeathNaming();
}

void setCrashSubject(const char* subject)
{
    const std::lock_guard lock(subjectLock);
    std::strncpy(subjectText, subject, sizeof subjectText - 1);
    subjectText[sizeof subjectText - 1] = '\0';
}

std::string crashSubject()
{
    const std::lock_guard lock(subjectLock);
    return subjectText;
}

} // namespace ordel::test

// The leak check of a sanitizer build reports what the system's font
// library keeps in its caches until the process ends: not ours to free, and
// it would end a program whose cases all passed.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
