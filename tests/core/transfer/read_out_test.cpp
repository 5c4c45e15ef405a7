/*
 * Checks the read-out that the search button runs once the module is found. After the search's
 * first three commands come the identity listing I, a port switch (PPM1, PU11N, PPM0), one PXED
 * request per page from 00 to 7F, the PXE8 checksum list and the switch back (PPM1, PU19N, PPM0).
 * A page that differs from the list, a reply for another page or a silent request is read again
 * after a probe V, or offered to the user for a repeat. The fixture restarts from a closed link
 * with the module holding a small project's image, runs the search and checks commands, prompts,
 * project and link state. In the failed and cancelled cases the tests expect the project as it
 * was.
 */
#include "transfer_fixture.h"

#include "core/connection/connection_texts.h"

#include "link/connection_controls.h"
#include "link/hardware_connection.h"
#include "link/line_errors.h"
#include "link/module_read_out.h"
#include "model/eeprom_builder.h"
#include "model/eeprom_reader.h"
#include "sim/module_replies.h"

using namespace ordel;
using namespace ordel::sim;
using namespace ordel::test;

namespace {

using C = PanelControl;

// The closing box after a successful read; several tests check that it is the last prompt.
const QString kRead = QStringLiteral("Daten erfolgreich von Hardware gelesen !");
const QString kReadError = QStringLiteral("Fehler beim lesen der Daten !");
const QString kKnxWarning =
    QStringLiteral("EIB/KNX Werte sind fehlerhaft,bitte ändern.\r\nEIB/KNX values are incorrect,please change.");

// Where a dump reply's first data digit is: after "PP DUMP", CR LF and "00: ".
constexpr qint64 kFirstDataDigit = 13;

// Builds the repeat prompt for a failed page from its address as four hex digits, e.g. "0500" for
// page 5.
QString repeatQuestion(const char* address)
{
    return QStringLiteral("Fehler beim lesen der Daten !\r\nAdresse:0x%1\r\n"
                          "Datenübertragung wiederholen/Repeat data transfer ?\r\n")
        .arg(QLatin1String(address));
}

// The search button with the read-out, from a closed link: the module on
// COM1 at 9600 baud without parity holds the image of a small project.
class ReadOut : public ModuleLinkTest {
protected:
    void restart() override
    {
        ModuleLinkTest::restart();
        // The search must start from a closed port; the description and the unmodified flag let
        // expectProjectKept tell whether the read replaced the project.
        ClosePort();
        state->ProjectData.Description = "my project";
        state->ProjectModified = false;

        // A second project with entries that the new defaults leave empty; its image is what the
        // module holds, so a read that reaches the project shows them.
        ProjectState source;
        NewProjectDefaults(source);
        source.ProjectData.IrCodeSlot[2].ModelText = "TV";
        source.ProjectData.IrCodeSlot[2].CodeLength = 12;
        source.ProjectData.IrCodeSlot[2].Code[0] = 12;
        source.ProjectData.MacroRecord[3].Name = "Lights";
        source.ProjectData.MacroRecord[3].IR2[1] = 3;
        source.ProjectData.UserCommand.Description[5] = "Beamer on";
        source.ProjectData.UserCommand.HexData[5] = "50574F4E0D";
        source.ProjectData.UserCommand.HexLength[5] = 10;
        ASSERT_TRUE(BuildEepromImage(source));
        image = source.WriteImage;
        std::copy(image.bytes.begin(), image.bytes.end(), module().memory.begin());
        module().strictProgMode = true;
        // Yes answers the first question, kReadAllQuestion; tests append any further answers after
        // it.
        prompter.answers = {MsgAnswer::Yes};
    }

    void run() { cmdSearchComClick(view, *state, moduleConnectionSteps()); }
    // What the module hears after the search's probes and identity listing.
    QList<QByteArray> readOutCommands() const { return sent().mid(3); }
    // Adds a fault once the module has heard a command.
    void faultAfter(const QByteArray& command, Fault fault)
    {
        // The fault is added once, when the module first hears a command equal to command, so it
        // is meant for later commands; the mutable added flag keeps later matches from adding it
        // again.
        sim->module.onCommand = [this, command, fault, added = false](const QByteArray& c, const QByteArray&) mutable {
            if (!added && c == command) {
                added = true;
                sim->module.faults().add(fault);
            }
        };
    }
    QList<QByteArray> pageCommands(int from, int to) const
    {
        QList<QByteArray> out;
        // Page numbers as two upper-case hex digits: page 10 gives PXED0A, page 127 gives PXED7F.
        for (int p = from; p <= to; ++p)
            out << "PXED" + QByteArray::number(p, 16).toUpper().rightJustified(2, '0');
        return out;
    }

