/*
 * Drives the full project transfer through cmdDalvoRefreshAllClick against the simulated module,
 * then checks the commands the module heard, the message boxes, and the state of module, port and
 * window afterwards. FullTransfer::restart gives each case a known start: C locale, strict
 * programming mode on the module, one Yes queued for the question, and the autosave counters
 * cleared. TearDown puts the system locale back. run() passes an autosave callback that counts
 * calls and records the first macro's CRC. Heard commands are compared after collapsed() folds
 * runs of page pieces into one entry. moduleHoldsTheProject preloads module memory and ticks fast
 * transfer, so only pages that differ are written.
 */
#include "transfer_fixture.h"

#include "link/connection_controls.h"
#include "link/factory_reset.h"
#include "link/full_transfer.h"
#include "link/link_wait.h"
#include "link/page_writer.h"
#include "model/eeprom_builder.h"

#include <QLocale>
#include <QRegularExpression>

using namespace ordel;
using namespace ordel::sim;
using namespace ordel::test;

namespace {

using C = PanelControl;

// These box texts are compared character for character, including the CRLFs. Any change to the
// wording in the transfer code must change them too.
const QString kQuestion = QStringLiteral("Daten ins Dalvo/Kesto Modul schreiben ?\r\n"
                                         "(Dieser Vorgang kann einige Minuten in Anspruch nehmen)\r\n"
                                         "(Schnittstellenparameter werden für die Uebertragung umgestellt)");
const QString kSuccess = QStringLiteral("Datenübertragung erfolgreich !");
const QString kUserAbort = QStringLiteral("Datenübertragung vom Benutzer abgebrochen !");
const QString kNotAllData = QStringLiteral("Nicht alle Daten konnten übertragen werden !");

// Every "PXEP" piece in a row counts as one entry "PXEP*n".
QList<QByteArray> collapsed(const QList<QByteArray>& commands)
{
    QList<QByteArray> out;
    int run = 0;
    // flush adds an entry only if a run is open, then resets the count. It runs before each other
    // command and once more after the loop, so a run at the end is not lost.
    auto flush = [&] {
        if (run > 0)
            out << "PXEP*" + QByteArray::number(run);
        run = 0;
    };
    for (const QByteArray& c : commands) {
        if (c.startsWith("PXEP")) {
            ++run;
        } else {
            flush();
            out << c;
        }
    }
    flush();
    return out;
}

// Takes the list by value and drops every PPM1 and PPM0. This builds the expected list for a
// module without programming mode from the same pieces as the other cases.
QList<QByteArray> withoutProgMode(QList<QByteArray> commands)
{
    commands.removeIf([](const QByteArray& c) { return c == "PPM1" || c == "PPM0"; });
    return commands;
}

// The end phase: ports back to 9600 baud without parity, programming mode
// on and off, reset.
const QList<QByteArray> kEndPhase = {"PPM1", "PU19N", "PPM0", "PPM1", "PPM0", "PXR", "V"};

class FullTransfer : public ModuleLinkTest {
protected:
    void restart() override
    {
        ModuleLinkTest::restart();
        // The C locale fixes the decimal point in the timing caption, which the "sec" regex below
        // expects as a dot.
        QLocale::setDefault(QLocale::c());
        module().strictProgMode = true;
        prompter.answers = {MsgAnswer::Yes};
        // -1 means no save was seen. Both counters are cleared on every restart, so each looped
        // case counts only its own run.
        autoSaves = 0;
        autoSavedMacroCrc = -1;
    }
    void TearDown() override
    {
        // Puts back the locale changed in restart, so later tests in the same binary see the
        // system default.
        QLocale::setDefault(QLocale::system());
        ModuleLinkTest::TearDown();
    }

    void run()
    {
        // The callback reports a successful save. It records MacroRecord[0].Crc8 as it is when the
        // save happens.
        cmdDalvoRefreshAllClick(view, *state, [this](ProjectState& s) {
            ++autoSaves;
            autoSavedMacroCrc = s.ProjectData.MacroRecord[0].Crc8;
            return true;
        });
    }
    QList<QByteArray> heard() const { return collapsed(sent()); }

