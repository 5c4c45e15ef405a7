/*
 * Resets a ProjectState to a new project section by section: each default helper fills one record,
 * and NewProjectDefaults calls them and then clears both memory images and the selections. Fields
 * the helpers do not touch keep their old values, so the final limitLockTimes call is what bounds
 * lock times carried over from the previous project.
 */
#include "model/new_project_defaults.h"

#include "model/factory_login.h"
#include "model/lock_times.h"
#include "model/project_state.h"
#include "model/timestamp.h"

namespace ordel {
namespace {

void defaultHeader(ProjectHeader& h)
{
    h.Magic = kProjectMagic;
    h.Version = 1;
    h.SaveTime = TimestampText();
    // Left zero; writeProjectFile computes the real CRC and file length when the project is saved.
    h.Crc32 = 0;
    h.HeaderSize = kProjectHeaderSize;
}

void defaultIrSlots(ProjectData& d)
{
    for (int k = 0; k < kIrSlotCount; ++k) {
        IrCodeSlot& s = d.IrCodeSlot[static_cast<std::size_t>(k)];
        s.Crc = 0;
        s.CodeLength = 0;
        // Each slot's Index equals its position, 0 to kIrSlotCount - 1.
        s.Index = static_cast<uint8_t>(k);
        s.Reserved3 = 0;
        s.Repeat = 0;
        s.LearnMode = 1;
        s.ModelText = "";
        s.FunctionText = "";
        s.Code.fill(0);
    }
}

void defaultSerial(SerialSettings& s)
{
    s.ComCodes = {'9', 'N', '9', 'N'};
    // Echo is on for the first three flags and off for the rest.
    s.EchoFlags = {kTrue, kTrue, kTrue, kFalse, kFalse, kFalse, kFalse, kFalse};
}

void defaultUserCommands(UserCommand& c)
{
    for (int k = 0; k < kUserCommandCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        c.HexData[i] = "";
        c.HexLength[i] = 0;
        c.Description[i] = "";
        c.Com1Enable[i] = kFalse;
        c.Com2Enable[i] = kFalse;
    }
}

void defaultKnx(KnxValueTables& t)
{
    t.PhysAddr = {255, 255};
    t.GroupHigh = 80; // main group 10, middle group 0
    for (auto& output : t.IrValue)
        for (std::size_t k = 0; k < output.size(); ++k)
            output[k] = static_cast<uint8_t>(k + 1);
    for (auto& port : t.ComValue)
        for (std::size_t k = 0; k < port.size(); ++k)
            port[k] = static_cast<uint8_t>(k + 1);
    for (auto& output : t.DoValue)
        for (std::size_t j = 0; j < output.size(); ++j)
            output[j] = static_cast<uint8_t>(j);
    for (std::size_t k = 0; k < t.MacroValue.size(); ++k)
        t.MacroValue[k] = static_cast<uint8_t>(k + 1);
    for (std::size_t j = 0; j < t.SubAddr.size(); ++j)
        t.SubAddr[j] = static_cast<uint8_t>(j + 1);
}

void defaultMacros(ProjectData& d)
{
    for (int k = 0; k < kMacroCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        MacroRecord& m = d.MacroRecord[i];
        // The checksum survives the reset of the record to its defaults.
        const uint8_t keptCrc = m.Crc8;
        m = MacroRecord{};
        m.Name = "";
        m.Crc8 = keptCrc;
        MacroExtension& e = d.MacroExtension[i];
        e.Interlock12.fill(0);
        e.Interlock34.fill(0);
        e.Text = "";
    }
}

void defaultDigital(DigitalSettings& s)
{
    s.RcFlags.fill(0);
    s.InterlockMode.fill(0);
    // Only the first reserved byte is cleared; the other 55 keep their values.
    s.Reserved[0] = 0;
}

void defaultPendrel(PendrelSettings& p)
{
    p.BusAddress = 0;
    p.VgaChannel = 0;
    p.HdmiChannel = 0;
    p.MacroRunState.fill(0);
    // 255 in every macro's bus function, so HasBusAddresses finds no bus function in 1-254 for a
    // new project.
    p.BusFunc.fill(255);
    p.BusData1.fill(255);
    for (int a = 0; a < kNextStepCount; ++a) {
        const auto i = static_cast<std::size_t>(a);
        // Names run "NStep1", "NStep2", and so on.
        p.NextStepName[i] = "NStep" + QByteArray::number(a + 1);
        p.NextStep[i] = NextStepRecord{};
    }
}

void defaultDevice(DeviceInfo& d)
{
    d.InternalEeprom.fill(0);
    d.IrVersion = "";
    d.FirmwareDate = "";
    d.HardwareSerial = -1;
    // Device lock times are zeroed here, unlike the lock times of IR slots and user commands.
    d.ComLockTime.fill(0);
    d.IrLockTime.fill(0);
    d.DoLockTime.fill(0);
}

void defaultNetwork(NetworkSettings& n)
{
    // User and password come from factoryLogin; the console fields are left as they were.
    const FactoryLogin login = factoryLogin();
    n.FactoryIpMode = 0;
    n.FactoryIp = "192.168.112.185";
    n.FactoryMask = "255.255.255.0";
    n.FactoryGateway = "192.168.1.1";
    n.FactoryPort = "6001";
    n.FactoryUser = login.user;
    n.FactoryPassword = login.password;
    n.Reserved4 = 0;
}

} // namespace

void NewProjectDefaults(ProjectState& state)
{
    ProjectData& d = state.ProjectData;
    defaultHeader(state.ProjectHeader);
    defaultIrSlots(d);
    defaultSerial(d.SerialSettings);
    defaultUserCommands(d.UserCommand);
    defaultKnx(d.KnxValueTables);
    defaultMacros(d);
    defaultDigital(d.DigitalSettings);
    defaultPendrel(d.PendrelSettings);
    defaultDevice(d.DeviceInfo);
    d.Description = "";
    state.ReadImage.clear();
    state.WriteImage.clear();
    defaultNetwork(d.NetworkSettings);
    state.SelectedIrIndex = 0;
    state.SelectedUserCmdIndex = 0;
    state.SelectedMacroIndex = 0;
    state.SelectedKnxFunction = 0;
    // Must stay last so it sees the lock times this function kept as well as those it set; it may
    // set ProjectModified.
    limitLockTimes(state);
}

} // namespace ordel
