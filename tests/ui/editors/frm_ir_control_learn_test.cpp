// Learning and the send test of the IR code editor against the emulated
// module, on virtual time.
#include "ir_editor_fixture.h"

#include "core/ir/ir_test_data.h"
#include "ir/ir_code_record.h"
#include "link/com_port.h"
#include "sim/module_learn_state.h"
#include "sim/simulated_link.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

using namespace ordel;
using namespace ordel::test;
using ordel::sim::learnedReply;
using ordel::test::exampleRecord;

namespace {

// Same bytes as learnedReply() but with byte 2 set to 1. The tests show the editor takes this as a
// refused learn: no code is stored, the row gets picture 1 and a warning follows.
QByteArray refusedReply()
{
    QByteArray reply = learnedReply();
    reply[2] = 1;
    return reply;
}

// A 46-byte code whose first byte equals its length and whose last byte is 'X'. A kept old code
// can then be told apart from a newly learned code of the same size.
QByteArray oldCode()
{
    QByteArray code(46, '\0');
    code[0] = 46;
    code[2] = 6;
    code[45] = 'X';
    return code;
}

class IrLearn : public IrEditorTest {
protected:
    void SetUp() override
    {
        IrEditorTest::SetUp();
        // The simulated link is made before OpenPort, so it already exists when the port opens.
        sim = std::make_unique<sim::SimulatedLink>();
        QString parity = QStringLiteral("N");
        // The port must be open at opening time; without a link the editor disables the learn
        // buttons and hides the send buttons.
        ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    }
    void TearDown() override
    {
        // The editor window goes before the simulated link and the base fixture, so it never
        // outlives the link it was opened against.
        editor.reset();
        sim.reset();
        IrEditorTest::TearDown();
    }

    // The tests script the module through this state. learn.codes is handed out one entry per
    // learn attempt, in order, and an empty entry means no key is pressed.
    sim::ModuleState& module() { return sim->module.state(); }
    // Commands the module received, in order. "PIL" plus the row's learn mode digit starts a
    // learn, and "PIL5" follows every attempt in these tests.
    QList<QByteArray> sent() const { return sim->module.commandTexts(); }
    // Names row k and sets learn mode 1, so its learn sends "PIL1" unless the test sets another
    // mode afterwards.
    void name(int k, const char* function)
    {
        slot(k).FunctionText = function;
        slot(k).LearnMode = 1;
    }
    // Runs fn on the link's clock ms from now, inside whatever wait is on.
    void during(qint64 ms, std::function<void()> fn) { sim->clock.callAfter(ms, std::move(fn)); }

    std::unique_ptr<sim::SimulatedLink> sim;
};

TEST_F(IrLearn, LearningOneRowStoresTheCodeTheModuleSends)
{
    name(0, "Power");
    // Overrides the 1 set by name(), so the learn command becomes "PIL2".
    slot(0).LearnMode = 2;
    SetIRCodeBytes(project->ProjectData, 0, oldCode());
    frmIRControl& w = open();
    EXPECT_TRUE(w.cmdIRCLearn->isEnabled());
    EXPECT_TRUE(rows().EnabledButton());
    prompter.answers = {MsgAnswer::Yes};

    QStringList whileLearning;
    QByteArray codeWhileLearning;
    // At 300 ms of virtual time the learn is still waiting for the code. This snapshot shows the
    // listening state: only Stop enabled, row picture 2 blinking, and the prompt in red.
    during(300, [&] {
        whileLearning = enabledControls();
        codeWhileLearning = GetIRCodeBytes(project->ProjectData, 0);
        EXPECT_EQ(rows().PictureID(0), 2);
        EXPECT_TRUE(rows().ImageFlash(0));
        EXPECT_TRUE(rows().Flash());
        // The single-row prompt has a blank before the closing parenthesis; the learn-all prompt
        // checked in StopEndsARunWithItsNotice has none.
        EXPECT_EQ(w.lblIRStatus->text(),
                  QString::fromUtf8("Drücken Sie die Taste 'Power' (IR Command 01 ) für ca. 2Sek."));
        EXPECT_EQ(w.lblIRStatus->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    });
    pickRow(rows(), 0);
    clickAt(w.cmdIRCLearn);

    EXPECT_EQ(whileLearning, QStringList({QStringLiteral("cmdIRCStop")}));
    EXPECT_EQ(codeWhileLearning, oldCode()) << "the old code stays until a new one has come";
    EXPECT_EQ(prompter.texts(), QStringList({QStringLiteral("IR-Befehl 'Power' lernen ? ")}));
    EXPECT_EQ(sent(), QList<QByteArray>({"PIL2", "PIL5"}));
    // The slot holds the reply after FixLearnedCodeHeader, not the raw reply.
    const QByteArray learned = FixLearnedCodeHeader(learnedReply());
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 0), learned);
    EXPECT_EQ(slot(0).LearnMode, 2);
    EXPECT_EQ(w.lblIRStatus->text(), QStringLiteral("OK Power"));
    EXPECT_EQ(w.lblIRStatus->palette().color(QPalette::WindowText), QColor(0, 0xC0, 0));
    EXPECT_EQ(rows().PictureID(0), 0);
    EXPECT_EQ(irEditorState().IrIconState[0], 0);
    EXPECT_FALSE(rows().ImageFlash(0));
    EXPECT_FALSE(rows().Flash());
    // One beep per stored code; the learn-all run below stores two codes and beeps twice.
    EXPECT_EQ(beeps, 1);
    // The hex view text uses CRLF line ends, while the plain text edit gives back LF, so the
    // expected text is converted the same way.
    EXPECT_EQ(w.Text5->toPlainText(), QString::fromLatin1(IrHexViewText(learned)).replace(QStringLiteral("\r\n"),
                                                                                            QStringLiteral("\n")));
    // 0x2E is 46, the first byte of the 46-byte learned code.
    EXPECT_TRUE(w.Text5->toPlainText().startsWith(QStringLiteral("2E ")));
    EXPECT_FALSE(w.cmdIRCStop->isEnabled());
    EXPECT_TRUE(w.cmdIRCLearn->isEnabled());
    EXPECT_TRUE(w.Command2->isEnabled());
    EXPECT_TRUE(w.cmbDelayIR[3]->isEnabled());
    EXPECT_FALSE(w.imgIRClick1->isVisible());
    EXPECT_FALSE(w.imgIRClick2->isVisible());
}