    // The module already holds the project (but for one byte of changedPage)
    // and fast transfer is ticked: no other page is written.
    void moduleHoldsTheProject(int changedPage = -1)
    {
        // The image is built in a copy, so state->WriteImage is left for the run itself to build.
        ProjectState copy = *state;
        ASSERT_TRUE(BuildEepromImage(copy));
        std::copy(copy.WriteImage.bytes.begin(), copy.WriteImage.bytes.end(), module().memory.begin());
        if (changedPage >= 0)
            module().memory[static_cast<std::size_t>(changedPage * 256 + 3)] ^= 0xFF;
        view.ticked[C::chkFastTransfer] = true;
    }

    void expectModuleAndWindowBackToNormal()
    {
        // Both sides must end at 9600 without parity: the module's first port and the PC port. The
        // end phase switches them back.
        EXPECT_EQ(module().ports[0], (ModulePortSetting{'9', 'N'}));
        EXPECT_FALSE(module().progMode);
        ASSERT_NE(sim->port(), nullptr);
        EXPECT_EQ(sim->port()->config(), (PortConfig{9600, 'N'}));
        EXPECT_EQ(view.combo2.currentText(), QStringLiteral("9600"));
        EXPECT_EQ(view.combo3.currentText(), QStringLiteral("None"));
        EXPECT_FALSE(view.flags.mTransferBusy);
        EXPECT_FALSE(view.flags.mStopTransfer);
        EXPECT_FALSE(view.isEnabled(C::cmdDalvoRefreshStop));
        EXPECT_TRUE(view.isEnabled(C::cmdDalvoRefreshAll));
        EXPECT_TRUE(view.isEnabled(C::cmdIREdit));
        EXPECT_FALSE(view.isVisible(C::lblTransferStatus));
        EXPECT_EQ(view.caption(C::lblTransferStatus), QString());
        EXPECT_FALSE(view.transferProgress.visible);
        EXPECT_FALSE(view.busyCursor);
    }

    int autoSaves = 0;
    int autoSavedMacroCrc = -1;
};

} // namespace

