/*
 * Builds the bus function and data byte boxes beside the grid and fills the two drop-down lists,
 * and keeps them and mStatusMatrix in step with the project. Edits go from a box or list through
 * its handler into ProjectData.PendrelSettings, marking the project modified only when a stored
 * value changes. Loading and following the project write the widgets with mSuppressEvents raised,
 * so those handlers do not write back. ColourStatusInputs recolours every box and the power-on
 * list after each change, by the text they show.
 */
#include "macros/frm_status.h"

#include "base/cp1252.h"
#include "controls/form_building.h"
#include "macro/status_register_inputs.h"
#include "macros/drawn_picture.h"
#include "macros/status_colours.h"
#include "macros/status_form_parts.h"
#include "model/project_state.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QValidator>

namespace ordel {
namespace {

// Backgrounds for data byte FD and FE, used by the boxes and by their legend labels.
const QColor kVgaBack(128, 255, 128);
const QColor kHdmiBack(128, 255, 255);

// Up to two hex digits and nothing else, whether typed or pasted.
class BusByteValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Text is never Intermediate: a typed or pasted text that fails is rejected whole and the
        // box keeps its old text.
        return isCp1252(input) && isBusByteInput(toCp1252(input)) ? Acceptable : Invalid;
    }
};

std::optional<uint8_t> boxValue(const QLineEdit* box)
{
    // Empty when the text is not a bus byte; invalidBusByteBox and busByteEdited rely on that.
    return busByteFromText(toCp1252(box->text()));
}

} // namespace

void frmStatus::buildBusBytes()
{
    // Just right of picHold, whose width is 815.
    constexpr int kLeft = 818;
    Label6 = form::label(this, "Label6", QStringLiteral("Pendrel BusProt. Adressen"));
    Label6->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Label6->setGeometry(kLeft - 2, 46, 102, 58);
    QFont heading = Label6->font();
    heading.setBold(true);
    heading.setUnderline(true);
    Label6->setFont(heading);
    Label6->setWordWrap(true);
    Label1 = form::label(this, "Label1", QStringLiteral("Func   Data1"));
    Label1->setGeometry(kLeft + 6, 112, 92, 16);

    // One validator, owned by the window, serves every box.
    auto* validator = new BusByteValidator(this);
    for (int i = 0; i < kMacroCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        for (bool data : {false, true}) {
            auto* box = new QLineEdit(QStringLiteral("FF"), this);
            box->setObjectName(form::itemName(data ? "txtData1" : "txtFunc", i));
            box->setFrame(false);
            box->setMaxLength(2);
            box->setValidator(validator);
            // Each pair's y is kGridTop + row * kCellHeight, the same as its grid row, because
            // picHold sits at (0, 0).
            box->setGeometry(data ? kLeft + 48 : kLeft + 6, kGridTop + kCellHeight * i, 36, 15);
            box->installEventFilter(this);
            // macro and data are captured by value, so each box reports its own row and kind.
            connect(box, &QLineEdit::textChanged, this, [this, i, data] { busByteEdited(i, data); });
            (data ? txtData1 : txtFunc)[k] = box;
            // Named after the macro of its row: "Macro 05 Func".
            form::nameRowControl(box, form::numberedName(QStringLiteral("Macro"), i + 1),
                                 data ? QStringLiteral("Data1") : QStringLiteral("Func"));
        }
    }

    Label4 = form::label(this, "Label4", QStringLiteral("Data1 value"));
    Label4->setGeometry(kLeft, 652, 98, 16);
    Label2 = form::label(this, "Label2", QStringLiteral("0xFD = VGA Ch"));
    Label2->setGeometry(kLeft, 670, 98, 16);
    Label3 = form::label(this, "Label3", QStringLiteral("0xFE = HDMI Ch"));
    Label3->setGeometry(kLeft, 688, 98, 16);
    Label7 = form::label(this, "Label7", QStringLiteral("0xFF = not use"));
    Label7->setGeometry(kLeft, 706, 98, 16);
    const std::pair<QLabel*, QColor> legend[] = {{Label2, kVgaBack}, {Label3, kHdmiBack}, {Label7, Qt::white}};
    for (const auto& [label, colour] : legend) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, colour);
        label->setPalette(pal);
        label->setAutoFillBackground(true);
    }
}

void frmStatus::fillLists()
{
    // The rollback sets the flag back to its old value when the scope ends.
    const QScopedValueRollback suppressed(mSuppressEvents, true);
    PendrelSettings& p = state_.ProjectData.PendrelSettings;
    fillChoiceList(cmbSRPowerON, powerOnChoices(state_.ProjectData));
    cmbSRPowerON->setCurrentIndex(0);
    // An out-of-range power-on status is corrected in the project, and the correction marks it
    // modified.
    if (SanitisePowerOnStatus(p))
        state_.ProjectModified = true;
    cmbSRPowerON->setCurrentIndex(p.PowerOnStatus);

    fillChoiceList(Combo1, moduleAddressChoices());
    Combo1->setCurrentIndex(0);
    Combo1->setCurrentIndex(p.BusAddress);
}

void frmStatus::LoadStatusMatrix()
{
    {
        // Raised so setting the box texts does not run busByteEdited and write them back.
        const QScopedValueRollback suppressed(mSuppressEvents, true);
        const PendrelSettings& p = state_.ProjectData.PendrelSettings;
        for (std::size_t i = 0; i < txtFunc.size(); ++i) {
            txtFunc[i]->setText(fromCp1252(busByteText(p.BusFunc[i])));
            txtData1[i]->setText(fromCp1252(busByteText(p.BusData1[i])));
        }
        mStatusMatrix = statusMatrixFromProject(state_.ProjectData);
    }
    // Coloured after the flag is restored; ColourStatusInputs raises it again itself.
    ColourStatusInputs();
}