TEST_F(IrLearn, StopBeforeACodeKeepsTheOldCode)
{
    name(3, "Mute");
    SetIRCodeBytes(project->ProjectData, 3, oldCode());
    module().learn.codes = {QByteArray()}; // no key is pressed
    frmIRControl& w = open();
    prompter.answers = {MsgAnswer::Yes};
    // At 20 s of virtual time no code has come, so Stop ends the wait; "PIL5" is still sent
    // afterwards.
    during(20000, [&] { clickAt(w.cmdIRCStop); });
    pickRow(rows(), 3);
    clickAt(w.cmdIRCLearn);

    EXPECT_EQ(sent(), QList<QByteArray>({"PIL1", "PIL5"}));
    // The learn question plus the failure warning.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);
    EXPECT_TRUE(prompter.messages[1].text.startsWith(QStringLiteral("IR-Befehl konnte nicht gelernt werden !\r\n")));
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 3), oldCode());
    // A failed learn sets picture 1, with the same value in IrIconState, and leaves the old code
    // in place.
    EXPECT_EQ(rows().PictureID(3), 1);
    EXPECT_EQ(irEditorState().IrIconState[3], 1);
    EXPECT_EQ(w.lblIRStatus->text(), QStringLiteral("Mute Lernfehler"));
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(w.cmdQuit->isEnabled());
}

TEST_F(IrLearn, ARefusedReplyIsALearnError)
{
    name(0, "Power");
    module().learn.codes = {refusedReply()};
    frmIRControl& w = open();
    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.cmdIRCLearn);
    // The refused reply stores nothing, so the unused slot keeps length 0.
    EXPECT_EQ(slot(0).CodeLength, 0);
    EXPECT_EQ(rows().PictureID(0), 1);
    // The learn question and one warning, and that warning carries a "Tip:" part.
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages.last().text.contains(QStringLiteral("Tip:")));
}

TEST_F(IrLearn, ARowWithoutAModeDigitSendsNothing)
{
    name(0, "Power");
    // Mode 7 has no mode digit, so no learn command is built, yet the row is still marked failed
    // with picture 1.
    slot(0).LearnMode = 7; // no mode text
    frmIRControl& w = open();
    prompter.answers = {MsgAnswer::Yes};
    clickAt(w.cmdIRCLearn);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(rows().PictureID(0), 1);
}