TEST_F(FullTransfer, WritesTheProjectIntoTheModule)
{
    ProjectData& d = state->ProjectData;
    // Each value is chosen to show up in one command. kTrue/kFalse flags become "PUEF10100101",
    // and GroupHigh 17*8+3 = 139 becomes "PKAG139".
    d.SerialSettings.EchoFlags = {kTrue, kFalse, kTrue, kFalse, kFalse, kTrue, kFalse, kTrue};
    d.KnxValueTables.GroupHigh = 17 * 8 + 3;
    d.KnxValueTables.PhysAddr = {17, 5};
    // InterlockMode {1,1,2,2} is expected as "PRFP1122". The lock times 3,4 / 5..8 / 9,10,11,60
    // become the bytes 03 04 05…08 09 0A 0B 3C of "PXDP".
    d.DigitalSettings.InterlockMode = {1, 1, 2, 2};
    d.DeviceInfo.ComLockTime = {3, 4};
    d.DeviceInfo.IrLockTime = {5, 6, 7, 8};
    d.DeviceInfo.DoLockTime = {9, 10, 11, 60};
    // Only the first three DoValue entries reach the module: 30,31,32 appear as 1E1F20 in "PKRV".
    // SubAddr[15] = 0xA0 is the last byte of "PXEL".
    d.KnxValueTables.DoValue[2] = {30, 31, 32, 3, 4, 5, 6, 7, 8, 9};
    d.KnxValueTables.SubAddr[15] = 0xA0;
    d.MacroRecord[1].IR1[0] = 5;
    d.NetworkSettings.FactoryIp = "10.0.0.7";
    // FactoryIpMode 1 is expected as "PAMD" and module mode 'D'. The other tests keep the default
    // and expect "PAMS".
    d.NetworkSettings.FactoryIpMode = 1;
    d.NetworkSettings.FactoryUser = "admin";
    // The expected image and macro CRC are computed on a copy. The ASSERT_NE keeps the CRC from
    // matching the DD bytes around it in the "PMC80" line, where it would go unnoticed.
    ProjectState built = *state;
    ComputeMacroCRC8s(built.ProjectData);
    ASSERT_TRUE(BuildEepromImage(built));
    const uint8_t macro2Crc = built.ProjectData.MacroRecord[1].Crc8;
    ASSERT_NE(macro2Crc, 0xDD);

    run();

    const QByteArray dd16 = QByteArray("DD").repeated(16);
    const QList<QByteArray> expected = QList<QByteArray>{
        "V", "PPM1", "PXDC", "PMSP", "PPM1", "PU11N", "PPM0", "PPM1", "PXEP*2048",
        "PUEF10100101", "PKAG139", "PKAP017005", "PRFP1122", "PXDP030405060708090A0B3C",
        "PKRV0001020001021E1F20000102", "PXEL0102030405060708090A0B0C0D0E0FA0",
        "PMC80DD" + QByteArray::number(macro2Crc, 16).toUpper() + QByteArray("DD").repeated(14), "PMC81" + dd16,
        "PAIP010.000.000.007", "PASM255.255.255.000", "PADG192.168.001.001", "PALP6001", "PAMD", "PAAUadmin",
        "PAAPtoska"} + kEndPhase;
    EXPECT_EQ(heard(), expected);

    // The module holds the image and the settings.
    EXPECT_TRUE(std::equal(state->WriteImage.bytes.begin(), state->WriteImage.bytes.end(), module().memory.begin()));
    EXPECT_EQ(state->WriteImage, built.WriteImage);
    EXPECT_EQ(module().echoFlags, QByteArray("10100101"));
    EXPECT_EQ(module().groupHigh, 139);
    EXPECT_EQ(module().physAddr, (std::array<uint8_t, 2>{17, 5}));
    EXPECT_EQ(module().interlock, QByteArray("1122"));
    EXPECT_EQ(module().comLockTime, d.DeviceInfo.ComLockTime);
    EXPECT_EQ(module().irLockTime, d.DeviceInfo.IrLockTime);
    EXPECT_EQ(module().doLockTime, d.DeviceInfo.DoLockTime);
    EXPECT_EQ(module().doValue[2], (std::array<uint8_t, 3>{30, 31, 32}));
    EXPECT_EQ(module().subAddr, d.KnxValueTables.SubAddr);
    EXPECT_EQ(module().macroCrc[1], macro2Crc);
    EXPECT_EQ(module().network.ip, QByteArray("010.000.000.007"));
    EXPECT_EQ(module().network.mode, 'D');
    EXPECT_EQ(module().network.user, QByteArray("admin"));
    EXPECT_EQ(module().macroStops, 2);
    EXPECT_EQ(module().resets, 1);
    expectModuleAndWindowBackToNormal();

    EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, kSuccess}));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Information);
    EXPECT_EQ(autoSaves, 1);
    // The save runs once per transfer and sees the first macro's CRC as 0xDD.
    EXPECT_EQ(autoSavedMacroCrc, 0xDD);
    EXPECT_EQ(linkState().ExtraWait, 0);
    EXPECT_EQ(view.transferProgress.min, 0);
    EXPECT_EQ(view.transferProgress.max, kTransferProgressMax);
    // The progress ends at 2048, the same count as the "PXEP*2048" page pieces.
    EXPECT_EQ(view.transferProgress.position, 2048);
    // Accepts captions such as "12sec" or "12.5sec". The dot relies on the C locale set in
    // restart.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)?sec$"))
                    .match(view.caption(C::lblTransferStatusTime))
                    .hasMatch())
        << qPrintable(view.caption(C::lblTransferStatusTime));
    const QStringList captions = captionsOf(C::lblTransferStatus);
    // Only that each step caption was shown at some point is checked, not their order.
    for (const char* step : {"set hardware progmode on...", "stop macro/delay after", "set COM1:,19200,None",
                             "Set Echo Flags ...", "Set EIB Address ...", "Set LAN Factory values...",
                             "set hardware progmode off...", "Reset Hardware ..."})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(step))) << step;
}

