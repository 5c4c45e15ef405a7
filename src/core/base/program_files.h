#pragma once

#include <QString>
#include <QStringList>

namespace ordel {

// Files that ship with the program (the language file, the help files) are
// looked up in the executable's folder first, then in the installed data
// folder, so that both a build tree and an installed copy find them.
QStringList programFileFolders();

// The path of the first regular file called name in those folders, or the
// empty text when there is none.
QString findProgramFile(const QString& name);

// Tests point the lookup at a folder of their own; the empty text restores the
// normal folders.
void setProgramFileFolderOverride(const QString& folder);

} // namespace ordel
