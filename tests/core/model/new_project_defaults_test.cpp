/*
 * Tests NewProjectDefaults, which fills a ProjectState with the values of a new project. It sets
 * the header identity and timestamp, the KNX tables, the serial, network and step defaults, and it
 * clears macros and IR codes. It keeps fields that belong to the connected module or to IR-code
 * and user-command lock times. The tests check which fields are set, which are reset and which are
 * kept. They also check that the factory login is read from QSettings and that resetProjectState
 * returns the shared projectState() to its zeroed start.
 */
#include "base/byte_io.h"

#include "model/new_project_defaults.h"
#include "model/project_data.h"
#include "model/project_state.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(NewProject, HeaderHoldsVersionOneAndATimestamp)
{
    ProjectState s;
    // Preset so the test can show that FileLength and Reserved survive, while Magic, Version,
    // HeaderSize and Crc32 are overwritten.
    s.ProjectHeader.FileLength = 75957;
    s.ProjectHeader.Reserved = "from last file";
    NewProjectDefaults(s);
    EXPECT_EQ(s.ProjectHeader.Magic, kProjectMagic);
    // The magic is stored little-endian, so the serialized header begins with the bytes "TDKP".
    EXPECT_EQ(toLeBytes(s.ProjectHeader).left(4), QByteArray("TDKP"));
    EXPECT_EQ(s.ProjectHeader.Version, 1);
    EXPECT_EQ(s.ProjectHeader.HeaderSize, 48);
    EXPECT_EQ(s.ProjectHeader.Crc32, 0);
    // SaveTime depends on the clock, so only its width of 14 digits is checked.
    const QByteArray time = s.ProjectHeader.SaveTime.raw();
    EXPECT_EQ(time.size(), 14);
    EXPECT_TRUE(std::all_of(time.begin(), time.end(), [](char c) { return c >= '0' && c <= '9'; })) << time.constData();
    EXPECT_EQ(s.ProjectHeader.FileLength, 75957) << "kept";
    EXPECT_EQ(s.ProjectHeader.Reserved.trimmedRight(), QByteArray("from last file")) << "kept";
}

TEST(NewProject, ValuesDownstreamPartsRelyOn)
{
    ProjectState s;
    NewProjectDefaults(s);
    const ProjectData& d = s.ProjectData;

    // Sample defaults from each table; GroupHigh 80 is what the KNX list shows as main group 10/0.
    EXPECT_EQ(d.KnxValueTables.PhysAddr, (std::array<uint8_t, 2>{255, 255}));
    EXPECT_EQ(d.KnxValueTables.GroupHigh, 80);
    EXPECT_EQ(d.KnxValueTables.IrValue[3][95], 96);
    EXPECT_EQ(d.KnxValueTables.ComValue[1][0], 1);
    EXPECT_EQ(d.KnxValueTables.DoValue[2][9], 9);
    EXPECT_EQ(d.KnxValueTables.MacroValue[31], 32);
    EXPECT_EQ(d.KnxValueTables.SubAddr[15], 16);

    EXPECT_EQ(d.SerialSettings.ComCodes, (std::array<uint8_t, 4>{'9', 'N', '9', 'N'}));
    EXPECT_EQ(d.SerialSettings.EchoFlags, (std::array<Flag, 8>{-1, -1, -1, 0, 0, 0, 0, 0}));

    // Every IR slot gets its own index, learn mode 1, no code and a blank model text.
    for (int k = 0; k < kIrSlotCount; ++k) {
        const IrCodeSlot& slot = d.IrCodeSlot[static_cast<std::size_t>(k)];
        ASSERT_EQ(slot.Index, k);
        ASSERT_EQ(slot.LearnMode, 1);
        ASSERT_EQ(slot.CodeLength, 0);
        ASSERT_TRUE(slot.ModelText.isBlank());
    }
    EXPECT_EQ(d.UserCommand.Com1Enable[0], kFalse);
    EXPECT_TRUE(d.UserCommand.HexData[47].isBlank());

    // Step names are fixed 8-byte fields padded with spaces.
    EXPECT_EQ(d.PendrelSettings.NextStepName[7].raw(), QByteArray("NStep8  "));
    EXPECT_EQ(d.PendrelSettings.NextStepName[0].raw(), QByteArray("NStep1  "));
    EXPECT_EQ(d.PendrelSettings.MacroRunState, (std::array<uint8_t, 32>{}));
    // BusFunc and BusData1 default to 255, which HasBusAddresses treats as unused.
    EXPECT_EQ(d.PendrelSettings.BusFunc[5], 255);
    EXPECT_EQ(d.PendrelSettings.BusData1[31], 255);

    // -1 means that no module serial is known.
    EXPECT_EQ(d.DeviceInfo.HardwareSerial, -1);
    // Network texts are fixed-width fields padded with blanks.
    EXPECT_EQ(d.NetworkSettings.FactoryIp.raw(), QByteArray("192.168.112.185"));
    EXPECT_EQ(d.NetworkSettings.FactoryMask.raw(), QByteArray("255.255.255.0  "));
    EXPECT_EQ(d.NetworkSettings.FactoryGateway.raw(), QByteArray("192.168.1.1    "));
    EXPECT_EQ(d.NetworkSettings.FactoryPort.raw(), QByteArray("6001"));
    EXPECT_EQ(d.NetworkSettings.FactoryUser.raw(), QByteArray("toska     "));
    EXPECT_EQ(d.NetworkSettings.FactoryPassword.raw(), QByteArray("toska     "));
    EXPECT_TRUE(d.Description.isBlank());
}