TEST_F(FullTransfer, CommandOrderWithoutProgModeWithFastTransferAndTheCustomerVariant)
{
    const QList<QByteArray> pages = {"PXEP*2048"};
    // The shared pieces of the three expected lists: the start, the settings and the
    // customer-variant block.
    const QList<QByteArray> before = {"V", "PPM1", "PXDC", "PMSP", "PPM1", "PU11N", "PPM0", "PPM1"};
    const QList<QByteArray> settings = {"PUEF11100000", "PKAG080", "PKAP255255", "PRFP0000",
                                        "PXDP00000000000000000000", "PKRV000102000102000102000102",
                                        "PXEL0102030405060708090A0B0C0D0E0F10", "PMC80" + QByteArray("DD").repeated(16),
                                        "PMC81" + QByteArray("DD").repeated(16), "PAIP192.168.112.185",
                                        "PASM255.255.255.000", "PADG192.168.001.001", "PALP6001", "PAMS",
                                        "PAAUtoska", "PAAPtoska"};
    const QList<QByteArray> variant = {"PXIA0700", "PXIP0" + QByteArray("03") + QByteArray("FF").repeated(15),
                                       "PXIP1" + QByteArray("FF").repeated(16), "PXIP2" + QByteArray("FF").repeated(16),
                                       "PXIP3" + QByteArray("FF").repeated(16)};
    const struct {
        const char* name;
        bool progMode, fast, customer;
        QList<QByteArray> expected;
    } cases[] = {
        {"without programming mode", false, false, false, withoutProgMode(before + pages + settings + kEndPhase)},
        {"fast transfer", true, true, false,
         // The changed page, and page 0x41, whose checksum is an erased page's.
         before + QList<QByteArray>{"PXE8", "PXEP*32"} + settings + kEndPhase},
        {"customer variant", true, false, true, before + pages + settings + variant + kEndPhase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Programming-mode support on the module and the link's flag are switched together, so the
        // transfer and the module agree on whether PPM commands are used.
        module().supportsProgMode = c.progMode;
        module().strictProgMode = c.progMode;
        linkState().ProgModeFlag = c.progMode;
        // Page 9 is changed, so fast transfer writes that page plus page 0x41 and skips the rest.
        if (c.fast)
            moduleHoldsTheProject(9);
        if (c.customer) {
            module().customerVariant = true;
            linkState().PendrelVariant = true;
            state->ProjectData.PendrelSettings.BusAddress = 7;
            state->ProjectData.PendrelSettings.BusFunc[0] = 3;
        }
        run();
        EXPECT_EQ(heard(), c.expected);
        EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, kSuccess}));
        // The programming-mode captions appear with or without it.
        EXPECT_TRUE(captionsOf(C::lblTransferStatus).contains(QStringLiteral("set hardware progmode off...")));
        if (c.customer) {
            EXPECT_EQ(module().customer.busAddress, 7);
            EXPECT_EQ(module().customer.busFunc[0], 3);
            // Gaps on the simulated clock: at least 600 from "PAAP" to "PXIA", and at least 1500
            // from "PXIP3" to a later "PPM1" of the end phase.
            EXPECT_GE(heardAt("PXIA") - heardAt("PAAP"), 600);
            EXPECT_GE(heardAt("PPM1", 3) - heardAt("PXIP3"), 1500);
        }
        expectModuleAndWindowBackToNormal();
    }
}

TEST_F(FullTransfer, FastTransferWritesOnlyTheChangedPage)
{
    moduleHoldsTheProject(77);
    run();
    int pieces = 0;
    // sentWithoutPieces stores the number of page-piece commands in `pieces`. The 32 pieces cover
    // the two pages written.
    sentWithoutPieces(&pieces);
    // Page 0x41 has the checksum of an erased page: it is always written.
    EXPECT_EQ(pieces, 32);
    for (const QByteArray& c : sent()) {
        if (c.startsWith("PXEP")) {
            // Page 77 is 0x4D, so every piece must belong to page 0x4D or to page 0x41.
            EXPECT_TRUE(c.startsWith("PXEP4D") || c.startsWith("PXEP41")) << c.constData();
        }
    }
    EXPECT_TRUE(std::equal(state->WriteImage.bytes.begin(), state->WriteImage.bytes.end(), module().memory.begin()));
    EXPECT_EQ(prompter.texts().last(), kSuccess);
}

