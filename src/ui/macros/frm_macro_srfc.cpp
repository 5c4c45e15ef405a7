#include "macros/frm_macro_srfc.h"

#include "base/cp1252.h"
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
#include <QScrollBar>

namespace ordel {
namespace {

constexpr int kRowHeight = 54;
constexpr int kPages = kMacroCount / frmMacroSRFC::kRows;

} // namespace

frmMacroSRFC::frmMacroSRFC(ProjectState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmMacroSRFC"));
    setWindowTitle(QStringLiteral("MacroStatus Control"));
    setFixedSize(700, 518);

    const Qt::Alignment centred = Qt::AlignCenter;
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Aufgerufene MakroID"), 8, 10, 196, 20, centred);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QString::fromUtf8("Statusregister prüfen"), 199, 10, 166, 20,
                       centred);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QString::fromUtf8("Macro ausführen"), 366, 10, 182, 20,
                       centred);
    Label4 = makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Folgeschritt"), 554, 10, 114, 20, centred);
    for (QLabel* heading : {Label1, Label2, Label3, Label4})
        heading->setFont(boldFont(heading));

    picMacroSRFEdit = new QWidget(this);
    picMacroSRFEdit->setObjectName(QStringLiteral("picMacroSRFEdit"));
    picMacroSRFEdit->setGeometry(8, 36, 684, kRows * kRowHeight);
    for (int row = 0; row < kRows; ++row)
        buildRow(row);

    VScroll1 = new QScrollBar(Qt::Vertical, picMacroSRFEdit);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, kPages - 1);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setGeometry(666, 0, 18, kRows * kRowHeight - 2);
    // The rows follow the thumb while it is dragged.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] {
        if (!mSuppressEvents)
            ShowPage();
    });

    cmdNextStep = new QPushButton(QStringLiteral("Next Steps"), this);
    cmdNextStep->setObjectName(QStringLiteral("cmdNextStep"));
    cmdNextStep->setAutoDefault(false);
    cmdNextStep->setGeometry(8, 478, 120, 30);
    connect(cmdNextStep, &QPushButton::clicked, this, &frmMacroSRFC::cmdNextStepClick);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(boldFont(cmdOK));
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(572, 478, 120, 30);
    connect(cmdOK, &QPushButton::clicked, this, &frmMacroSRFC::cmdOKClick);

    // The entry texts are made once: names changed later (in the next-step
    // editor, say) show when the window is opened again.
    {
        EventsSuppressed suppressed(mSuppressEvents);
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
    panel->setObjectName(itemName("picMacroSRF", row));
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(0, row * kRowHeight, 664, kRowHeight - 2);
    picMacroSRF[r] = panel;

    lblNumber[r] = makeLabel(panel, itemName("lblNumber", row), QString(), 6, 8, 44, 34);
    lblNumber[r]->setFont(rowNumberFont());
    lblMacroName[r] = makeLabel(panel, itemName("lblMacroName", row), QString(), 52, 16, 148, 20);
    lblMacroName[r]->setFont(boldFont(lblMacroName[r]));

    makeLabel(panel, itemName("lblCheckbit", row), QStringLiteral("SRBit check"), 204, 2, 140, 16, Qt::AlignCenter);
    cmbCheckBit[r] = makeDropDown(panel, itemName("cmbCheckBit", row), 204, 20, 140, 22);
    makeLabel(panel, itemName("lblNull", row), QStringLiteral("= 0"), 350, 3, 28, 20);
    cmbMacroClr[r] = makeDropDown(panel, itemName("cmbMacroClr", row), 380, 2, 160, 22);
    makeLabel(panel, itemName("lblOne", row), QStringLiteral("= 1"), 350, 27, 28, 20);
    cmbMacroSet[r] = makeDropDown(panel, itemName("cmbMacroSet", row), 380, 27, 160, 22);
    makeLabel(panel, itemName("lblFMacro", row), QStringLiteral("Next Step"), 546, 2, 114, 16, Qt::AlignCenter);
    cmbNextStep[r] = makeDropDown(panel, itemName("cmbNextStep", row), 546, 20, 114, 22);

    for (QComboBox* list : rowLists(row))
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!mSuppressEvents)
                StorePage();
        });
}

std::array<QComboBox*, 4> frmMacroSRFC::rowLists(int row) const
{
    const auto r = static_cast<std::size_t>(row);
    return {cmbCheckBit[r], cmbMacroClr[r], cmbMacroSet[r], cmbNextStep[r]};
}

void frmMacroSRFC::ShowPage()
{
    {
        EventsSuppressed suppressed(mSuppressEvents);
        const int page = VScroll1->value();
        for (int row = 0; row < kRows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            const int m = kRows * page + row;
            MacroRecord& macro = state_.ProjectData.MacroRecord[static_cast<std::size_t>(m)];
            lblNumber[r]->setText(QString::number(m + 1));
            lblMacroName[r]->setText(fromCp1252(ShownFieldText(macro.Name)));
            const auto lists = rowLists(row);
            for (std::size_t k = 0; k < lists.size(); ++k) {
                const MacroControl control = kMacroControls[k];
                selectChoiceValue(lists[k], macroControlField(macro, control), macroControlMax(control) + 1);
            }
        }
    }
    HighlightPage();
}

void frmMacroSRFC::StorePage()
{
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
    EventsSuppressed suppressed(mSuppressEvents);
    for (int row = 0; row < kRows; ++row)
        for (QComboBox* list : rowLists(row))
            colourChoiceList(list, list->currentIndex() > 0);
}

void frmMacroSRFC::cmdNextStepClick()
{
    frmMacroNextStep editor(state_, this);
    editor.exec();
}

void frmMacroSRFC::cmdOKClick()
{
    state_.ProjectModified = true;
    accept();
}

} // namespace ordel
