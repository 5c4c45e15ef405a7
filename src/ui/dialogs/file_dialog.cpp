#include "dialogs/file_dialog.h"

#include "base/event_pump.h"
#include "model/file_dialog_setup.h"

#include <QFileDialog>
#include <QFileInfo>

namespace ordel {

QString ShowFileDialog(QWidget* owner, bool save, const QString& title, const QString& fileTypes,
                       const QString& defaultExtension, const QString& initialName)
{
    const FileDialogSetup setup = fileDialogSetup(save, title, fileTypes, defaultExtension, initialName);
    QString chosen;
    {
        QFileDialog dialog(owner, setup.title);
        dialog.setObjectName(QStringLiteral("ordelFileDialog"));
        // Qt's own dialog: a desktop's native one takes the keyboard outside
        // the program, where a key still held from the window behind (the
        // Return that opened it) would act in it.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(setup.nameFilters);
        if (setup.save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setDefaultSuffix(setup.defaultSuffix);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (!setup.initialName.isEmpty())
            dialog.selectFile(setup.initialName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
    }
    pumpEvents();
    return chosen;
}

} // namespace ordel
