#pragma once

#include "macro/status_control.h"
#include "model/project_fwd.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace ordel {

// The customer variant's settings beside the status matrix: the bus
// function and data byte of each macro, the power-on state of the status
// register and the bus module address.

// Bus bytes are shown as two upper-case hex digits.
inline constexpr uint8_t kBusByteUnused = 0xFF;
inline constexpr uint8_t kBusDataVga = 0xFD;
inline constexpr uint8_t kBusDataHdmi = 0xFE;

QByteArray busByteText(uint8_t value);

// A bus byte box's text as a value: blank is 0, one or two hex digits (either
// case, blanks around them allowed) their value; anything else is refused.
std::optional<uint8_t> busByteFromText(const QByteArray& text);

// True for a text a bus byte box may hold while it is edited: up to two hex
// digits, nothing else.
bool isBusByteInput(const QByteArray& text);

// The warning, in both languages, for a bus byte box that holds text which is
// no byte; macro counts from 0, data tells the data byte from the function.
QString invalidBusByteMessage(int macro, bool data, const QString& text);

// "Alles 0" (value 0), then "<n> <trimmed name of macro n>" for n = 1-32.
QList<ChoiceEntry> powerOnChoices(const ProjectData& data);

// A stored power-on state above 32 names no macro: it becomes 0. True when
// it was changed.
bool SanitisePowerOnStatus(PendrelSettings& settings);

// "000 0x00" to "255 0xFF".
QList<ChoiceEntry> moduleAddressChoices();

} // namespace ordel
