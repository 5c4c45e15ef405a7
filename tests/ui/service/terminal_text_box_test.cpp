#include "link/terminal_view.h"
#include "service/terminal_text_box.h"
#include "support/gui/held_caret_blink.h"
#include "support/held_timer.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPlainTextDocumentLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <array>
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

// The changes of a receive pass (the oldest text goes, then new text comes,
// with the events handled in between) reach the box together when the flush
// timer, started by the first of them, runs out: one update of the document.
// The live timer is held and run out by hand, so a pause of the process
// between the two changes cannot show the first alone.
TEST(TerminalTextBox, ChangesOfAPassShowTogetherWhenTheFlushTimerRunsOut)
{
    TerminalTextModel view(20);
    TerminalTextBox box;
    box.setView(&view);
    view.append(QStringLiteral("0123456789abcdefghij"));
    box.flush();
    auto* timer = box.findChild<QTimer*>(QStringLiteral("flushTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), TerminalTextBox::kFlushDelayMs);
    EXPECT_FALSE(timer->isActive());
    test::HeldTimer held(timer);
    const int updates = box.document()->revision();

    AppendToTextBox(view, "KLMNO\r\n", view.maxLength(), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("0123456789abcdefghij"));
    EXPECT_EQ(box.document()->revision(), updates);
    ASSERT_TRUE(timer->isActive());

    held.runOut();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("789abcdefghijKLMNO\n"));
    EXPECT_EQ(box.document()->revision(), updates + 1);
    EXPECT_FALSE(timer->isActive());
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

// What a receive pass of each kind of stream appends: lines of 80
// characters, or printable characters without any break.
QByteArray streamChunk(bool lines, int pass, int size)
{
    QByteArray chunk;
    for (int i = 0; chunk.size() < size; ++i) {
        const int at = pass * size + chunk.size();
        if (lines && at % 82 >= 80)
            chunk += at % 82 == 80 ? '\r' : '\n';
        else
            chunk += static_cast<char>('!' + (at * 7 + i) % 58);
    }
    return chunk;
}

// Every line of the box, laid out as the box has it, holds the glyphs that a
// fresh layout of its text gives: no line keeps the layout of text that has
// gone or moved.
void expectLinesLaidOutAfresh(const TerminalTextBox& box, const std::string& where)
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(box.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    for (QTextBlock line = box.document()->firstBlock(); line.isValid(); line = line.next()) {
        layout->ensureBlockLayout(line);
        QTextLayout fresh(line.text(), box.document()->defaultFont());
        fresh.beginLayout();
        while (fresh.createLine().isValid()) {
        }
        fresh.endLayout();
        QList<quint32> kept, expected;
        for (const QGlyphRun& run : line.layout()->glyphRuns(0, line.length() - 1))
            kept += run.glyphIndexes();
        for (const QGlyphRun& run : fresh.glyphRuns())
            expected += run.glyphIndexes();
        ASSERT_EQ(line.layout()->lineCount(), 1) << where << " line " << line.blockNumber();
        EXPECT_EQ(line.layout()->lineAt(0).textLength(), line.length() - 1) << where << " line " << line.blockNumber();
        EXPECT_EQ(kept, expected) << where << " line " << line.blockNumber();
    }
}

// Receive passes into a full view, as the terminal makes them: the box shows
// the view's text exactly, cut into lines of the box's width where the view
// has no breaks, and lays out again whatever a pass changed.
TEST(TerminalTextBox, FullViewsFollowStreamsPassByPass)
{
    struct Case {
        const char* name;
        bool lines;
        int maxLength;
        int chunk;
    };
    for (const Case& c : {Case{"text lines", true, 3000, 700}, Case{"no line breaks", false, 3000, 700},
                          Case{"no breaks, chunk as long as the view", false, 3000, 3000},
                          Case{"no breaks, hex view", false, TerminalTextModel::kHexViewMaxLength, 3456}}) {
        TerminalTextModel view(c.maxLength);
        TerminalTextBox box;
        box.resize(300, 200);
        box.setView(&view);
        box.show();
        for (int pass = 0; pass < 12; ++pass) {
            AppendToTextBox(view, streamChunk(c.lines, pass, c.chunk), view.maxLength(), false);
            box.flush();
            QCoreApplication::processEvents();
            const std::string where = std::string(c.name) + " pass " + std::to_string(pass);
            ASSERT_EQ(box.shownViewText(), TerminalTextBox::shownText(view.text())) << where;
            for (QTextBlock line = box.document()->firstBlock(); line.isValid(); line = line.next())
                ASSERT_LE(line.length() - 1, TerminalTextBox::kShownLineLength) << where;
            expectLinesLaidOutAfresh(box, where);
            if (pass * c.chunk >= c.maxLength) {
                // Full: as many characters went as came.
                ASSERT_LE(view.length(), c.maxLength) << where;
                ASSERT_GT(view.length(), c.maxLength - c.chunk) << where;
            }
        }
        // Trimmed without anything coming.
        view.dropFront(c.chunk / 3);
        box.flush();
        EXPECT_EQ(box.shownViewText(), TerminalTextBox::shownText(view.text())) << c.name;
        expectLinesLaidOutAfresh(box, std::string(c.name) + " trimmed alone");
        if (!c.lines) {
            // Cut into lines of the box's width, after a first line that the trimming shortened.
            EXPECT_EQ(box.document()->firstBlock().next().length() - 1, TerminalTextBox::kShownLineLength) << c.name;
        }
    }
}

// The terminal's font.
QFont courier()
{
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    return font;
}

// A box in the terminal's font showing the view, in the window at the given
// place.
TerminalTextBox* boxIn(QWidget& window, TerminalTextModel& view, const QRect& place)
{
    auto* box = new TerminalTextBox(&window);
    box->setFont(courier());
    box->setGeometry(place);
    box->setView(&view);
    return box;
}

// A plain text box set up as the box is, in the same window at the given
// place.
QPlainTextEdit* plainTwin(const TerminalTextBox* box, const QRect& place)
{
    auto* plain = new QPlainTextEdit(box->parentWidget());
    plain->setFont(box->font());
    plain->setLineWrapMode(QPlainTextEdit::NoWrap);
    plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain->setReadOnly(true);
    plain->setTextInteractionFlags(box->textInteractionFlags());
    plain->setGeometry(place);
    return plain;
}

// The box paints what a plain text box with the same text, font and scroll
// position paints, though its lines draw only their visible characters.
TEST(TerminalTextBox, PaintsAsAPlainTextBox)
{
    const QFont font = courier();
    QWidget window;
    TerminalTextModel view(0);
    auto* box = new TerminalTextBox(&window);
    box->setFont(font);
    box->setGeometry(0, 0, 223, 160);
    box->setView(&view);
    view.append(QString::fromLatin1(streamChunk(false, 0, 1400) + "\r\n" + streamChunk(true, 1, 500)));
    view.append(QString::fromLatin1(streamChunk(false, 2, 1100)));
    box->flush();

    auto* plain = plainTwin(box, QRect(230, 0, 223, 160));
    plain->setPlainText(box->toPlainText());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::array<QPlainTextEdit*, 2> both{box, plain};
    auto scrollBoth = [&](int top, int x) {
        for (QPlainTextEdit* shown : both) {
            shown->verticalScrollBar()->setValue(top);
            shown->horizontalScrollBar()->setValue(x);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(box->horizontalScrollBar()->value(), plain->horizontalScrollBar()->value());
        ASSERT_EQ(box->verticalScrollBar()->value(), plain->verticalScrollBar()->value());
    };

    for (int top : {box->verticalScrollBar()->maximum(), 0, 3}) {
        for (int x : {box->horizontalScrollBar()->maximum(), 0, 1, 2, 3, 4, 5, 6, 7, 37, 2000}) {
            scrollBoth(top, x);
            EXPECT_EQ(box->viewport()->grab().toImage(), plain->viewport()->grab().toImage())
                << "top line " << top << ", x " << x;
        }
    }

    // The caret of the box with the focus, at the end of the text.
    const test::HeldCaretBlink caretHeld;
    auto focusedShot = [&](QPlainTextEdit* shown) {
        shown->setFocus();
        shown->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown->hasFocus());
        return shown->viewport()->grab().toImage();
    };
    const QImage boxWithCaret = focusedShot(box);
    EXPECT_EQ(boxWithCaret, focusedShot(plain));
    box->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_NE(boxWithCaret, box->viewport()->grab().toImage());

    // A selection is painted as the plain box paints it.
    for (QPlainTextEdit* shown : both) {
        QTextCursor selection = shown->textCursor();
        selection.setPosition(3);
        selection.setPosition(900, QTextCursor::KeepAnchor);
        shown->setTextCursor(selection);
    }
    scrollBoth(0, 0);
    EXPECT_EQ(box->viewport()->grab().toImage(), plain->viewport()->grab().toImage());
}

// Lines the box has painted and that change afterwards (the first one
// trimmed, the last one continued) paint their new text, as a plain text box
// showing the same text does.
TEST(TerminalTextBox, ChangedLinesPaintTheirNewText)
{
    QWidget window;
    TerminalTextModel view(0);
    auto* box = boxIn(window, view, QRect(0, 0, 223, 160));
    auto* plain = plainTwin(box, QRect(230, 0, 223, 160));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    view.append(QString::fromLatin1(streamChunk(false, 0, 600) + "\r\nline 2\r\n" + streamChunk(false, 1, 30)));
    box->flush();
    QCoreApplication::processEvents();
    const QImage before = box->viewport()->grab().toImage();
    view.dropFront(7);
    view.append(QString::fromLatin1(streamChunk(false, 2, 20)));
    box->flush();
    QCoreApplication::processEvents();

    plain->setPlainText(box->toPlainText());
    for (int x : {0, 40}) {
        for (QPlainTextEdit* shown : std::array<QPlainTextEdit*, 2>{box, plain}) {
            shown->verticalScrollBar()->setValue(0);
            shown->horizontalScrollBar()->setValue(x);
        }
        QCoreApplication::processEvents();
        const QImage after = box->viewport()->grab().toImage();
        EXPECT_NE(after, before) << "x " << x;
        EXPECT_EQ(after, plain->viewport()->grab().toImage()) << "x " << x;
    }
}

// What the window shows of a widget: the pixels painted so far, not a fresh
// rendering of it.
QImage shownPixels(QWidget* widget)
{
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

// Receive passes into a full view, the box with the focus and its caret
// shown: after each pass the window shows what painting the whole box
// afresh gives (which is what a plain text box paints), though the box
// repaints only what changed.
TEST(TerminalTextBox, ShowsEachPassAsPaintedAfresh)
{
    struct Case {
        const char* name;
        bool lines;
        int chunk;
        int maxLength;
        int passes;
    };
    const test::HeldCaretBlink caretHeld;
    for (const Case& c : {Case{"text lines", true, 700, 4000, 12}, Case{"a few text lines", true, 170, 3000, 24},
                          Case{"no line breaks", false, 700, 4000, 12}}) {
        QWidget window;
        TerminalTextModel view(c.maxLength);
        // Taller than a pass's lines, so that some lines stay on view.
        auto* box = boxIn(window, view, QRect(0, 0, 223, 320));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        for (int pass = 0; pass < c.passes; ++pass) {
            AppendToTextBox(view, streamChunk(c.lines, pass, c.chunk), view.maxLength(), false);
            box->flush();
            QCoreApplication::processEvents();
            ASSERT_TRUE(box->hasFocus());
            ASSERT_EQ(shownPixels(box->viewport()), box->viewport()->grab().toImage()) << c.name << " pass " << pass;
        }
    }
}

} // namespace
