/*
 * A fixed-size dialog that edits the project's next steps, one row per step. Each row has a name
 * field and five choice lists. The constructor builds the rows and fills every list with the
 * current macro choices. It then sanitises the stored next steps and copies them into the controls
 * through ShowNextSteps. Any user edit calls StoreNextSteps, which writes every row back into the
 * project and recolours the lists. mSuppressEvents keeps changes made by the code itself from
 * being written back. Names are converted between the project's CP1252 bytes and Qt strings in
 * both directions.
 */
#include "macros/frm_macro_next_step.h"

#include "base/cp1252.h"
#include "controls/form_building.h"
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
#include <QScopedValueRollback>

namespace ordel {
namespace {

// Each panel is drawn 2 px shorter than this height, leaving a gap between rows; the row area is
// kRows times this height.
constexpr int kRowHeight = 54;
// The line edit refuses input beyond this many characters.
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

    lblHeadName = columnHeading(this, "lblHeadName", QStringLiteral("Folgeschrittname"), {36, 14, 116, 20});
    lblHeadCheckBit =
        columnHeading(this, "lblHeadCheckBit", QString::fromUtf8("Statusregister prüfen"), {152, 14, 166, 20});
    lblHeadMacros = columnHeading(this, "lblHeadMacros", QString::fromUtf8("Macro ausführen"), {320, 14, 190, 20});
    lblHeadFollow =
        columnHeading(this, "lblHeadFollow", QStringLiteral("Folgemakros bei SR Null"), {536, 14, 272, 20});

    picMacroSRFEdit = new QWidget(this);
    picMacroSRFEdit->setObjectName(QStringLiteral("picMacroSRFEdit"));
    picMacroSRFEdit->setGeometry(8, 40, 814, kRows * kRowHeight);
    for (int row = 0; row < kRows; ++row)
        buildRow(row);

    cmdOK = form::button(this, "cmdOK", QStringLiteral("OK"));
    form::setBold(cmdOK);
    cmdOK->setGeometry(710, 484, 110, 30);
    connect(cmdOK, &QPushButton::clicked, this, &frmMacroNextStep::cmdOKClick);

