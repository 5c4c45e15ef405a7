#include "support/crash_naming.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace ordel::test {
namespace {

// Written between cases by the thread that runs them and read by the
// handler, which may only use what is safe in a signal handler: no locks,
// no allocation, no stdio.
char subjectText[512] = "the program";

// The handler's own stack, so that a stack overflow still reaches it.
alignas(16) char handlerStack[64 * 1024];

constexpr int kNamedSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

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

void nameCrash(int signal)
{
    char number[12];
    char* end = number + sizeof number;
    *--end = '\0';
    int value = signal;
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && end > number);
    writeText("\n[  CRASHED ] ");
    writeText(subjectText);
    writeText(": signal ");
    writeText(end);
    writeText(" (");
    writeText(signalName(signal));
    writeText(")\n");
    // SA_RESETHAND has put the default action back: the signal raised here
    // (or the faulting instruction, run again) ends the process as it
    // would have ended without this handler.
    ::raise(signal);
}

} // namespace

void installCrashNaming()
{
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = nameCrash;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kNamedSignals)
        ::sigaction(signal, &action, nullptr);
}

void setCrashSubject(const char* subject)
{
    std::strncpy(subjectText, subject, sizeof subjectText - 1);
    subjectText[sizeof subjectText - 1] = '\0';
}

} // namespace ordel::test
