#pragma once

#include "sim/module_learn_state.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <cstdint>

namespace ordel::sim {

// One of the module's two serial ports: baud code ('9' 9600, '1' 19200,
// '3' 38400, '5' 57600, '4' 4800) and parity letter.
struct ModulePortSetting {
    char baud = '9';
    char parity = 'N';
    bool operator==(const ModulePortSetting&) const = default;
};

// The network module's factory values as the module keeps them (the address
// texts as 15 characters of dotted three-digit groups).
struct ModuleNetworkFactory {
    QByteArray ip = "192.168.112.185";
    QByteArray mask = "255.255.255.000";
    QByteArray gateway = "192.168.001.001";
    QByteArray port = "6001";
    char mode = 'S'; // 'S' static, 'D' DHCP
    QByteArray user = "toska";
    QByteArray password = "toska";
};

// The customer variant's bus module state.
struct ModuleCustomerState {
    uint8_t busAddress = 0x1F;
    uint8_t powerOnStatus = 0;
    std::array<uint8_t, 32> busFunc;
    std::array<uint8_t, 32> busData1;
    QByteArray runStates = QByteArray(32, '0');
    uint8_t vga = 1;
    uint8_t hdmi = 2;
    bool running = false;
    int totalSeconds = 0;
    int elapsedSeconds = 0;
    // The macros started by a trigger ("PXIM" and a number, or a bus frame),
    // in order; a started macro's state becomes "1".
    QList<int> triggeredMacros;
    // The frames heard on the customer bus (the module's COM1), whole and
    // well-formed or not.
    QList<QByteArray> busFrames;
    // What the bus answers to each frame (nothing when empty).
    QByteArray busAnswer;
    ModuleCustomerState()
    {
        busFunc.fill(0xFF);
        busData1.fill(0xFF);
    }
};

// Everything the emulated module holds. Tests set it up before an exchange
// and read it afterwards.
struct ModuleState {
    // Identity.
    QByteArray model = "Dalvo"; // "Dalvo", "Kesto" or "Tovik"
    int version = 6;
    bool customerVariant = false;
    QByteArray firmwareDate = "20120501";
    int32_t hardwareSerial = 0x0012D687; // -1: none (listed as FFFFFFFF)
    QByteArray i2cFlags = "00000000";
    // Programming mode: whether the module knows it (the listing then has a
    // PM line), whether it is on, and whether memory and port commands are
    // refused while it is off.
    bool supportsProgMode = true;
    bool progMode = false;
    bool strictProgMode = false;

    std::array<uint8_t, 32768> memory;

    // COM1 and COM2, and which of them is wired to the PC (1 or 2).
    std::array<ModulePortSetting, 2> ports;
    int pcPort = 1;

    QByteArray echoFlags = "11100000";
    QByteArray rcFlags = "0000";
    QByteArray interlock = "0000";
    std::array<uint8_t, 2> comLockTime{};
    std::array<uint8_t, 4> irLockTime{};
    std::array<uint8_t, 4> doLockTime{};
    std::array<uint8_t, 2> physAddr{255, 255};
    uint8_t groupHigh = 80;
    std::array<uint8_t, 16> subAddr{};
    std::array<std::array<uint8_t, 3>, 4> doValue{};
    std::array<uint8_t, 32> macroCrc{};
    ModuleNetworkFactory network;
    int networkFactoryApplied = 0;
    // "PXLF" put the network module's LAN settings back this often.
    int lanFactoryResets = 0;
    ModuleCustomerState customer;

    // The IR send test's block and the chunks loaded into it (bit i = chunk i).
    std::array<uint8_t, 256> irBlock{};
    uint32_t irChunks = 0;
    int lastPlayedOutput = 0;
    // The send panel's play commands answered OK, in order.
    QList<QByteArray> played;
    // IR learning.
    ModuleLearnState learn;
    int macroStops = 0;
    int resets = 0;
    int factoryResets = 0;

    ModuleState();
    // The settings a factory reset restores (the memory is kept).
    void resetSettings();
    // The PC port's line settings.
    ModulePortSetting& pcLine() { return ports[pcPort == 2 ? 1 : 0]; }
    const ModulePortSetting& pcLine() const { return ports[pcPort == 2 ? 1 : 0]; }
};

} // namespace ordel::sim
