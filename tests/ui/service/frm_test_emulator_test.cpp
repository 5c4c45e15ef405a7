// The test terminal in real time on pseudo-terminals: the emulated module on
// COM1 and a plain line, written by the test, on COM2.
#include "terminal_fixture.h"

#include "service/terminal_text_box.h"
#include "sim/pty_module.h"
#include "sim/pty_pair.h"

using namespace ordel;
using namespace ordel::test;

namespace {

class TerminalOnPtys : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(module.isOpen()) << qPrintable(module.error());
        ASSERT_TRUE(line.isOpen()) << qPrintable(line.error());
        module.module.state().ports[0] = {'9', 'N'};
        // COM1 names the emulated module's terminal and COM2 the plain line's slave end, both in
        // one comma-separated value.
        qputenv(kPortsEnvVar, (module.portsValue(QStringLiteral("COM1")) + QStringLiteral(",COM2=") +
                               line.slavePath())
                                  .toLocal8Bit());
        linkState().portProvider = nullptr;
    }

    // Port 2 open on the plain line; bytes written there in one piece.
    void sendOnLine(const QByteArray& bytes) { ASSERT_EQ(line.writeMaster(bytes), bytes.size()); }

    sim::PtyModule module;
    sim::PtyPair line;
};

TEST_F(TerminalOnPtys, TheModuleAnswersTheVersionRequestAndHearsEverySendButton)
{
    nameTheSentEntries();
    frmTest& t = openScreen();
    openPort(1, QStringLiteral("COM1"));
    ASSERT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join(u'|'));

    clickAt(t.cmdVersion);
    ASSERT_TRUE(waitForText(t.rxText(1), QStringLiteral("\r\n")));
    // The version reply starts with the module's model and " Module  V ". The hex view shows its
    // first three bytes as spaced uppercase pairs.
    const QByteArray reply = module.module.state().model + " Module  V ";
    EXPECT_TRUE(t.rxText(1)->text().startsWith(QString::fromLatin1(reply))) << qPrintable(t.rxText(1)->text());
    EXPECT_TRUE(t.rxHex(1)->text().startsWith(QString::fromLatin1(reply.left(3).toHex(' ').toUpper())));

    struct Press {
        int tab, page, button;
    };
    // Each press picks a tab, a page of buttons and a send button. Together with "V" from the
    // version button, the six presses should give exactly the seven commands below, in order.
    for (const Press& p : {Press{2, 1, 0}, Press{3, 0, 48}, Press{6, 0, 4}, Press{10, 0, 2}, Press{11, 0, 31},
                           Press{11, 0, 48}}) {
        chooseTab(p.tab);
        clickAt(t.Option1[p.page]);
        clickAt(t.cmdSend[p.button]);
    }
    const QList<QByteArray> expected = {"V", "PIS249", "PIS300", "PUS205", "PR042", "PMST32", "PMSP"};
    // The wait stops at seven commands, but the full comparison still fails on any extra or
    // reordered command.
    EXPECT_TRUE(QTest::qWaitFor([&] { return module.module.commandTexts().size() >= expected.size(); }, 3000));
    EXPECT_EQ(module.module.commandTexts(), expected);
}

TEST_F(TerminalOnPtys, ReceivedBytesShowAsTextAndHexLines)
{
    frmTest& t = openScreen();
    openPort(2, QStringLiteral("COM2"), QStringLiteral("19200"));
    ASSERT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join(u'|'));

    struct Case {
        QByteArray sent;
        QString text;
        QString hex;
    };
    // A lone CR or a lone LF is shown as a CR LF line break, and CR LF stays one break. A NUL
    // shows as '|'. The hex view gives each byte as two uppercase digits and a space, and breaks
    // the line after 0D or 0A.
    const Case cases[] = {
        {"AB\rCD", "AB\r\nCD", "41 42 0D\r\n43 44 "},
        {"\r\n", "\r\n", "0D 0A\r\n"},
        {QByteArray("A\0B", 3), "A|B", "41 00 42 "},
        {"x\ny", "x\r\ny", "78 0A\r\n79 "},
    };
    for (const Case& c : cases) {
        // cmdPort[5] is clicked before each case, and each case expects only its own bytes, so
        // this click leaves port 2's views empty.
        clickAt(t.cmdPort[5]);
        sendOnLine(c.sent);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.rxHex(2)->text() == c.hex; }, 3000))
            << qPrintable(t.rxHex(2)->text());
        EXPECT_EQ(t.rxText(2)->text(), c.text);
        EXPECT_TRUE(boxShows(t.txtRxAscii2, TerminalTextBox::shownText(c.text)));
        EXPECT_TRUE(boxShows(t.txtRxHex2, TerminalTextBox::shownText(c.hex)));
    }
    // Nothing sent on port 2 shows in port 1's views.
    EXPECT_EQ(t.rxText(1)->text(), QString());
}

TEST_F(TerminalOnPtys, FullViewsDropTheirOldestTextForNewText)
{
    frmTest& t = openScreen();
    openPort(2, QStringLiteral("COM2"));
    TerminalTextModel* text = t.rxText(2);
    TerminalTextModel* hex = t.rxHex(2);
    // Each model is filled to 10 characters below its limit, so the incoming bytes push it over.
    text->append(QString(TerminalTextModel::kTextViewMaxLength - 10, u'x'));
    hex->append(QString(TerminalTextModel::kHexViewMaxLength - 10, u'h'));

    sendOnLine("0123456789abcdefghij");
    ASSERT_TRUE(waitForText(text, QStringLiteral("j")));
    EXPECT_EQ(text->length(), TerminalTextModel::kTextViewMaxLength - 10);
    // Twenty characters came and twenty of the oldest went: (max - 10) - 20 = max - 30 'x' are
    // left, then the new text.
    EXPECT_EQ(text->text(), QString(TerminalTextModel::kTextViewMaxLength - 30, u'x') +
                                QStringLiteral("0123456789abcdefghij"));
    // Sixty hex characters came; sixty of the oldest went.
    EXPECT_EQ(hex->length(), TerminalTextModel::kHexViewMaxLength - 10);
    EXPECT_TRUE(hex->text().endsWith(QStringLiteral("68 69 6A ")));
    // The boxes follow their models later than the models change, so they are waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.txtRxAscii2->shownViewText() == text->text(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.txtRxHex2->shownViewText() == hex->text(); }, 5000));
}

} // namespace
