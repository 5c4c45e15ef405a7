/*
 * Handles the main window's project commands: New, Load, Save, the recent-file menu, the
 * file-description editor and the project info dialog. It also connects their buttons and the list
 * signals. Replacing the project always follows the same steps: offer to save the unsaved changes,
 * decode the file, close the open project editors, then take the file in and refresh the lists. A
 * refusal at any step leaves the current project as it was. ProjectModified is cleared only after
 * a successful save or replace, and the modeless editors are tracked in projectEditors_ so they
 * can be closed before a replace.
 */
#include "app/frm_main.h"

#include "app/frm_file_info.h"
#include "app/frm_info_project.h"
#include "base/app_identity.h"
#include "base/prompter.h"
#include "model/file_utils.h"
#include "model/project_file.h"
#include "model/project_state.h"
#include "text/language_text.h"

#include <QAction>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace ordel {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A fixed two-language text rather than a LanguageText entry, so it reads the same whatever
// language is chosen.
QString saveChangesQuestion()
{
    return QString::fromUtf8("Das Projekt wurde geändert. Änderungen speichern ?\r\n"
                             "The project has been changed. Save the changes ?");
}

} // namespace

void frmMain::connectProjectHandlers()
{
    connect(ui.cmdNew, &QPushButton::clicked, this, &frmMain::cmdNewClick);
    // Button 0 loads and button 1 saves; both go through cmdLoadSaveClick with their index.
    for (int k = 0; k < 2; ++k)
        connect(ui.cmdLoadSave[static_cast<std::size_t>(k)], &QPushButton::clicked, this,
                [this, k] { cmdLoadSaveClick(k); });
    connect(ui.cmdRecentFileList, &QPushButton::clicked, this, &frmMain::cmdRecentFileListClick);
    for (int k = 0; k < kRecentFileMenuItems; ++k)
        connect(ui.mnuRecentFileList[static_cast<std::size_t>(k)], &QAction::triggered, this,
                [this, k] { mnuRecentFileListClick(k); });

    // A row picked with the mouse or the keyboard. A click on the row that is
    // current already counts too: after a refresh its entry may differ from
    // the selection index.
    for (QListWidget* list : {ui.listIR, ui.listRS232, ui.listMacro, ui.listEIB}) {
        connect(list, &QListWidget::currentRowChanged, this, [this, list] { listClick(list); });
        connect(list, &QListWidget::itemClicked, this, [this, list] { listClick(list); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { listDblClick(list); });
    }

    connect(ui.CmdFileInfo, &QPushButton::clicked, this, &frmMain::CmdFileInfoClick);
    connect(ui.cmdInfo, &QPushButton::clicked, this, &frmMain::cmdInfoClick);
}

// --- New, Load, Save ----------------------------------------------------------

void frmMain::cmdNewClick()
{
    if (linkOperationRunning())
        return;
    // The user confirms first. Saving and closing the editors come only after that, so any refusal
    // stops before the defaults replace the project.
    if (!prompter().yesNo(LanguageText(1134) + QStringLiteral(" ?")))
        return;
    if (!offerSaveBeforeReplace() || !closeProjectEditors())
        return;
    NewProjectDefaults();
    RefreshMainLists();
    // Whatever was unsaved has been saved or given up by now.
    projectState().ProjectModified = false;
}

// Only index 1 reports a real outcome. Load, and any other index, answer Cancelled, so the panel's
// save action sees true only for a completed save.
frmMain::SaveOutcome frmMain::cmdLoadSaveClick(int index)
{
    switch (index) {
    case 0:
        loadCommand();
        return SaveOutcome::Cancelled;
    case 1:
        return saveCommand();
    default:
        return SaveOutcome::Cancelled;
    }
}

frmMain::SaveOutcome frmMain::saveCommand()
{
    const QString path = hooks.chooseProjectSavePath ? hooks.chooseProjectSavePath() : QString();
    // A missing dialog hook, a cancelled dialog, or a path of only whitespace all count as a
    // cancel, and nothing is shown.
    if (path.trimmed().isEmpty())
        return SaveOutcome::Cancelled;
    QString reason;
    // Without a saveProject hook the save fails, with the same error message as a failed write.
    const bool saved = hooks.saveProject && hooks.saveProject(path, &reason);
    if (!saved) {
        QString text = LanguageText(1164) + QStringLiteral(" !") + kCrLf + path;
        if (!reason.isEmpty())
            text += kCrLf + reason;
        prompter().error(text);
        return SaveOutcome::Failed;
    }
    // The recent files, the window caption and the cleared modified flag change only after a
    // successful write.
    AddRecentFile(path);
    prompter().info(LanguageText(1163) + kCrLf + path);
    showProjectFileCaption(path);
    projectState().ProjectModified = false;
    return SaveOutcome::Saved;
}

void frmMain::loadCommand()
{
    // Loading is blocked under a link operation, which works on the project it started with.
    if (linkOperationRunning())
        return;
    const QString path = hooks.chooseProjectOpenPath ? hooks.chooseProjectOpenPath() : QString();
    if (path.trimmed().isEmpty())
        return;
    // Only a file that loaded enters the recent files.
    if (replaceProjectFrom(path, 1162))
        AddRecentFile(path);
}

void frmMain::cmdRecentFileListClick()
{
    if (linkOperationRunning())
        return;
    ui.mnuRFileList->exec(QCursor::pos());
}

void frmMain::mnuRecentFileListClick(int index)
{
    // Out-of-range menu indices and clicks during a link operation are ignored.
    if (index < 0 || index >= kRecentFileMenuItems || linkOperationRunning())
        return;
    const QString path = RecentFiles.entries[static_cast<std::size_t>(index)];
    // A recent file that no longer exists is reported with its path, and the project stays as it
    // was.
    if (!FileExists(path)) {
        prompter().error(LanguageText(1167) + QStringLiteral(" !") + kCrLf + path);
        return;
    }
    // Unlike loadCommand, a successful load from this menu does not add the path to the recent
    // files again.
    replaceProjectFrom(path, 1166);
}

bool frmMain::replaceProjectFrom(const QString& path, int failureText)
{
    if (!offerSaveBeforeReplace())
        return false;
    // The file is decoded whole before anything is replaced: a file that
    // fails a check leaves the project in memory as it was, and its editors
    // open.
    const std::unique_ptr<ProjectFileContents> contents = ReadProjectFile(path);
    if (!contents) {
        prompter().error(LanguageText(failureText) + QStringLiteral(" !") + kCrLf + path);
        return false;
    }
    // Editors are closed only after the file has decoded. If one refuses to close, false is
    // returned and the decoded contents are discarded.
    if (!closeProjectEditors())
        return false;
    // Whatever was unsaved has been saved or given up by now; the loaded
    // project is modified only where taking it in changed it.
    projectState().ProjectModified = false;
    ApplyProjectFile(projectState(), *contents, path);
    RefreshMainLists();
    ShowModuleSettings();
    showProjectFileCaption(path);
    return true;
}

bool frmMain::offerSaveBeforeReplace()
{
    if (!projectState().ProjectModified)
        return true;
    // Yes runs the save dialog, and a save that is cancelled or fails stops the replace. No goes
    // on and gives up the changes. Cancel, or any other answer, stops.
    switch (prompter().ask({saveChangesQuestion(), MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Yes, {}})) {
    case MsgAnswer::Yes:
        return saveCommand() == SaveOutcome::Saved;
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

void frmMain::showProjectFileCaption(const QString& path)
{
    // The caption shows the application name and only the file name, not its folder.
    setWindowTitle(QString::fromLatin1(kAppName) + QStringLiteral(" - ") + FileNameFromPath(path));
}

// --- Modeless project editors --------------------------------------------------

void frmMain::trackProjectEditor(QWidget* editor)
{
    // A null editor and an editor already tracked are ignored, so each one appears at most once.
    if (editor && !projectEditors_.contains(editor))
        projectEditors_.append(editor);
}

bool frmMain::closeProjectEditors()
{
    bool allClosed = true;
    // Iterates over a copy, so the loop covers the editors as they were when it started even if
    // projectEditors_ changes meanwhile.
    for (const QPointer<QWidget>& editor : QList<QPointer<QWidget>>(projectEditors_)) {
        // QWidget::close returns false when the editor refuses to close; that editor stays open
        // and makes the result false.
        if (editor && editor->isVisible() && !editor->close())
            allClosed = false;
    }
    // Drops editors that are destroyed or hidden; one that refused to close stays tracked for the
    // next attempt.
    projectEditors_.removeIf([](const QPointer<QWidget>& editor) { return !editor || !editor->isVisible(); });
    return allClosed;
}

// --- Description and project info ---------------------------------------------

void frmMain::CmdFileInfoClick()
{
    if (linkOperationRunning())
        return;
    // The description editor is created once and reused. Tracking it means a New or Load closes it
    // first.
    if (!fileInfo_) {
        fileInfo_ = new frmFileInfo(projectState());
        trackProjectEditor(fileInfo_);
    }
    fileInfo_->show();
    fileInfo_->raise();
    fileInfo_->activateWindow();
}

void frmMain::cmdInfoClick()
{
    // A modal dialog on the stack over the current project data; it is allowed during a link
    // operation.
    frmInfoProject dialog(projectState().ProjectData, this);
    dialog.exec();
}

} // namespace ordel
