#include "link/terminal_text.h"
#include "link/terminal_view.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

struct TextCase {
    QByteArray in;
    QByteArray out;
};

} // namespace

TEST(TerminalText, ExpandHexEscapes)
{
    const TextCase cases[] = {
        {"A[0D0A]B", "A\r\nB"},
        {"[41][42]", "AB"},
        {"[4g]", "[4g]"},
        {"[7]", "[7]"},
        {"[417]", QByteArray("A\x07", 2)},
        {"[0d0a]", "\r\n"},
        {"", ""},
        {"no brackets", "no brackets"},
        // A group that is not hex stays; the scan goes on behind it.
        {"[4g][41]", "[4g]A"},
        // A group of fewer than two characters ends the scan.
        {"[41][7][42]", "A[7][42]"},
        {"[][41]", "[][41]"},
        // A "[" without a later "]" ends it too.
        {"[41] [42", "A [42"},
        // Every occurrence of an expanded group goes at once.
        {"x[41]y[41]z", "xAyAz"},
        // The scan resumes behind the replacement, which is not read again.
        {"[5B]41]", "[41]"},
        {"[[41]", "[[41]"},
        {"[00]", QByteArray(1, '\0')},
        {"[FF]", "\xFF"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ExpandHexEscapes(c.in), c.out) << c.in.toStdString();
}

TEST(TerminalText, LineBreaksOfTextAndHexViews)
{
    const TextCase text[] = {
        {"OK\r", "OK\r\n"},
        {"a\nb", "a\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"},
        // One CR LF pair anywhere keeps every lone CR and LF as it is.
        {"a\r\nb\nc\rd", "a\r\nb\nc\rd"},
        {"", ""},
    };
    for (const TextCase& c : text)
        EXPECT_EQ(NormalizeLineBreaks(c.in), c.out) << c.in.toStdString();

    const TextCase hex[] = {
        {"41 0D\r", "41 0D\r\n"},
        {"41\n42", "41\r\n42"},
        // A CR without LF gives a pair, after which LFs stay alone.
        {"a\rb\nc", "a\r\nb\nc"},
        {"a\r\nb\rc", "a\r\nb\rc"},
    };
    for (const TextCase& c : hex)
        EXPECT_EQ(hexViewLineBreaks(c.in), c.out) << c.in.toStdString();
}

TEST(TerminalView, AppendShowsNulAsBarAndExpandsEscapes)
{
    TerminalTextModel textView(TerminalTextModel::kTextViewMaxLength);
    AppendToTextBox(textView, QByteArray("A\0B\r", 4), textView.maxLength(), false);
    EXPECT_EQ(textView.text(), QStringLiteral("A|B\r\n"));
    AppendToTextBox(textView, "x[0D0A]y", textView.maxLength(), false);
    EXPECT_EQ(textView.text(), QStringLiteral("A|B\r\nx\r\ny"));
    // Bytes are shown in the single-byte code page.
    textView.clear();
    AppendToTextBox(textView, "\x80[E4]", textView.maxLength(), false);
    EXPECT_EQ(textView.text(), QStringLiteral("\u20AC\u00E4"));
    AppendToTextBox(textView, "", textView.maxLength(), false);
    EXPECT_EQ(textView.text(), QStringLiteral("\u20AC\u00E4"));
}

TEST(TerminalView, FullViewDropsAsManyCharactersAsComeIn)
{
    TerminalTextModel view(10000);
    QString first(10000, QLatin1Char('a'));
    first[0] = QLatin1Char('b');
    first[20] = QLatin1Char('c');
    view.append(first);
    qsizetype dropped = 0;
    QObject::connect(&view, &TerminalTextModel::frontDropped, [&](qsizetype n) { dropped += n; });

    AppendToTextBox(view, QByteArray(20, 'z'), view.maxLength(), false);
    EXPECT_EQ(dropped, 20);
    EXPECT_EQ(view.length(), 10000);
    EXPECT_TRUE(view.text().startsWith(QLatin1Char('c')));
    EXPECT_TRUE(view.text().endsWith(QString(20, QLatin1Char('z'))));

    // Room left: nothing is dropped.
    TerminalTextModel roomy(100);
    roomy.append(QString(80, QLatin1Char('a')));
    AppendToTextBox(roomy, QByteArray(20, 'z'), roomy.maxLength(), false);
    EXPECT_EQ(roomy.length(), 100);
    EXPECT_TRUE(roomy.text().startsWith(QLatin1Char('a')));
}

TEST(TerminalView, ChunkLongerThanTheViewKeepsItsEnd)
{
    TerminalTextModel view(30);
    view.append(QStringLiteral("old"));
    QByteArray chunk;
    for (int i = 0; i < 10; ++i)
        chunk += "line" + QByteArray::number(i) + '\n';
    AppendToTextBox(view, chunk, view.maxLength(), false);
    EXPECT_EQ(view.length(), 30);
    EXPECT_TRUE(view.text().endsWith(QStringLiteral("line9\r\n")));
    EXPECT_FALSE(view.text().contains(QStringLiteral("old")));
}
