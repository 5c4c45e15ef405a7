/*
 * Runs the factory procedure and the hardware reset against a simulated module through the
 * ModuleLinkTest fixture. Each test queues answers for the prompter, starts the procedure, and
 * then checks the commands the module received in order and the time each was heard. It also
 * checks the message boxes shown and the panel state the procedure leaves behind. Factory's
 * restart shows the progress bar and zeroes the module memory, so the tests can see the procedure
 * hide the bar and the memory clear write 0xFF to every byte. The cases cover open and closed
 * links, paged clearing, refused or missing answers, a silent module, a hang-up and busy flags
 * that lock the buttons.
 */
#include "transfer_fixture.h"

#include "core/connection/connection_texts.h"

#include "link/connection_controls.h"
#include "link/factory_reset.h"
#include "link/hardware_connection.h"

using namespace ordel;
using namespace ordel::sim;
using namespace ordel::test;

namespace {

using C = PanelControl;

// The question shown when the link is open; it is compared character for character, spelling
// included.
const QString kFactoryQuestion = QStringLiteral("Hardware Factory ?\r\n(need 10 seconds,need version V6K or better)");
// The link is closed, so the question announces a hardware search before the factory reset and a
// longer wait.
const QString kClosedFactoryQuestion =
    QStringLiteral("Hardware Search and Factory ?\r\n(need 10-45 seconds,need version V6K or better)");
// The second question, asking whether the memory is cleared page by page before the reset.
const QString kClearQuestion = QStringLiteral("EEPROM Data Clear ?\r\n(need 4-5 minute)");
// The success text after a reset over an open link. Over a closed link only the first line
// appears.
const QString kFactoryOk = QStringLiteral("Hardware Factory OK !\r\n(pleace wait search hardware)");
// Expected last when the read-all question after reconnecting is answered No.
const QString kNotRead = QStringLiteral("Datenübertragung vom Benutzer abgebrochen !");

class Factory : public ModuleLinkTest {
protected:
    // Called again by the looped tests, so every case starts with a fresh link, progress bar and
    // memory.
    void restart() override
    {
        ModuleLinkTest::restart();
        view.progress.visible = true;
        // Zeroed, so a finished clear can be told apart from a memory the module already held.
        module().memory.fill(0x00);
    }

    // Starts the factory procedure with the fixture's ConnectionSteps, which stays the same object
    // across calls in one test.
    void factory() { CmdFactoryClick(view, *state, steps); }
    // Keeps only the memory-clear commands, in the order they were sent.
    QList<QByteArray> clears() const
    {
        QList<QByteArray> out;
        for (const QByteArray& c : sent())
            if (c.startsWith("PXEC"))
                out << c;
        return out;
    }
    // The state every finished procedure must leave: busy flag off, button enabled, wait label
    // hidden and empty, no progress bar, no busy cursor.
    void expectIdle()
    {
        EXPECT_FALSE(view.flags.mFactoryBusy);
        EXPECT_TRUE(view.isEnabled(C::CmdFactory));
        EXPECT_FALSE(view.isVisible(C::lblWait));
        EXPECT_EQ(view.caption(C::lblWait), QString());
        EXPECT_FALSE(view.progress.visible);
        EXPECT_FALSE(view.busyCursor);
    }

    ConnectionSteps steps;
};

} // namespace

TEST_F(Factory, OpenLinkFactoryResetThenANewConnection)
{
    // In order: Yes to the factory question, No to clearing, Ok to the success box, No to reading
    // everything back.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::No};
    factory();
    // The first "V" checks the module before programming mode. The two later ones are the search
    // after the port was closed, and "I" is sent once the module is found again.
    EXPECT_EQ(sent(), (QList<QByteArray>{"V", "PPM1", "PXFA", "V", "V", "I"}));
    // An open link waits at least a second between entering programming mode and the reset
    // command.
    EXPECT_GE(heardAt("PXFA") - heardAt("PPM1"), 1000);
    // 6 s before the reply is read, 2.5 s, the port closed, 1 s, the search.
    EXPECT_GE(heardAt("V", 1) - heardAt("PXFA"), 6000 + 2500 + 1000);
    EXPECT_EQ(module().factoryResets, 1);
    EXPECT_TRUE(clears().isEmpty());
    EXPECT_EQ(prompter.texts(),
              (QStringList{kFactoryQuestion, kClearQuestion, kFactoryOk, kReadAllQuestion, kNotRead}));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Factory"));
    EXPECT_EQ(prompter.messages[1].title, QStringLiteral("Factory"));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompter.messages[2].icon, MsgIcon::Information);
    // Connected anew.
    EXPECT_NE(linkState().ModuleComHandle, -1);
    EXPECT_TRUE(view.isEnabled(C::cmdPortClose));
    EXPECT_EQ(captionsOf(C::lblWait).first(), QStringLiteral("Factory Hardware ..."));
    expectIdle();
}

