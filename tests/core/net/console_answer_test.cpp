/*
 * Checks consoleAnswer on bytes received after a command was sent. A confirmation or refusal
 * counts only on a line of its own that comes after the echo; such a line may also end where the
 * data ends. An ERROR line outranks an OK line, and a word that only starts with OK or ERROR is no
 * answer.
 */
#include "net/console_answer.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace ordel {
namespace {

TEST(ConsoleAnswer, OnlyALineOfItsOwnAfterTheEchoCounts)
{
    struct Case {
        const char* name;
        QByteArray received;
        ConsoleAnswer answer;
    };
    // The user name holds ERROR and the password ends in OK, so the echo, whole or cut, carries
    // both words without being an answer.
    const QByteArray command = "set admin TERROR pwOK Kesto\r";
    const Case cases[] = {
        {"console without echo", "OK\r\n> ", ConsoleAnswer::Ok},
        {"echo, then the answer", "set admin TERROR pwOK Kesto\r\nOK\r\n> ", ConsoleAnswer::Ok},
        {"echo alone", "set admin TERROR pwOK Kesto\r\n", ConsoleAnswer::None},
        {"echo not yet whole", "set admin TERROR pwO", ConsoleAnswer::None},
        {"answer without a line end", "set admin TERROR pwOK Kesto\r\nOK", ConsoleAnswer::Ok},
        {"echo of a value ending in OK, cut", "set admin TERROR pwOK", ConsoleAnswer::None},
        {"refusal with a reason", "set admin TERROR pwOK Kesto\r\nERROR: usage\r\n> ", ConsoleAnswer::Error},
        {"refusal wins", "OK\r\nERROR\r\n> ", ConsoleAnswer::Error},
        {"a word that only begins with it", "OKAY\r\nERRORS 0\r\n", ConsoleAnswer::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(consoleAnswer(c.received, command), c.answer) << c.name;
}

} // namespace
} // namespace ordel
