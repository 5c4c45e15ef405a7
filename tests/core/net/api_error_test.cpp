/*
 * Tests the error helpers. GetApiErrorText maps an error code to one sentence, and 0 stands for
 * the last error stored by SetLastApiError. RaiseApiError throws an ApiError that carries the code
 * in its raised form, a source, and a description joined to that text. Handle checks, wrap-safe
 * tick differences, NUL cutting, ANSI decoding, and high-word and low-byte helpers are tested too.
 */
#include "net/api_error.h"
#include "net/word_helpers.h"
#include "net/wsa_codes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace ordel {
namespace {

// This separator is passed to every text call; the texts must not contain it.
const QString kCrLf = QStringLiteral("\r\n");

TEST(ApiErrorText, DescribesTheNumberAndKeepsTheLatestError)
{
    SetLastApiError(wsa::TimedOut);
    // 0 asks for the text of the stored last error, and LastApiError returns that number
    // unchanged.
    const QString latest = GetApiErrorText(0, kCrLf);
    EXPECT_EQ(latest, GetApiErrorText(wsa::TimedOut, kCrLf));
    EXPECT_EQ(LastApiError(), wsa::TimedOut);
    EXPECT_EQ(GetApiErrorText(wsa::ConnectionRefused, kCrLf),
              QStringLiteral("The connection was refused by the remote host."));
}

TEST(ApiErrorText, RaisedFormGivesTheSameTextAsTheCode)
{
    EXPECT_EQ(GetApiErrorText(RaisedErrorNumber(wsa::HostNotFound), kCrLf), GetApiErrorText(wsa::HostNotFound, kCrLf));
    // The 0x80070000 prefix is removed before lookup, so the raised form and the plain code give
    // the same text.
    EXPECT_EQ(GetApiErrorText(0x80070000 | wsa::ConnectionReset, kCrLf),
              GetApiErrorText(wsa::ConnectionReset, kCrLf));
}

TEST(ApiErrorText, EveryTextEndsASentenceAndUnknownNumbersGiveAFullStop)
{
    for (const int32_t n : {wsa::Interrupted, wsa::AccessDenied, wsa::WouldBlock, wsa::NetworkUnreachable,
                            wsa::ConnectionReset, wsa::TimedOut, wsa::ConnectionRefused, wsa::HostUnreachable,
                            wsa::HostNotFound, wsa::NoData}) {
        const QString text = GetApiErrorText(n, kCrLf);
        EXPECT_GT(text.size(), 1) << n;
        EXPECT_TRUE(text.endsWith(u'.')) << n;
        EXPECT_FALSE(text.contains(kCrLf)) << n;
    }
    // An unknown number gives only the closing full stop.
    EXPECT_EQ(GetApiErrorText(4711, kCrLf), QStringLiteral("."));
    // Bit 15 set: taken as it stands, and no text has that number.
    EXPECT_EQ(GetApiErrorText(static_cast<int32_t>(0xFFFF8000u | wsa::TimedOut), kCrLf), QStringLiteral("."));
    SetLastApiError(0);
    // With no stored error, 0 also gives just ".".
    EXPECT_EQ(GetApiErrorText(0, kCrLf), QStringLiteral("."));
}

TEST(RaiseApiError, ThrowsTheRaisedNumberWithSourceAndDescription)
{
    try {
        RaiseApiError(wsa::ConnectionRefused, QStringLiteral("Winsock"), QStringLiteral("  x  "));
        FAIL() << "nothing raised";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.number, -2147014835); // 0x8007274D
        EXPECT_EQ(e.source, QStringLiteral("Winsock"));
        // The description is trimmed, gets a full stop, and then the separator (here CRLF) and the
        // error text are added.
        EXPECT_EQ(e.description, QStringLiteral("x.\r\n") + GetApiErrorText(wsa::ConnectionRefused, kCrLf));
    }
}

TEST(RaiseApiError, KeepsFinalPunctuationAndNamesTheProgramWithoutSource)
{
    SetLastApiError(wsa::TimedOut);
    try {
        // Code 0 uses the stored TimedOut error. An empty source becomes the program's file base
        // name. A final "?" is kept without adding ".", and "|" is used as the separator.
        RaiseApiError(0, QString(), QStringLiteral("Really?"), {}, 0, QStringLiteral("|"));
        FAIL() << "nothing raised";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.number, RaisedErrorNumber(wsa::TimedOut));
        EXPECT_EQ(e.source, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        EXPECT_EQ(e.description, QStringLiteral("Really?|") + GetApiErrorText(wsa::TimedOut, kCrLf));
    }
}

TEST(RaiseApiError, AnEmptyDescriptionRaisesNothing)
{
    // An empty description means nothing is thrown, even when a code is given.
    EXPECT_NO_THROW(RaiseApiError(wsa::ConnectionRefused, QStringLiteral("Winsock"), QString()));
}

TEST(ApiHelpers, HandlesTicksAndTexts)
{
    // Only 0 and -1 are invalid handles; any other value, -2 included, is valid.
    EXPECT_FALSE(IsValidHandle(0));
    EXPECT_FALSE(IsValidHandle(-1));
    EXPECT_TRUE(IsValidHandle(-2));
    EXPECT_TRUE(IsValidHandle(1));
    EXPECT_TRUE(IsInvalidHandle(0));
    EXPECT_FALSE(IsInvalidHandle(1));

    EXPECT_EQ(TickDifference(100, 100), 0u);
    // The counter wraps: from 0xFFFFFF00 up to 256 is 256 + 256 = 512 ticks.
    EXPECT_EQ(TickDifference(0xFFFFFFFFu - 255u, 256u), 512u);
    EXPECT_EQ(TickDifference(1000, 1500), 500u);

    EXPECT_EQ(StripNul(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), QStringLiteral("ab"));
    EXPECT_EQ(StripNul(QStringLiteral("abc")), QStringLiteral("abc"));
    const QByteArray ansi("\xC4\xE4\0rest", 7);
    // With no length given, decoding stops at the first NUL; an explicit length of 7 keeps the NUL
    // and "rest"; a length of 0 or -1 gives empty text.
    EXPECT_EQ(TextFromAnsiBytes(ansi), QStringLiteral("Ää"));
    EXPECT_EQ(TextFromAnsiBytes(ansi, 7), QStringLiteral("Ää") + QChar(0) + QStringLiteral("rest"));
    EXPECT_EQ(TextFromAnsiBytes(ansi, 0), QString());
    EXPECT_EQ(TextFromAnsiBytes({}, -1), QString());
}

TEST(WordHelpers, HighWordIsSignedAndLowByteMasks)
{
    // HiWord returns the top 16 bits as a signed value (0x8000 becomes -32768, 0xFFFF becomes -1);
    // LoByte keeps only the low 8 bits.
    EXPECT_EQ(HiWord(0x0000ABCD), 0);
    EXPECT_EQ(HiWord(0x7FFF0001), 32767);
    EXPECT_EQ(HiWord(static_cast<int32_t>(0x8000FFFFu)), -32768);
    EXPECT_EQ(HiWord(static_cast<int32_t>(0xFFFF1234u)), -1);
    EXPECT_EQ(LoByte(0x0202), 2);
    EXPECT_EQ(LoByte(static_cast<int16_t>(0xFF01)), 1);
}

} // namespace
} // namespace ordel
