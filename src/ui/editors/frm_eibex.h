#pragma once

#include "controls/shape_rect.h"
#include "knx/knx_allocation.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollBar;
class QTimer;

namespace ordel {

class RegisterTab;
struct ProjectState;

// The KNX allocation editor: the trigger value of every entry and the
// sub-address of each of the eleven function blocks, one block per tab and
// eight entries per page, plus a twelfth tab with the address list (shown,
// printed, saved). Normal mode shows the values with marks for duplicates
// and for values off their defaults; expert mode lets the user choose them.
// Every change goes into the project at once; Cancel (the close box too,
// after the same question) puts back the project as it was on opening. OK
// closes only a table that passes the allocation rules. Shown modal, owned
// by the main window.
class frmEIBEx : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 8;

    explicit frmEIBEx(ProjectState& state, QWidget* owner = nullptr);
    ~frmEIBEx() override;

    RegisterTab* EIBTab1 = nullptr;
    QWidget* picEIBHead = nullptr;
    QLabel* lblEIBHeadCaption = nullptr;
    QLabel* lblEIBHeadAdr = nullptr;
    QComboBox* cmdEIBAdrLo = nullptr;
    ShapeRect* shpEIBAdrLo = nullptr;
    QLabel* imgWarn2 = nullptr;
    QWidget* picEIBSelect = nullptr;
    QScrollBar* VSEIB1 = nullptr;
    std::array<QLabel*, kRows> lblNumber{};
    std::array<QLabel*, kRows> lblEIBFuncname{};
    std::array<QLabel*, kRows> imgWarn{};
    std::array<QComboBox*, kRows> cmdEIBValue{};
    std::array<QLabel*, kRows> lblEIBValue{};
    std::array<ShapeRect*, kRows> shpEIBValue{};
    std::array<QFrame*, kRows> lineSeperator{};
    QPlainTextEdit* txtEIBList = nullptr;
    QPushButton* cmdPrintEIBList = nullptr;
    QPushButton* cmdEIBListSave = nullptr;
    QPushButton* Command2 = nullptr; // "Abbrechen"
    QCheckBox* chkExpertMode = nullptr;
    QPushButton* cmdResetValues = nullptr;
    QPushButton* Command1 = nullptr; // "OK"
    // Moves the editor once to the block chosen in the main window.
    QTimer* Timer1 = nullptr;

    // The file to save the list to (the save dialog); empty when the user
    // cancels. Tests replace it.
    std::function<QString()> chooseTextFilePath;
    // The printer to print the list on: the default printer, or nullptr with
    // the reason. Tests replace it.
    std::function<std::unique_ptr<QPrinter>(QString* errorText)> openPrinter;

    // The list on the List tab exactly as it is saved: Windows-1252, CR LF.
    QByteArray listText() const { return list_; }
    // Why the last check refused the table.
    const KnxValidation& lastValidation() const { return validation_; }

    void SelectEIBTab();
    void ShowEIBTab();
    void MarkEIBRows();
    void CheckEIBSubAddresses();
    // False, with the reason in mValidationText, when the table may not be
    // kept.
    bool ValidateEIBTable();

    void cmdEIBValueClick(int index);
    void cmdEIBAdrLoClick();
    void chkExpertModeClick();
    void cmdResetValuesClick();
    void Command1Click();
    void Command2Click();
    void Timer1Timer();
    void cmdPrintEIBListClick();
    void cmdEIBListSaveClick();

    // The close box and Escape ask as "Abbrechen" does.
    void reject() override;

private:
    void createControls();
    void fillLists();
    int currentBlock() const;
    void SetEIBValue(int index, uint8_t value);
    void showSubAddress(int block);
    void showValues(int block);
    void warnInvalidValue();

    ProjectState& state_;
    bool mSuppressEvents = false;
    QString mValidationText;
    KnxValidation validation_;
    // The warning about a stored 255 is given once per opening.
    bool invalidValueWarned_ = false;
    QByteArray list_;
};

// The editor over the process-wide project, modal, owned by owner; returns
// when it has closed.
void showKnxAllocationEditor(QWidget* owner);

} // namespace ordel