    // The lists hold the macros as they are named now; a name changed later
    // shows when the window is opened again.
    {
        const QScopedValueRollback suppressed(mSuppressEvents, true);
        const QList<ChoiceEntry> macros = macroChoices(state_.ProjectData);
        for (int row = 0; row < kRows; ++row) {
            txtNextStepName[static_cast<std::size_t>(row)]->clear();
            for (QComboBox* list : linkLists(row)) {
                fillChoiceList(list, macros);
                list->setCurrentIndex(0);
            }
        }
    }
    // Sanitising runs after the lists are filled and before ShowNextSteps, so the controls show
    // the sanitised values. The project is marked modified only if sanitising changed something.
    if (SanitiseNextSteps(state_.ProjectData.PendrelSettings))
        state_.ProjectModified = true;
    ShowNextSteps();
}

void frmMacroNextStep::buildRow(int row)
{
    const auto r = static_cast<std::size_t>(row);
    auto* panel = new QFrame(picMacroSRFEdit);
    panel->setObjectName(form::itemName("picMacroSRF", row));
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(0, row * kRowHeight, 814, kRowHeight - 2);
    picMacroSRF[r] = panel;

    lblNumber[r] = form::label(panel, form::itemName("lblNumber", row), QStringLiteral("%1.").arg(row + 1));
    lblNumber[r]->setGeometry(6, 10, 40, 32);
    lblNumber[r]->setFont(rowNumberFont());

    auto* name = new QLineEdit(panel);
    name->setObjectName(form::itemName("txtNextStepName", row));
    name->setMaxLength(kNameLength);
    name->setGeometry(50, 15, 100, 22);
    // textEdited fires only for typing, not for setText, but the guard still covers any edit made
    // while suppression is on.
    connect(name, &QLineEdit::textEdited, this, [this] {
        if (!mSuppressEvents)
            StoreNextSteps();
    });
    txtNextStepName[r] = name;

    const CheckBitLists lists = buildCheckBitLists(panel, row, 160, 312, 342);
    cmbCheckBit[r] = lists.checkBit;
    cmbMacroClr[r] = lists.macroClr;
    cmbMacroSet[r] = lists.macroSet;
    QLabel* arrow = form::label(panel, form::itemName("lblArrow", row), QStringLiteral(">"));
    arrow->setGeometry(510, 14, 14, 22);
    form::setBold(arrow);
    QLabel* follow1 = form::label(panel, form::itemName("lblFollow1", row), QStringLiteral("FollowMacro 1"));
    follow1->setGeometry(528, 3, 100, 20);
    cmbMacroFollow1[r] = makeDropDown(panel, form::itemName("cmbMacroFollow1", row), 630, 2, 176, 22);
    QLabel* follow2 = form::label(panel, form::itemName("lblFollow2", row), QStringLiteral("FollowMacro 2"));
    follow2->setGeometry(528, 27, 100, 20);
    cmbMacroFollow2[r] = makeDropDown(panel, form::itemName("cmbMacroFollow2", row), 630, 27, 176, 22);

    // Named after the step: "Next Step 3 FollowMacro 1".
    const QString rowName = QStringLiteral("Next Step %1").arg(row + 1);
    form::nameRowControl(name, rowName, form::nameOf(lblHeadName));
    nameCheckBitLists(lists, rowName, lblHeadMacros);
    form::nameRowControl(cmbMacroFollow1[r], rowName, follow1->text());
    form::nameRowControl(cmbMacroFollow2[r], rowName, follow2->text());

    // Every list of the row writes the whole dialog back when its index changes, unless
    // suppression is on.
    for (QComboBox* list : linkLists(row))
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!mSuppressEvents)
                StoreNextSteps();
        });
}

std::array<QComboBox*, 5> frmMacroNextStep::linkLists(int row) const
{
    const auto r = static_cast<std::size_t>(row);
    // The order must match kNextStepLinks, because Show and Store pair the k-th list with the k-th
    // link field.
    return {cmbCheckBit[r], cmbMacroClr[r], cmbMacroSet[r], cmbMacroFollow1[r], cmbMacroFollow2[r]};
}

void frmMacroNextStep::ShowNextSteps()
{
    {
        const QScopedValueRollback suppressed(mSuppressEvents, true);
        PendrelSettings& p = state_.ProjectData.PendrelSettings;
        for (int row = 0; row < kRows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            // Suppression is on, so setting these values does not trigger StoreNextSteps.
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
        // The store call is placed before the ||, so it runs even after modified is already true.
        modified = storeNextStepName(p, row, toCp1252(txtNextStepName[r]->text())) || modified;
        const auto lists = linkLists(row);
        for (std::size_t k = 0; k < lists.size(); ++k) {
            const int index = lists[k]->currentIndex();
            // An index of -1, such as from an empty list, or one above kMacroChoiceMax is stored
            // as 0.
            const int value = index >= 0 && index <= kMacroChoiceMax ? index : 0;
            modified = storeChoice(nextStepLinkField(p.NextStep[r], kNextStepLinks[k]), value) || modified;
        }
    }
    if (modified)
        state_.ProjectModified = true;
    HighlightNextSteps();
}

// Colours every list whose current entry is past the first one. Suppression is on, so no signal
// emitted during the colouring can store anything.
void frmMacroNextStep::HighlightNextSteps()
{
    const QScopedValueRollback suppressed(mSuppressEvents, true);
    for (int row = 0; row < kRows; ++row)
        for (QComboBox* list : linkLists(row))
            colourChoiceList(list, list->currentIndex() > 0);
}

void frmMacroNextStep::cmdOKClick()
{
    // The project is marked modified even when nothing was changed, and the dialog then closes as
    // accepted.
    state_.ProjectModified = true;
    accept();
}

} // namespace ordel