    void expectBackAtTheUsersSettings()
    {
        // The module's first port is back at '9' and 'N' and out of programming mode, and the
        // panel shows 9600 and None.
        EXPECT_EQ(module().ports[0], (ModulePortSetting{'9', 'N'}));
        EXPECT_FALSE(module().progMode);
        EXPECT_EQ(view.combo2.currentText(), QStringLiteral("9600"));
        EXPECT_EQ(view.combo3.currentText(), QStringLiteral("None"));
    }
    void expectConnected()
    {
        ASSERT_NE(linkState().ModuleComHandle, -1);
        EXPECT_EQ(sim->port()->config(), (PortConfig{9600, 'N'}));
        EXPECT_TRUE(view.isEnabled(C::cmdPortClose));
        EXPECT_TRUE(view.isEnabled(C::cmdDalvoRefreshAll));
        EXPECT_FALSE(view.progress.visible);
        EXPECT_FALSE(view.busyCursor);
    }
    // Exactly the module's memory in the image and the project.
    void expectTheModulesMemoryRead()
    {
        // The read image must equal the module's memory byte for byte from its start, and the
        // image built from the source project.
        EXPECT_TRUE(std::equal(module().memory.begin(), module().memory.end(), state->ReadImage.bytes.begin()));
        EXPECT_EQ(state->ReadImage, image);
        EXPECT_EQ(state->ProjectData.MacroRecord[3].Name.trimmedRight(), QByteArray("Lights"));
    }
    void expectProjectKept()
    {
        EXPECT_EQ(state->ProjectData.Description.trimmedRight(), QByteArray("my project"));
        // "Lights" exists only in the module's project, so a blank name means nothing of the
        // module was loaded.
        EXPECT_TRUE(state->ProjectData.MacroRecord[3].Name.isBlank());
        EXPECT_FALSE(state->ProjectModified);
    }

    EepromImage image;
};

} // namespace

TEST_F(ReadOut, ReadsTheWholeModuleIntoTheProject)
{
    run();
    // Four commands come before the pages, the listing and the switch; the same three-command
    // switch with PU19N ends the read.
    EXPECT_EQ(readOutCommands(), (QList<QByteArray>{"I", "PPM1", "PU11N", "PPM0"} + pageCommands(0, 127) +
                                  QList<QByteArray>{"PXE8", "PPM1", "PU19N", "PPM0"}));
    EXPECT_EQ(state->ReadImage, image);
    // The project is what the reader makes of the image.
    ProjectData expected = state->ProjectData;
    ImageToProject(image, expected);
    EXPECT_EQ(state->ProjectData, expected);
    EXPECT_EQ(state->ProjectData.MacroRecord[3].Name.trimmedRight(), QByteArray("Lights"));
    EXPECT_EQ(state->ProjectData.MacroRecord[3].IR2[1], 3);
    EXPECT_EQ(state->ProjectData.IrCodeSlot[2].CodeLength, 12);
    EXPECT_EQ(state->ProjectData.UserCommand.HexData[5].trimmedRight(), QByteArray("50574F4E0D"));
    // A read marks the project modified.
    EXPECT_TRUE(state->ProjectModified);

    EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, kRead}));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Information);
    EXPECT_GE(view.settingsShown, 1);
    // The progress bar counts pages, not bytes.
    EXPECT_EQ(view.progress.max, 128);
    EXPECT_EQ(view.progress.position, 0); // the connected end puts it back
    const QStringList steps = captionsOf(C::lblRunFind);
    // Each step caption must appear at least once, in any order.
    for (const char* step : {"19200,None...", "Daten lesen...", "Daten lesen... 0x7F00", "Daten füllen...",
                             "COMParameter..."})
        EXPECT_TRUE(steps.contains(QString::fromUtf8(step))) << step;
    expectBackAtTheUsersSettings();
    expectConnected();
}