TEST_F(Factory, MemoryClearPageByPage)
{
    // Yes to clearing this time, so 128 page clears come before the reset.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::No};
    bool lockedOut = false;
    // The hook runs as the module receives each command. At page 0x40 the procedure is halfway
    // through, which is when the buttons are pressed.
    sim->module.onCommand = [&](const QByteArray& c, const QByteArray&) {
        if (c == "PXEC40") {
            // The factory procedure is busy: reset, close, factory and the
            // test terminal must leave the link alone.
            const int asked = static_cast<int>(prompter.messages.size());
            cmdResetClick(view);
            CmdFactoryClick(view, *state, steps);
            cmdPortCloseClick(view);
            // True only if no box appeared, the link stayed open and the procedure still reports
            // that it is running.
            lockedOut = prompter.messages.size() == asked && linkState().ModuleComHandle != -1 &&
                        linkProcedureRunning(view);
        }
    };
    factory();
    EXPECT_TRUE(lockedOut);
    const QList<QByteArray> c = clears();
    // Pages 0x00 to 0x7F, written as two upper-case hex digits after "PXEC".
    ASSERT_EQ(c.size(), 128);
    EXPECT_EQ(c[10], QByteArray("PXEC0A"));
    EXPECT_EQ(c[127], QByteArray("PXEC7F"));
    EXPECT_EQ(sent().mid(0, 3), (QList<QByteArray>{"V", "PPM1", "PXEC00"}));
    // Index 130 follows "V", "PPM1" and the 128 clears at indices 2 to 129.
    EXPECT_EQ(sent()[130], QByteArray("PXFA"));
    // Pages are sent at least 70 ms apart.
    EXPECT_GE(heardAt("PXEC01") - heardAt("PXEC00"), 70);
    for (uint8_t b : module().memory)
        ASSERT_EQ(b, 0xFF);
    const QStringList labels = captionsOf(C::lblWait);
    // The percentage is page × 100 / 127, rounded down. For example 0x0A is 1000 / 127 = 7.87,
    // giving 7; 0x64 gives 78, and 0x7F gives 100.
    for (const char* label : {"Clear EEPROM 0x00 0%", "Clear EEPROM 0x01 0%", "Clear EEPROM 0x0A 7%",
                              "Clear EEPROM 0x40 50%", "Clear EEPROM 0x64 78%", "Clear EEPROM 0x7F 100%"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(label))) << label;
    EXPECT_EQ(prompter.texts().mid(0, 3), (QStringList{kFactoryQuestion, kClearQuestion, kFactoryOk}));
    expectIdle();
}

// A refused clear stops the run with its error: the module is not reset to
// its factory state, and it leaves programming mode.
TEST_F(Factory, RefusedClearStopsTheFactoryRun)
{
    // Runs once with an open link and once with a closed one, to show the link ends as the run
    // found it.
    for (bool openLink : {true, false}) {
        SCOPED_TRACE(openLink);
        restart();
        if (!openLink)
            ClosePort();
        // Only the sixth page is refused, and only once.
        sim->module.faults().add({"PXEC05", FaultKind::Refuse, 1});
        prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        factory();
        EXPECT_EQ(clears(), (QList<QByteArray>{"PXEC00", "PXEC01", "PXEC02", "PXEC03", "PXEC04", "PXEC05"}));
        EXPECT_FALSE(sent().contains("PXFA"));
        // Programming mode is left even though the run failed.
        EXPECT_EQ(sent().last(), QByteArray("PPM0"));
        EXPECT_EQ(module().factoryResets, 0);
        // The error box names the page that failed, in upper-case hex.
        EXPECT_EQ(prompter.texts().mid(2), QStringList{QStringLiteral("Error EEPROM Data Clear 0x05 !")});
        EXPECT_EQ(prompter.messages[2].icon, MsgIcon::Critical);
        EXPECT_EQ(linkState().ModuleComHandle != -1, openLink) << "the link stays as the run found it";
        expectIdle();
    }
}

// The module's acknowledgement of a clear is not known: a clear answered
// with another text, or not at all, is no failure.
TEST_F(Factory, ClearAnsweredOtherwiseOrNotAtAllIsNoFailure)
{
    // An empty answer stands for a clear that gets no reply; the other is a reply with an
    // unexpected text.
    for (const QByteArray& answer : {QByteArray(), QByteArray("PXEC DONE\r\n")}) {
        SCOPED_TRACE(answer.toStdString());
        restart();
        sim->module.faults().add({"PXEC", FaultKind::Answer, -1, 0, answer});
        prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::No};
        factory();
        EXPECT_EQ(clears().size(), 128);
        EXPECT_EQ(module().factoryResets, 1);
        EXPECT_EQ(prompter.texts().mid(0, 3), (QStringList{kFactoryQuestion, kClearQuestion, kFactoryOk}));
        for (uint8_t b : module().memory)
            ASSERT_EQ(b, 0xFF);
    }
}