void frmStatus::followProject()
{
    {
        const QScopedValueRollback suppressed(mSuppressEvents, true);
        const PendrelSettings& p = state_.ProjectData.PendrelSettings;
        // A power-on status above kMacroChoiceMax leaves the list as it is.
        if (p.PowerOnStatus <= kMacroChoiceMax)
            cmbSRPowerON->setCurrentIndex(p.PowerOnStatus);
        Combo1->setCurrentIndex(p.BusAddress);
        // A box keeps what the user typed as long as it means the stored
        // byte ("F" for 0F, an empty box for 00).
        for (std::size_t i = 0; i < txtFunc.size(); ++i) {
            for (auto [box, stored] : {std::pair{txtFunc[i], p.BusFunc[i]}, std::pair{txtData1[i], p.BusData1[i]}}) {
                const std::optional<uint8_t> shown = boxValue(box);
                // A box whose text is not a bus byte is left alone, so an unfinished entry
                // survives reactivation.
                if (shown && *shown != stored)
                    box->setText(fromCp1252(busByteText(stored)));
            }
        }
    }
    const StatusMatrix stored = statusMatrixFromProject(state_.ProjectData);
    // The grid is repainted only when the project's matrix differs from the window's.
    if (stored != mStatusMatrix) {
        mStatusMatrix = stored;
        DrawStatusGrid(true);
    }
    ColourStatusInputs();
    describeCursorCell();
}

void frmStatus::ColourStatusInputs()
{
    // The power-on list shows as chosen for every index except 0.
    colourChoiceList(cmbSRPowerON, cmbSRPowerON->currentIndex() != 0);
    const QScopedValueRollback suppressed(mSuppressEvents, true);
    for (std::size_t i = 0; i < txtFunc.size(); ++i) {
        const QString func = txtFunc[i]->text().trimmed();
        // Func is coloured unchosen only for FF; Data1 for FF, with FD and FE getting their legend
        // colours and any other byte the chosen colour.
        setInputColours(txtFunc[i], kChoiceText, func == QLatin1String("FF") ? kUnchosenBack : kChosenBack);
        const QString data = txtData1[i]->text().trimmed();
        QColor back = kChosenBack;
        if (data == QLatin1String("FF"))
            back = kUnchosenBack;
        else if (data == QLatin1String("FD"))
            back = kVgaBack;
        else if (data == QLatin1String("FE"))
            back = kHdmiBack;
        setInputColours(txtData1[i], kChoiceText, back);
    }
}

void frmStatus::busByteEdited(int macro, bool data)
{
    // Ignored while widgets are being filled and for a row outside the macros.
    if (mSuppressEvents || macro < 0 || macro >= kMacroCount)
        return;
    const auto i = static_cast<std::size_t>(macro);
    PendrelSettings& p = state_.ProjectData.PendrelSettings;
    // Only a valid byte is stored; an invalid text leaves the project untouched, and closing is
    // refused until it is corrected.
    if (const std::optional<uint8_t> value = boxValue(data ? txtData1[i] : txtFunc[i]))
        if (storeChoice(data ? p.BusData1[i] : p.BusFunc[i], *value))
            state_.ProjectModified = true;
    ColourStatusInputs();
}

bool frmStatus::busByteKeyPress(QKeyEvent* event)
{
    // Keys that type nothing (arrows, Delete, Shift+Insert) do their work;
    // of the typed characters only hex digits and Backspace reach the box.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Delete)
        return false;
    // Ctrl+C, Ctrl+V and Ctrl+X type control characters and are dropped
    // with them; the context menu and Shift+Insert still paste, through
    // the validator.
    const int key = event->key();
    if ((event->modifiers() & Qt::ControlModifier) && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X))
        return true;
    const QString typed = event->text();
    // Keys that type nothing, such as arrows, pass through.
    if (typed.isEmpty())
        return false;
    if (typed == QLatin1String("\b"))
        return false;
    // A single hex digit passes; anything else, such as "g" or multi-character text, is swallowed.
    return !(typed.size() == 1 && QStringLiteral("0123456789ABCDEFabcdef").contains(typed.front()));
}

void frmStatus::busByteKeyUp(QLineEdit* box)
{
    // Only two-character text is uppercased, so "a" stays as typed until "ab" becomes "AB"; the
    // caret is put back at the end.
    if (box->text().size() > 1) {
        box->setText(box->text().toUpper());
        box->setCursorPosition(int(box->text().size()));
    }
    ColourStatusInputs();
}

std::optional<frmStatus::BusByteBox> frmStatus::invalidBusByteBox() const
{
    for (std::size_t i = 0; i < txtFunc.size(); ++i)
        for (bool data : {false, true})
            if (QLineEdit* box = (data ? txtData1 : txtFunc)[i]; !boxValue(box))
                return BusByteBox{box, static_cast<int>(i), data};
    return std::nullopt;
}

void frmStatus::cmbSRPowerONClick()
{
    if (mSuppressEvents)
        return;
    const int index = cmbSRPowerON->currentIndex();
    // An index of -1, as from an empty list, is stored as 0.
    if (storeChoice(state_.ProjectData.PendrelSettings.PowerOnStatus, index < 0 ? 0 : index))
        state_.ProjectModified = true;
    ColourStatusInputs();
}

void frmStatus::Combo1Click()
{
    if (mSuppressEvents)
        return;
    const int index = Combo1->currentIndex();
    // No recolouring here, as only the power-on list is coloured.
    if (storeChoice(state_.ProjectData.PendrelSettings.BusAddress, index < 0 ? 0 : index))
        state_.ProjectModified = true;
}

} // namespace ordel
