/*
 * Edits the project's macros in a modal dialog that writes each change into state_.ProjectData at
 * once. load backs up the project data, fills the macro selector and every step list with the same
 * entries, and hides single digital output lists or interlock lists depending on whether a pair is
 * interlocked. A changed list stores its value, then recolours the row and renews its time label.
 * mSuppressEvents keeps the program's own list changes from being stored, and closing_ lets the
 * window close only through OK or Cancel, both of which recompute the macro checksums.
 */
#include "macros/frm_macro.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "controls/form_building.h"
#include "controls/twips.h"
#include "dialogs/file_dialog.h"
#include "macro/macro_file.h"
#include "macro/step_choices.h"
#include "macros/step_combo_box.h"
#include "model/eeprom_builder.h"
#include "model/file_dialog_setup.h"
#include "model/macro_usage.h"
#include "model/project_state.h"
#include "model/text_helpers.h"
#include "model/time_values.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace ordel {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Colours of a list: no choice, a choice whose target exists, one whose
// target is missing.
constexpr OleColor kBlack = 0;
constexpr OleColor kChosenBack = form::kChosenBackOle;
// Light red background for a list whose chosen target is missing.
constexpr OleColor kMissingBack = oleRgb(255, 128, 128);

// The lists of a row in the order their colours are set.
constexpr std::array<StepField, kStepFieldCount> kHighlightOrder{
    StepField::IR1,  StepField::IR2,  StepField::IR3,         StepField::IR4,         StepField::COM1,
    StepField::COM2, StepField::DO1,  StepField::DO2,         StepField::DO3,         StepField::DO4,
    StepField::Interlock12,           StepField::Interlock34, StepField::Wait};

// The main window shows the hourglass while the editor loads.
class WaitCursor {
public:
    // The cursor is restored in the destructor, so every way out of the scope, an exception
    // included, ends the hourglass.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString chooseMacroFile(QWidget* owner, bool save)
{
    // One chooser for import and export; save picks the kind of dialog, with the macro file type
    // offered.
    return ShowFileDialog(owner, save, QStringLiteral("Macro Export"),
                          fileTypePair(QStringLiteral("Dalvo Macro (*.dkm)"), QStringLiteral("*.dkm")),
                          QStringLiteral("*.dkm"));
}

} // namespace

frmMacro::frmMacro(ProjectState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmMacro"));
    setWindowTitle(QStringLiteral("Macro"));
    setModal(true);
    QFont standard = font();
    // The first of these families present on the system is used.
    standard.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                          QStringLiteral("DejaVu Sans Condensed"), standard.family()});
    standard.setPointSizeF(8);
    setFont(standard);
    // The size is given in twips and turned into pixels.
    setFixedSize(twipsToPx(13125), twipsToPx(10875));
    createControls();
    // chooseFileFor calls whichever chooser is set here and treats an unset one as no file chosen.
    chooseExportPath = [this] { return chooseMacroFile(this, true); };
    chooseImportPath = [this] { return chooseMacroFile(this, false); };
    connectHandlers();
    load();
    form::centreOnScreen(this);
}

frmMacro::frmMacro(QWidget* owner)
    : frmMacro(projectState(), owner)
{
}

frmMacro::~frmMacro() = default;

void frmMacro::connectHandlers()
{
    // currentIndexChanged fires for the program's changes too; the click handlers ignore those
    // while mSuppressEvents is set.
    connect(cmbMacroSequence, &QComboBox::currentIndexChanged, this, [this] { cmbMacroSequenceClick(); });
    for (StepField field : kStepFields)
        for (int r = 0; r < kMacroSteps; ++r) {
            StepComboBox* list = stepList(field, r);
            connect(list, &QComboBox::currentIndexChanged, this, [this, field, r] { stepListClick(field, r); });
            // Choosing the entry already shown stores it too: "-" over a
            // value no entry stands for clears that value.
            connect(list, &QComboBox::activated, this, [this, field, r] { stepListClick(field, r); });
        }
    // Key releases in the name box reach eventFilter, which stores the name.
    txtMacroName->installEventFilter(this);
    // A name pasted with the mouse arrives without a key.
    connect(txtMacroName, &QLineEdit::textEdited, this, [this] { txtMacroNameKeyUp(); });
    connect(cmdDeleteMacro, &QPushButton::clicked, this, &frmMacro::cmdDeleteMacroClick);
    connect(cmdInfo, &QPushButton::clicked, this, &frmMacro::cmdInfoClick);
    connect(cmdQuit, &QPushButton::clicked, this, &frmMacro::cmdQuitClick);
    connect(Command2, &QPushButton::clicked, this, &frmMacro::Command2Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmMacro::cmdExportClick);
    connect(cmdImport, &QPushButton::clicked, this, &frmMacro::cmdImportClick);
}

void frmMacro::arrangeTabOrder()
{
    QList<QWidget*> chain{cmbMacroSequence};
    // Tab goes through the steps row by row, every list of a step before the next step.
    for (int r = 0; r < kMacroSteps; ++r)
        for (StepField field : kStepFields)
            chain << stepList(field, r);
    chain << cmdQuit << txtMacroName << cmdDeleteMacro << cmdImport << cmdExport << cmdInfo << Command2;
    for (qsizetype k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);
}