TEST_F(FullTransfer, SilenceAtAPieceIsProbedAndTheTransferCompletes)
{
    // The piece "PXEP2A07" goes unanswered once. The transfer probes with "V" and sends again: 680
    // + 1369 = 2049 pieces, one more than 2048, because the silent piece is repeated.
    sim->module.faults().add({"PXEP2A07", FaultKind::Silence, 1});
    run();
    const QList<QByteArray> h = heard();
    // At least 13 entries keep mid(8, 4) inside the list.
    ASSERT_GE(h.size(), 13);
    EXPECT_EQ(h.mid(8, 4), (QList<QByteArray>{"PXEP*680", "V", "PXEP*1369", "PUEF11100000"}));
    EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, kSuccess}));
    EXPECT_TRUE(std::equal(state->WriteImage.bytes.begin(), state->WriteImage.bytes.end(), module().memory.begin()));
}

TEST_F(FullTransfer, StopDuringThePagesStillRestoresTheModule)
{
    // onCommand runs as the module receives each command. At the first piece starting with
    // "PXEP0A03", the other buttons are tried and then stop is clicked.
    sim->module.onCommand = [this](const QByteArray& command, const QByteArray&) {
        if (command.startsWith("PXEP0A03")) {
            // The transfer is busy: the factory, reset and close buttons do nothing.
            CmdFactoryClick(view, *state, {});
            cmdResetClick(view);
            cmdPortCloseClick(view);
            EXPECT_TRUE(linkProcedureRunning(view));
            cmdDalvoRefreshStopClick(view);
        }
    };
    // Two Yes answers: one for the transfer question and one for "Datentransfer abbrechen ?".
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    run();
    // The pieces stop after 164, and the whole end phase still follows.
    EXPECT_EQ(heard(), (QList<QByteArray>{"V", "PPM1", "PXDC", "PMSP", "PPM1", "PU11N", "PPM0", "PPM1", "PXEP*164"} +
                        kEndPhase));
    EXPECT_EQ(prompter.texts(),
              (QStringList{kQuestion, QStringLiteral("Datentransfer abbrechen ?"), kUserAbort}));
    EXPECT_EQ(prompter.messages.last().icon, MsgIcon::Warning);
    expectModuleAndWindowBackToNormal();
    EXPECT_EQ(module().resets, 1);
}

