#pragma once

#include "model/project_data.h"
#include "net/console_dialogue.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QAbstractButton;

namespace ordel {

class RegisterTab;
struct ProjectState;

// The network module screen: the factory values of the network module
// (IP mode, addresses, listen port, login), sent through the module's
// serial link with the LAN factory procedure, and the reset of its LAN
// settings. It also carries the console dialogue with the network module
// over TCP on a panel that lies outside the visible area, with the fields
// of the console's settings listing on hidden frames beside it.
//
// Modal, owned by the main window. Every way of closing stores the fields
// into the project (what is sound of them) and marks the project modified
// when that changed anything; a close asked for while the factory
// procedure, the reset or the console's settings sequence runs waits until
// it has ended.
class frmLAN : public QDialog, private ConsoleView {
    Q_OBJECT
public:
    // Opens the LAN search modally, owned by the given screen, and returns
    // the module address picked there (blank when none). The LAN search
    // screen puts it in; while it is unset the two search buttons do
    // nothing.
    using LanSearchOpener = std::function<QString(QWidget* owner)>;
    static inline LanSearchOpener openLanSearch;

    // autoSave writes the project's autosave copy; the load runs it once.
    frmLAN(ProjectState& state, std::function<bool()> autoSave, QWidget* owner = nullptr);
    ~frmLAN() override;

    // The factory side.
    QGroupBox* frameRS232 = nullptr;
    QLabel* lblRS232LANFactory = nullptr;
    std::array<QLabel*, 9> lbllanFactory {};
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo1 = nullptr;
    QAbstractButton* cmdFindQuill = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLineEdit* txtFactoryUsername = nullptr;
    QLineEdit* txtFactoryPassword = nullptr;
    QLineEdit* txtFactoryPassword2 = nullptr;
    QCheckBox* chkFactoryPassword = nullptr;
    QPushButton* cmdStdValue = nullptr;
    QLabel* lblFactoryBusy = nullptr;
    QAbstractButton* cmdZEVLANFactory = nullptr;
    QPushButton* cmdLANFactoryReset = nullptr;
    QLabel* lblWARN = nullptr;
    QPushButton* cmdQuit = nullptr;

    // The console panel, on page 2 of the tab strip.
    RegisterTab* RegisterTab1 = nullptr;
    QGroupBox* frameQUILLControl = nullptr;
    QLineEdit* txtQUILL10IPAddress = nullptr;
    QLineEdit* txtQUILL10Port = nullptr;
    QAbstractButton* Command1 = nullptr;
    std::array<QPushButton*, 5> cmdQuill10 {}; // Login, Save/Reboot, Factory, Reboot, Close
    QLabel* lblTCPIP = nullptr;
    QLabel* lblTCPIPBusy = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtPassword2 = nullptr;
    QCheckBox* chkPassword = nullptr;
    QComboBox* cboIPmode = nullptr;
    QComboBox* cboIPaddress = nullptr;
    QComboBox* cboSubnetmask = nullptr;
    QComboBox* cboGateway = nullptr;
    QComboBox* cboLocalport = nullptr;
    QComboBox* cboInactivity = nullptr;
    QPushButton* cmdStdValue2 = nullptr;
    std::array<QLabel*, 3> lblNeed {};
    QLabel* lblIPaddress = nullptr;
    QLabel* lblSerialnumber = nullptr;
    QLabel* lblFirmwareRev = nullptr;
    QLabel* lblEthernetAddress = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QPlainTextEdit* Text4 = nullptr;

    // The hidden frames of the listing's further fields.
    QGroupBox* frameIP = nullptr;
    QComboBox* cboAllowedIP = nullptr;
    QComboBox* cboAllowedMask = nullptr;
    QLineEdit* txtPPPOEUser = nullptr;
    QLineEdit* txtPPPOEPassword = nullptr;
    QLineEdit* txtPPPOEPassword2 = nullptr;
    QCheckBox* chkPPPOEPassword = nullptr;
    QGroupBox* frameHost = nullptr;
    QComboBox* cboHostmode = nullptr;
    QComboBox* cboDestIP = nullptr;
    QComboBox* cboDestport = nullptr;
    QComboBox* cboCyclicCI = nullptr;
    QGroupBox* frameSerial = nullptr;
    QComboBox* cboBaudrate = nullptr;
    QComboBox* cboParity = nullptr;
    QComboBox* cboFlowCntl = nullptr;
    QComboBox* cboDTR = nullptr;
    QComboBox* cboDSR = nullptr;
    QComboBox* cboIntCharTimeout = nullptr;
    QCheckBox* chkTransferSerial = nullptr;
    QGroupBox* frameAdmin = nullptr;
    QLineEdit* txtDevicename = nullptr;

    // The console dialogue behind the panel.
    ConsoleDialogue* console = nullptr;

    // Handlers.
    void cmdZEVLANFactoryClick();
    void cmdLANFactoryResetClick();
    void cmdStdValueClick();
    void chkFactoryPasswordClick();
    void cmdFindQuillClick();
    void cmdQuitClick();
    void Command1Click();
    void cmdStdValue2Click();
    void chkPasswordClick();
    void chkPPPOEPasswordClick();
    void RegisterTab1TabClick(int CurrentTabIndex);

    // Copies the fields into the project's network settings (what is sound
    // of them).
    void StoreSettings();
    // Shows the process-wide console settings record in the fields.
    void FillData() override;

    // The factory procedure, the reset or the console's settings sequence
    // runs.
    bool operationRunning() const;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createFactoryControls();
    void createConsolePanel();
    void createHiddenFrames();
    void nameControls();
    void installKeyFilters();
    void Form_Load();
    void fillLists();
    // The steps of every closing, once; false while an operation runs (the
    // close then follows when it has ended).
    bool unload();
    void operationEnded();
    // Opens the LAN search; the address picked there, unless blank.
    std::optional<QString> searchModule();

    LanFactoryFields factoryFields() const;
    void showFactoryFields(const LanFactoryFields& fields);

    // ConsoleView.
    ConsoleFields consoleFields() override;
    QString consoleAddress() override;
    QString consolePort() override;
    void setStatusLine(const QString& text, bool good) override;
    void showConnected(bool connected) override;
    void showBusy(bool busy) override;
    void showLog(const QByteArray& text) override;
    void showListing(const QByteArray& text) override;
    void resetConsoleAddress() override;
    void showErrorCaption() override;

    ProjectState& state_;
    std::function<bool()> autoSave_;
    // The network settings when the screen opened.
    NetworkSettings atLoad_;
    int operations_ = 0;
    bool closeRequested_ = false;
    bool unloaded_ = false;
};

} // namespace ordel
