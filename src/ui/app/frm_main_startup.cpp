#include "app/frm_main.h"

#include "app/locked_combo_box.h"
#include "app/picture_button.h"
#include "app/settings_values.h"
#include "base/prompter.h"
#include "controls/form_building.h"
#include "link/com_port.h"
#include "link/connection_controls.h"
#include "model/project_state.h"
#include "text/form_language.h"
#include "text/language_file.h"
#include "text/language_text.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVersionNumber>

namespace ordel {
namespace {

// The module's one-letter codes are the first characters of these texts;
// the lists carry them as item data and are searched by them, so the order
// and the texts are fixed.
const QStringList& baudRateTexts()
{
    static const QStringList texts = {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                                      QStringLiteral("57600"), QStringLiteral("4800")};
    return texts;
}

const QStringList& parityTexts()
{
    static const QStringList texts = {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"),
                                      QStringLiteral("Mark"), QStringLiteral("Space")};
    return texts;
}

void fillCodeList(QComboBox* list, const QStringList& texts)
{
    list->clear();
    for (const QString& text : texts)
        list->addItem(text, int(text.at(0).unicode()));
    list->setCurrentIndex(0);
}

QString versionCaption()
{
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(ORDEL_VERSION));
    return QStringLiteral("Version %1.%2.%3").arg(version.majorVersion()).arg(version.minorVersion()).arg(version.microVersion());
}

QString busyNotice()
{
    return QStringLiteral("Bitte warten, bis der laufende Vorgang beendet ist / "
                          "Please wait until the running operation has finished !");
}

} // namespace

void frmMain::nameControls()
{
    // Buttons that show only a picture are named for screen readers after
    // what the window says about them: their tooltip, or the row they stand
    // in with their place in it.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ui.cmdRecentFileList, ui.CmdFileInfo})
        b->setAccessibleName(b->text().trimmed().isEmpty() ? b->toolTip() : b->text());
    for (std::size_t k = 0; k < ui.chkEcho.size(); ++k) {
        const QLabel* row = k <= 2 ? ui.Label3 : ui.Label6;
        const std::size_t place = k <= 2 ? k + 1 : k - 2;
        ui.chkEcho[k]->setAccessibleName(row->text().trimmed() + QLatin1Char(' ') + QString::number(place));
    }
    // The lists, boxes and scroll bars after the labels over or beside them.
    const std::pair<QWidget*, const QLabel*> labelled[] = {
        {ui.listIR, ui.lblCapIR},         {ui.listRS232, ui.lblCapRs232},   {ui.listMacro, ui.lblCapMacro},
        {ui.listLan, ui.Label4},          {ui.txtAdrArea, ui.lblAdrArea},   {ui.VSAdrArea, ui.lblAdrArea},
        {ui.txtAdrLine, ui.lblAdrLine},   {ui.VSAdrLine, ui.lblAdrLine},    {ui.Combo1, ui.lblCom[0]},
        {ui.Combo2, ui.lblCom[1]},        {ui.Combo3, ui.lblCom[2]},        {ui.Combo5, ui.lblBaudCom[0]},
        {ui.Combo6, ui.lblBaudCom[1]},    {ui.Combo7, ui.lblBaudCom[2]},    {ui.Combo8, ui.lblBaudCom[3]}};
    for (const auto& [control, label] : labelled)
        form::setAccessibleName(control, form::nameOf(label));
    form::setAccessibleName(ui.listEIB, ui.cmdEIBEdit->text().trimmed());
    // Label item 3 stands over the lock time of output 1, items 0 to 2 over
    // those of outputs 2 to 4.
    const std::size_t labelOfOutput[] = {3, 0, 1, 2};
    for (std::size_t m = 0; m < ui.cmbDelayRelay.size(); ++m)
        form::nameRowControl(ui.cmbDelayRelay[m], form::nameOf(ui.Label1), form::nameOf(ui.lblDelayRelay[labelOfOutput[m]]));
}