TEST_F(FullTransfer, FailuresAreReportedAndTheEndPhaseStillRuns)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // How the run begins (empty: not checked).
        QList<QByteArray> start;
        QString box;
        QString finalBox;
        bool reset;
    };
    const Case cases[] = {
        {"programming mode refused",
         [this] { sim->module.faults().add({"PPM1", FaultKind::Refuse, 1}); },
         QList<QByteArray>{"V", "PPM1"} + kEndPhase,
         QStringLiteral("ERROR Hardware ProgMode ON !"), kNotAllData, true},
        {"port switch refused",
         [this] { sim->module.faults().add({"PU11N", FaultKind::Refuse, 1}); },
         QList<QByteArray>{"V", "PPM1", "PXDC", "PMSP", "PPM1", "PU11N", "PPM0"} + kEndPhase,
         QStringLiteral("Schnittstelle konnte nicht umgeschaltet werden !"), kNotAllData, true},
        {"macros not stopped", [this] { sim->module.faults().add({"PMSP", FaultKind::Refuse, 1}); }, {},
         QStringLiteral("Laufende Prozesse konnten nicht beendet werden !"), kSuccess, true},
        {"a settings step refused", [this] { sim->module.faults().add({"PRFP", FaultKind::Refuse, 1}); }, {},
         QStringLiteral("Datenübertragung fehlerhaft, es konnte die Digital Output-Flags nicht gesetzt werden !\r\n"),
         kNotAllData, true},
        {"a network value refused", [this] { sim->module.faults().add({"PALP", FaultKind::Refuse, 1}); }, {},
         QStringLiteral("Datenübertragung fehlerhaft, es konnte die LAN Factory Werte (Listenport) nicht gesetzt "
                        "werden !"),
         kNotAllData, true},
        {"programming mode off refused at the end",
         [this] {
             int ppm1 = 0;
             // The counter is captured by value and the lambda is mutable, so it counts across
             // calls. PPM1 is heard three times before the pages and twice in kEndPhase, so the
             // fifth is the end phase's second. The PPM0 after it is refused, and PXR is then
             // never sent.
             sim->module.onCommand = [this, ppm1](const QByteArray& command, const QByteArray&) mutable {
                 if (command == "PPM1" && ++ppm1 == 5)
                     sim->module.faults().add({"PPM0", FaultKind::Refuse, 1});
             };
         },
         {}, QStringLiteral("ERROR Hardware ProgMode OFF !"), kNotAllData, false},
        {"reset not confirmed",
         [this] {
             sim->module.onCommand = [this](const QByteArray& command, const QByteArray&) {
                 if (command == "PXR")
                     sim->module.faults().add({"V", FaultKind::Answer, 1, 0, "???\r\n"});
             };
         },
         {}, QStringLiteral("Hardware konnte nicht neu gestartet werden !"), kNotAllData, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // With no page changed, the module already matches the image and fast transfer is ticked,
        // so the pages add few or no commands.
        moduleHoldsTheProject();
        c.setUp();
        run();
        const QList<QByteArray> h = heard();
        // An empty start means the opening of the run is not checked for that case.
        if (!c.start.isEmpty()) {
            EXPECT_EQ(h, c.start);
        }
        EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, c.box, c.finalBox}));
        EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
        // A failed macro stop is reported as an error but still ends in success. Every other case
        // ends with the not-all-data warning.
        EXPECT_EQ(prompter.messages[2].icon, c.finalBox == kSuccess ? MsgIcon::Information : MsgIcon::Warning);
        // A refused setting does not keep the later ones back.
        if (c.start.isEmpty()) {
            // The last macro line must still be sent after an earlier step was refused.
            EXPECT_TRUE(sent().contains("PMC81" + QByteArray("DD").repeated(16)));
        }
        // With a reset, the run must end with the whole end phase. Without one, PXR must never be
        // sent.
        if (c.reset)
            EXPECT_EQ(h.mid(h.size() - kEndPhase.size()), kEndPhase);
        else
            EXPECT_FALSE(sent().contains("PXR"));
        EXPECT_EQ(module().ports[0], (ModulePortSetting{'9', 'N'}));
        EXPECT_EQ(sim->port()->config(), (PortConfig{9600, 'N'}));
        EXPECT_FALSE(view.flags.mTransferBusy || view.flags.mStopTransfer);
    }
}

TEST_F(FullTransfer, StopDuringTheSettingsDoesNotInterruptThem)
{
    moduleHoldsTheProject();
    // Stop is clicked while the module hears "PXDP". The settings still run to "PAAPtoska", then
    // the end phase runs and the abort box is shown.
    sim->module.onCommand = [this](const QByteArray& command, const QByteArray&) {
        if (command.startsWith("PXDP"))
            cmdDalvoRefreshStopClick(view);
    };
    run();
    EXPECT_TRUE(sent().contains("PAAPtoska"));
    EXPECT_EQ(heard().mid(heard().size() - kEndPhase.size()), kEndPhase);
    EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, kUserAbort}));
    EXPECT_FALSE(view.flags.mStopTransfer);
}

TEST_F(FullTransfer, BusyUntilTheEndPhaseIsOver)
{
    moduleHoldsTheProject();
    bool busyAtReset = false;
    // At PXR, the transfer must still count as busy, so the close click does nothing. The link
    // stays open, and the last command is the "V" after PXR.
    sim->module.onCommand = [&](const QByteArray& command, const QByteArray&) {
        if (command == "PXR") {
            busyAtReset = view.flags.mTransferBusy;
            cmdPortCloseClick(view);
        }
    };
    run();
    EXPECT_TRUE(busyAtReset);
    EXPECT_EQ(sent().last(), QByteArray("V"));
    EXPECT_NE(linkState().ModuleComHandle, -1);
    EXPECT_EQ(prompter.texts().last(), kSuccess);
}