TEST_F(Factory, RefusedFactoryResetEndsProgrammingModeAndKeepsTheLink)
{
    // The reset command itself is refused once, after the clear question was answered No.
    sim->module.faults().add({"PXFA", FaultKind::Refuse, 1});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    factory();
    EXPECT_EQ(sent(), (QList<QByteArray>{"V", "PPM1", "PXFA", "PPM0"}));
    EXPECT_FALSE(module().progMode);
    EXPECT_EQ(prompter.texts(), (QStringList{kFactoryQuestion, kClearQuestion, QStringLiteral("Error Factory !")}));
    EXPECT_EQ(prompter.messages[2].icon, MsgIcon::Critical);
    EXPECT_NE(linkState().ModuleComHandle, -1);
    // The port settings remain 9600 baud with no parity after the failure.
    EXPECT_EQ(sim->port()->config(), (PortConfig{9600, 'N'}));
    expectIdle();
}

TEST_F(Factory, SilentModuleGivesTheConnectionWarningOnly)
{
    // The module does not answer the first check, so the procedure stops before any question.
    sim->module.faults().add({"V", FaultKind::Silence, 1});
    factory();
    EXPECT_EQ(sent(), QList<QByteArray>{"V"});
    EXPECT_EQ(prompter.texts(), QStringList{connectionLostText()});
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Warning);
    EXPECT_FALSE(view.flags.mFactoryBusy);
    // The progress bar stays as restart left it.
    EXPECT_TRUE(view.progress.visible);
}

TEST_F(Factory, ClosedLinkFindsTheModuleResetsItAndClosesAgain)
{
    ClosePort();
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Ok};
    factory();
    // The closed link starts with the search, whose "V" finds the module. The second "V" is the
    // check before programming mode.
    EXPECT_EQ(sent(), (QList<QByteArray>{"V", "V", "PPM1", "PXFA"}));
    // No pause before "PXFA" here.
    EXPECT_LT(heardAt("PXFA") - heardAt("PPM1"), 1000);
    EXPECT_EQ(module().factoryResets, 1);
    EXPECT_EQ(prompter.texts(),
              (QStringList{kClosedFactoryQuestion, kClearQuestion, QStringLiteral("Hardware Factory OK !")}));
    // The port is closed again afterwards, the search controls are hidden and the port choice
    // reads COM1:.
    EXPECT_EQ(linkState().ModuleComHandle, -1);
    EXPECT_FALSE(view.isVisible(C::cmdSearchStopCOM));
    EXPECT_FALSE(view.isVisible(C::lblRunFind));
    EXPECT_EQ(view.combo1.currentText(), QStringLiteral("COM1:"));
    expectIdle();
}

TEST_F(Factory, ClosedLinkWithoutAModule)
{
    ClosePort();
    // Every "V" goes unanswered, so the search finds no module.
    sim->module.faults().add({"V", FaultKind::Silence, -1});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    factory();
    EXPECT_FALSE(sent().contains("PXFA"));
    EXPECT_TRUE(clears().isEmpty());
    // The two questions and the not-found box.
    ASSERT_EQ(prompter.messages.size(), 3);
    EXPECT_TRUE(prompter.messages[2].text.startsWith(QStringLiteral("Dalvo/Kesto nicht gefunden !")));
    EXPECT_EQ(linkState().ModuleComHandle, -1);
    expectIdle();
    // Nothing is left busy: the reset button asks again.
    prompter.answers = {MsgAnswer::No};
    cmdResetClick(view);
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("Hardware reset ?"));
}

