#pragma once

#include <QDialog>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ordel {

class ProgressBar;
class Winsock;
class clsICMP;

// A vertical scroll bar whose highest value is at the top, so its up arrow
// counts up. Value and SetValue are its value; Change tells every change.
class UpCountingScrollBar : public QScrollBar {
    Q_OBJECT
public:
    UpCountingScrollBar(int minimum, int maximum, int value, QWidget* parent);
    int Value() const { return -value(); }
    void SetValue(int newValue) { setValue(-newValue); }
    int Min() const { return -maximum(); }
    int Max() const { return -minimum(); }

signals:
    void Change(int value);
};

// The LAN search "Search Kesto": finds network modules on the local network
// by a ping sweep over an address range (the hosts that answer are then
// asked on the console port and listed when their console offers a login)
// or by a MAC sweep (the neighbours' hardware addresses compared with the
// six MAC fields, or with the modules' prefix when "all modules" is
// ticked). A double-click on a result row puts its address into
// FoundModuleIp and closes the screen.
//
// A sweep runs inside its button's click and lets events run after each
// address, so Stop and the close box work meanwhile. Stop ends the echo
// phase of the ping sweep and the MAC sweep; once the console checks began
// they run to their end. Closing the screen during a sweep ends the sweep
// first (the console checks included) and closes it afterwards.
class frmSearchLAN : public QDialog {
    Q_OBJECT
public:
    explicit frmSearchLAN(QWidget* owner = nullptr);
    ~frmSearchLAN() override;

    // The TCP port the console check connects to.
    quint16 ConsolePort = 23;

    // True while a sweep runs.
    bool sweeping() const { return sweeping_; }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QLabel*, 2> Label1{};
    QLineEdit* txtDot01 = nullptr;
    QLineEdit* txtDot02 = nullptr;
    QLineEdit* txtDot03 = nullptr;
    QLineEdit* txtDotStart = nullptr;
    QLineEdit* txtDotEnd = nullptr;
    UpCountingScrollBar* VSDot01 = nullptr;
    UpCountingScrollBar* VSDot02 = nullptr;
    UpCountingScrollBar* VSDot03 = nullptr;
    UpCountingScrollBar* VSDotStart = nullptr;
    UpCountingScrollBar* VSDotEnd = nullptr;
    // Items 0, 2 and 3 exist.
    std::array<QLabel*, 4> lblPoint{};
    QLabel* lblStart = nullptr;
    QLabel* lblLine = nullptr;
    QLabel* lblEnd = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdDHCPServer = nullptr;
    QPushButton* cmdInfoDHCP = nullptr;
    std::array<QLineEdit*, 6> txtMACAdr{};
    std::array<QLabel*, 5> lblMACAdrLine{};
    QLabel* Label3 = nullptr;
    QCheckBox* chkFindAllQuill = nullptr;
    ProgressBar* ProgressBar1 = nullptr;
    QLabel* lblNumber = nullptr;
    QLabel* lblInfo = nullptr;
    QListWidget* listIPAdr = nullptr;
    QPushButton* cmdSearchMAC = nullptr;
    QPushButton* cmdSearchPing = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdQuit = nullptr;
    // The responders of the ping sweep, out of sight; its selected entry is
    // the address under the console check.
    QListWidget* List1 = nullptr;

    // The range fields and their scroll bars, in checking order.
    std::array<QLineEdit*, 5> rangeFields() const;
    std::array<UpCountingScrollBar*, 5> rangeBars() const;

    void cmdSearchPingClick();
    void cmdSearchMACClick();
    void cmdStopClick();
    void cmdDHCPServerClick();
    void cmdInfoDHCPClick();
    void cmdQuitClick();
    void listIPAdrDblClick();
    void chkFindAllQuillClick();

    bool ValidateRange();
    bool CheckConsoleLogin(const QString& address);
    void EnableRangeInputs(bool enabled);
    void EnableMacInputs(bool enabled);

protected:
    // Every way of closing ends here; during a sweep the close waits for
    // the sweep to end.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createRangeRow();
    void createMacRow();
    void nameControls();
    void Form_Load();
    void Form_Unload();
    void releaseObjects();

    void beginSweep();
    void endSweep();
    bool sweepCut() const;
    void objICMP_PingResponce(const QString& strRespondingHost);
    void objICMP_IcmpError(const QString& MSG);
    void search_DataSocket_DataArrival();
    void search_DataSocket_CloseConnection();

    bool rangeFieldKey(QObject* watched, QEvent* event);
    bool macFieldEvent(int field, QEvent* event);
    void moveToMacField(int field);
    void normaliseMacFields();

    bool mStopSearch = false;
    QPointer<clsICMP> objICMP;
    QPointer<Winsock> search_DataSocket;

    bool sweeping_ = false;
    bool closeRequested_ = false;
    int closeResult_ = 0;
    bool unloaded_ = false;
    // The echo phase collects responders inside this range.
    bool collecting_ = false;
    std::array<int, 5> sweptRange_{};
    // Why echo requests cannot be sent, when they cannot.
    QString icmpFailure_;
    // The console check under way: the text received so far.
    bool checking_ = false;
    bool loginFound_ = false;
    QString loginText_;
};

// Opens the LAN search modally over owner. The address chosen in it (or an
// earlier run's choice, which FoundModuleIp keeps) as it stands, when it is
// not blank; the empty text otherwise, and the caller keeps its own text.
// The network module screen's search buttons open the screen through this.
QString openLanSearchScreen(QWidget* owner);

} // namespace ordel