void frmMacro::load()
{
    SetFormLanguage(this, QStringLiteral("frmMacro"), LanguageId() == 0);
    const WaitCursor hourglass;
    // The backup is taken on every load; Command2Click puts it back.
    state_.ProjectBackup = state_.ProjectData;
    arrangeTabOrder();

    const ProjectData& d = state_.ProjectData;
    {
        // QScopedValueRollback restores mSuppressEvents when the block ends.
        const QScopedValueRollback suppressed(mSuppressEvents, true);
        cmbMacroSequence->clear();
        // Each entry holds its macro index as data; selectedMacro reads that data rather than the
        // position.
        for (int m = 0; m < kMacroCount; ++m)
            cmbMacroSequence->addItem(macroSelectorText(d, m), m);

        // The entries are the same in every row; build them once.
        std::array<StepChoices, kStepFieldCount> choices;
        for (StepField field : kStepFields)
            choices[static_cast<std::size_t>(field)] = stepChoices(d, field);
        for (int r = 0; r < kMacroSteps; ++r)
            for (StepField field : kStepFields) {
                StepComboBox* list = stepList(field, r);
                list->clear();
                for (const StepChoice& c : choices[static_cast<std::size_t>(field)])
                    list->addItem(c.text, c.value);
                // Index 0 is the entry HighlightStep treats as no choice.
                list->setCurrentIndex(0);
            }
        cmbMacroSequence->setCurrentIndex(0);

        // An interlocked pair shows its one interlock list in place of its two single output
        // lists.
        const bool pair12 = DigitalPairInterlocked(d, 0);
        const bool pair34 = DigitalPairInterlocked(d, 1);
        for (int r = 0; r < kMacroSteps; ++r) {
            stepList(StepField::Interlock12, r)->setHidden(!pair12);
            stepList(StepField::DO1, r)->setHidden(pair12);
            stepList(StepField::DO2, r)->setHidden(pair12);
            stepList(StepField::Interlock34, r)->setHidden(!pair34);
            stepList(StepField::DO3, r)->setHidden(pair34);
            stepList(StepField::DO4, r)->setHidden(pair34);
        }
    }
    // Shows macro 0, which the selector was set to inside the suppressed block.
    ShowMacro();
    const int wanted = state_.SelectedMacroIndex;
    // A remembered index out of range leaves macro 0; a valid one other than 0 fires the
    // selector's change, outside the suppression.
    if (wanted >= 0 && wanted < kMacroCount && wanted <= cmbMacroSequence->count() - 1)
        cmbMacroSequence->setCurrentIndex(wanted); // its Click shows that macro
    cmbMacroSequence->setFocus();
}

// -1 for an empty selector, no current entry or data outside 0..kMacroCount-1; every caller then
// does nothing.
int frmMacro::selectedMacro() const
{
    if (cmbMacroSequence->count() == 0 || cmbMacroSequence->currentIndex() < 0)
        return -1;
    const int m = cmbMacroSequence->currentData().toInt();
    return m >= 0 && m < kMacroCount ? m : -1;
}

void frmMacro::ShowMacro()
{
    const int m = selectedMacro();
    if (m < 0)
        return;
    const QScopedValueRollback suppressed(mSuppressEvents, true);
    const ProjectData& d = state_.ProjectData;
    txtMacroName->setText(fromCp1252(ShownFieldText(d.MacroRecord[static_cast<std::size_t>(m)].Name)));
    for (int s = 0; s < kMacroSteps; ++s) {
        for (StepField field : kStepFields)
            stepList(field, s)->selectValue(shownStepValue(d, m, s, field));
        HighlightStep(s);
        // Only the returned text is shown; the minutes and seconds filled in are not used here.
        int16_t minutes = 0;
        int16_t seconds = 0;
        lblDelay[static_cast<std::size_t>(s)]->setText(MacroStepTime(d, m, s, minutes, seconds));
    }
}

void frmMacro::StoreStep(int step, StepField field)
{
    const int m = selectedMacro();
    if (m < 0 || step < 0 || step >= kMacroSteps)
        return;
    {
        const QScopedValueRollback suppressed(mSuppressEvents, true);
        storeStepValue(state_.ProjectData, m, step, field, stepList(field, step)->selectedValue());
    }
    // After the store, the row's colours and its time label are worked out again from the project
    // data.
    HighlightStep(step);
    int16_t minutes = 0;
    int16_t seconds = 0;
    lblDelay[static_cast<std::size_t>(step)]->setText(MacroStepTime(state_.ProjectData, m, step, minutes, seconds));
}

void frmMacro::HighlightStep(int step)
{
    if (selectedMacro() < 0 || step < 0 || step >= kMacroSteps)
        return;
    const QScopedValueRollback suppressed(mSuppressEvents, true);
    for (StepField field : kHighlightOrder) {
        StepComboBox* list = stepList(field, step);
        // No choice keeps the system colours; a choice gets black on kChosenBack when its target
        // is present, else on kMissingBack.
        if (list->currentIndex() <= 0) {
            list->setForeColor(sysColor::WindowText);
            list->setBackColor(sysColor::Window);
            continue;
        }
        list->setForeColor(kBlack);
        list->setBackColor(stepTargetPresent(state_.ProjectData, field, list->selectedValue()) ? kChosenBack
                                                                                                : kMissingBack);
    }
}