TEST_F(FullTransfer, ChecksBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QList<QByteArray> sent;
        QStringList boxes;
    };
    const Case cases[] = {
        {"factory procedure running", [this] { view.flags.mFactoryBusy = true; }, {}, {}},
        {"link closed",
         [] { ClosePort(); },
         {},
         {QStringLiteral("RS232 Schnittstelle nicht geöffnet !")}},
        {"No to the question", [this] { prompter.answers = {MsgAnswer::No}; }, {}, {kQuestion}},
        {"module silent",
         [this] { sim->module.faults().add({"V", FaultKind::Silence, 1}); },
         {"V"},
         {kQuestion, connectionLostText()}},
        {"customer variant without bus addresses, No",
         [this] {
             linkState().PendrelVariant = true;
             prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
         },
         {},
         {kQuestion, QStringLiteral("PendrelBus Modul/Adressen sind nicht gesetzt !\r\nÜbertragung fortfahren ?")}},
        {"a user command too long for the module",
         [this] {
             // 29 copies of "41" make 58 hex characters. The transfer stops after "V", and only
             // the critical icon of its box is checked, not the text.
             state->ProjectData.UserCommand.HexData[4] = QByteArray("41").repeated(29);
             state->ProjectData.UserCommand.HexLength[4] = 58;
         },
         {"V"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Check1 is ticked and the timing caption is preset, so the tests can see whether each
        // early exit sets ExtraWait and clears the caption.
        view.ticked[C::Check1] = true;
        view.captions[C::lblTransferStatusTime] = QStringLiteral("12.5sec");
        c.setUp();
        run();
        EXPECT_EQ(sent(), c.sent);
        if (std::strcmp(c.name, "a user command too long for the module") == 0) {
            ASSERT_EQ(prompter.messages.size(), 2);
            EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
        } else {
            EXPECT_EQ(prompter.texts(), c.boxes);
        }
        EXPECT_EQ(autoSaves, 0);
        EXPECT_FALSE(view.flags.mTransferBusy);
        EXPECT_FALSE(view.transferProgress.visible);
        EXPECT_EQ(view.isVisible(C::lblTransferStatus), false);
        // ExtraWait is not checked when a factory procedure is running, since the run returns
        // before it.
        if (!view.flags.mFactoryBusy) {
            EXPECT_EQ(linkState().ExtraWait, 50);
        }
        if (std::strcmp(c.name, "No to the question") == 0) {
            // Answering No must clear the timing caption preset above.
            EXPECT_EQ(view.caption(C::lblTransferStatusTime), QString());
        }
    }
}

TEST_F(FullTransfer, CustomerVariantWithoutBusAddressesGoesOnAfterYes)
{
    moduleHoldsTheProject();
    module().customerVariant = true;
    linkState().PendrelVariant = true;
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    run();
    // The bus-address warning is shown with the Critical icon even though the transfer goes on.
    // "PXIA0000" shows the unset address is sent anyway.
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(sent().contains("PXIA0000"));
    EXPECT_EQ(prompter.texts().last(), kSuccess);
}

TEST_F(FullTransfer, PlusWaitLengthensEveryPageCommand)
{
    view.ticked[C::Check1] = true;
    run();
    int still100 = 0;
    // Only waits marked Exclude that last exactly 100 are counted. At least 2048 means each page
    // piece still gets its 100 on top of ExtraWait 50.
    for (const auto& w : sim->clock.waits)
        still100 += w.input == WaitInput::Exclude && w.end - w.start == 100 ? 1 : 0;
    EXPECT_GE(still100, 2048);
    EXPECT_EQ(linkState().ExtraWait, 50);
    EXPECT_EQ(prompter.texts().last(), kSuccess);
}

TEST_F(FullTransfer, LockTimesAboveTheLongestAreSentAsTheLongest)
{
    moduleHoldsTheProject();
    DeviceInfo& dev = state->ProjectData.DeviceInfo;
    // Each lock time above 60 is sent as 60 (0x3C). ComLockTime 61, 255 gives 3C 3C; IrLockTime 0,
    // 60, 61, 200 gives 00 3C 3C 3C; DoLockTime 75, 1, 2, 3 gives 3C 01 02 03.
    dev.ComLockTime = {61, 255};
    dev.IrLockTime = {0, 60, 61, 200};
    dev.DoLockTime = {75, 1, 2, 3};
    run();
    EXPECT_TRUE(sent().contains("PXDP3C3C003C3C3C3C010203"));
}

// An adapter pulled in the middle of the transfer: the link closes at once,
// no repeat question is asked, and the run ends with the connection warning
// alone, the window showing the link closed.
TEST_F(FullTransfer, APortThatHangsUpEndsTheRunWithTheConnectionWarningOnce)
{
    // The module hangs up at piece "PXEP2003", and that piece is the last command sent.
    sim->module.faults().add({"PXEP2003", FaultKind::HangUp});
    const qint64 start = sim->clock.now();
    run();
    EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, connectionLostText()}));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);
    EXPECT_TRUE(sent().last().startsWith("PXEP2003"));
    // Less than 1000 on the simulated clock passes after that piece, so no probe and no wait runs
    // after the hang-up.
    EXPECT_LT(sim->clock.now() - heardAt("PXEP2003"), 1000) << "no probes, no waits";
    EXPECT_GT(heardAt("PXEP2003"), start);
    EXPECT_EQ(linkState().ModuleComHandle, -1);
    // The link-lost flag is clear again after the loss was reported, so no second warning follows.
    EXPECT_FALSE(linkState().moduleLinkLost) << "reported";
    EXPECT_TRUE(view.showsLinkClosed());
    EXPECT_FALSE(view.isEnabled(C::cmdReset));
    EXPECT_TRUE(view.isEnabled(C::cmdIREdit)) << "the project stays editable";
    EXPECT_FALSE(view.flags.mTransferBusy);
    EXPECT_FALSE(view.flags.mStopTransfer);
    EXPECT_FALSE(view.transferProgress.visible);
}

