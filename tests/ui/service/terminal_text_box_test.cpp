#include "link/terminal_view.h"
#include "service/terminal_text_box.h"

#include <QTest>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(TerminalTextBox, EveryKindOfLineBreakShowsAsOneBreak)
{
    EXPECT_EQ(TerminalTextBox::shownText(QStringLiteral("AB\r\nCD")), QStringLiteral("AB\nCD"));
    EXPECT_EQ(TerminalTextBox::shownText(QStringLiteral("A\rB\nC\r\n\r\nD")), QStringLiteral("A\nB\nC\n\nD"));
    EXPECT_EQ(TerminalTextBox::shownText(QStringLiteral("\n\r")), QStringLiteral("\n\n"));
}

// Whatever the view goes through, the box shows exactly the view's text.
struct Step {
    const char* name;
    std::function<void(TerminalTextModel&)> apply;
};

TEST(TerminalTextBox, FollowsTheViewThroughAppendsTrimsAndClears)
{
    const std::vector<Step> steps = {
        {"first line", [](TerminalTextModel& v) { v.append(QStringLiteral("OK\r\n")); }},
        {"pair split over two chunks (1)", [](TerminalTextModel& v) { v.append(QStringLiteral("AB\r")); }},
        {"pair split over two chunks (2)", [](TerminalTextModel& v) { v.append(QStringLiteral("\nCD")); }},
        {"drop inside a line", [](TerminalTextModel& v) { v.dropFront(1); }},
        {"drop through a pair", [](TerminalTextModel& v) { v.dropFront(3); }},
        {"lone breaks", [](TerminalTextModel& v) { v.append(QStringLiteral("x\ry\nz\r")); }},
        {"drop that cuts a pair in two", [](TerminalTextModel& v) { v.dropFront(v.text().indexOf(u'\r') + 1); }},
        {"hex lines", [](TerminalTextModel& v) { v.append(QStringLiteral("41 42 0D\r\n43 44 ")); }},
        {"drop everything", [](TerminalTextModel& v) { v.dropFront(v.length()); }},
        {"after an empty view", [](TerminalTextModel& v) { v.append(QStringLiteral("\n|\r\n")); }},
        {"clear", [](TerminalTextModel& v) { v.clear(); }},
        {"after a clear", [](TerminalTextModel& v) { v.append(QStringLiteral("V 06\r\n")); }},
    };
    TerminalTextModel view(0);
    TerminalTextBox box;
    box.setView(&view);
    // Shown step by step, and with the changes of several steps shown at once.
    for (int together : {1, 2, 3}) {
        view.clear();
        for (std::size_t k = 0; k < steps.size(); ++k) {
            steps[k].apply(view);
            if ((k + 1) % together != 0 && k + 1 != steps.size())
                continue;
            box.flush();
            EXPECT_EQ(box.shownViewText(), TerminalTextBox::shownText(view.text())) << steps[k].name << " " << together;
            EXPECT_EQ(box.toPlainText(), box.shownViewText()) << steps[k].name;
            EXPECT_TRUE(box.textCursor().atEnd()) << steps[k].name;
        }
    }
}

TEST(TerminalTextBox, ChangesShowTogetherShortlyAfterTheFirst)
{
    TerminalTextModel view(20);
    TerminalTextBox box;
    box.setView(&view);
    view.append(QStringLiteral("0123456789abcdefghij"));
    box.flush();
    const int updates = box.document()->revision();
    // A receive pass: the oldest text goes, new text comes.
    AppendToTextBox(view, "KLMNO\r\n", view.maxLength(), false);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("0123456789abcdefghij"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.toPlainText() == QStringLiteral("789abcdefghijKLMNO\n"); }, 5000));
    EXPECT_EQ(box.document()->revision(), updates + 1);
}

TEST(TerminalTextBox, TrimmedAtTheMaximumLengthAsTheViewIs)
{
    TerminalTextModel view(TerminalTextModel::kTextViewMaxLength);
    view.append(QString(TerminalTextModel::kTextViewMaxLength - 10, u'x'));
    TerminalTextBox box;
    box.setView(&view);
    EXPECT_EQ(box.shownViewText().size(), TerminalTextModel::kTextViewMaxLength - 10);

    const QByteArray arrived = QByteArray("0123456789") + QByteArray("abcdefgh\r\n");
    AppendToTextBox(view, arrived, view.maxLength(), false);
    box.flush();
    // Twenty characters came; the first twenty of the view went.
    EXPECT_EQ(view.length(), TerminalTextModel::kTextViewMaxLength - 10);
    EXPECT_TRUE(view.text().endsWith(QStringLiteral("xx0123456789abcdefgh\r\n")));
    EXPECT_EQ(box.shownViewText(), TerminalTextBox::shownText(view.text()));
}

TEST(TerminalTextBox, LongLinesContinueOnTheNextLineOfTheBox)
{
    constexpr int w = TerminalTextBox::kShownLineLength;
    TerminalTextModel view(0);
    TerminalTextBox box;
    box.setView(&view);
    view.append(QString(2 * w + 100, u'a') + QStringLiteral("\r\n") + QString(w, u'b') + QStringLiteral("\r\nc"));
    box.flush();
    EXPECT_EQ(box.toPlainText(), QString(w, u'a') + u'\n' + QString(w, u'a') + u'\n' + QString(100, u'a') + u'\n' +
                                     QString(w, u'b') + u'\n' + u'c');
    EXPECT_EQ(box.shownViewText(), TerminalTextBox::shownText(view.text()));

    // Trimmed inside a continued line, through a continuation, to a break of
    // the view, through that break, and through a line of exactly the box's
    // width but not its break.
    struct Trim {
        qsizetype count;
        const char* name;
    };
    for (const Trim& t : {Trim{10, "inside"}, Trim{w, "through a continuation"}, Trim{w - 10 + 100, "to a break"},
                          Trim{2, "the break"}, Trim{w, "a full line, not its break"}}) {
        view.dropFront(t.count);
        box.flush();
        EXPECT_EQ(box.shownViewText(), TerminalTextBox::shownText(view.text())) << t.name;
    }
    EXPECT_EQ(box.toPlainText(), QStringLiteral("\nc"));

    // Appending continues the last line where it stands.
    view.append(QString(w, u'd'));
    box.flush();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("\nc") + QString(w - 1, u'd') + QStringLiteral("\nd"));
    EXPECT_EQ(box.shownViewText(), TerminalTextBox::shownText(view.text()));
}

TEST(TerminalTextBox, AnotherViewReplacesTheText)
{
    TerminalTextModel first(0), second(0);
    first.append(QStringLiteral("one\r\n"));
    second.append(QStringLiteral("two"));
    TerminalTextBox box;
    box.setView(&first);
    box.setView(&second);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("two"));
    second.append(QStringLiteral("\r\n"));
    box.flush();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("two\n"));
    first.append(QStringLiteral("ignored"));
    box.flush();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("two\n"));
    box.setView(nullptr);
    EXPECT_EQ(box.toPlainText(), QString());
}

} // namespace
