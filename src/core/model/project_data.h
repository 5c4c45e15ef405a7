/*
 * Defines the records that make up a project in the byte layout of the project file. Each record
 * lists its fields in a static fields(s, v) template that applies the visitor v to every field in
 * declaration order, so one list serves reading and writing and both const and non-const records.
 * ProjectData chains the records the same way. Each defaulted operator== compares every field,
 * reserved ones included.
 */
#pragma once

#include "base/fixed_text.h"
#include "model/project_fwd.h"

#include <array>
#include <cstdint>

namespace ordel {

// A 16-bit boolean as stored in the project file: True = -1, False = 0.
using Flag = int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

// Array2<T, A, B> holds A rows of B entries, so IrValue below is indexed [output][slot].
template <class T, std::size_t A, std::size_t B>
using Array2 = std::array<std::array<T, B>, A>;

// Field order below is the file order; each record's fields() lists every
// field once and drives both writing and reading (base/byte_io.h).

struct KnxValueTables {
    // Set to 255, 255 in a new project.
    std::array<uint8_t, 2> PhysAddr{};
    uint8_t GroupHigh = 0;
    // One trigger value per IR output and slot; CheckKnxValues treats 255 here and in the other
    // value tables as invalid.
    Array2<uint8_t, 4, kIrSlotCount> IrValue{};
    Array2<uint8_t, 2, kUserCommandCount> ComValue{};
    // New projects number these from 0 per output, while IR, COM, macro and sub-address values
    // start at 1.
    Array2<uint8_t, 4, 10> DoValue{};
    std::array<uint8_t, kMacroCount> MacroValue{};
    std::array<uint8_t, 16> SubAddr{};
    FixedText<16> Reserved;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        // The comma operator evaluates these calls left to right, so moving a field here moves it
        // in the file and breaks every existing file.
        v(s.PhysAddr), v(s.GroupHigh), v(s.IrValue), v(s.ComValue), v(s.DoValue), v(s.MacroValue),
            v(s.SubAddr), v(s.Reserved);
    }
    bool operator==(const KnxValueTables&) const = default;
};

struct IrCodeSlot {
    uint8_t Crc = 0;
    // Set to the slot's own position when a project is reset.
    uint8_t Index = 0;
    uint8_t CodeLength = 0;
    uint8_t Reserved3 = 0;
    uint8_t LearnMode = 0;
    // Seconds; values above kLongestLockTime are lowered by limitLockTimes whenever a project
    // enters the program.
    uint8_t LockTime = 0;
    uint8_t Repeat = 0;
    std::array<uint8_t, 3> Reserved7{};
    std::array<uint8_t, kIrCodeBytes> Code{};
    FixedText<16> ModelText;
    FixedText<16> FunctionText;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.Crc), v(s.Index), v(s.CodeLength), v(s.Reserved3), v(s.LearnMode), v(s.LockTime), v(s.Repeat),
            v(s.Reserved7), v(s.Code), v(s.ModelText), v(s.FunctionText);
    }
    bool operator==(const IrCodeSlot&) const = default;
};

struct SerialSettings {
    // [0] COM1 baud code, [1] COM1 parity letter, [2] COM2 baud code, [3] COM2 parity letter.
    std::array<uint8_t, 4> ComCodes{};
    // Holds kTrue (-1) or kFalse (0); a new project turns on the first three.
    std::array<Flag, 8> EchoFlags{};
    std::array<uint8_t, 2> Reserved{};

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.ComCodes), v(s.EchoFlags), v(s.Reserved);
    }
    bool operator==(const SerialSettings&) const = default;
};

// The 48 user commands, held as parallel arrays: command k+1 is entry k.
struct UserCommand {
    std::array<FixedText<28>, kUserCommandCount> Description{};
    std::array<uint8_t, kUserCommandCount> Crc8{};
    std::array<int16_t, kUserCommandCount> HexLength{};
    std::array<FixedText<90>, kUserCommandCount> HexData{};
    // Both enable arrays are forced to kTrue whenever a project file is loaded or saved.
    std::array<Flag, kUserCommandCount> Com1Enable{};
    std::array<Flag, kUserCommandCount> Com2Enable{};
    std::array<uint8_t, kUserCommandCount> LockTime{};

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.Description), v(s.Crc8), v(s.HexLength), v(s.HexData), v(s.Com1Enable), v(s.Com2Enable),
            v(s.LockTime);
    }
    bool operator==(const UserCommand&) const = default;
};