TEST_F(ReadOut, SilentPageIsProbedTwiceThenTheUserDecides)
{
    // Once page 4 has been asked for, the next two probes go unanswered; page 5 is silent every
    // time.
    faultAfter("PXED04", {"V", FaultKind::Silence, 2});
    sim->module.faults().add({"PXED05", FaultKind::Silence, -1});
    // Yes to reading all, No to the repeat.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    run();
    // mid(4) skips the listing and the switch: page 5 fails, two silent probes follow, then the
    // read ends with the switch back.
    EXPECT_EQ(readOutCommands().mid(4), (pageCommands(0, 5) + QList<QByteArray>{"V", "V", "PPM1", "PU19N", "PPM0"}));
    const qint64 silent = heardAt("PXED05");
    // V is counted from the start of the search; the bounds sum to 50 + 5050 + 2000 = 7100 ms and
    // 50 + 1050 + 2000 = 3100 ms.
    EXPECT_GE(heardAt("V", 2) - silent, 50 + 50 * 101 + 2000);
    EXPECT_GE(heardAt("V", 3) - heardAt("V", 2), 50 + 50 * 21 + 2000);
    // Page 5 starts at address 0x0500; after No the error box closes the read.
    EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, repeatQuestion("0500"), kReadError}));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
    // Nothing of the module reaches the project.
    expectProjectKept();
    expectBackAtTheUsersSettings();
    expectConnected();
}

TEST_F(ReadOut, AnsweredProbeResendsAndASecondFailureAsksAtOnce)
{
    // Page 5 is silent twice: the first time a probe answers and the page is sent again, the
    // second time the user is asked without a probe.
    sim->module.faults().add({"PXED05", FaultKind::Silence, 2});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    run();
    EXPECT_EQ(readOutCommands().mid(4, 10),
              (pageCommands(0, 5) + QList<QByteArray>{"V", "PXED05", "PXED05", "PXED06"}));
    // The resend waits at least 100 ms after the answered probe.
    EXPECT_GE(heardAt("PXED05", 1) - heardAt("V", 2), 100);
    EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, repeatQuestion("0500"), kRead}));
    EXPECT_EQ(state->ReadImage, image);
    EXPECT_EQ(state->ProjectData.MacroRecord[3].Name.trimmedRight(), QByteArray("Lights"));
}

TEST_F(ReadOut, AReplyForAnotherPageIsReadAgain)
{
    // The first reply to page 0x10 is the dump of another page.
    sim->module.faults().add({"PXED10", FaultKind::WrongPage, 1});
    run();
    // 4 + 16 skips the switch and pages 00 to 0F; a probe comes before page 10 is read again.
    EXPECT_EQ(readOutCommands().mid(4 + 16, 4), (QList<QByteArray>{"PXED10", "V", "PXED10", "PXED11"}));
    EXPECT_EQ(state->ReadImage, image);
    EXPECT_EQ(prompter.texts().last(), kRead);
}

TEST_F(ReadOut, StopAfterTheLastPage)
{
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        restart();
        // Stop is clicked while the module handles the last page request, so the question comes
        // after all pages.
        sim->module.onCommand = [](const QByteArray& c, const QByteArray&) {
            if (c == "PXED7F")
                cmdSearchStopCOMClick();
        };
        prompter.answers = {MsgAnswer::Yes, answer};
        run();
        // messages[1] is the stop question, asked after the read-all question.
        EXPECT_EQ(prompter.messages[1].text, QStringLiteral("Übertragung abbrechen ?"));
        if (answer == MsgAnswer::Yes) {
            // Yes cancels with a warning and keeps the project; No lets the read finish normally.
            EXPECT_EQ(prompter.texts().last(), kCancelledByUser);
            EXPECT_EQ(prompter.messages.last().icon, MsgIcon::Warning);
            expectProjectKept();
        } else {
            EXPECT_EQ(prompter.texts().last(), kRead);
            EXPECT_EQ(state->ProjectData.MacroRecord[3].Name.trimmedRight(), QByteArray("Lights"));
        }
        // Either way the module's port goes back and the link stays open.
        expectBackAtTheUsersSettings();
        expectConnected();
    }
}

