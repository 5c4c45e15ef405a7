#include "app/frm_main_hooks.h"

#include "model/project_file.h"
#include "model/project_state.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <QWidget>

namespace ordel {

frmMainHooks desktopHooks(QWidget* owner)
{
    frmMainHooks hooks;
    hooks.screenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    };
    hooks.openDocument = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    hooks.endProcess = [] { QCoreApplication::exit(0); };
    QPointer<QWidget> parent(owner);
    hooks.chooseProjectSavePath = [parent] {
        QFileDialog dialog(parent.data(), QStringLiteral("Dalvo/Kesto Project - Speichern unter"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("Dalvo/Kesto Project (*.dkp)"));
        dialog.setDefaultSuffix(QStringLiteral("dkp"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    hooks.saveProject = [](const QString& path) { return SaveProject(projectState(), path); };
    hooks.autoSaveProject = [] { return AutoSaveProject(projectState()); };
    return hooks;
}

} // namespace ordel