struct DigitalSettings {
    std::array<uint8_t, 4> RcFlags{};
    // Entry 0 = 1 interlocks outputs 1+2 and entry 2 = 2 interlocks outputs 3+4; other entries and
    // values leave the pairs separate.
    std::array<uint8_t, 4> InterlockMode{};
    // A new project clears only Reserved[0].
    std::array<uint8_t, 56> Reserved{};

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.RcFlags), v(s.InterlockMode), v(s.Reserved);
    }
    bool operator==(const DigitalSettings&) const = default;
};

struct MacroRecord {
    FixedText<20> Name;
    // The SR fields are not counted by MacroStepUsed; a macro with only these set counts as
    // unused.
    int32_t SRMask = 0;
    int32_t SRValue = 0;
    uint8_t SRCheckBit = 0;
    uint8_t SRMacroIfClear = 0;
    uint8_t SRMacroIfSet = 0;
    uint8_t SRNextStep = 0;
    // A step counts as used when its wait is above 0; negative values do not count.
    std::array<int16_t, kMacroSteps> Wait{};
    std::array<uint8_t, kMacroSteps> IR1{};
    std::array<uint8_t, kMacroSteps> IR2{};
    std::array<uint8_t, kMacroSteps> IR3{};
    std::array<uint8_t, kMacroSteps> IR4{};
    // DO1-DO4 count for a step only while their pair is not interlocked; otherwise
    // MacroExtension's Interlock12 or Interlock34 count instead.
    std::array<uint8_t, kMacroSteps> DO1{};
    std::array<uint8_t, kMacroSteps> DO2{};
    std::array<uint8_t, kMacroSteps> DO3{};
    std::array<uint8_t, kMacroSteps> DO4{};
    std::array<uint8_t, kMacroSteps> COM1{};
    std::array<uint8_t, kMacroSteps> COM2{};
    // Kept when a new project is created, unlike the other macro fields.
    uint8_t Crc8 = 0;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.Name), v(s.SRMask), v(s.SRValue), v(s.SRCheckBit), v(s.SRMacroIfClear), v(s.SRMacroIfSet),
            v(s.SRNextStep), v(s.Wait), v(s.IR1), v(s.IR2), v(s.IR3), v(s.IR4), v(s.DO1), v(s.DO2), v(s.DO3),
            v(s.DO4), v(s.COM1), v(s.COM2), v(s.Crc8);
    }
    bool operator==(const MacroRecord&) const = default;
};

struct DeviceInfo {
    // ModulePort through HardwareSerial describe the connected module: loading a file keeps the
    // values already in the state and puts the file's copy in FileDeviceInfo.
    uint8_t ModulePort = 0;
    uint8_t Reserved1 = 0;
    FixedText<8> FirmwareDate;
    std::array<uint8_t, 256> InternalEeprom{};
    FixedText<9> IrVersion;
    std::array<Flag, 8> I2cFlags{};
    // -1 in a new project.
    int32_t HardwareSerial = 0;
    // Lock times per IR output, COM port and digital output, bounded like the other lock times.
    std::array<uint8_t, 4> IrLockTime{};
    std::array<uint8_t, 2> ComLockTime{};
    std::array<uint8_t, 4> DoLockTime{};

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.ModulePort), v(s.Reserved1), v(s.FirmwareDate), v(s.InternalEeprom), v(s.IrVersion), v(s.I2cFlags),
            v(s.HardwareSerial), v(s.IrLockTime), v(s.ComLockTime), v(s.DoLockTime);
    }
    bool operator==(const DeviceInfo&) const = default;
};

struct NetworkSettings {
    // Only the Factory fields and Reserved4 are set for a new project; the Console fields through
    // Reserved16 keep their values.
    int16_t FactoryIpMode = 0;
    FixedText<10> FactoryUser;
    FixedText<10> FactoryPassword;
    FixedText<15> FactoryIp;
    FixedText<15> FactoryMask;
    FixedText<15> FactoryGateway;
    FixedText<4> FactoryPort;
    int32_t Reserved4 = 0;
    int16_t ConsoleIpMode = 0;
    FixedText<10> ConsoleUser;
    FixedText<10> ConsolePassword;
    FixedText<15> ConsoleIp;
    FixedText<15> ConsoleMask;
    FixedText<15> ConsoleGateway;
    FixedText<4> ConsoleLocalPort;
    FixedText<8> ConsoleInactivity;
    FixedText<20> SerialNo;
    FixedText<18> MacAddress;
    FixedText<20> FirmwareRev;
    FixedText<15> CurrentIp;
    FixedText<16> Reserved16;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.FactoryIpMode), v(s.FactoryUser), v(s.FactoryPassword), v(s.FactoryIp), v(s.FactoryMask),
            v(s.FactoryGateway), v(s.FactoryPort), v(s.Reserved4), v(s.ConsoleIpMode), v(s.ConsoleUser),
            v(s.ConsolePassword), v(s.ConsoleIp), v(s.ConsoleMask), v(s.ConsoleGateway), v(s.ConsoleLocalPort),
            v(s.ConsoleInactivity), v(s.SerialNo), v(s.MacAddress), v(s.FirmwareRev), v(s.CurrentIp),
            v(s.Reserved16);
    }
    bool operator==(const NetworkSettings&) const = default;
};

