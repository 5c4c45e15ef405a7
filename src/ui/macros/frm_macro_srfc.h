#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace ordel {

struct ProjectState;

// The macro status control editor: for each macro the status bit tested when
// it is called, the macros run when that bit is 0 or 1, and the next step
// that follows, shown 8 macros to a page. Every choice is written into the
// project at once (and marks it modified); there is no Cancel. A stored
// value that no entry stands for is shown as it is and kept until the user
// picks an entry. "Next Steps" opens the next-step editor; "OK" marks the
// project modified and closes.
class frmMacroSRFC : public QDialog {
    Q_OBJECT
public:
    explicit frmMacroSRFC(ProjectState& state, QWidget* parent = nullptr);

    static constexpr int kRows = 8;
    template <class T>
    using Row = std::array<T*, kRows>;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QWidget* picMacroSRFEdit = nullptr;
    Row<QWidget> picMacroSRF{};
    Row<QLabel> lblNumber{};
    Row<QLabel> lblMacroName{};
    Row<QComboBox> cmbCheckBit{};
    Row<QComboBox> cmbMacroClr{};
    Row<QComboBox> cmbMacroSet{};
    Row<QComboBox> cmbNextStep{};
    QScrollBar* VScroll1 = nullptr;
    QPushButton* cmdNextStep = nullptr;
    QPushButton* cmdOK = nullptr;

    // The four lists of a row, in the order of the columns.
    std::array<QComboBox*, 4> rowLists(int row) const;

    void ShowPage();
    void StorePage();
    void HighlightPage();
    void cmdNextStepClick();
    void cmdOKClick();

private:
    void buildRow(int row);
    void nameRow(int row, int macro);

    ProjectState& state_;
    bool mSuppressEvents = false;
};

} // namespace ordel
