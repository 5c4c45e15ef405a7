/*
 * Checks that password values in console text are replaced by stars, both for a whole text at once
 * through maskConsolePasswords and for a ConsoleLog fed piece by piece through append and read
 * back through text. The log tests cover a password word or value split across appends, a line
 * that never ends, and a log capped at the size given to its constructor. Masking keeps the text's
 * length, replacing each hidden byte with one star.
 */
#include "net/console_log.h"

#include <gtest/gtest.h>

namespace ordel {
namespace {

TEST(ConsoleMasking, PasswordLinesShowStarsAfterTheWord)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // Stars run from the byte after the colon to the line end, so " toska" becomes six stars;
    // after "=" the sign itself is masked as well. "Invalid password" has no colon and stays
    // plain. In the set admin command the last two words, 12 bytes, are hidden. A lone CR keeps
    // its place but does not end the masking.
    const Case cases[] = {
        {"Password: toska\r\n", "Password:******\r\n"},
        {"Username: toska\r\nPassword: secret\r\nDevicename: x\r\n",
         "Username: toska\r\nPassword:*******\r\nDevicename: x\r\n"},
        {"PPPoE_password=abc\r\n", "PPPoE_password****\r\n"},
        {"admin PASSWORD: abc", "admin PASSWORD:****"},
        {"Invalid password\r\n", "Invalid password\r\n"},
        {"set admin toska secret Kesto\r", "set admin toska ************\r"},
        {"> set admin toska secret Kesto\r\nOK\r\n", "> set admin toska ************\r\nOK\r\n"},
        {"Password: a\rb\r\n", "Password:**\r*\r\n"},
        {"no secret here\r\n", "no secret here\r\n"},
    };
    // Streaming the input text names the failing case in the gtest message.
    for (const Case& c : cases)
        EXPECT_EQ(maskConsolePasswords(c.text), QByteArray(c.shown)) << c.text;
}

TEST(ConsoleLog, APasswordLineBuiltFromSeveralArrivalsIsMasked)
{
    // The limit is far above the text's size, so no trimming takes part here.
    ConsoleLog log(10000);
    log.append("Username: toska\r\nPass");
    // "Pass" alone is not yet a password word, so it is shown as it arrived.
    EXPECT_EQ(log.text(), QByteArray("Username: toska\r\nPass"));
    log.append("word: to");
    // Once the word is complete, the value bytes already received (" to", three bytes) show as
    // stars before the line ends.
    EXPECT_EQ(log.text(), QByteArray("Username: toska\r\nPassword:***"));
    log.append("ska\r\nDevice");
    // The later "ska" extends the same mask to six stars, and the next line, "Device", is shown
    // plain.
    EXPECT_EQ(log.text(), QByteArray("Username: toska\r\nPassword:******\r\nDevice"));
}

TEST(ConsoleLog, KeepsTheLastCharactersOnly)
{
    // Twenty lines of nine or ten bytes each are far more than 50, so the oldest text must be
    // dropped.
    ConsoleLog log(50);
    for (int i = 0; i < 20; ++i)
        log.append(QByteArray("line ") + QByteArray::number(i) + "\r\n");
    const QByteArray text = log.text();
    EXPECT_LE(text.size(), 50);
    EXPECT_TRUE(text.endsWith("line 19\r\n"));
}

TEST(ConsoleLog, ALineWithoutEndStaysMaskedAsItGrows)
{
    // The limit is large enough that the 1810 bytes below are never trimmed.
    ConsoleLog log(100000);
    log.append("password: ");
    for (int i = 0; i < 300; ++i)
        log.append("secret");
    EXPECT_FALSE(log.text().contains("secret"));
    // "password: " is 10 bytes and each append adds 6, so the length proves masking replaced bytes
    // one for one.
    EXPECT_EQ(log.text().size(), 10 + 300 * 6);

    // A long line moves into the log in parts; a password word cut in two
    // by that still masks what follows it.
    ConsoleLog cut(100000);
    cut.append(QByteArray(1000, 'x') + "pass");
    cut.append("word: secret" + QByteArray(50, 'y'));
    EXPECT_FALSE(cut.text().contains("secret"));
    // Only the x run and the first two letters of the word are checked as unmasked.
    EXPECT_TRUE(cut.text().startsWith(QByteArray(1000, 'x') + "pa"));
}

} // namespace
} // namespace ordel
