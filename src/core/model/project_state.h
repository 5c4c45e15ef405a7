#pragma once

#include "model/eeprom_image.h"
#include "model/project_data.h"
#include "model/project_header.h"

#include <cstdint>

namespace ordel {

// Everything the program holds about the open project, one instance for the
// whole process (projectState()). Procedures that work on "the" project take
// a ProjectState& so that tests can hand them their own.
struct ProjectState {
    ordel::ProjectHeader ProjectHeader;
    ordel::ProjectData ProjectData;
    // The editors' Cancel copy.
    ordel::ProjectData ProjectBackup;
    // Unsaved changes exist.
    bool ProjectModified = false;
    // As read from the module and stored in the project file.
    EepromImage ReadImage;
    // As built from the project for writing into the module.
    EepromImage WriteImage;
    // The device block exactly as stored in the project file loaded last.
    ordel::DeviceInfo FileDeviceInfo;

    int32_t SelectedIrIndex = 0;
    int32_t SelectedUserCmdIndex = 0;
    int32_t SelectedMacroIndex = 0;
    int32_t SelectedKnxFunction = 0;
};

// The process-wide project. Allocated on first use; never moves.
ProjectState& projectState();

// Puts the process-wide project back to its start-of-process state (every
// field 0, every text NUL). For tests.
void resetProjectState();

} // namespace ordel
