/*
 * A fixed-size dialog that shows the project's macro records kRows at a time. The scroll bar's
 * value is the page, and on page p row r shows macro kRows*p+r. The constructor fills every row's
 * lists once with macro and next-step choices, then ShowPage loads the first page. Changing a list
 * calls StorePage, which writes the visible page's four fields back and recolours the lists.
 * mSuppressEvents blocks these write-backs while the code itself sets values. "Next Steps" opens
 * frmMacroNextStep modally on the same ProjectState.
 */
#include "macros/frm_macro_srfc.h"

#include "base/cp1252.h"
#include "controls/form_building.h"
#include "macro/status_control.h"
#include "macros/frm_macro_next_step.h"
#include "macros/status_colours.h"
#include "macros/status_form_parts.h"
#include "model/project_state.h"
#include "model/text_helpers.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace ordel {
namespace {

constexpr int kRowHeight = 54;
// Integer division: if kMacroCount were 64, this gives 8 pages and a scroll range of 0 to 7.
constexpr int kPages = kMacroCount / frmMacroSRFC::kRows;
// The same caption labels the next-step column and names each row's next-step list.
const QString kNextStepCaption = QStringLiteral("Next Step");

} // namespace

frmMacroSRFC::frmMacroSRFC(ProjectState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmMacroSRFC"));
    setWindowTitle(QStringLiteral("MacroStatus Control"));
    setFixedSize(700, 518);

    Label1 = columnHeading(this, "Label1", QStringLiteral("Aufgerufene MakroID"), {8, 10, 196, 20});
    Label2 = columnHeading(this, "Label2", QString::fromUtf8("Statusregister prüfen"), {199, 10, 166, 20});
    Label3 = columnHeading(this, "Label3", QString::fromUtf8("Macro ausführen"), {366, 10, 182, 20});
    Label4 = columnHeading(this, "Label4", QStringLiteral("Folgeschritt"), {554, 10, 114, 20});

    picMacroSRFEdit = new QWidget(this);
    picMacroSRFEdit->setObjectName(QStringLiteral("picMacroSRFEdit"));
    picMacroSRFEdit->setGeometry(8, 36, 684, kRows * kRowHeight);
    for (int row = 0; row < kRows; ++row)
        buildRow(row);

    // The scroll bar sits beside the 664-px rows inside the row area, and each step of it moves
    // one whole page.
    VScroll1 = new QScrollBar(Qt::Vertical, picMacroSRFEdit);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    form::setAccessibleName(VScroll1, form::nameOf(Label1));
    VScroll1->setRange(0, kPages - 1);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setGeometry(666, 0, 18, kRows * kRowHeight - 2);
    // The rows follow the thumb while it is dragged.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] {
        if (!mSuppressEvents)
            ShowPage();
    });

    cmdNextStep = form::button(this, "cmdNextStep", QStringLiteral("Next Steps"));
    cmdNextStep->setGeometry(8, 478, 120, 30);
    connect(cmdNextStep, &QPushButton::clicked, this, &frmMacroSRFC::cmdNextStepClick);

    cmdOK = form::button(this, "cmdOK", QStringLiteral("OK"));
    form::setBold(cmdOK);
    cmdOK->setGeometry(572, 478, 120, 30);
    connect(cmdOK, &QPushButton::clicked, this, &frmMacroSRFC::cmdOKClick);

    // The entry texts are made once: names changed later (in the next-step
    // editor, say) show when the window is opened again.
    {
        // The lists start at entry 0 with suppression on; ShowPage then selects each stored value.
        const QScopedValueRollback suppressed(mSuppressEvents, true);
        const QList<ChoiceEntry> macros = macroChoices(state_.ProjectData);
        const QList<ChoiceEntry> steps = nextStepChoices(state_.ProjectData);
        for (int row = 0; row < kRows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            fillChoiceList(cmbCheckBit[r], macros);
            fillChoiceList(cmbMacroClr[r], macros);
            fillChoiceList(cmbMacroSet[r], macros);
            fillChoiceList(cmbNextStep[r], steps);
            for (QComboBox* list : rowLists(row))
                list->setCurrentIndex(0);
        }
    }
    ShowPage();
}

