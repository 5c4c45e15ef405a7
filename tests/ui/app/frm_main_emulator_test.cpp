// The main window against the emulated module on a pseudo-terminal, in real
// time: start-up, search and connection, a module port change, the port
// closed.
#include "main_window_fixture.h"

#include "app/locked_combo_box.h"
#include "app/picture_button.h"
#include "controls/ole_color.h"
#include "controls/progress_bar.h"
#include "model/eeprom_builder.h"
#include "sim/pty_module.h"
#include "text/message_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace ordel;
using namespace ordel::test;

namespace {

// Notes for each message whether the window was locked for a link
// operation when it came; the answers come from the fixture's prompter.
class LockWatch final : public Prompter {
public:
    LockWatch(FakePrompter& answers, const frmMain& window)
        : answers_(answers)
        , window_(window)
    {
        setPrompter(this);
    }
    ~LockWatch() override { setPrompter(&answers_); }

    MsgAnswer ask(const Message& message) override
    {
        locked << (window_.linkOperationRunning() && !window_.ui.cmdQuit->isEnabled() &&
                   !window_.ui.CmdFactory->isEnabled());
        return answers_.ask(message);
    }

    QList<bool> locked;

private:
    FakePrompter& answers_;
    const frmMain& window_;
};

class EmulatedModule : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(sim.isOpen()) << qPrintable(sim.error());
        // The module waits where a new window looks first: COM1, 9600 baud,
        // no parity.
        sim.module.state().ports[0] = {'9', 'N'};
        qputenv(kPortsEnvVar, sim.portsValue(QStringLiteral("COM1")).toLocal8Bit());
        linkState().portProvider = nullptr;
    }

    // Everything the link panel shows in its open or closed state.
    static void expectLinkState(const frmMain& w, bool open)
    {
        EXPECT_EQ(w.ui.cmdSearchCom->isEnabled(), !open);
        EXPECT_EQ(w.ui.cmdPortClose->isEnabled(), open);
        EXPECT_EQ(w.ui.imgComOpen->isHidden(), !open);
        EXPECT_EQ(w.ui.imgComClose->isHidden(), open);
        for (QWidget* c : std::initializer_list<QWidget*>{w.ui.cmdDalvoRefreshAll, w.ui.Combo5, w.ui.Combo6,
                                                          w.ui.Combo7, w.ui.Combo8, w.ui.cmdReset,
                                                          w.ui.chkFastTransfer})
            EXPECT_EQ(c->isEnabled(), open) << c->objectName().toStdString();
        EXPECT_EQ(w.ui.imgDalvoRefreshAll->isHidden(), !open);
        EXPECT_EQ(w.ui.imgDalvoRefreshAllDisabled->isHidden(), open);
        EXPECT_EQ(w.ui.lblDalvoRefreshAll->palette().color(QPalette::WindowText),
                  open ? QColor(255, 0, 0) : colorFromOle(sysColor::GrayText));
        // Searching is over; the project can be edited.
        EXPECT_TRUE(w.ui.lblRunFind->isHidden());
        EXPECT_TRUE(w.ui.cmdSearchStopCOM->isHidden());
        for (QWidget* c : std::initializer_list<QWidget*>{
                 w.ui.cmdIREdit, w.ui.cmdUserCmdEdit, w.ui.cmdMacroEdit, w.ui.cmdEIBEdit, w.ui.cmdEditLAN,
                 w.ui.chkRelaylocked[1], w.ui.cmbDelayRelay[2], w.ui.VSAdrArea, w.ui.VSAdrLine, w.ui.cmdNew,
                 w.ui.cmdLoadSave[0], w.ui.cmdLoadSave[1], w.ui.cmdRecentFileList, w.ui.CmdFileInfo,
                 w.ui.chkEcho[0], w.ui.chkEcho[6], w.ui.cmdQuit, w.ui.cmdTest, w.ui.cmdInfo, w.ui.CmdFactory})
            EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
        EXPECT_FALSE(w.linkOperationRunning());
    }

    sim::PtyModule sim;
};

