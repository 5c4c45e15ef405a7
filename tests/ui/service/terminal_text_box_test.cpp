#include "link/terminal_view.h"
#include "service/terminal_text_box.h"

#include <QScrollBar>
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
    for (const Step& step : steps) {
        step.apply(view);
        EXPECT_EQ(box.toPlainText(), TerminalTextBox::shownText(view.text())) << step.name;
        EXPECT_TRUE(box.textCursor().atEnd()) << step.name;
    }
}

TEST(TerminalTextBox, TrimmedAtTheMaximumLengthAsTheViewIs)
{
    TerminalTextModel view(TerminalTextModel::kTextViewMaxLength);
    view.append(QString(TerminalTextModel::kTextViewMaxLength - 10, u'x'));
    TerminalTextBox box;
    box.setView(&view);
    EXPECT_EQ(box.toPlainText().size(), TerminalTextModel::kTextViewMaxLength - 10);

    const QByteArray arrived = QByteArray("0123456789") + QByteArray("abcdefgh\r\n");
    AppendToTextBox(view, arrived, view.maxLength(), false);
    // Twenty characters came; the first twenty of the view went.
    EXPECT_EQ(view.length(), TerminalTextModel::kTextViewMaxLength - 10);
    EXPECT_TRUE(view.text().endsWith(QStringLiteral("xx0123456789abcdefgh\r\n")));
    EXPECT_EQ(box.toPlainText(), TerminalTextBox::shownText(view.text()));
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
    first.append(QStringLiteral("ignored"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("two"));
    box.setView(nullptr);
    EXPECT_EQ(box.toPlainText(), QString());
}

} // namespace