// The line hangs up under the probe after a piece went unanswered: nothing
// is left to ask the user.
TEST_F(FullTransfer, AHangUpUnderTheProbeEndsTheRunWithTheConnectionWarningOnly)
{
    sim->module.faults().add({"PXEP2003", FaultKind::Silence});
    // The piece goes unanswered, and the "V" probe sent after it then hangs up, so the run ends
    // after the probe.
    sim->module.onCommand = [this](const QByteArray& command, const QByteArray&) {
        if (command.startsWith("PXEP2003"))
            sim->module.faults().add({"V", FaultKind::HangUp});
    };
    run();
    ASSERT_GE(sent().size(), 2);
    EXPECT_TRUE(sent()[sent().size() - 2].startsWith("PXEP2003"));
    EXPECT_EQ(sent().last(), QByteArray("V"));
    EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, connectionLostText()}));
    EXPECT_EQ(linkState().ModuleComHandle, -1);
    EXPECT_TRUE(view.showsLinkClosed());
}

// A module that refuses the restart did not restart: the transfer does not
// end as a success.
TEST_F(FullTransfer, RefusedRestartIsReported)
{
    moduleHoldsTheProject();
    sim->module.faults().add({"PXR", FaultKind::Refuse});
    run();
    EXPECT_EQ(prompter.texts(), (QStringList{kQuestion, QStringLiteral("Hardware konnte nicht neu gestartet werden !"),
                                             kNotAllData}));
}

// The module switched to 19200 but the PC port cannot follow: the link stays
// closed, the user hears why once, and the run ends with the final warning
// (no second box for the same failure).
TEST_F(FullTransfer, APcPortThatCannotFollowTheSwitchIsReportedOnce)
{
    // Opening the PC port fails only at 19200. The module accepts "PU11N", but the PC side cannot
    // follow.
    sim->provider.checkOpen = [](const QString& name, const PortConfig& config) {
        return config.baud == 19200 ? PortError{PortError::Kind::Setup, name + QStringLiteral(" cannot do 19200")}
                                    : PortError{};
    };
    run();
    // If the count is wrong, the failure message lists all box texts.
    ASSERT_EQ(prompter.messages.size(), 3) << prompter.texts().join(u'|').toStdString();
    EXPECT_EQ(prompter.messages[0].text, kQuestion);
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(prompter.messages[1].text.contains(QStringLiteral("COM1 cannot do 19200")));
    EXPECT_EQ(prompter.messages[2].text, kNotAllData);
    EXPECT_EQ(linkState().ModuleComHandle, -1);
}
