#pragma once

#include "app/frm_main_controls.h"
#include "app/frm_main_hooks.h"
#include "app/frm_main_screens.h"
#include "app/link_procedures.h"
#include "app/recent_files.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QListWidget;

namespace ordel {

class frmFileInfo;
class frmMainPanelView;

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
    // Rebuilds the five main lists from the project (IR codes, user commands,
    // macros that do something, KNX function blocks, network factory values)
    // and selects again the entries the user picked last; an entry that has
    // gone leaves the first row selected and its selection index at 0.
    void RefreshMainLists();
    // Shows the project's module settings in the settings panel (port codes,
    // group address, interlocks, lock times, echo switches), then the lists.
    // Never marks the project modified, sends nothing, asks nothing.
    void ShowModuleSettings();
    // The recent-file menu shows the first entries of RecentFiles that name
    // an existing file, each at its entry's place; an item without a file is
    // hidden (the first stays, disabled, so the menu is never empty).
    void UpdateRecentFileMenu();
    // RecentFiles.add(path), then the menu.
    void AddRecentFile(const QString& path);

    // --- Project commands -------------------------------------------------
    // "Neu": after the user's confirmation (and the offer to save a modified
    // project) a new project.
    void cmdNewClick();
    enum class SaveOutcome { Saved, Cancelled, Failed };
    // Index 1, Save ("&Speichern"): asks for the file, saves the project,
    // adds the file to the recent files, reports and clears the modified
    // mark; a failure is reported with its reason and changes nothing.
    // Index 0, Load ("&Laden"): asks for the file and, after the offer to
    // save a modified project, loads it; a file that cannot be loaded leaves
    // the project, the caption and the recent files as they were. Other
    // indexes do nothing. The outcome is the Save's (Load: Cancelled).
    SaveOutcome cmdLoadSaveClick(int index);
    // The recent-file menu at the mouse pointer.
    void cmdRecentFileListClick();
    // Loads recent file index (0-4) like Load, without reordering the list.
    void mnuRecentFileListClick(int index);
    // Before the project is replaced: a modified project is offered for
    // saving (Yes saves, No discards, Cancel keeps everything). True when the
    // caller may replace the project.
    bool offerSaveBeforeReplace();

    // The modeless windows that edit the project register here; they are
    // closed (each with its own closing steps) before New, Load or a read-out
    // replaces the project, so that none of them writes into the next one:
    // once the save question is answered and the file to load has passed
    // its checks, so that a replacement given up leaves them open. False
    // when one of them stays open: the project must then not be replaced.
    void trackProjectEditor(QWidget* editor);
    bool closeProjectEditors();

    // --- Main lists -----------------------------------------------------------
    // A row picked in listIR, listRS232, listMacro or listEIB: its ItemData
    // becomes the list's selection index, which the editors open at.
    void listClick(QListWidget* list);

    // --- Module settings panel ----------------------------------------------
    void chkEchoClick(int index);
    void chkRelaylockedClick(int index);
    void cmbDelayRelayClick(int index);
    // Combo5 (COM1 baud rate), Combo6 (COM1 parity), Combo7, Combo8 (COM2):
    // the new setting is sent to the module at once.
    void modulePortClick(QComboBox* list);
    void VSAdrAreaChange();
    void VSAdrLineChange();

    // --- Description and project info ---------------------------------------
    // The project description dialog (modeless; brought to the front when
    // it is open already).
    void CmdFileInfoClick();
    // The project info report (modal).
    void cmdInfoClick();

    // --- Language menu and help -------------------------------------------
    // The five items of the language menu get the language names of the
    // language file's first line ("Default" each without a language file).
    void SetLanguageMenu();
    // A language chosen: says that it takes effect at the next start, stores
    // it and closes the window (the shut-down asks whether to quit).
    void mnuLanguageListClick(int index);
    // The "?" button: the manual in the current language.
    void CmdHelpClick();

    // --- Link panel -------------------------------------------------------
    // The module procedures behind the link panel's buttons and the module
    // port boxes (the core's unless replaced).
    LinkProcedures linkProcedures;
    // The screens of other parts of the program that the window opens.
    frmMainScreens screens;