struct MacroExtension {
    // Per step, used in place of DO1+DO2 or DO3+DO4 while InterlockMode interlocks that pair.
    std::array<uint8_t, kMacroSteps> Interlock12{};
    std::array<uint8_t, kMacroSteps> Interlock34{};
    FixedText<128> Text;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.Interlock12), v(s.Interlock34), v(s.Text);
    }
    bool operator==(const MacroExtension&) const = default;
};

struct NextStepRecord {
    uint8_t CheckBit = 0;
    uint8_t MacroIfClear = 0;
    uint8_t MacroIfSet = 0;
    uint8_t Follow1 = 0;
    uint8_t Follow2 = 0;
    std::array<uint8_t, 3> Reserved{};

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.CheckBit), v(s.MacroIfClear), v(s.MacroIfSet), v(s.Follow1), v(s.Follow2), v(s.Reserved);
    }
    bool operator==(const NextStepRecord&) const = default;
};

using NextStepName = FixedText<8>;

struct PendrelSettings {
    uint8_t BusAddress = 0;
    uint8_t PowerOnStatus = 0;
    std::array<uint8_t, 2> Reserved2{};
    std::array<uint8_t, kMacroCount> MacroRunState{};
    uint8_t VgaChannel = 0;
    uint8_t HdmiChannel = 0;
    // Filled with 255 for a new project, which HasBusAddresses does not count as a bus function.
    std::array<uint8_t, kMacroCount> BusFunc{};
    std::array<uint8_t, kMacroCount> BusData1{};
    std::array<NextStepRecord, kNextStepCount> NextStep{};
    // Default names are "NStep" plus the 1-based number.
    std::array<ordel::NextStepName, kNextStepCount> NextStepName{};
    int16_t MacroTotalTime = 0;
    int16_t MacroRunTime = 0;
    FixedText<22> Reserved22;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v(s.BusAddress), v(s.PowerOnStatus), v(s.Reserved2), v(s.MacroRunState), v(s.VgaChannel),
            v(s.HdmiChannel), v(s.BusFunc), v(s.BusData1), v(s.NextStep), v(s.NextStepName), v(s.MacroTotalTime),
            v(s.MacroRunTime), v(s.Reserved22);
    }
    bool operator==(const PendrelSettings&) const = default;
};

// The whole project: 43141 bytes in a file.
struct ProjectData {
    ordel::KnxValueTables KnxValueTables;
    std::array<ordel::IrCodeSlot, kIrSlotCount> IrCodeSlot{};
    ordel::SerialSettings SerialSettings;
    ordel::UserCommand UserCommand;
    ordel::DigitalSettings DigitalSettings;
    std::array<ordel::MacroRecord, kMacroCount> MacroRecord{};
    ordel::DeviceInfo DeviceInfo;
    ordel::NetworkSettings NetworkSettings;
    std::array<ordel::MacroExtension, kMacroCount> MacroExtension{};
    FixedText<768> Description;
    ordel::PendrelSettings PendrelSettings;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        // Nested records are visited through their own fields(), so the whole project is written
        // and read by this one call chain.
        v(s.KnxValueTables), v(s.IrCodeSlot), v(s.SerialSettings), v(s.UserCommand), v(s.DigitalSettings),
            v(s.MacroRecord), v(s.DeviceInfo), v(s.NetworkSettings), v(s.MacroExtension), v(s.Description),
            v(s.PendrelSettings);
    }
    bool operator==(const ProjectData&) const = default;
};

// Equals the 43141 bytes of the records above; a change to any field's size has to change it too.
inline constexpr int kProjectDataFileSize = 43141;

} // namespace ordel