// Only the user's choices show a macro, and only the user's step choices below store one.
void frmMacro::cmbMacroSequenceClick()
{
    if (!mSuppressEvents)
        ShowMacro();
}

void frmMacro::stepListClick(StepField field, int step)
{
    if (!mSuppressEvents)
        StoreStep(step, field);
}

void frmMacro::txtMacroNameKeyUp()
{
    const int m = selectedMacro();
    if (m < 0)
        return;
    MacroRecord& record = state_.ProjectData.MacroRecord[static_cast<std::size_t>(m)];
    // The name is stored trimmed, and the selector's entry text is rebuilt from it; this runs for
    // key releases and for mouse edits alike.
    record.Name = trimBlanks(toCp1252(txtMacroName->text()));
    cmbMacroSequence->setItemText(cmbMacroSequence->currentIndex(), macroSelectorText(state_.ProjectData, m));
}

void frmMacro::cmdDeleteMacroClick()
{
    // The question comes before the macro is checked; a confirmed delete clears the macro's steps
    // and shows it again.
    if (!prompter().yesNo(LanguageText(1050) + QStringLiteral(" ?")))
        return;
    const int m = selectedMacro();
    if (m < 0)
        return;
    clearMacroSteps(state_.ProjectData, m);
    ShowMacro();
}

void frmMacro::cmdInfoClick()
{
    QString text = LanguageText(1056) + kCrLf + kCrLf;
    // The info text: 1056, a blank line, 1057 to 1069 one per line, and 1070 last with no line
    // break.
    for (int n = 1057; n <= 1069; ++n)
        text += LanguageText(n) + kCrLf;
    text += LanguageText(1070);
    prompter().info(text);
}

void frmMacro::cmdQuitClick()
{
    // OK marks the project modified whether or not anything changed.
    state_.ProjectModified = true;
    closeWindow(QDialog::Accepted);
}

void frmMacro::Command2Click()
{
    if (!prompter().yesNo(LanguageText(1071) + QStringLiteral(" ?")))
        return;
    // Puts back the data backed up at load, dropping every change made in the dialog.
    state_.ProjectData = state_.ProjectBackup;
    closeWindow(QDialog::Rejected);
}

QString frmMacro::chooseFileFor(const std::function<QString()>& choose) const
{
    // No file is asked for without a selected macro or with no chooser set; an empty path means
    // nothing is done.
    if (selectedMacro() < 0 || !choose)
        return {};
    return choose().trimmed();
}

void frmMacro::cmdExportClick()
{
    const QString path = chooseFileFor(chooseExportPath);
    if (path.isEmpty())
        return;
    const int m = selectedMacro();
    const auto i = static_cast<std::size_t>(m);
    QString reason;
    // On failure writeMacroFile gives its reason, which the message shows; both outcomes are
    // reported.
    if (writeMacroFile(path, state_.ProjectData.MacroRecord[i], state_.ProjectData.MacroExtension[i], &reason))
        prompter().ask(macroFileSaved(m, path));
    else
        prompter().ask(macroFileNotSaved(m, path, reason));
}

void frmMacro::cmdImportClick()
{
    const QString path = chooseFileFor(chooseImportPath);
    if (path.isEmpty())
        return;
    const int m = selectedMacro();
    // The file is read and judged once; the answer to the question cannot
    // change what is put in.
    const MacroFileContents file = readMacroFile(path);
    if (!file.ok()) {
        prompter().ask(macroFileRefusal(file, path));
        return;
    }
    if (!prompter().yesNo(LanguageText(1055) + QStringLiteral(" ?")))
        return;
    const auto i = static_cast<std::size_t>(m);
    // The file goes into the selected macro's record and extension, which are then shown.
    applyMacroFile(file, state_.ProjectData.MacroRecord[i], state_.ProjectData.MacroExtension[i]);
    ShowMacro();
}

void frmMacro::closeWindow(int result)
{
    // closing_ is set before done, so closeEvent lets the window close; the checksums are computed
    // from the data being kept, restored or not.
    closing_ = true;
    ComputeMacroCRC8s(state_.ProjectData);
    QDialog::done(result);
}

// Empty on purpose, so Escape, which calls reject, leaves the dialog open.
void frmMacro::reject()
{
    // Escape does not close the window: only OK and Cancel do.
}

void frmMacro::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar is ignored unless closeWindow started it.
    if (!closing_)
        event->ignore();
}

bool frmMacro::eventFilter(QObject* watched, QEvent* event)
{
    // Every key release stores the name, keys that change nothing included; the event is then
    // handled as usual.
    if (watched == txtMacroName && event->type() == QEvent::KeyRelease)
        txtMacroNameKeyUp();
    return QDialog::eventFilter(watched, event);
}

} // namespace ordel