TEST_F(IrLearn, LearningOneRowAsksForItsFunctionTextAndLink)
{
    frmIRControl& w = open();
    // With no function text the learn stops at a warning, before any link check.
    clickAt(w.cmdIRCLearn);
    EXPECT_EQ(prompter.texts(),
              QStringList({QString::fromUtf8("Kein Text im Feld 'IR Funktion (Taste)' eingegeben !")}));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);

    // A link that went away while the window is open.
    ClosePort();
    name(0, "Power");
    // The row gets the text as well, because the window was filled from the slots before name()
    // ran.
    rows().setText2(0, QStringLiteral("Power"));
    clickAt(w.cmdIRCLearn);
    EXPECT_EQ(prompter.messages.last().text, QStringLiteral("Keine RS232-Verbindung mit der Hardware hergestellt !"));
    EXPECT_EQ(prompter.messages.last().icon, MsgIcon::Critical);
    // The learn-all button reports the missing link in its own wording.
    clickAt(w.cmdIRCLearnAll);
    EXPECT_EQ(prompter.messages.last().text, QStringLiteral("Keine RS232-Verbindung mit dem Dalvo/Kesto hergestellt !"));
    // Neither click reaches the module.
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(IrLearn, StopAfterTheCodeCameKeepsItAndSaysSo)
{
    name(0, "Power");
    frmIRControl& w = open();
    prompter.answers = {MsgAnswer::Yes};
    // The code comes at 400 ms and is complete 800 ms later; STOP while the
    // learn mode is being ended.
    during(1400, [&] { clickAt(w.cmdIRCStop); });
    clickAt(w.cmdIRCLearn);
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 0), FixLearnedCodeHeader(learnedReply()));
    EXPECT_EQ(prompter.messages.last().text, QStringLiteral("IR-Lernmodus vom Benutzer abgebrochen !"));
}

TEST_F(IrLearn, LearningAllNamedRowsFromTheSelectedOne)
{
    name(0, "Before");
    name(2, "Power");
    // Row 3 has a code and picture 3 but no function text, so the run passes over it untouched.
    SetIRCodeBytes(project->ProjectData, 3, oldCode()); // unnamed, with a code
    irEditorState().IrIconState[3] = 3;
    name(4, "Mute");
    SetIRCodeBytes(project->ProjectData, 4, oldCode());
    name(5, "Vol+");
    slot(5).LearnMode = 3;
    // A second, different reply, so that row 5's stored code can be told from row 2's.
    const QByteArray second = learnedReply(40, "0101");
    // Handed out in order: row 2 learns, row 4 is refused twice, and row 5 gets the second reply.
    module().learn.codes = {learnedReply(), refusedReply(), refusedReply(), second};
    frmIRControl& w = open();
    // Start question; row 4 fails twice: learn again, then go on.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No};
    // The run starts at row 2, so the named row 0 above it is never learned.
    pickRow(rows(), 2);
    clickAt(w.cmdIRCLearnAll);

    // Row 2 in mode 1, row 4 twice in mode 1, then row 5 in mode 3. The unnamed rows 6 to 95 send
    // nothing.
    EXPECT_EQ(sent(), QList<QByteArray>({"PIL1", "PIL5", "PIL1", "PIL5", "PIL1", "PIL5", "PIL3", "PIL5"}));
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 2), FixLearnedCodeHeader(learnedReply()));
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 3), oldCode()) << "an unnamed row keeps its code";
    EXPECT_EQ(rows().PictureID(3), 3);
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 4), oldCode()) << "a failed learn keeps the old code";
    EXPECT_EQ(rows().PictureID(4), 1);
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 5), FixLearnedCodeHeader(second));
    EXPECT_EQ(slot(0).CodeLength, 0);
    EXPECT_EQ(beeps, 2);
    ASSERT_EQ(prompter.messages.size(), 3);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("Alle IR-Befehl lernen ab aktuelle Position ? "));
    // Both failures of row 4 ask the same YesNo question. Yes learns the row again; No moves on to
    // the next row.
    EXPECT_EQ(prompter.messages[1].text, prompter.messages[2].text);
    EXPECT_TRUE(prompter.messages[1].text.startsWith(QStringLiteral("IR-Befehl 'Mute' konnte nicht gelernt werden !")));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);
    EXPECT_EQ(prompter.messages[1].buttons, MsgButtons::YesNo);
    // When the run ends, the selection goes back to row 0.
    EXPECT_EQ(rows().ListIndex(), 0);
    // The learn-all status reads "<name> Lernen OK", unlike the single learn's "OK <name>".
    EXPECT_EQ(w.lblIRStatus->text(), QStringLiteral("Vol+ Lernen OK"));
    EXPECT_FALSE(w.cmdIRCStop->isEnabled());
}

TEST_F(IrLearn, StopEndsARunWithItsNotice)
{
    name(0, "Power");
    name(1, "Mute");
    SetIRCodeBytes(project->ProjectData, 0, oldCode());
    // The only reply is empty, so row 0 waits until Stop is clicked at 5000 ms.
    module().learn.codes = {QByteArray()};
    frmIRControl& w = open();
    prompter.answers = {MsgAnswer::Yes};
    QString status;
    during(5000, [&] {
        status = w.lblIRStatus->text();
        clickAt(w.cmdIRCStop);
    });
    clickAt(w.cmdIRCLearnAll);
    // Read just before Stop is clicked, while row 0 is listening.
    EXPECT_EQ(status, QString::fromUtf8("Drücken Sie die Taste 'Power' (IR Command 01) für ca. 2Sek."));
    EXPECT_EQ(sent(), QList<QByteArray>({"PIL1", "PIL5"}));
    EXPECT_EQ(prompter.messages.last().text, QStringLiteral("IR-Lernmodus vom Benutzer abgebrochen !"));
    EXPECT_EQ(GetIRCodeBytes(project->ProjectData, 0), oldCode());
    EXPECT_EQ(irEditorState().IrIconState[0], 1);
    EXPECT_EQ(rows().PictureID(0), 1);
    // Row 1 is never tried after the stop: only one PIL pair went out, and its picture stays 0.
    EXPECT_EQ(rows().PictureID(1), 0);
    EXPECT_EQ(rows().ListIndex(), 0);
}