TEST_F(EmulatedModule, SearchConnectChangeTheModulePortAndClose)
{
    frmMain& w = makeWindow();
    w.linkProcedures = coreLinkProcedures();
    ASSERT_TRUE(w.startUp());

    // Start-up lists the pseudo-terminal as COM1, the only port.
    PanelList& pcPorts = w.portPanel().Combo1();
    ASSERT_EQ(pcPorts.count(), 8);
    EXPECT_EQ(pcPorts.text(0), QStringLiteral("COM1:"));
    EXPECT_TRUE(w.ui.Combo1->itemText(0).contains(sim.slavePath()));
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(pcPorts.text(k), QStringLiteral("----")) << k;
    expectLinkState(w, false);
    EXPECT_TRUE(sim.module.commandTexts().isEmpty()); // nothing sent at start

    // The search finds the module at the settings shown; the module is not
    // read into the project.
    prompter.answers = {MsgAnswer::No};
    {
        LockWatch watch(prompter, w);
        w.ui.cmdSearchCom->click();
        EXPECT_EQ(watch.locked, (QList<bool>{true, true}));
    }

    ASSERT_EQ(prompter.messages.size(), 2) << qPrintable(prompter.texts().join(QStringLiteral(" | ")));
    EXPECT_EQ(prompter.messages[0].text, builtInMessageText(1140) + QStringLiteral(" ?\r\n") + builtInMessageText(1141) +
                                             QStringLiteral("\r\n") + builtInMessageText(1142));
    EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(prompter.messages[1].text, builtInMessageText(1153) + QStringLiteral(" !"));
    EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Warning);
    // One probe (its two "V") and the identity listing.
    EXPECT_EQ(sim.module.commandTexts(), (QList<QByteArray>{"V", "V", "I"}));
    EXPECT_TRUE(linkOpen());
    expectLinkState(w, true);
    EXPECT_TRUE(w.ui.PBReadDalvo->isHidden());
    EXPECT_FALSE(w.ui.lblTransferWarn->isHidden());
    EXPECT_EQ(w.ui.lblModulVersionView->text(), QStringLiteral("Version: Dalvo Module  V 06"));
    EXPECT_EQ(w.ui.lblCOMID->text(), QStringLiteral("COM1"));
    EXPECT_EQ(w.ui.lblFirmwareDate->text(), QStringLiteral("Firmwaredate: 20120501"));
    EXPECT_EQ(w.ui.lblHardwareSerial->text(), QStringLiteral("Hardware Serialnumber: 0012D687"));
    EXPECT_FALSE(w.ui.imgHardware[0]->isHidden());
    EXPECT_TRUE(w.ui.imgHardware[1]->isHidden());
    EXPECT_TRUE(w.ui.imgHardware[2]->isHidden());
    EXPECT_TRUE(w.ui.imgPendrel->isHidden());
    EXPECT_EQ(w.ui.Combo1->currentIndex(), 0);
    EXPECT_EQ(w.ui.Combo2->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(w.ui.Combo3->currentText(), QStringLiteral("None"));
    EXPECT_EQ(projectState().ProjectData.DeviceInfo.ModulePort, 1);

    // COM1 of the module is the PC's: it goes to 19200 baud, and the PC
    // follows.
    prompter.messages.clear();
    sim.module.clearLog();
    w.ui.Combo5->setCurrentIndex(1);
    emit w.ui.Combo5->activated(1);

    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, builtInMessageText(1156) + QStringLiteral(" !"));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(sim.module.commandTexts(), (QList<QByteArray>{"PPM1", "PU11N", "PPM0"}));
    EXPECT_EQ(sim.module.state().ports[0], (sim::ModulePortSetting{'1', 'N'}));
    EXPECT_FALSE(sim.module.state().progMode);
    EXPECT_EQ(projectState().ProjectData.SerialSettings.ComCodes[0], '1');
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(w.ui.Combo5->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(w.ui.Combo2->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(w.ui.Combo3->currentText(), QStringLiteral("None"));
    EXPECT_TRUE(linkOpen());
    expectLinkState(w, true);

    // Closing the port: the closed state; the identity stays on show.
    QTest::mouseClick(w.ui.cmdPortClose, Qt::LeftButton);
    EXPECT_FALSE(linkOpen());
    expectLinkState(w, false);
    EXPECT_FALSE(w.ui.lblTransferWarn->isHidden());
    EXPECT_EQ(w.ui.lblModulVersionView->text(), QStringLiteral("Version: Dalvo Module  V 06"));
}

// The transfer over the real serial path: a module that already holds most of
// the new project gets the pages that differ (fast transfer compares the
// module's page checksums first), and ends holding the project's image.
TEST_F(EmulatedModule, RefreshWritesTheProjectOverThePseudoTerminal)
{
    frmMain& w = makeWindow();
    w.linkProcedures = coreLinkProcedures();
    ASSERT_TRUE(w.startUp());
    ProjectState expected = projectState();
    ASSERT_TRUE(BuildEepromImage(expected));
    auto& memory = sim.module.state().memory;
    std::copy(expected.WriteImage.bytes.begin(), expected.WriteImage.bytes.end(), memory.begin());
    std::fill(memory.begin(), memory.begin() + 2 * 256, uint8_t(0xFF)); // pages 0 and 1 erased

    prompter.answers = {MsgAnswer::No};
    w.ui.cmdSearchCom->click();
    ASSERT_TRUE(linkOpen());
    prompter.messages.clear();
    sim.module.clearLog();
    w.ui.chkFastTransfer->setChecked(true);

    w.ui.cmdDalvoRefreshAll->click();

    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(prompter.messages.back().text, builtInMessageText(1131) + QStringLiteral(" !"))
        << qPrintable(prompter.texts().join(QStringLiteral(" | ")));
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), projectState().WriteImage.bytes.begin()));
    EXPECT_EQ(projectState().WriteImage, expected.WriteImage);
    // Only the two erased pages were written, and page 0x41, whose checksum
    // is that of an erased page: 16 pieces each.
    const QList<QByteArray> heard = sim.module.commandTexts();
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](const QByteArray& c) { return c.startsWith("PXEP"); }), 48);
    EXPECT_EQ(sim.module.state().ports[0], (sim::ModulePortSetting{'9', 'N'}));
    EXPECT_TRUE(linkOpen());
    expectLinkState(w, true);
}

// A read-out that the user gives up at the save of the modified project
// leaves the open editors alone: they close only when the module is read.
TEST_F(EmulatedModule, AReadOutGivenUpAtTheSaveLeavesTheEditorsOpen)
{
    frmMain& w = makeWindow();
    w.linkProcedures = coreLinkProcedures();
    ASSERT_TRUE(w.startUp());
    projectState().ProjectData.Description = "Bearbeitet";
    projectState().ProjectModified = true;
    Editor editor;
    editor.show();
    w.trackProjectEditor(&editor);

    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes}; // read the whole module
    savePath.clear();                    // the save dialog cancelled
    w.ui.cmdSearchCom->click();

    EXPECT_EQ(saveDialogs, 1);
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(prompter.messages.back().text, builtInMessageText(1153) + QStringLiteral(" !"));
    EXPECT_EQ(editor.closes, 0);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(projectState().ProjectData.Description.trimmedRight(), "Bearbeitet");
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_TRUE(linkOpen());
}

} // namespace