TEST_F(Factory, BusyFlagsLockTheButtonsOut)
{
    // Each case sets one busy flag, then presses either reset or factory.
    const struct {
        const char* name;
        bool transferBusy, factoryBusy;
        bool reset;
    } cases[] = {
        {"factory while a transfer runs", true, false, false},
        {"factory while the factory procedure runs", false, true, false},
        {"reset while the factory procedure runs", false, true, true},
        {"reset while a transfer runs", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        view.flags.mTransferBusy = c.transferBusy;
        view.flags.mFactoryBusy = c.factoryBusy;
        if (c.reset)
            cmdResetClick(view);
        else
            factory();
        // The press must send nothing and show no box, while the procedure still reports that it
        // is running.
        EXPECT_TRUE(sent().isEmpty());
        EXPECT_TRUE(prompter.messages.isEmpty());
        EXPECT_TRUE(linkProcedureRunning(view));
    }
}

TEST_F(Factory, Reset)
{
    // For each case: the queued answers, a setup run after restart, the commands the module should
    // receive, and the boxes shown.
    const struct {
        const char* name;
        QList<MsgAnswer> answers;
        std::function<void()> setUp;
        QList<QByteArray> sent;
        QStringList boxes;
    } cases[] = {
        {"confirmed", {MsgAnswer::Yes}, [] {}, {"V", "PXR", "V"},
         {QStringLiteral("Hardware reset ?"), QStringLiteral("Hardware Reset OK !")}},
        {"not wanted", {MsgAnswer::No}, [] {}, {}, {QStringLiteral("Hardware reset ?")}},
        {"module silent", {MsgAnswer::Yes}, [this] { sim->module.faults().add({"V", FaultKind::Silence, 1}); },
         {"V"}, {QStringLiteral("Hardware reset ?"), connectionLostText()}},
        {"link closed", {MsgAnswer::Yes}, [] { ClosePort(); }, {},
         {QStringLiteral("Hardware reset ?"), connectionLostText()}},
        {"no model after the restart", {MsgAnswer::Yes},
         [this] {
             // After the restart command, the next "V" is answered with an error text, so the
             // restart is not confirmed.
             sim->module.onCommand = [this](const QByteArray& c, const QByteArray&) {
                 if (c == "PXR")
                     sim->module.faults().add({"V", FaultKind::Answer, 1, 0, "ERROR\r\n"});
             };
         },
         {"V", "PXR", "V"},
         {QStringLiteral("Hardware reset ?"), QStringLiteral("Hardware konnte nicht neu gestartet werden !")}},
        // A module that refuses the restart keeps running and answers "V"
        // as before: it did not restart.
        {"restart refused", {MsgAnswer::Yes}, [this] { sim->module.faults().add({"PXR", FaultKind::Refuse, 1}); },
         {"V", "PXR"},
         {QStringLiteral("Hardware reset ?"), QStringLiteral("Hardware konnte nicht neu gestartet werden !")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.setUp();
        prompter.answers = c.answers;
        // Enabled beforehand, so the later check shows the reset leaves the button enabled.
        view.enabled[C::cmdReset] = true;
        cmdResetClick(view);
        EXPECT_EQ(sent(), c.sent);
        EXPECT_EQ(prompter.texts(), c.boxes);
        EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Reset"));
        // Only the cases that send all three commands reach the restart, so only those show the
        // wait caption and count one module reset.
        if (c.sent.size() == 3) {
            EXPECT_EQ(captionsOf(C::lblWait).first(), QStringLiteral("Reset Hardware ..."));
            EXPECT_EQ(module().resets, 1);
        }
        EXPECT_TRUE(view.isEnabled(C::cmdReset));
        EXPECT_FALSE(view.isVisible(C::lblWait));
        EXPECT_EQ(view.caption(C::lblWait), QString());
    }
}

// A line that hangs up under the reset or the factory procedure: the
// connection warning once, and the panel shows the link closed.
TEST_F(Factory, AHangUpShowsTheLinkClosedWithTheConnectionWarningOnce)
{
    // A hang-up at each command the reset or the factory procedure depends on, each with the
    // answers needed to reach that command.
    const struct {
        const char* name;
        Fault fault;
        QList<MsgAnswer> answers;
        bool reset;
    } cases[] = {
        {"reset check", {"V", FaultKind::HangUp}, {MsgAnswer::Yes}, true},
        {"restart", {"PXR", FaultKind::HangUp}, {MsgAnswer::Yes}, true},
        {"memory clear", {"PXEC03", FaultKind::HangUp}, {MsgAnswer::Yes, MsgAnswer::Yes}, false},
        {"factory reset", {"PXFA", FaultKind::HangUp}, {MsgAnswer::Yes, MsgAnswer::No}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        sim->module.faults().add(c.fault);
        prompter.answers = c.answers;
        view.enabled[C::cmdReset] = true;
        if (c.reset)
            cmdResetClick(view);
        else
            factory();
        // The connection warning is the last box and appears only once.
        EXPECT_EQ(prompter.texts().last(), connectionLostText());
        EXPECT_EQ(prompter.texts().count(connectionLostText()), 1);
        // One box per queued answer, plus the warning.
        EXPECT_EQ(prompter.messages.size(), c.answers.size() + 1);
        EXPECT_EQ(linkState().ModuleComHandle, -1);
        // The link is shown closed, the lost flag is cleared again, and the factory procedure is
        // no longer busy.
        EXPECT_FALSE(linkState().moduleLinkLost);
        EXPECT_TRUE(view.showsLinkClosed());
        EXPECT_FALSE(view.flags.mFactoryBusy);
    }
}
