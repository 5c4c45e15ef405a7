#pragma once

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolButton;
class QWidget;

namespace ordel {

class LockedComboBox;
class MenuPicture;
class PictureButton;
class PictureLabel;
class ProgressBar;

// Every control of the main window. Each carries its name as objectName();
// a member of a control array carries "<name>_<item>" (chkEcho_0).
struct frmMainControls {
    // Header.
    QLabel* ImgLogo = nullptr;
    QLabel* lblCapRelay = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblVersionInfo = nullptr;
    MenuPicture* imgFlag = nullptr; // opens mnuLanguage
    QPushButton* CmdHelp = nullptr;

    // Connection to the module.
    QGroupBox* FrameRS232 = nullptr;
    QPushButton* cmdSearchCom = nullptr;
    QPushButton* cmdSearchStopCOM = nullptr;
    QPushButton* cmdPortClose = nullptr;
    QLabel* imgComOpen = nullptr;
    QLabel* imgComClose = nullptr;
    QWidget* PicPortParameter = nullptr;
    std::array<QLabel*, 3> lblCom{}; // "Schnittstelle:", "Baudrate:", "Parity:"
    LockedComboBox* Combo1 = nullptr; // PC port
    LockedComboBox* Combo2 = nullptr; // PC baud rate
    LockedComboBox* Combo3 = nullptr; // PC parity
    QLabel* lblModulVersion = nullptr;
    QLabel* lblCOMID = nullptr;
    QLabel* lblModulVersionView = nullptr;
    QLabel* lblFirmwareDate = nullptr;
    QLabel* lblHardwareSerial = nullptr;
    QLabel* lblRunFind = nullptr;
    ProgressBar* PBReadDalvo = nullptr;
    std::array<QLabel*, 3> imgHardware{}; // Dalvo, Kesto, Tovik
    QLabel* imgPendrel = nullptr;

    // The module's own serial ports and echo switches.
    QGroupBox* Frame2RS232 = nullptr;
    std::array<QLabel*, 4> lblBaudCom{};
    QComboBox* Combo5 = nullptr; // COM1 baud rate
    QComboBox* Combo6 = nullptr; // COM1 parity
    QComboBox* Combo7 = nullptr; // COM2 baud rate
    QComboBox* Combo8 = nullptr; // COM2 parity
    QLabel* Label3 = nullptr;    // "COM Echo"
    QLabel* Label6 = nullptr;    // "ECHO COM <> EIB"
    std::array<QToolButton*, 7> chkEcho{};

    // Transfer.
    QGroupBox* FrameTransfer = nullptr;
    QPushButton* cmdDalvoRefreshAll = nullptr;
    QLabel* imgDalvoRefreshAll = nullptr;
    QLabel* imgDalvoRefreshAllDisabled = nullptr;
    QLabel* lblDalvoRefreshAll = nullptr;
    QPushButton* cmdDalvoRefreshStop = nullptr;
    QCheckBox* chkFastTransfer = nullptr;
    QCheckBox* Check1 = nullptr; // "+Wait"
    ProgressBar* PBTransfer = nullptr;
    QLabel* lblTransferStatus = nullptr;
    QLabel* lblTransferStatusTime = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* CmdFactory = nullptr;
    QLabel* lblWait = nullptr;

    // Project.
    QGroupBox* frameExp = nullptr;
    QLabel* lblCapIR = nullptr;
    QListWidget* listIR = nullptr;
    PictureButton* cmdIREdit = nullptr;
    QLabel* lblCapRs232 = nullptr;
    QListWidget* listRS232 = nullptr;
    PictureButton* cmdUserCmdEdit = nullptr;
    QLabel* lblCapMacro = nullptr;
    QListWidget* listMacro = nullptr;
    PictureButton* cmdMacroEdit = nullptr;
    QLabel* Label2 = nullptr; // " Digital "
    std::array<QCheckBox*, 2> chkRelaylocked{};
    QLabel* Label1 = nullptr; // " Nach schalten sperren für"
    // Item 3 labels the lock time of digital output 1, items 0-2 those of
    // outputs 2-4.
    std::array<QLabel*, 4> lblDelayRelay{};
    std::array<QComboBox*, 4> cmbDelayRelay{};
    QLabel* lblCapEIB = nullptr;
    QLineEdit* txtAdrArea = nullptr;
    QScrollBar* VSAdrArea = nullptr;
    QLineEdit* txtAdrLine = nullptr;
    QScrollBar* VSAdrLine = nullptr;
    std::array<QLabel*, 2> lblPoint{};
    QLabel* lblAdrArea = nullptr;
    QLabel* lblAdrLine = nullptr;
    QListWidget* listEIB = nullptr;
    PictureButton* cmdEIBEdit = nullptr;
    QLabel* Label4 = nullptr; // "  Local Area Network "
    QListWidget* listLan = nullptr;
    PictureButton* cmdEditLAN = nullptr;

    // Footer.
    QLabel* lblTransferWarn = nullptr;
    PictureLabel* lblTalvero = nullptr;
    QGroupBox* FrameButtom = nullptr;

    // Command strip.
    QWidget* picOptions = nullptr;
    QLabel* lblFileOption = nullptr;
    QPushButton* cmdNew = nullptr;
    std::array<QPushButton*, 2> cmdLoadSave{}; // Load, Save
    QPushButton* cmdRecentFileList = nullptr;
    QPushButton* CmdFileInfo = nullptr;
    QPushButton* cmdInfo = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdTest2 = nullptr;
    QPushButton* Command1 = nullptr; // "Test me", never shown
    QPushButton* cmdQuit = nullptr;
    QPushButton* cmdStatus = nullptr; // on the window, in the strip's gap

    // Pop-up menus, never shown in a menu bar.
    QMenu* mnuRFileList = nullptr;
    std::array<QAction*, 5> mnuRecentFileList{};
    QMenu* mnuLanguage = nullptr;
    std::array<QAction*, 5> mnuLanguageList{};
};

// The number a group-address scroll bar (VSAdrArea, VSAdrLine) stands at;
// setting one outside the bar's range puts the bar at its nearest end.
int groupScrollNumber(const QScrollBar* bar);
void setGroupScrollNumber(QScrollBar* bar, int number);

// Creates the controls on form at their places, with their design-time
// texts, fonts, colours, pictures, tooltips and initial enabled and visible
// states.
void createFrmMainControls(QWidget* form, frmMainControls& ui);

} // namespace ordel