TEST_F(ReadOut, FailedStepsEndNotConnectedWithTheProjectKept)
{
    // Each case makes one step of the read fail; every one must end with the port closed and the
    // project kept.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QString box;
    };
    const Case cases[] = {
        {"listing with a line error",
         [this] { faultAfter("I", {"I", FaultKind::LineError, 1, LineError::Frame}); },
         QStringLiteral("Fehler beim lesen der InfoDaten !\r\nCOMError:\r\nFrame Error\r\n")},
        {"switch to 19200 refused", [this] { sim->module.faults().add({"PU11N", FaultKind::Refuse, 1}); },
         QStringLiteral("Schnittstelle konnte nicht umgeschaltet werden !")},
        {"switch back refused", [this] { sim->module.faults().add({"PU19N", FaultKind::Refuse, 1}); },
         QStringLiteral("Schnittstelle konnte nicht umgeschaltet werden !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.setUp();
        run();
        EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, c.box}));
        EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
        // -1 means no open port; search is offered again and the module controls are off.
        EXPECT_EQ(linkState().ModuleComHandle, -1);
        EXPECT_TRUE(view.isEnabled(C::cmdSearchCom));
        EXPECT_FALSE(view.isEnabled(C::cmdDalvoRefreshAll));
        expectProjectKept();
    }
}

TEST_F(ReadOut, ErasedModuleGivesTheKnxWarning)
{
    // An erased module reads as 0xFF everywhere; the reader warns about the KNX values, still
    // reports success and leaves 255 in the first KNX value.
    module().memory.fill(0xFF);
    run();
    EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, kKnxWarning, kRead}));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);
    EXPECT_EQ(state->ProjectData.KnxValueTables.IrValue[0][0], 255);
}

TEST_F(ReadOut, PlusWaitFromTheLastTransferLengthensThePageCommand)
{
    // ExtraWait is set on the link before the read; the test then counts waits that exclude input
    // and last exactly 100 ms, and expects at least one per page, 128.
    linkState().ExtraWait = 50;
    run();
    int still100 = 0;
    for (const auto& w : sim->clock.waits)
        still100 += w.input == WaitInput::Exclude && w.end - w.start == 100 ? 1 : 0;
    EXPECT_GE(still100, 128);
    EXPECT_EQ(prompter.texts().last(), kRead);
}

// A dump whose digits were changed on the way still reads as a page: the
// module's own page checksums catch it, and the page is read again.
TEST_F(ReadOut, APageThatDiffersFromTheModulesChecksumIsReadAgain)
{
    // A copy of the module's state with one bit of page 7 flipped; its dump answers the first
    // PXED07, while the module's list keeps the real checksum.
    ModuleState flipped = module();
    flipped.memory[7 * 256 + 5] ^= 0x04;
    sim->module.faults().add({"PXED07", FaultKind::Answer, 1, 0, dumpReply(flipped, 7, 7)});
    run();
    // All pages are read, then PXE8 shows page 7 differing and only PXED07 is asked for again,
    // with no probe and no prompt.
    EXPECT_EQ(readOutCommands().mid(4), (pageCommands(0, 127) + QList<QByteArray>{"PXE8", "PXED07", "PPM1", "PU19N",
                                                                                   "PPM0"}));
    EXPECT_EQ(state->ReadImage, image);
    EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, kRead}));
    expectConnected();
}

// The list can be the one damaged on its way: it is fetched again before the
// page is judged, and data equal to the module's memory are taken.
TEST_F(ReadOut, ADamagedChecksumListIsFetchedAgainBeforeThePageIsJudged)
{
    // The first list reports a wrong checksum for page 0x7F only.
    sim->module.faults().add({"PXE8", FaultKind::BadCrc, 1, 0x7F});
    run();
    // After the list, page 7F is read again and the list is fetched again; the data that match it
    // are kept.
    EXPECT_EQ(readOutCommands().mid(4 + 128),
              (QList<QByteArray>{"PXE8", "PXED7F", "PXE8", "PPM1", "PU19N", "PPM0"}));
    EXPECT_EQ(state->ReadImage, image);
    EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, kRead}));
    EXPECT_EQ(state->ProjectData.MacroRecord[3].Name.trimmedRight(), QByteArray("Lights"));
    expectConnected();
}

