// Lock times above the 60 seconds every list offers, as a damaged or foreign
// project file may hold them: loaded, they are held, shown and sent as 60.
#include "main_window_fixture.h"

#include "controls/text_listbox.h"
#include "editors/frm_ir_control.h"
#include "editors/frm_user_cmd_list.h"
#include "model/eeprom_builder.h"
#include "model/eeprom_layout.h"
#include "model/new_project_defaults.h"
#include "model/project_file.h"

#include <QComboBox>
#include <QPushButton>

using namespace ordel;
using namespace ordel::test;

namespace {

using LockTimesFromFile = MainWindowTest;

// Saves a project holding 75 in each kind of lock-time field and loads it with the first load/save
// button. Each 75 must come back as 60, while in-range values such as 12, 7 and 3 stay as they
// are.
TEST_F(LockTimesFromFile, EveryKindIsHeldShownAndSentAsSixty)
{
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("lang.dkp"));
    {
        // The project is built in its own ProjectState, so only the file carries it into the
        // window's state.
        auto s = std::make_unique<ProjectState>();
        NewProjectDefaults(*s);
        ProjectData& d = s->ProjectData;
        d.IrCodeSlot[3].LockTime = 75;
        d.IrCodeSlot[4].LockTime = 12;
        d.DeviceInfo.IrLockTime = {75, 0, 0, 7};
        d.UserCommand.LockTime[5] = 75;
        d.DeviceInfo.ComLockTime = {75, 3};
        d.DeviceInfo.DoLockTime = {0, 0, 75, 0};
        ASSERT_TRUE(SaveProject(*s, path));
    }
    frmMain& w = startedWindow();
    // The fixture's open hook returns openPath, so the click loads this file without a dialog.
    openPath = path;
    w.ui.cmdLoadSave[0]->click();

    const ProjectData& d = projectState().ProjectData;
    EXPECT_EQ(d.IrCodeSlot[3].LockTime, 60);
    EXPECT_EQ(d.IrCodeSlot[4].LockTime, 12);
    EXPECT_EQ(d.DeviceInfo.IrLockTime, (std::array<uint8_t, 4>{60, 0, 0, 7}));
    EXPECT_EQ(d.UserCommand.LockTime[5], 60);
    EXPECT_EQ(d.DeviceInfo.ComLockTime, (std::array<uint8_t, 2>{60, 3}));
    EXPECT_EQ(d.DeviceInfo.DoLockTime, (std::array<uint8_t, 4>{0, 0, 60, 0}));
    // Lowering the values changes the data after loading, so the project must count as modified.
    EXPECT_TRUE(projectState().ProjectModified) << "the project is no longer its file";
    EXPECT_EQ(w.ui.cmbDelayRelay[2]->currentText(), QStringLiteral("    60 sek"));

    // The editors show what the project holds and change nothing more.
    const ProjectData loaded = d;
    {
        frmIRControl ir(projectState(), &w);
        EXPECT_EQ(ir.tlbZEVIRData->ComboListIndex(3), 60);
        EXPECT_EQ(ir.cmbDelayIR[0]->currentText(), QStringLiteral("    60 sek"));
    }
    {
        frmUserCmdList commands(projectState(), &w);
        EXPECT_EQ(commands.cmbDelay[5]->currentText(), QStringLiteral("    60 sek"));
        EXPECT_EQ(commands.cmbDelayCOM[0]->currentText(), QStringLiteral("    60 sek"));
    }
    // The whole data is compared after both editors have been built and destroyed, showing that
    // opening them wrote nothing back.
    EXPECT_TRUE(d == loaded);

    ASSERT_TRUE(BuildEepromImage(projectState()));
    const auto& image = projectState().WriteImage.bytes;
    // These are the bytes the test expects to carry the lock times of IR slot 3 and user command 5
    // in the built image.
    EXPECT_EQ(image[kIrBlockAddress + 3 * kIrBlockSize + 5], 60);
    EXPECT_EQ(image[kUserCommandBlockAddress + 5 * kUserCommandBlockSize + 2], 60);
}

} // namespace
