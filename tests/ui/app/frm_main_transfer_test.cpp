// The main window's transfer and read-out buttons against the emulated
// module on virtual time: the whole road from the buttons through the core
// procedures to the module's memory and back.
#include "main_window_fixture.h"

#include "model/eeprom_builder.h"
#include "model/eeprom_reader.h"
#include "model/new_project_defaults.h"
#include "sim/simulated_link.h"
#include "text/message_texts.h"

#include <QCheckBox>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

class WindowTransfer : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        sim = std::make_unique<sim::SimulatedLink>();
        sim->module.state().ports[0] = {'9', 'N'};
    }
    void TearDown() override
    {
        window.reset();
        sim.reset();
        MainWindowTest::TearDown();
    }

    frmMain& connectedWindow()
    {
        frmMain& w = makeWindow();
        w.linkProcedures = coreLinkProcedures();
        EXPECT_TRUE(w.startUp());
        prompter.answers = {MsgAnswer::No}; // do not read the module now
        w.ui.cmdSearchCom->click();
        EXPECT_TRUE(linkOpen());
        prompter.messages.clear();
        sim->module.clearLog();
        return w;
    }

    std::array<uint8_t, 32768>& moduleMemory() { return sim->module.state().memory; }

    std::unique_ptr<sim::SimulatedLink> sim;
};

TEST_F(WindowTransfer, RefreshWritesTheProjectIntoTheModuleAndReturnsConnected)
{
    frmMain& w = connectedWindow();
    moduleMemory().fill(0xFF); // an erased module
    projectState().ProjectData.MacroRecord[0].Name = "Kino";
    projectState().ProjectData.MacroRecord[0].IR1[0] = 1;
    w.ui.chkFastTransfer->setChecked(false);

    w.ui.cmdDalvoRefreshAll->click();

    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(prompter.messages.back().text, builtInMessageText(1131) + QStringLiteral(" !"))
        << qPrintable(prompter.texts().join(QStringLiteral(" | ")));
    EXPECT_EQ(autoSaves, 1) << "the project is saved before it is written";
    EXPECT_TRUE(std::equal(moduleMemory().begin(), moduleMemory().end(), projectState().WriteImage.bytes.begin()));
    EXPECT_EQ(moduleMemory()[0], projectState().WriteImage.bytes[0]);
    // Back at the user's port settings, connected, nothing locked.
    EXPECT_EQ(sim->module.state().ports[0], (sim::ModulePortSetting{'9', 'N'}));
    EXPECT_FALSE(sim->module.state().progMode);
    EXPECT_TRUE(linkOpen());
    EXPECT_TRUE(w.ui.cmdDalvoRefreshAll->isEnabled());
    EXPECT_FALSE(w.ui.cmdDalvoRefreshStop->isEnabled());
    EXPECT_TRUE(w.ui.cmdQuit->isEnabled());
    EXPECT_FALSE(w.linkOperationRunning());
    EXPECT_FALSE(w.mTransferBusy);
}

TEST_F(WindowTransfer, ReadAllAfterConnectingReplacesTheProjectWithTheModule)
{
    frmMain& w = makeWindow();
    w.linkProcedures = coreLinkProcedures();
    ASSERT_TRUE(w.startUp());
    // A module holding another project's image.
    ProjectState other;
    NewProjectDefaults(other);
    other.ProjectData.MacroRecord[4].Name = "Licht aus";
    other.ProjectData.MacroRecord[4].DO2[0] = 2;
    ASSERT_TRUE(BuildEepromImage(other));
    std::copy(other.WriteImage.bytes.begin(), other.WriteImage.bytes.end(), moduleMemory().begin());

    prompter.answers = {MsgAnswer::Yes};
    w.ui.cmdSearchCom->click();

    EXPECT_TRUE(prompter.texts().contains(builtInMessageText(1152) + QStringLiteral(" !")))
        << qPrintable(prompter.texts().join(QStringLiteral(" | ")));
    EXPECT_EQ(projectState().ReadImage, other.WriteImage);
    ProjectData expected = projectState().ProjectData;
    ImageToProject(other.WriteImage, expected);
    EXPECT_EQ(projectState().ProjectData.MacroRecord[4].Name.trimmedRight(), QByteArray("Licht aus"));
    EXPECT_EQ(projectState().ProjectData.MacroRecord[4].DO2[0], 2);
    EXPECT_TRUE(projectState().ProjectData == expected);
    EXPECT_TRUE(linkOpen());
    EXPECT_FALSE(w.linkOperationRunning());
    // The main lists show the module's macro.
    EXPECT_FALSE(w.ui.listMacro->findItems(QStringLiteral("Licht aus"), Qt::MatchContains).isEmpty());
}

} // namespace
