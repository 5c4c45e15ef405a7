/*
 * Builds the frmMainHooks the main window uses to reach the desktop. The hooks cover screen size,
 * opening a document, ending the process, project open and save dialogs, and saving or auto-saving
 * the shared project state. Each hook is a lambda filled in here, so the window calls them without
 * depending on these services directly.
 */
#include "app/frm_main_hooks.h"

#include "dialogs/file_dialog.h"
#include "model/file_dialog_setup.h"
#include "model/project_file.h"
#include "model/project_state.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <QWidget>

namespace ordel {
namespace {

QString projectFileTypes()
{
    return fileTypePair(QStringLiteral("Dalvo/Kesto Project (*.dkp)"), QStringLiteral("*.dkp"));
}

} // namespace

frmMainHooks desktopHooks(QWidget* owner)
{
    frmMainHooks hooks;
    // Returns an empty QSize when there is no primary screen.
    hooks.screenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    };
    hooks.openDocument = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    hooks.endProcess = [] { QCoreApplication::exit(0); };
    // A QPointer lets the dialogs get a null parent if owner has been deleted before the hook
    // runs.
    QPointer<QWidget> parent(owner);
    hooks.chooseProjectOpenPath = [parent] {
        return ShowFileDialog(parent.data(), false, QStringLiteral("Dalvo/Kesto Einstellungen"), projectFileTypes(),
                              QStringLiteral("*.dkp"));
    };
    hooks.chooseProjectSavePath = [parent] {
        return ShowFileDialog(parent.data(), true, QStringLiteral("Dalvo/Kesto Project"), projectFileTypes(),
                              QStringLiteral("*.dkp"));
    };
    // Always saves the shared projectState(), passing errorText through for SaveProject to fill.
    hooks.saveProject = [](const QString& path, QString* errorText) {
        return SaveProject(projectState(), path, errorText);
    };
    hooks.autoSaveProject = [] { return AutoSaveProject(projectState()); };
    return hooks;
}

} // namespace ordel