void frmMacroSRFC::buildRow(int row)
{
    const auto r = static_cast<std::size_t>(row);
    auto* panel = new QFrame(picMacroSRFEdit);
    panel->setObjectName(form::itemName("picMacroSRF", row));
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(0, row * kRowHeight, 664, kRowHeight - 2);
    picMacroSRF[r] = panel;

    // The number and name labels start empty, and ShowPage fills them for each page.
    lblNumber[r] = form::label(panel, form::itemName("lblNumber", row), QString());
    lblNumber[r]->setGeometry(6, 8, 44, 34);
    lblNumber[r]->setFont(rowNumberFont());
    lblMacroName[r] = form::label(panel, form::itemName("lblMacroName", row), QString());
    lblMacroName[r]->setGeometry(52, 16, 148, 20);
    form::setBold(lblMacroName[r]);

    const CheckBitLists lists = buildCheckBitLists(panel, row, 204, 350, 380);
    cmbCheckBit[r] = lists.checkBit;
    cmbMacroClr[r] = lists.macroClr;
    cmbMacroSet[r] = lists.macroSet;
    QLabel* next = form::label(panel, form::itemName("lblFMacro", row), kNextStepCaption);
    next->setAlignment(Qt::AlignCenter);
    next->setGeometry(546, 2, 114, 16);
    cmbNextStep[r] = makeDropDown(panel, form::itemName("cmbNextStep", row), 546, 20, 114, 22);

    for (QComboBox* list : rowLists(row))
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!mSuppressEvents)
                StorePage();
        });
}

// A row's lists are named after the macro it shows: "Macro 05 Next Step".
void frmMacroSRFC::nameRow(int row, int macro)
{
    const auto r = static_cast<std::size_t>(row);
    // The name counts from 1, so macro index 4 becomes "Macro 05".
    const QString rowName = form::numberedName(QStringLiteral("Macro"), macro + 1);
    nameCheckBitLists({cmbCheckBit[r], cmbMacroClr[r], cmbMacroSet[r]}, rowName, Label3);
    form::nameRowControl(cmbNextStep[r], rowName, kNextStepCaption);
}

std::array<QComboBox*, 4> frmMacroSRFC::rowLists(int row) const
{
    const auto r = static_cast<std::size_t>(row);
    // The order must match kMacroControls, because ShowPage and StorePage pair the k-th list with
    // the k-th control field.
    return {cmbCheckBit[r], cmbMacroClr[r], cmbMacroSet[r], cmbNextStep[r]};
}

void frmMacroSRFC::ShowPage()
{
    {
        const QScopedValueRollback suppressed(mSuppressEvents, true);
        const int page = VScroll1->value();
        for (int row = 0; row < kRows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            // For example, page 2, row 3 shows macro index 19, labelled "20".
            const int m = kRows * page + row;
            MacroRecord& macro = state_.ProjectData.MacroRecord[static_cast<std::size_t>(m)];
            lblNumber[r]->setText(QString::number(m + 1));
            lblMacroName[r]->setText(fromCp1252(ShownFieldText(macro.Name)));
            // The accessible names are renewed on every page, because a row stands for a different
            // macro each time.
            nameRow(row, m);
            const auto lists = rowLists(row);
            for (std::size_t k = 0; k < lists.size(); ++k) {
                const MacroControl control = kMacroControls[k];
                // The last argument is one past the control's maximum, the count of values from 0
                // to that maximum.
                selectChoiceValue(lists[k], macroControlField(macro, control), macroControlMax(control) + 1);
            }
        }
    }
    HighlightPage();
}

void frmMacroSRFC::StorePage()
{
    // Only the macros on the visible page are written back.
    const int page = VScroll1->value();
    bool modified = false;
    for (int row = 0; row < kRows; ++row) {
        MacroRecord& macro = state_.ProjectData.MacroRecord[static_cast<std::size_t>(kRows * page + row)];
        const auto lists = rowLists(row);
        for (std::size_t k = 0; k < lists.size(); ++k)
            modified = storeChoice(macroControlField(macro, kMacroControls[k]), selectedChoiceValue(lists[k])) ||
                       modified;
    }
    if (modified)
        state_.ProjectModified = true;
    HighlightPage();
}

void frmMacroSRFC::HighlightPage()
{
    const QScopedValueRollback suppressed(mSuppressEvents, true);
    for (int row = 0; row < kRows; ++row)
        for (QComboBox* list : rowLists(row))
            colourChoiceList(list, list->currentIndex() > 0);
}

void frmMacroSRFC::cmdNextStepClick()
{
    // exec blocks until the next-step editor closes; that editor writes straight into the same
    // project state.
    frmMacroNextStep editor(state_, this);
    editor.exec();
}

void frmMacroSRFC::cmdOKClick()
{
    // The project is marked modified even when nothing was changed, and the dialog then closes as
    // accepted.
    state_.ProjectModified = true;
    accept();
}

} // namespace ordel
