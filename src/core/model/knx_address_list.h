#pragma once

#include "model/project_fwd.h"

#include <QByteArray>
#include <QDateTime>

namespace ordel {

// False when the group byte is 0 or 255 or any KNX value or sub-address of
// the project (the unused entries included) is 255, the invalid value.
bool CheckKnxValues(const ProjectData& data);

// True when the customer variant has a bus module address (1-254) and at
// least one macro with a bus function 1-254.
bool HasBusAddresses(const ProjectData& data);

// The KNX address list: every group address, trigger value and target of
// the project, one line each, every line ended by CR LF. Windows-1252 text;
// `now` is shown in the title line in the system's short date and long time.
QByteArray BuildKnxAddressList(const ProjectData& data, const QDateTime& now = QDateTime::currentDateTime());

} // namespace ordel
