#pragma once

#include "link/customer_send.h"
#include "link/customer_triggers.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace ordel {

class CustomerExchanges;
class BusStatusPoll;
class ProgressBar;
struct ProjectState;

// The customer-variant test screen: triggers the 32 macros and the 8 VGA
// and 8 HDMI channels of the customer variant, as module commands over the
// module link or as bus frames from a PC port of its own, polls the
// module's macro states once a second and shows them as lamps, and asks the
// module for its watchdog test.
//
// It neither opens nor closes the module link, and writes nothing into the
// project but what the status poll reports (without marking it modified).
// The poll and the sends take turns on the link (CustomerExchanges).
class frmTestPendrel : public QDialog {
    Q_OBJECT
public:
    explicit frmTestPendrel(ProjectState& state, QWidget* parent = nullptr);
    ~frmTestPendrel() override;

    static constexpr int kLampSize = 21;

    // Option1_0 the bus path, Option1_1 the module link path.
    std::array<QPushButton*, 2> Option1{};
    QLabel* lblCom1Caption = nullptr;
    QLabel* lblCom2Caption = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* cmdPortRefresh = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* lblPolling = nullptr;
    QLabel* lblWait = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblMacroRun = nullptr;
    QPushButton* cmdQuit = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    QWidget* Picture1 = nullptr;
    std::array<QLabel*, kCustomerMacroButtons> Shape1{};
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* lblMacroInfo = nullptr;
    QWidget* Picture2 = nullptr;
    std::array<QPushButton*, kCustomerSendButtons> cmdSend{};
    std::array<QLabel*, kCustomerMacroButtons> Shp{};
    QLabel* lblVGA = nullptr;
    QLabel* lblHDMI = nullptr;
    QLabel* lblLastCmd = nullptr;
    QLabel* lblLastInput = nullptr;
    QPushButton* cmdWatchDog = nullptr;
    ProgressBar* ProgressBar1 = nullptr;
    QLabel* lblMacroRuntime = nullptr;
    QLabel* lblMacroTotalTime = nullptr;
    QLabel* Label3 = nullptr;
    // The one-time offer to switch the poll on, a second after opening.
    QTimer* Timer2 = nullptr;

    // The status poll (its timer is the screen's 1-second poll timer) and the
    // turns it takes with the sends.
    BusStatusPoll& poll();
    CustomerExchanges& exchanges() { return *exchanges_; }

    // The path chosen with the two option buttons.
    CustomerPath path() const;

    void FillComPortCombo(QComboBox* combo);
    void ShowMacroStatus();
    void EnableSendButtons();

    void cmdSendClick(int index);
    void Check1Click();
    void Timer2Timer();
    void cmdWatchDogClick();
    void Picture1MouseMove(QPoint at);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPaths();
    void buildStatus();
    void buildSendButtons();
    void buildFooter();
    void showButtonFaces();
    void readStateAtOpen();

    ProjectState& state_;
    CustomerExchanges* exchanges_ = nullptr;
    QButtonGroup* paths_ = nullptr;
    bool opened_ = false;
};

} // namespace ordel