TEST_F(IrLearn, ARunFromTheLastRowLearnsOnlyThatRow)
{
    name(0, "Power");
    name(95, "Last");
    frmIRControl& w = open();
    prompter.answers = {MsgAnswer::Yes};
    pickRow(rows(), 95);
    // Row 95 is the last of the 96 rows, so the run ends after it and does not wrap to row 0.
    clickAt(w.cmdIRCLearnAll);
    EXPECT_EQ(sent(), QList<QByteArray>({"PIL1", "PIL5"}));
    // 46 bytes, the size of learnedReply().
    EXPECT_EQ(slot(95).CodeLength, 46);
    EXPECT_EQ(slot(0).CodeLength, 0);
    EXPECT_EQ(rows().ListIndex(), 0);
}

TEST_F(IrLearn, AClosingRequestWaitsForTheLearnToEnd)
{
    name(0, "Power");
    frmIRControl& w = open();
    // Learn: yes; the Cancel question once the learn has ended: no.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    // -1 and false show when the timed callback never ran.
    int questionsDuring = -1;
    bool shownDuring = false;
    during(300, [&] {
        QCloseEvent close;
        // A close event and Escape both arrive while the learn waits. Neither asks anything then:
        // only the learn question has been shown, and the window stays visible.
        QCoreApplication::sendEvent(&w, &close);
        keyTo(w.cmdIRCStop, Qt::Key_Escape);
        questionsDuring = int(prompter.messages.size());
        shownDuring = w.isVisible();
    });
    clickAt(w.cmdIRCLearn);
    // Lets events queued during the learn run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(questionsDuring, 1);
    EXPECT_TRUE(shownDuring);
    // Both requests lead to one question, after the learn.
    ASSERT_EQ(prompter.messages.size(), 2);
    // Answered No, so the window stays open and the learned code is kept.
    EXPECT_EQ(prompter.messages[1].text, QStringLiteral("Abbrechen ?"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(slot(0).CodeLength, 46);
    EXPECT_TRUE(w.cmdQuit->isEnabled());
}

TEST_F(IrLearn, SendTestLoadsTheSlotAndPlaysIt)
{
    SetIRCodeBytes(project->ProjectData, 0, exampleRecord());
    slot(0).LearnMode = 0;
    slot(0).FunctionText = "Power";
    frmIRControl& w = open();
    bool noticeShown = false;
    QStringList enabledDuring;
    // At 10 ms the send is under way: the direct-send notice is shown and no control is enabled.
    during(10, [&] {
        noticeShown = w.lblDirectSendWarn->isVisible();
        enabledDuring = enabledControls();
    });
    // A lock entry changed in the row is not sent before OK.
    rows().setComboListIndex(0, 7);
    // The button for output 3 of row 0, as lastPlayedOutput confirms.
    clickAt(sendButton(3, 0));

    EXPECT_EQ(sent(), QList<QByteArray>({"PXDC", "PMSP", "PXS00053002E000000000000002E7E0600FFFF",
                                         "PXS00102260069000000000000000000000000",
                                         "PXS00200000035003500000000000000000000",
                                         "PXS00300000002011B30310000000000000000", "PXS3", "PIS300"}));
    EXPECT_EQ(module().lastPlayedOutput, 3);
    EXPECT_TRUE(noticeShown);
    EXPECT_TRUE(enabledDuring.isEmpty());
    // After the send the notice hides, and the rows and Cancel work again.
    EXPECT_FALSE(w.lblDirectSendWarn->isVisible());
    EXPECT_TRUE(rows().isEnabled());
    EXPECT_TRUE(w.Command2->isEnabled());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(IrLearn, SendTestOfAnEmptySlotOnlyStopsTheMacros)
{
    open();
    // Row 2 holds no code, yet "PXDC" and "PMSP" still go out before the empty slot is reported.
    clickAt(sendButton(1, 2));
    EXPECT_EQ(sent(), QList<QByteArray>({"PXDC", "PMSP"}));
    EXPECT_EQ(prompter.texts(), QStringList({QStringLiteral("Keine IRDaten vorhanden !")}));
    EXPECT_TRUE(rows().isEnabled());
}

} // namespace
