#pragma once

#include "app/frm_main_controls.h"
#include "app/frm_main_hooks.h"
#include "app/recent_files.h"

#include <QWidget>

class QComboBox;

namespace ordel {

class LinkProcedures;

// The main window: the program's start and its one orderly way out, the
// link panel, the project's lists and settings, and the door to every
// editor and service screen.
//
// The window is made with its design (fixed 915 x 733, every control at its
// place with its German design text and initial state); startUp() then
// brings the program into its starting state before the window is shown.
// Every way of closing the window (the "Beenden" button, the close box, the
// language menu) runs the shut-down, which either keeps the window open or
// ends the process.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    frmMainControls ui;
    frmMainHooks hooks;

    // While set, the change notifications of the settings panel and the
    // clicks of the main lists are ignored: the window is filling them.
    bool mSuppressEvents = false;
    // A transfer runs; it is to stop; the factory procedure runs.
    bool mTransferBusy = false;
    bool mStopTransfer = false;
    bool mFactoryBusy = false;

    RecentFileList RecentFiles;

    // --- Start-up ---------------------------------------------------------
    // Language menu and language, the window's texts, a new project, the
    // version, the recent files, the screen check, the port-setting, port and
    // lock-time lists, the module settings and lists, the connection controls
    // (disabled) and the customer buttons. False when the user chose to end
    // the program at the screen check: the window is then not to be shown
    // and nothing has been written.
    bool startUp();

    // --- Project view -------------------------------------------------------
    // Makes the project a new one and shows it.
    void NewProjectDefaults();
    // The five main lists and the module settings panel show the project;
    // they leave the controls as created until their display code is added.
    void RefreshMainLists();
    void ShowModuleSettings();
    // The recent-file menu shows the first entries of RecentFiles that name
    // an existing file, each at its entry's place; an item without a file is
    // hidden (the first stays, disabled, so the menu is never empty).
    void UpdateRecentFileMenu();
    // RecentFiles.add(path), then the menu.
    void AddRecentFile(const QString& path);

    // --- Project commands -------------------------------------------------
    enum class SaveOutcome { Saved, Cancelled, Failed };
    // The Save command ("&Speichern", index 1): asks for the file, saves the
    // project, adds the file to the recent files, reports and clears the
    // modified mark; a failure is reported and changes nothing. Other indexes
    // do nothing here (Cancelled).
    SaveOutcome cmdLoadSaveClick(int index);

    // --- Language menu and help -------------------------------------------
    // The five items of the language menu get the language names of the
    // language file's first line ("Default" each without a language file).
    void SetLanguageMenu();
    // The flag's click: the language menu at the mouse pointer.
    void imgFlagClick();
    // A language chosen: says that it takes effect at the next start, stores
    // it and closes the window (the shut-down asks whether to quit).
    void mnuLanguageListClick(int index);
    // The "?" button: the manual in the current language.
    void CmdHelpClick();

    // --- Link panel -------------------------------------------------------
    // The link procedures behind the link panel's buttons (not owned); none:
    // the buttons do nothing and every PC port shows as absent.
    void setLinkProcedures(LinkProcedures* link);
    LinkProcedures* linkProcedures() const { return link_; }

    // Refills list with the PC ports 1 to 8 ("----" for an absent port),
    // keeping the selected entry by its index (the first when none).
    void FillComPortList(QComboBox* list);
    // The controls that need an open link: the transfer button with its
    // picture and hint, the module port lists, Reset and fast transfer.
    void EnableTransferControls(bool enabled);
    // Everything that edits the project or the module settings.
    void EnableProjectControls(bool enabled);
    // The link panel's open and closed pictures and buttons.
    void showLinkOpen();
    void showLinkClosed();
    // "Verbindung schliessen": the closed state, then the link closed;
    // nothing while a transfer runs.
    void cmdPortCloseClick();
    // The transfer's Stop button.
    void cmdDalvoRefreshStopClick();
    // The customer buttons "Status" and "Test2".
    void setCustomerButtonsVisible(bool visible);
    // The hourglass over the window, or the normal pointer.
    void setBusyCursor(bool busy);

    // Brackets a search, read-out, transfer or factory run (they may nest):
    // meanwhile every control that could change the project or close the
    // link is disabled ("Test", "Info", "Test2", "Status", "Beenden"), list
    // double-clicks open nothing and a close request is refused with a short
    // notice.
    void beginLinkOperation();
    void endLinkOperation();
    bool linkOperationRunning() const { return linkOperations_ > 0 || mTransferBusy || mFactoryBusy; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool shutDown();
    void fillPortSettingLists();
    void fillLockTimeLists();
    void connectHandlers();
    void applyLinkOperationLocks();

    LinkProcedures* link_ = nullptr;
    int linkOperations_ = 0;
    bool inShutDown_ = false;
    bool ended_ = false;
};

} // namespace ordel
