#pragma once

#include <QString>

class QWidget;

namespace ordel {

// Shows the open (save false) or save dialog and returns the full path of
// the chosen file, or an empty text when the user cancels. fileTypes holds
// description/pattern pairs each followed by a NUL (fileTypePair());
// defaultExtension is a pattern such as "*.dkp" and completes a name typed
// without an extension in the save dialog. The save dialog asks before
// replacing a file; the open dialog accepts only existing files.
QString ShowFileDialog(QWidget* owner, bool save, const QString& title, const QString& fileTypes,
                       const QString& defaultExtension, const QString& initialName = {});

} // namespace ordel
