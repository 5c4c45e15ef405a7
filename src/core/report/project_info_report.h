#pragma once

#include "model/project_fwd.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

namespace ordel {

// The project info: a read-only text overview of the project in three parts,
// Windows-1252 text whose every line ends in CR LF.
//   part 1: the description, the defined IR codes, user commands and macros,
//           the base lock times of all outputs;
//   part 2: every macro step by step (user commands, IR codes, digital-output
//           actions, wait and total time);
//   part 3: the KNX address list and the network module's values (the
//           factory password is never written, only "*****").
// Headings and fixed texts come from the text table at the moment of the
// call; `now` gives the date in the system's short date format. A macro is
// reported when it has a name or does anything (an unnamed one as
// "No Name"), and a step when the module would act on it, the interlock
// choices of interlocked digital outputs included - the same rule the main
// window's macro list follows. Any other part number gives an empty text.
QByteArray BuildProjectInfo(const ProjectData& data, int part, const QDateTime& now = QDateTime::currentDateTime());

// The report as it goes to the printer: 16 blanks in front of the text and
// after every CR LF in it.
QByteArray IndentReportForPrint(QByteArrayView report);

} // namespace ordel