    // The link panel, its controls and the busy flags as the module
    // procedures drive them.
    PortPanelView& portPanel();

    // "Hardware suchen und Verbindung herstellen": search, connect and offer
    // the read-out.
    void cmdSearchComClick();
    // "Suche abbrechen": stops the search or the read-out.
    void cmdSearchStopCOMClick();
    // "Verbindung schliessen": the closed state, then the link closed;
    // nothing while a link operation runs.
    void cmdPortCloseClick();
    // "Refresh Dalvo", its Stop button, "Factory" and "Reset".
    void cmdDalvoRefreshAllClick();
    void cmdDalvoRefreshStopClick();
    void CmdFactoryClick();
    void cmdResetClick();
    // "Test": the test terminal, with the module link given up while it is
    // shown and opened again afterwards; a link that does not open again is
    // shown closed and reported.
    void cmdTestClick();
    // The editor buttons: the editor, modal, then the lists refreshed ("LAN
    // bearbeiten" autosaves the project first).
    void cmdIREditClick();
    void cmdUserCmdEditClick();
    void cmdMacroEditClick();
    void cmdEIBEditClick();
    void cmdEditLANClick();
    // "Test2": the test terminal closed, then the customer-variant test.
    void cmdTest2Click();
    // "Status": the status register editor; "Test me": the drag-and-drop
    // macro editor (both modeless).
    void cmdStatusClick();
    void Command1Click();
    // A double-click on a main list: the row is picked and the list's editor
    // opens, as its button does.
    void listDblClick(QListWidget* list);
    // A double-click on the maker's label: the hardware memory view.
    void lblTalveroDblClick();
    // The customer buttons "Status" and "Test2".
    void setCustomerButtonsVisible(bool visible);
    // The hourglass over the window, or the normal pointer.
    void setBusyCursor(bool busy);

    // Brackets a search, read-out, transfer, factory, reset or module port
    // run (they may nest): meanwhile every control that could change the
    // project or close the link is disabled ("Test", "Info", "Test2",
    // "Status", "Factory", "Beenden", "Neu", "Laden", the recent files, the
    // description) and its handler does nothing, no other link procedure starts, list
    // double-clicks open nothing and a close request is refused with a short
    // notice.
    void beginLinkOperation();
    void endLinkOperation();
    bool linkOperationRunning() const { return linkOperations_ > 0 || mTransferBusy || mFactoryBusy; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Sets mSuppressEvents for its lifetime and then restores what it was.
    class EventsSuppressed {
    public:
        explicit EventsSuppressed(frmMain& window)
            : window_(window)
            , saved_(window.mSuppressEvents)
        {
            window_.mSuppressEvents = true;
        }
        ~EventsSuppressed() { window_.mSuppressEvents = saved_; }
        EventsSuppressed(const EventsSuppressed&) = delete;
        EventsSuppressed& operator=(const EventsSuppressed&) = delete;

    private:
        frmMain& window_;
        bool saved_;
    };

    bool shutDown();
    void nameControls();
    void connectProjectHandlers();
    void connectSettingsPanel();
    SaveOutcome saveCommand();
    void loadCommand();
    bool replaceProjectFrom(const QString& path, int failureText);
    void showProjectFileCaption(const QString& path);
    void showLockTimeColours(int output);
    void showStoredPortCodes();
    void fillPortSettingLists();
    void fillLockTimeLists();
    void connectHandlers();
    void applyLinkOperationLocks();
    void runLinkProcedure(const LinkRun& procedure);
    void openProjectEditor(const std::function<void()>& editor);
    // A screen that used the module link may have lost it (a hang-up): the
    // panel then shows the link closed and the user is told once.
    void reportLinkLostByScreen();
    void showLinkReopened();

    std::unique_ptr<frmMainPanelView> panel_;
    QList<QPointer<QWidget>> projectEditors_;
    QPointer<frmFileInfo> fileInfo_;
    int linkOperations_ = 0;
    bool inShutDown_ = false;
    bool ended_ = false;
};

} // namespace ordel
