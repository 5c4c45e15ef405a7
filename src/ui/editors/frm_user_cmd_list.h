#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace ordel {

class PictureLabel;
class RowLineEdit;
struct ProjectState;

// The editor of the 48 RS232 user commands, 8 rows on each of 6 pages, and
// of the lock times of the module's two serial ports. Every edit of a row is
// written into the project at once; "Abbrechen" puts back the project as it
// was when the editor opened. Modal, owned by the main window; it is left
// only through "Ok" or "Abbrechen".
class frmUserCmdList : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    static constexpr int kPages = 6;

    explicit frmUserCmdList(ProjectState& state, QWidget* owner = nullptr);
    ~frmUserCmdList() override;

    template <class T>
    using Row = std::array<T*, kRows>;

    QFrame* picEditList = nullptr;
    Row<QFrame> picListgrp{};
    Row<QLabel> lblNumber{};
    Row<QLabel> lblInfo{};
    Row<RowLineEdit> txtInfo{};
    Row<QLabel> lblASC{};
    Row<RowLineEdit> txtUserASC{};
    Row<QLabel> lblHEX{};
    Row<RowLineEdit> txtUserHEX{};
    Row<QPushButton> cmdAscHex{};
    Row<QLabel> lblDelay{};
    Row<QComboBox> cmbDelay{};
    Row<QLabel> lblCom1{};
    Row<QPushButton> chkCom1Out{};
    Row<QLabel> lblCom2{};
    Row<QPushButton> chkCom2Out{};
    Row<QFrame> shpCom1OutWarn{};
    Row<QFrame> shpCom2OutWarn{};

    QScrollBar* VScroll1 = nullptr;
    std::array<PictureLabel*, 2> imgUpDownList{}; // previous page, next page
    QCheckBox* chkDesc = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 2> lblDelayCOM{};
    std::array<QComboBox*, 2> cmbDelayCOM{};
    QPushButton* Command2 = nullptr; // "Abbrechen"
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdOK = nullptr;

    // The file dialogs of the CSV export and import: the chosen path, empty
    // when the user cancels. Tests replace them.
    std::function<QString()> chooseExportPath;
    std::function<QString()> chooseImportPath;
    // Shows the character code picker and returns its result (empty unless
    // it was left with "Ok"). Tests may replace it.
    std::function<QByteArray()> runPicker;
    // Shows the import selection for the file's text (LF removed).
    std::function<void(const QByteArray& CsvImportBuffer)> runImport;

    // The page shown, 0-5.
    int page() const;
    // Fills the 8 rows of the current page from the project.
    void ShowUserCmdPage();
    // Writes row r into its command of the current page.
    void StoreUserCmdRow(int r);
    void UpdatePortWarnings();

    void cmdOKClick();
    void Command2Click();
    void cmdAscHexClick(int r);
    void cmdExportClick();
    void cmdImportClick();

protected:
    void closeEvent(QCloseEvent* event) override;

public slots:
    // Escape does not leave the editor; "Abbrechen" does, after asking.
    void reject() override;

private:
    void createControls();
    void createRow(int r);
    void arrangeTabOrder();
    void nameFixedControls();
    void nameRowControls(int r);
    void Form_Load();
    QString csvFileDialog(bool save);
    // Entry 0 in the system colours, any other black on light yellow.
    static void applyLockColour(QComboBox* box);

    int commandOf(int r) const { return kRows * page() + r; }
    void setHexText(int r, const QString& text);
    void showBytesInAscii(int r);
    // Puts back the text a box held before an edit that would make the
    // command longer than the module holds, and says why.
    void takeBackTooLong(int r, QLineEdit* box, const QString& previous);
    void hexTextChanged(int r);
    void hexReaction(int r, bool enterReleased);
    void hexLeft(int r);
    bool hexKeyPress(int r, QKeyEvent* event);
    void hexDoubleClick(int r);
    void asciiEdited(int r);
    bool asciiKeyPress(int r, QKeyEvent* event);
    bool infoKeyPress(int r, QKeyEvent* event);
    void lockReaction(int r);
    void portLockChosen(int i);
    void toggleReaction(int r);
    void pageChanged();
    void finish(int result);

    ProjectState& state_;
    bool mSuppressEvents = false;
    // Set while the editor itself changes the text of a hex box.
    int settingHex_ = 0;
    // Per row: the command's bytes and the characters the ASCII box showed
    // for them, and the hex text last accepted.
    std::array<QByteArray, kRows> rowBytes_{};
    std::array<QString, kRows> shownAscii_{};
    std::array<QString, kRows> acceptedHex_{};
    bool closing_ = false;
};

} // namespace ordel