TEST(NewProject, KeepsWhatANewProjectDoesNotOwn)
{
    ProjectState s;
    NewProjectDefaults(s);
    ProjectData& d = s.ProjectData;
    // A loaded project and a connected module left these behind.
    d.IrCodeSlot[4].LockTime = 10;
    d.IrCodeSlot[4].Reserved7 = {1, 2, 3};
    d.IrCodeSlot[4].CodeLength = 50;
    d.UserCommand.LockTime[2] = 20;
    d.UserCommand.Crc8[2] = 0x42;
    d.MacroRecord[7].Crc8 = 0x99;
    d.MacroRecord[7].Name = "Kino";
    d.MacroRecord[7].IR1[3] = 5;
    d.DeviceInfo.ModulePort = 2;
    d.DeviceInfo.I2cFlags[3] = kTrue;
    d.DeviceInfo.HardwareSerial = 1234;
    d.DeviceInfo.IrLockTime[1] = 7;
    d.DigitalSettings.Reserved[0] = 9;
    d.DigitalSettings.Reserved[55] = 8;
    d.NetworkSettings.ConsoleUser = "admin";
    d.NetworkSettings.MacAddress = "00:11:22:33:44:55";
    d.PendrelSettings.PowerOnStatus = 3;
    d.PendrelSettings.MacroRunTime = 77;
    s.ProjectModified = true;
    s.FileDeviceInfo.ModulePort = 1;
    s.ReadImage.bytes[100] = 1;
    s.SelectedMacroIndex = 7;

    // A second call on a used state shows what a new project overwrites and what it keeps.
    NewProjectDefaults(s);

    EXPECT_EQ(d.IrCodeSlot[4].LockTime, 10);
    EXPECT_EQ(d.IrCodeSlot[4].Reserved7, (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(d.IrCodeSlot[4].CodeLength, 0);
    EXPECT_EQ(d.UserCommand.LockTime[2], 20);
    EXPECT_EQ(d.UserCommand.Crc8[2], 0x42);
    EXPECT_EQ(d.MacroRecord[7].Crc8, 0x99);
    EXPECT_TRUE(d.MacroRecord[7].Name.isBlank());
    EXPECT_EQ(d.MacroRecord[7].IR1[3], 0);
    EXPECT_EQ(d.DeviceInfo.ModulePort, 2);
    EXPECT_EQ(d.DeviceInfo.I2cFlags[3], kTrue);
    EXPECT_EQ(d.DeviceInfo.HardwareSerial, -1);
    // DeviceInfo.IrLockTime is reset, although the IR slots' own lock times are kept.
    EXPECT_EQ(d.DeviceInfo.IrLockTime[1], 0);
    // Only the start of DigitalSettings.Reserved is reset: index 0 is cleared and index 55 is
    // kept.
    EXPECT_EQ(d.DigitalSettings.Reserved[0], 0);
    EXPECT_EQ(d.DigitalSettings.Reserved[55], 8);
    EXPECT_EQ(d.NetworkSettings.ConsoleUser.trimmedRight(), QByteArray("admin"));
    EXPECT_EQ(d.NetworkSettings.MacAddress.trimmedRight(), QByteArray("00:11:22:33:44:55"));
    EXPECT_EQ(d.PendrelSettings.PowerOnStatus, 3);
    EXPECT_EQ(d.PendrelSettings.MacroRunTime, 77);
    // ProjectModified, FileDeviceInfo and the module's ports and flags are left to their owners,
    // while the read image and the selection are cleared.
    EXPECT_TRUE(s.ProjectModified);
    EXPECT_EQ(s.FileDeviceInfo.ModulePort, 1);
    EXPECT_EQ(s.ReadImage.bytes[100], 0);
    EXPECT_EQ(s.SelectedMacroIndex, 0);
}

TEST(NewProject, FactoryLoginComesFromTheSettings)
{
    QSettings settings;
    // NewProjectDefaults reads these keys. The group is removed right after the call so that later
    // tests see the built-in login.
    settings.setValue(QStringLiteral("Network/FactoryUser"), QStringLiteral("site"));
    settings.setValue(QStringLiteral("Network/FactoryPassword"), QStringLiteral("secret"));
    ProjectState s;
    NewProjectDefaults(s);
    settings.remove(QStringLiteral("Network"));
    EXPECT_EQ(s.ProjectData.NetworkSettings.FactoryUser.trimmedRight(), QByteArray("site"));
    EXPECT_EQ(s.ProjectData.NetworkSettings.FactoryPassword.trimmedRight(), QByteArray("secret"));
}

TEST(ProjectStateInstance, ResetGivesStartOfProcessState)
{
    // projectState() is a single shared instance. resetProjectState gives it zero values, so
    // GroupHigh drops from the default 80 to 0 and the Description becomes 768 NUL bytes.
    NewProjectDefaults(projectState());
    ASSERT_EQ(projectState().ProjectData.KnxValueTables.GroupHigh, 80);
    resetProjectState();
    EXPECT_EQ(projectState().ProjectData.KnxValueTables.GroupHigh, 0);
    EXPECT_EQ(projectState().ProjectData.Description.raw(), QByteArray(768, '\0'));
}

} // namespace
