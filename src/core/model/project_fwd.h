#pragma once

// The project's types by name and the sizes of its record, for headers that
// only pass them by reference or size an array by them. The types are
// defined in model/project_data.h, model/project_state.h,
// model/project_header.h and model/eeprom_image.h.

namespace ordel {

inline constexpr int kIrSlotCount = 96;
inline constexpr int kUserCommandCount = 48;
inline constexpr int kMacroCount = 32;
inline constexpr int kMacroSteps = 8;
inline constexpr int kNextStepCount = 8;
inline constexpr int kIrCodeBytes = 230;

struct DeviceInfo;
struct EepromImage;
struct IrCodeSlot;
struct KnxValueTables;
struct MacroExtension;
struct MacroRecord;
struct NextStepRecord;
struct PendrelSettings;
struct ProjectData;
struct ProjectHeader;
struct ProjectState;
struct UserCommand;

} // namespace ordel
