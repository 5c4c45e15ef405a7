#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace ordel {

// What the main window needs of the desktop and of the project files, each
// replaceable (tests put in fakes).
struct frmMainHooks {
    // The primary screen's size in pixels.
    std::function<QSize()> screenSize;
    // Opens a document with the desktop's default application.
    std::function<void(const QString& path)> openDocument;
    // Ends the process once shut-down is complete: nothing of any other
    // window runs afterwards.
    std::function<void()> endProcess;
    // Asks for the project file to load (the open dialog) or to save to (the
    // save dialog); the empty text when the user cancels.
    std::function<QString()> chooseProjectOpenPath;
    std::function<QString()> chooseProjectSavePath;
    // Writes the project to path; true when the file was written, else
    // errorText (when given) receives the reason. Not set: the project
    // cannot be saved.
    std::function<bool(const QString& path, QString* errorText)> saveProject;
    // Writes the autosave copy of the project; true when it was written.
    // Not set: no autosave copy is made.
    std::function<bool()> autoSaveProject;
};

// The hooks over the real desktop: the primary screen, the desktop's
// default application, leaving the event loop, the project file dialogs, the
// project file of the process-wide project.
frmMainHooks desktopHooks(QWidget* owner);

} // namespace ordel