// A page that still differs from a list fetched again is offered for a
// repeat, as every failed page is; each repeat reads the page and the list.
TEST_F(ReadOut, APageThatStaysDifferentIsOfferedAgain)
{
    ModuleState flipped = module();
    flipped.memory[0x12 * 256 + 200] ^= 0x80;
    // The closing error box: the repeat question's first two lines, ending at the address.
    const QString failed = QStringLiteral("Fehler beim lesen der Daten !\r\nAdresse:0x%1");
    struct Case {
        const char* name;
        Fault fault;
        QList<MsgAnswer> answers;
        QList<QByteArray> commands;
        QStringList texts;
    };
    // The first two cases answer two PXED12 with the damaged dump, so the first reread is damaged
    // too; the third keeps every list wrong for page 7F.
    const Case cases[] = {
        {"damaged page, given up",
         {"PXED12", FaultKind::Answer, 2, 0, dumpReply(flipped, 0x12, 0x12)},
         {MsgAnswer::No},
         {"PXE8", "PXED12", "PXE8"},
         {repeatQuestion("1200"), failed.arg(QStringLiteral("1200"))}},
        {"damaged page, repeated",
         {"PXED12", FaultKind::Answer, 2, 0, dumpReply(flipped, 0x12, 0x12)},
         {MsgAnswer::Yes},
         {"PXE8", "PXED12", "PXE8", "PXED12"},
         {repeatQuestion("1200"), kRead}},
        {"list that stays damaged, repeated, then given up",
         {"PXE8", FaultKind::BadCrc, -1, 0x7F},
         {MsgAnswer::Yes, MsgAnswer::No},
         {"PXE8", "PXED7F", "PXE8", "PXED7F", "PXE8"},
         {repeatQuestion("7F00"), repeatQuestion("7F00"), failed.arg(QStringLiteral("7F00"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        sim->module.faults().add(c.fault);
        // += keeps the Yes for the read-all question that restart set.
        prompter.answers += c.answers;
        run();
        EXPECT_EQ(readOutCommands().mid(4 + 128), c.commands + QList<QByteArray>({"PPM1", "PU19N", "PPM0"}));
        EXPECT_EQ(prompter.texts(), QStringList{kReadAllQuestion} + c.texts);
        // Every prompt between the read-all question and the closing box is a critical error.
        for (qsizetype i = 1; i < prompter.messages.size() - 1; ++i)
            EXPECT_EQ(prompter.messages[i].icon, MsgIcon::Critical) << i;
        // A repeated read must end with the module's image, a given-up one with the project
        // untouched.
        if (c.texts.last() == kRead)
            EXPECT_EQ(state->ReadImage, image);
        else
            expectProjectKept();
        expectConnected();
    }
}

// A module that refuses the checksum list keeps none: its pages are not
// checked and the list is not asked for again; a list that did not come is.
TEST_F(ReadOut, WithoutTheModulesChecksumsThePagesAreTakenAsRead)
{
    struct Case {
        const char* name;
        Fault fault;
        QList<QByteArray> commands;
    };
    // An empty reply counts as not come and is asked for again after a probe; ERROR in either case
    // or a refusal means the module keeps no list, so PXE8 is sent once and the pages are taken as
    // read.
    const Case cases[] = {
        {"no reply at first", {"PXE8", FaultKind::Answer, 1, 0, QByteArray()}, {"PXE8", "V", "PXE8"}},
        {"ERROR", {"PXE8", FaultKind::Answer, 1, 0, "ERROR\r\n"}, {"PXE8"}},
        {"error", {"PXE8", FaultKind::Answer, 1, 0, "error\r\n"}, {"PXE8"}},
        {"refused always", {"PXE8", FaultKind::Refuse, -1}, {"PXE8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        sim->module.faults().add(c.fault);
        run();
        EXPECT_EQ(readOutCommands().mid(4 + 128), c.commands + QList<QByteArray>({"PPM1", "PU19N", "PPM0"}));
        EXPECT_EQ(state->ReadImage, image);
        EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, kRead}));
    }
}

// A dump damaged on the line is caught even when the module's checksum list
// did not come at the first request: the list is asked for again after a
// probe, and the damaged page is read again. Only the module's own refusal
// means it keeps no list; any other reply that is not a list of every page
// has not come.
TEST_F(ReadOut, AChecksumListThatDidNotComeIsAskedForAgain)
{
    struct Case {
        const char* name;
        QList<Fault> faults;
        QList<QByteArray> commands;
    };
    // Changes the first data digit of page 0x31's first dump, so only the list can show that the
    // page is wrong.
    const Fault flippedPage{"PXED31", FaultKind::Flip, 1, kFirstDataDigit};
    // Each case loses the first list in some way; the list is asked for again after a probe, then
    // page 31 is read again. In the last case the list fetched again for page 7F is the one lost.
    const Case cases[] = {
        {"list lost", {flippedPage, {"PXE8", FaultKind::Silence, 1}}, {"PXE8", "V", "PXE8", "PXED31"}},
        {"list garbled", {flippedPage, {"PXE8", FaultKind::Garbage, 1}}, {"PXE8", "V", "PXE8", "PXED31"}},
        {"OK alone",
         {flippedPage, {"PXE8", FaultKind::Answer, 1, 0, "OK\r\n"}},
         {"PXE8", "V", "PXE8", "PXED31"}},
        {"list with a digit lost and its OK",
         {flippedPage, {"PXE8", FaultKind::Drop, 1, 6}},
         {"PXE8", "V", "PXE8", "PXED31"}},
        {"line noise holding eR",
         {flippedPage, {"PXE8", FaultKind::Answer, 1, 0, "\x93%eR!\xc5\r\n"}},
         {"PXE8", "V", "PXE8", "PXED31"}},
        {"list fetched again for a differing page lost",
         {{"PXE8", FaultKind::BadCrc, 1, 0x7F}, {"PXE8", FaultKind::Silence, 1}},
         {"PXE8", "PXED7F", "PXE8", "V", "PXE8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        for (const Fault& f : c.faults)
            sim->module.faults().add(f);
        run();
        EXPECT_EQ(readOutCommands().mid(4 + 128), c.commands + QList<QByteArray>({"PPM1", "PU19N", "PPM0"}));
        // Whatever happened to the list, the image must be the module's memory.
        expectTheModulesMemoryRead();
        EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, kRead}));
        expectConnected();
    }
}

// Without the list the read-out cannot vouch for its pages: while it does not
// come the user decides whether to repeat, as for a page that failed.
TEST_F(ReadOut, AChecksumListThatNeverComesOffersTheRepeat)
{
    // No address: the failure is the list, not a page.
    const QString question = QStringLiteral("Fehler beim lesen der Daten !\r\n"
                                            "Datenübertragung wiederholen/Repeat data transfer ?\r\n");
    struct Case {
        const char* name;
        int lostLists;
        MsgAnswer answer;
        QList<QByteArray> commands;
        QString end;
    };
    // With -1 every list is lost: after PXE8, V, PXE8 the user is asked and gives up. With two
    // lost, the Yes fetches the list that now comes, and the flipped page 31 is read again.
    const Case cases[] = {
        {"given up", -1, MsgAnswer::No, {"PXE8", "V", "PXE8"}, kReadError},
        {"repeated once the list comes", 2, MsgAnswer::Yes, {"PXE8", "V", "PXE8", "PXE8", "PXED31"}, kRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        sim->module.faults().add({"PXED31", FaultKind::Flip, 1, kFirstDataDigit});
        sim->module.faults().add({"PXE8", FaultKind::Silence, c.lostLists});
        prompter.answers += c.answer;
        run();
        EXPECT_EQ(readOutCommands().mid(4 + 128), c.commands + QList<QByteArray>({"PPM1", "PU19N", "PPM0"}));
        EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, question, c.end}));
        // Exactly one repeat question between the read-all question and the end.
        ASSERT_EQ(prompter.messages.size(), 3);
        EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
        if (c.end == kRead)
            expectTheModulesMemoryRead();
        else
            expectProjectKept();
        expectConnected();
    }
}

TEST_F(ReadOut, APortThatHangsUpEndsNotConnectedWithTheConnectionWarningOnce)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QByteArray last;
    };
    // A hang-up on a page request, on the list request, or on the probe sent after a lost list.
    const Case cases[] = {
        {"page", [this] { sim->module.faults().add({"PXED10", FaultKind::HangUp}); }, "PXED10"},
        {"checksum list", [this] { sim->module.faults().add({"PXE8", FaultKind::HangUp}); }, "PXE8"},
        {"probe after a lost list",
         [this] {
             // The list goes unanswered and the probe that follows it hangs up.
             sim->module.faults().add({"PXE8", FaultKind::Silence});
             faultAfter("PXE8", {"V", FaultKind::HangUp});
         },
         "V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.setUp();
        run();
        // The command that hung up is the last one heard.
        EXPECT_EQ(sent().last(), c.last);
        // The connection warning is shown once, with no other error box.
        EXPECT_EQ(prompter.texts(), (QStringList{kReadAllQuestion, connectionLostText()}));
        EXPECT_EQ(linkState().ModuleComHandle, -1);
        EXPECT_TRUE(view.showsLinkClosed());
        expectProjectKept();
    }
}
