#include "macros/frm_macro_next_step.h"

#include "base/cp1252.h"
#include "macro/status_control.h"
#include "macros/status_colours.h"
#include "macros/status_form_parts.h"
#include "model/project_state.h"
#include "model/text_helpers.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordel {
namespace {

constexpr int kRowHeight = 54;
constexpr int kNameLength = 8;

} // namespace

frmMacroNextStep::frmMacroNextStep(ProjectState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmMacroNextStep"));
    setWindowTitle(QStringLiteral("MacroStatus Control  Next Step"));
    setFixedSize(830, 522);

    const Qt::Alignment centred = Qt::AlignCenter;
    lblHeadName = makeLabel(this, QStringLiteral("lblHeadName"), QStringLiteral("Folgeschrittname"), 36, 14, 116,
                            20, centred);
    lblHeadCheckBit = makeLabel(this, QStringLiteral("lblHeadCheckBit"), QString::fromUtf8("Statusregister prüfen"),
                                152, 14, 166, 20, centred);
    lblHeadMacros = makeLabel(this, QStringLiteral("lblHeadMacros"), QString::fromUtf8("Macro ausführen"), 320, 14,
                              190, 20, centred);
    lblHeadFollow = makeLabel(this, QStringLiteral("lblHeadFollow"), QStringLiteral("Folgemakros bei SR Null"), 536,
                              14, 272, 20, centred);
    for (QLabel* heading : {lblHeadName, lblHeadCheckBit, lblHeadMacros, lblHeadFollow})
        heading->setFont(boldFont(heading));

    picMacroSRFEdit = new QWidget(this);
    picMacroSRFEdit->setObjectName(QStringLiteral("picMacroSRFEdit"));
    picMacroSRFEdit->setGeometry(8, 40, 814, kRows * kRowHeight);
    for (int row = 0; row < kRows; ++row)
        buildRow(row);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(boldFont(cmdOK));
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(710, 484, 110, 30);
    connect(cmdOK, &QPushButton::clicked, this, &frmMacroNextStep::cmdOKClick);

    // The lists hold the macros as they are named now; a name changed later
    // shows when the window is opened again.
    {
        EventsSuppressed suppressed(mSuppressEvents);
        const QList<ChoiceEntry> macros = macroChoices(state_.ProjectData);
        for (int row = 0; row < kRows; ++row) {
            txtNextStepName[static_cast<std::size_t>(row)]->clear();
            for (QComboBox* list : linkLists(row)) {
                fillChoiceList(list, macros);
                list->setCurrentIndex(0);
            }
        }
    }
    if (SanitiseNextSteps(state_.ProjectData.PendrelSettings))
        state_.ProjectModified = true;
    ShowNextSteps();
}

void frmMacroNextStep::buildRow(int row)
{
    const auto r = static_cast<std::size_t>(row);
    auto* panel = new QFrame(picMacroSRFEdit);
    panel->setObjectName(itemName("picMacroSRF", row));
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(0, row * kRowHeight, 814, kRowHeight - 2);
    picMacroSRF[r] = panel;

    lblNumber[r] = makeLabel(panel, itemName("lblNumber", row), QStringLiteral("%1.").arg(row + 1), 6, 10, 40, 32);
    lblNumber[r]->setFont(rowNumberFont());

    auto* name = new QLineEdit(panel);
    name->setObjectName(itemName("txtNextStepName", row));
    name->setMaxLength(kNameLength);
    name->setGeometry(50, 15, 100, 22);
    connect(name, &QLineEdit::textEdited, this, [this] {
        if (!mSuppressEvents)
            StoreNextSteps();
    });
    txtNextStepName[r] = name;

    makeLabel(panel, itemName("lblCheckbit", row), QStringLiteral("SRBit check"), 160, 2, 140, 16, Qt::AlignCenter);
    cmbCheckBit[r] = makeDropDown(panel, itemName("cmbCheckBit", row), 160, 20, 140, 22);
    makeLabel(panel, itemName("lblNull", row), QStringLiteral("= 0"), 312, 3, 28, 20);
    cmbMacroClr[r] = makeDropDown(panel, itemName("cmbMacroClr", row), 342, 2, 160, 22);
    makeLabel(panel, itemName("lblOne", row), QStringLiteral("= 1"), 312, 27, 28, 20);
    cmbMacroSet[r] = makeDropDown(panel, itemName("cmbMacroSet", row), 342, 27, 160, 22);
    QLabel* arrow = makeLabel(panel, itemName("lblArrow", row), QStringLiteral(">"), 510, 14, 14, 22);
    arrow->setFont(boldFont(arrow));
    makeLabel(panel, itemName("lblFollow1", row), QStringLiteral("FollowMacro 1"), 528, 3, 100, 20);
    cmbMacroFollow1[r] = makeDropDown(panel, itemName("cmbMacroFollow1", row), 630, 2, 176, 22);
    makeLabel(panel, itemName("lblFollow2", row), QStringLiteral("FollowMacro 2"), 528, 27, 100, 20);
    cmbMacroFollow2[r] = makeDropDown(panel, itemName("cmbMacroFollow2", row), 630, 27, 176, 22);

    for (QComboBox* list : linkLists(row))
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!mSuppressEvents)
                StoreNextSteps();
        });
}

std::array<QComboBox*, 5> frmMacroNextStep::linkLists(int row) const
{
    const auto r = static_cast<std::size_t>(row);
    return {cmbCheckBit[r], cmbMacroClr[r], cmbMacroSet[r], cmbMacroFollow1[r], cmbMacroFollow2[r]};
}

void frmMacroNextStep::ShowNextSteps()
{
    {
        EventsSuppressed suppressed(mSuppressEvents);
        PendrelSettings& p = state_.ProjectData.PendrelSettings;
        for (int row = 0; row < kRows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            txtNextStepName[r]->setText(fromCp1252(ShownFieldText(p.NextStepName[r])));
            const auto lists = linkLists(row);
            for (std::size_t k = 0; k < lists.size(); ++k)
                lists[k]->setCurrentIndex(nextStepLinkField(p.NextStep[r], kNextStepLinks[k]));
        }
    }
    HighlightNextSteps();
}

void frmMacroNextStep::StoreNextSteps()
{
    PendrelSettings& p = state_.ProjectData.PendrelSettings;
    bool modified = false;
    for (int row = 0; row < kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        modified = storeNextStepName(p, row, toCp1252(txtNextStepName[r]->text())) || modified;
        const auto lists = linkLists(row);
        for (std::size_t k = 0; k < lists.size(); ++k) {
            const int index = lists[k]->currentIndex();
            const int value = index >= 0 && index <= kMacroChoiceMax ? index : 0;
            modified = storeChoice(nextStepLinkField(p.NextStep[r], kNextStepLinks[k]), value) || modified;
        }
    }
    if (modified)
        state_.ProjectModified = true;
    HighlightNextSteps();
}

void frmMacroNextStep::HighlightNextSteps()
{
    EventsSuppressed suppressed(mSuppressEvents);
    for (int row = 0; row < kRows; ++row)
        for (QComboBox* list : linkLists(row))
            colourChoiceList(list, list->currentIndex() > 0);
}

void frmMacroNextStep::cmdOKClick()
{
    state_.ProjectModified = true;
    accept();
}

} // namespace ordel