bool frmMain::startUp()
{
    ProjectState& state = projectState();

    // 1. Nothing runs, nothing is unsaved.
    mTransferBusy = false;
    mFactoryBusy = false;
    state.ProjectModified = false;

    // 2. The language menu reads only the language file's first line.
    SetLanguageMenu();

    // 3, 4. The chosen language; the loading falls back to the built-in texts
    // (language 0) when that language cannot be used.
    setLanguageId(readInt16Setting(QStringLiteral("Language"), QStringLiteral("ID"), QStringLiteral("2")));
    if (LanguageId() != 0)
        LoadLanguageFile(LanguageId());

    // 5. The window's texts; the built-in ones bring the messages with them.
    SetFormLanguage(this, QStringLiteral("frmMain"), LanguageId() == 0);
    nameControls();

    // 6. No list selection, the module link closed.
    state.SelectedIrIndex = 0;
    state.SelectedUserCmdIndex = 0;
    state.SelectedMacroIndex = 0;
    state.SelectedKnxFunction = 0;
    ClosePort();

    // 7, 8.
    NewProjectDefaults();
    ui.lblVersionInfo->setText(versionCaption());

    // 9.
    RecentFiles.load();
    UpdateRecentFileMenu();

    // 10. A screen both narrower and lower than 1024 x 768 gets the offer to
    // end the program before the window is shown.
    const QSize screen = hooks.screenSize ? hooks.screenSize() : QSize();
    if (screen.isValid() && screen.width() < 1024 && screen.height() < 768) {
        const MsgAnswer answer = prompter().ask(
            {LanguageText(1157) + QStringLiteral(" !\r\n") + LanguageText(1158) + QStringLiteral(" ?"),
             MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes, {}});
        if (answer == MsgAnswer::Yes)
            return false;
    }

    // 11-15. Fill the lists without taking the fill for the user's choice.
    mSuppressEvents = true;
    fillPortSettingLists();
    // Ports that exist but cannot be used show as absent; the search names
    // why.
    FillComPortList(portPanel(), portPanel().Combo1());
    fillLockTimeLists();
    ShowModuleSettings();
    RefreshMainLists();
    mSuppressEvents = false;

    // 16, 17.
    EnableTransferControls(portPanel(), false);
    setCustomerButtonsVisible(readInt16Setting(QStringLiteral("Options"), QStringLiteral("Pendrel"), QStringLiteral("0")) == 1);
    return true;
}

void frmMain::fillPortSettingLists()
{
    fillCodeList(ui.Combo2, baudRateTexts());
    fillCodeList(ui.Combo3, parityTexts());
    fillCodeList(ui.Combo5, baudRateTexts());
    fillCodeList(ui.Combo6, parityTexts());
    fillCodeList(ui.Combo7, baudRateTexts());
    fillCodeList(ui.Combo8, parityTexts());
}

void frmMain::fillLockTimeLists()
{
    for (QComboBox* list : ui.cmbDelayRelay) {
        list->clear();
        for (int seconds = 0; seconds <= 60; ++seconds)
            list->addItem(QStringLiteral("    %1 sek").arg(seconds), seconds);
        // The settings panel selects the stored lock time.
        list->setCurrentIndex(-1);
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (ended_) {
        event->accept();
        return;
    }
    if (inShutDown_) {
        event->ignore();
        return;
    }
    // Closing under a running search, read-out, transfer or factory run
    // would leave the module half written and the run without its window.
    if (linkOperationRunning()) {
        prompter().info(busyNotice());
        event->ignore();
        return;
    }
    inShutDown_ = true;
    const bool mayEnd = shutDown();
    inShutDown_ = false;
    if (!mayEnd) {
        event->ignore();
        return;
    }
    ended_ = true;
    event->accept();
    if (hooks.endProcess)
        hooks.endProcess();
}

bool frmMain::shutDown()
{
    ProjectState& state = projectState();

    // 1. The recent files are stored even when the user stays.
    RecentFiles.store();

    // 2.
    const MsgAnswer quit = prompter().ask(
        {LanguageText(1165) + QStringLiteral(" ?"), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes, {}});
    if (quit != MsgAnswer::Yes)
        return false;

    // 3. A modified project is offered the save dialog. A save that fails
    // keeps the program running, so that the changes are not lost; a
    // cancelled dialog is the user's choice to go without saving.
    if (state.ProjectModified) {
        if (cmdLoadSaveClick(1) == SaveOutcome::Failed)
            return false;
    }
    // Stored again so that the file just saved is in the list at the next
    // start.
    RecentFiles.store();

    // 4-6.
    if (hooks.autoSaveProject)
        hooks.autoSaveProject();
    ClosePort();
    writeTextSetting(QStringLiteral("Current Programm Exit"), QStringLiteral("Value"), QStringLiteral("TRUE"));
    return true;
}

} // namespace ordel
