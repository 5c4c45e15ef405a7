/*
 * Dialog for a network module's settings, with two tabs. One tab writes the factory LAN settings
 * over the module link; the other holds console fields that a ConsoleDialogue fills and reads
 * through this dialog. Form_Load fills the lists, puts the project's NetworkSettings into the
 * factory fields and keeps a copy for comparison. The module operations and a busy console count
 * as running operations; while one runs, the operation buttons return at once and a close is
 * deferred until operationEnded. unload stores the fields back, saves the password-hiding check
 * boxes, disconnects the console and marks the project modified if the settings changed.
 */
#include "network/frm_lan.h"

#include "app/settings_values.h"
#include "base/cp1252.h"
#include "base/prompter.h"
#include "controls/form_building.h"
#include "controls/register_tab.h"
#include "link/com_port.h"
#include "link/lan_factory_commands.h"
#include "link/lan_factory_reset.h"
#include "link/link_state.h"
#include "model/factory_login.h"
#include "model/project_state.h"
#include "model/text_helpers.h"
#include "net/blank_trim.h"
#include "net/console_settings.h"
#include "net/console_settings_display.h"
#include "net/lan_settings_store.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace ordel {
namespace {

// Settings sections that record whether each password pair is shown hidden.
const QString kFactoryPasswordHidden = QStringLiteral("Password Hidden 1");
const QString kConsolePasswordHidden = QStringLiteral("Password Hidden 2");
const QString kValue = QStringLiteral("Value");

// Empties a list and its edit text, fills it and selects an entry (-1:
// none; an editable box then shows nothing).
void fill(QComboBox* box, const QStringList& entries, int selected = -1)
{
    box->clear();
    if (box->isEditable())
        box->setEditText({});
    box->addItems(entries);
    box->setCurrentIndex(selected);
    // With no entry selected, the edit text is emptied again, so an editable box really shows
    // nothing after entries were added.
    if (box->isEditable() && selected < 0)
        box->setEditText({});
}

// Selects the entry of exactly that text; any other text keeps the selection.
void selectEntry(QComboBox* box, const QString& entry)
{
    // An empty text leaves the selection that fill set.
    if (entry.isEmpty())
        return;
    const int index = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}

void showHidden(QCheckBox* box, std::initializer_list<QLineEdit*> fields)
{
    // A checked box means hidden, so the fields show password dots.
    for (QLineEdit* f : fields)
        f->setEchoMode(box->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
}

void readCheckSetting(QCheckBox* box, const QString& section)
{
    box->setChecked(readInt16Setting(section, kValue, QStringLiteral("1")) != 0);
}

void writeCheckSetting(const QCheckBox* box, const QString& section)
{
    writeTextSetting(section, kValue, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// A stored value as a field shows it: without the record's padding, so that
// the screen's own checks accept every value it stored.
template <std::size_t N>
QString trimmed(const FixedText<N>& field)
{
    return fromCp1252(ShownFieldText(field));
}

void setLog(QPlainTextEdit* view, const QByteArray& text)
{
    QString shown = fromCp1252(text);
    // CR LF pairs become single newlines for the text view.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    view->setPlainText(shown);
    // Scrolling to the maximum after the text is set keeps the newest lines in view.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
}

// The standard values into a set of fields: IP mode (a list), address,
// mask, gateway and port (editable lists), user name, password and its
// repetition; the login is the setting of the module's factory login.
void putStandardValues(const std::array<QComboBox*, 5>& lists, const std::array<QLineEdit*, 3>& login)
{
    const FactoryLogin standard = factoryLogin();
    // The entries are IP mode, address, mask, gateway and port, in that order; both callers pass
    // their lists this way.
    lists[0]->setCurrentIndex(0);
    lists[1]->setEditText(QStringLiteral("192.168.112.185"));
    lists[2]->setEditText(QStringLiteral("255.255.255.0"));
    lists[3]->setEditText(QStringLiteral("192.168.1.1"));
    lists[4]->setEditText(QStringLiteral("6001"));
    login[0]->setText(fromCp1252(standard.user));
    login[1]->setText(fromCp1252(standard.password));
    // The password also goes into its repetition, so the pair matches.
    login[2]->setText(fromCp1252(standard.password));
}

void warnTitled(const QString& title, const QString& text)
{
    prompter().ask({text, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, title});
}

} // namespace

frmLAN::frmLAN(ProjectState& state, std::function<bool()> autoSave, QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::MSWindowsFixedSizeDialogHint)
    , state_(state)
    , autoSave_(std::move(autoSave))
{
    createControls();
    // Created only after createControls, since it is handed this dialog and works on its fields.
    console = new ConsoleDialogue(*this, this);
    Form_Load();
}

frmLAN::~frmLAN() = default;

void frmLAN::Form_Load()
{
    SetFormLanguage(this, QStringLiteral("frmLAN"), LanguageId() == 0);
    nameControls();
    // autoSave_ is optional; when present, it runs before any field is filled.
    if (autoSave_)
        autoSave_();
    RegisterTab1->setTabCount(2);
    RegisterTab1->SetTabCaption(1, QStringLiteral("LAN Factory Brisel"));
    RegisterTab1->SetTabCaption(2, QStringLiteral("LAN Config Kesto"));
    // The dialog opens on tab 1, with the same frame visibility that RegisterTab1TabClick(1) sets.
    frameRS232->setVisible(true);
    frameQUILLControl->setVisible(false);
    readCheckSetting(chkFactoryPassword, kFactoryPasswordHidden);
    // Calling the click handlers applies the restored check states to the password fields.
    chkFactoryPasswordClick();
    readCheckSetting(chkPassword, kConsolePasswordHidden);
    chkPasswordClick();
    // fillLists must run before the stored values are shown, because fill clears each list's edit
    // text and would erase values set earlier.
    fillLists();

    const NetworkSettings& n = state_.ProjectData.NetworkSettings;
    // unload compares this copy with the settings at closing to decide whether the project counts
    // as modified.
    atLoad_ = n;
    txtFactoryUsername->setText(trimmed(n.FactoryUser));
    txtFactoryPassword->setText(trimmed(n.FactoryPassword));
    txtFactoryPassword2->setText(trimmed(n.FactoryPassword));
    Combo1->setEditText(trimmed(n.FactoryIp));
    Combo2->setEditText(trimmed(n.FactoryMask));
    Combo3->setEditText(trimmed(n.FactoryGateway));
    Combo4->setEditText(trimmed(n.FactoryPort));
    // Combo5 has only entries 0 and 1; any other stored mode keeps the entry 0 that fillLists
    // selected.
    if (n.FactoryIpMode == 0 || n.FactoryIpMode == 1)
        Combo5->setCurrentIndex(n.FactoryIpMode);

    const LinkState& link = linkState();
    // A handle of -1 means the module link is closed: the factory write button is disabled and the
    // warning label shows.
    const bool linkClosed = link.ModuleComHandle == -1;
    cmdZEVLANFactory->setEnabled(!linkClosed);
    lblWARN->setVisible(linkClosed);
    txtQUILL10IPAddress->setText(trimmed(n.FactoryIp));
    // Reset needs an open link and a module version above 3.
    cmdLANFactoryReset->setEnabled(moduleLinkOpen() && link.ModuleVersionNumber > 3);
}

void frmLAN::fillLists()
{
    const NetworkSettings& n = state_.ProjectData.NetworkSettings;
    // The fixed lists preselect the entry given as the third argument: DHCP for the IP mode, entry
    // 3 of the baud rates, and entry 0 elsewhere.
    fill(cboIPmode, {QStringLiteral("Static IP"), QStringLiteral("DHCP")}, 1);
    fill(cboHostmode, {QStringLiteral("TCP Server"), QStringLiteral("TCP Client"), QStringLiteral("TCP Server/Client")},
         0);
    fill(cboBaudrate,
         {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
          QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")},
         3);
    fill(cboParity, {QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd")}, 0);
    fill(cboFlowCntl, {QStringLiteral("None"), QStringLiteral("Hardware")}, 0);
    fill(cboDTR, {QStringLiteral("Always HIGH"), QStringLiteral("Always LOW"), QStringLiteral("Show TCP")}, 0);
    fill(cboDSR, {QStringLiteral("None"), QStringLiteral("Accept TCP"), QStringLiteral("Open/close TCP")}, 0);
    // The address, mask and gateway lists offer the project's stored value first. Without a
    // selected entry, their edit text stays empty until FillData or the standard values set it.
    fill(cboIPaddress,
         {trimmed(n.FactoryIp), QStringLiteral("192.168.112.185"), QStringLiteral("192.168.112.48"),
          QStringLiteral("192.168.112.180"), QStringLiteral("192.168.178.25"), QStringLiteral("192.168.178.1")});
    fill(cboSubnetmask, {trimmed(n.FactoryMask), QStringLiteral("255.255.255.0")});
    fill(cboGateway, {trimmed(n.FactoryGateway), QStringLiteral("192.168.1.1")});
    fill(cboAllowedIP, {QStringLiteral("0.0.0.0")});
    fill(cboAllowedMask, {QStringLiteral("255.255.255.0")});
    fill(cboDestIP, {QStringLiteral("192.168.112.37")});
    fill(cboLocalport, {QStringLiteral("6001")});
    fill(cboDestport, {QStringLiteral("6001")});
    fill(cboCyclicCI, {QStringLiteral("1")});
    fill(cboInactivity, {QStringLiteral("300"), QStringLiteral("0")});
    fill(cboIntCharTimeout, {QStringLiteral("50")});
    fill(Combo1,
         {QStringLiteral("192.168.112.185"), QStringLiteral("192.168.112.48"), QStringLiteral("192.168.112.180")});
    fill(Combo2, {QStringLiteral("255.255.255.0")});
    fill(Combo3, {QStringLiteral("192.168.1.1")});
    fill(Combo4, {QStringLiteral("6001")});
    fill(Combo5, {QStringLiteral("Static IP"), QStringLiteral("DHCP")}, 0);
}

LanFactoryFields frmLAN::factoryFields() const
{
    LanFactoryFields f;
    f.ip = Combo1->currentText();
    f.mask = Combo2->currentText();
    f.gateway = Combo3->currentText();
    f.port = Combo4->currentText();
    f.ipMode = Combo5->currentIndex();
    f.user = txtFactoryUsername->text();
    f.password = txtFactoryPassword->text();
    f.password2 = txtFactoryPassword2->text();
    return f;
}

void frmLAN::showFactoryFields(const LanFactoryFields& f)
{
    Combo1->setEditText(f.ip);
    Combo2->setEditText(f.mask);
    Combo3->setEditText(f.gateway);
    Combo4->setEditText(f.port);
}

// Besides the counter of this dialog's module exchanges, a busy console also counts as a running
// operation.
bool frmLAN::operationRunning() const { return operations_ > 0 || console->busy(); }

void frmLAN::operationEnded()
{
    // Each ++operations_ must be matched by exactly one call here. A close requested meanwhile is
    // carried out once nothing runs any more.
    --operations_;
    if (closeRequested_ && !operationRunning()) {
        closeRequested_ = false;
        close();
    }
}

void frmLAN::cmdZEVLANFactoryClick()
{
    // One exchange with the module at a time: the other operation's button
    // acts between its polls.
    if (operationRunning())
        return;
    LanFactoryFields f = factoryFields();
    const std::optional<FieldWarning> problem = CheckLanFactoryFields(f);
    // The fields are shown back before the result is tested, so they show f as the check left it
    // even when a warning follows.
    showFactoryFields(f);
    if (problem) {
        warnTitled(problem->title, problem->text);
        return;
    }
    if (!prompter().yesNo(lanFactoryQuestion()))
        return;

    ++operations_;
    // The buttons get back the states they had before, not forced on, because Form_Load may have
    // disabled either.
    const bool factoryWasOn = cmdZEVLANFactory->isEnabled();
    const bool resetWasOn = cmdLANFactoryReset->isEnabled();
    cmdZEVLANFactory->setEnabled(false);
    cmdLANFactoryReset->setEnabled(false);
    lblFactoryBusy->show();
    // repaint draws the busy label immediately instead of waiting for the event loop.
    lblFactoryBusy->repaint();

    QString failedField;
    // The first failure decides the message: writing the values, with failedField naming the
    // field, then the factory command. The settings are stored and summarised only when both
    // succeed.
    if (!WriteLanSettings(toCp1252(f.ip), toCp1252(f.mask), toCp1252(f.gateway), toCp1252(f.port),
                          static_cast<int16_t>(f.ipMode), toCp1252(f.user), toCp1252(f.password), failedField)) {
        prompter().warn(lanFactoryValuesFailedText(failedField));
    } else if (!LanFactoryCommand()) {
        prompter().warn(lanFactoryNotDoneText());
    } else {
        StoreSettings();
        prompter().info(lanFactorySummary(factoryFields()));
    }

    cmdZEVLANFactory->setEnabled(factoryWasOn);
    cmdLANFactoryReset->setEnabled(resetWasOn);
    lblFactoryBusy->hide();
    // operationEnded comes last, so a deferred close finds the buttons and label already restored.
    operationEnded();
}

void frmLAN::cmdLANFactoryResetClick()
{
    if (operationRunning())
        return;
    ++operations_;
    // Reset is disabled during the question and the exchange, then enabled again whatever its
    // state was before.
    cmdLANFactoryReset->setEnabled(false);
    if (prompter().yesNo(QStringLiteral("LAN Factory Reset ?"))) {
        if (LanFactoryReset())
            prompter().info(QStringLiteral("INFO: LAN Factory Reset OK"));
        else
            prompter().warn(QStringLiteral("ERROR: LAN Factory Reset "));
    }
    cmdLANFactoryReset->setEnabled(true);
    operationEnded();
}

void frmLAN::cmdStdValueClick()
{
    putStandardValues({Combo5, Combo1, Combo2, Combo3, Combo4},
                      {txtFactoryUsername, txtFactoryPassword, txtFactoryPassword2});
}

void frmLAN::chkFactoryPasswordClick() { showHidden(chkFactoryPassword, {txtFactoryPassword, txtFactoryPassword2}); }

std::optional<QString> frmLAN::searchModule()
{
    if (!openLanSearch)
        return std::nullopt;
    QString found = openLanSearch(this);
    // Without a search hook, or when the result is only blanks, no value is returned and the
    // caller's field stays unchanged.
    if (trimBlanks(found).isEmpty())
        return std::nullopt;
    return found;
}

void frmLAN::cmdFindQuillClick()
{
    if (const std::optional<QString> found = searchModule())
        Combo1->setEditText(*found);
}

void frmLAN::cmdQuitClick()
{
    // Quit marks the project modified in every case, apart from unload's own comparison.
    state_.ProjectModified = true;
    close();
}

void frmLAN::Command1Click()
{
    if (const std::optional<QString> found = searchModule())
        txtQUILL10IPAddress->setText(*found);
}

void frmLAN::cmdStdValue2Click()
{
    putStandardValues({cboIPmode, cboIPaddress, cboSubnetmask, cboGateway, cboLocalport},
                      {txtUserID, txtPassword, txtPassword2});
    // The console standard values also set inactivity to 0, one of cboInactivity's entries.
    cboInactivity->setEditText(QStringLiteral("0"));
}

void frmLAN::chkPasswordClick() { showHidden(chkPassword, {txtPassword, txtPassword2}); }

void frmLAN::chkPPPOEPasswordClick() { showHidden(chkPPPOEPassword, {txtPPPOEPassword, txtPPPOEPassword2}); }

void frmLAN::RegisterTab1TabClick(int CurrentTabIndex)
{
    // Only tab indexes 1 and 2 exist; any other index is ignored.
    if (CurrentTabIndex != 1 && CurrentTabIndex != 2)
        return;
    frameRS232->setVisible(CurrentTabIndex == 1);
    frameQUILLControl->setVisible(CurrentTabIndex == 2);
    frameRS232->repaint();
    frameQUILLControl->repaint();
}

void frmLAN::StoreSettings()
{
    // Both field sets go to StoreLanSettings, together with the console's consoleValuesKnown()
    // flag.
    StoreLanSettings(state_.ProjectData.NetworkSettings, factoryFields(), consoleFields(),
                     console->consoleValuesKnown());
}

void frmLAN::FillData()
{
    // Fixed-choice lists change only when the shown text matches an entry exactly, while editable
    // lists take any text.
    const ConsoleSettingsDisplay d = consoleSettingsDisplay(consoleSettings());
    lblIPaddress->setText(d.lblIPaddress);
    lblSerialnumber->setText(d.lblSerialnumber);
    lblFirmwareRev->setText(d.lblFirmwareRev);
    lblEthernetAddress->setText(d.lblEthernetAddress);
    txtUserID->setText(d.txtUserID);
    txtPassword->setText(d.txtPassword);
    // The password repetition gets the same text, so the pair matches.
    txtPassword2->setText(d.txtPassword);
    txtDevicename->setText(d.txtDevicename);
    selectEntry(cboHostmode, d.cboHostmode);
    cboLocalport->setEditText(d.cboLocalport);
    cboDestIP->setEditText(d.cboDestIP);
    cboDestport->setEditText(d.cboDestport);
    cboCyclicCI->setEditText(d.cboCyclicCI);
    cboInactivity->setEditText(d.cboInactivity);
    selectEntry(cboIPmode, d.cboIPmode);
    cboIPaddress->setEditText(d.cboIPaddress);
    cboSubnetmask->setEditText(d.cboSubnetmask);
    cboGateway->setEditText(d.cboGateway);
    cboAllowedIP->setEditText(d.cboAllowedIP);
    cboAllowedMask->setEditText(d.cboAllowedMask);
    txtPPPOEUser->setText(d.txtPPPOEUser);
    txtPPPOEPassword->setText(d.txtPPPOEPassword);
    txtPPPOEPassword2->setText(d.txtPPPOEPassword);
    selectEntry(cboBaudrate, d.cboBaudrate);
    selectEntry(cboParity, d.cboParity);
    selectEntry(cboFlowCntl, d.cboFlowCntl);
    selectEntry(cboDTR, d.cboDTR);
    selectEntry(cboDSR, d.cboDSR);
    cboIntCharTimeout->setEditText(d.cboIntCharTimeout);
}

bool frmLAN::unload()
{
    // After a completed unload, later calls return true at once, so the close and reject paths
    // store and disconnect only once.
    if (unloaded_)
        return true;
    // While an operation runs, the close is refused but remembered; operationEnded closes the
    // dialog afterwards.
    if (operationRunning()) {
        closeRequested_ = true;
        return false;
    }
    unloaded_ = true;
    StoreSettings();
    writeCheckSetting(chkFactoryPassword, kFactoryPasswordHidden);
    writeCheckSetting(chkPassword, kConsolePasswordHidden);
    console->Disconnect();
    // The fields were stored just above, so this comparison with the load-time copy includes this
    // session's edits.
    if (!(state_.ProjectData.NetworkSettings == atLoad_))
        state_.ProjectModified = true;
    return true;
}

void frmLAN::closeEvent(QCloseEvent* event)
{
    if (!unload()) {
        // Ignoring the event keeps the dialog open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmLAN::reject()
{
    // Reject goes through the same unload; when unload refuses, the dialog stays open.
    if (unload())
        QDialog::reject();
}

ConsoleFields frmLAN::consoleFields()
{
    ConsoleFields f;
    f.user = txtUserID->text();
    f.password = txtPassword->text();
    f.password2 = txtPassword2->text();
    f.ipMode = cboIPmode->currentIndex();
    f.address = cboIPaddress->currentText();
    f.mask = cboSubnetmask->currentText();
    f.gateway = cboGateway->currentText();
    f.hostMode = cboHostmode->currentIndex();
    f.localPort = cboLocalport->currentText();
    f.inactivity = cboInactivity->currentText();
    return f;
}

QString frmLAN::consoleAddress() { return txtQUILL10IPAddress->text(); }

QString frmLAN::consolePort() { return txtQUILL10Port->text(); }

void frmLAN::setStatusLine(const QString& text, bool good)
{
    lblTCPIP->setText(text);
    // Green for a good status, red otherwise.
    form::setTextColour(lblTCPIP, good ? QColor(0, 200, 0) : QColor(200, 0, 0));
}

void frmLAN::showConnected(bool connected)
{
    for (std::size_t i = 1; i < cmdQuill10.size(); ++i)
        cmdQuill10[i]->setEnabled(connected);
    // Entry 0, together with the address and port fields, is enabled only while disconnected;
    // every other entry only while connected.
    cmdQuill10[0]->setEnabled(!connected);
    txtQUILL10IPAddress->setEnabled(!connected);
    txtQUILL10Port->setEnabled(!connected);
}

void frmLAN::showBusy(bool busy)
{
    lblTCPIPBusy->setVisible(busy);
    lblTCPIPBusy->repaint();
}

void frmLAN::showLog(const QByteArray& text) { setLog(Text3, text); }

void frmLAN::showListing(const QByteArray& text) { setLog(Text4, text); }

void frmLAN::resetConsoleAddress()
{
    // Puts the project's stored factory address back into the console address field.
    txtQUILL10IPAddress->setText(trimmed(state_.ProjectData.NetworkSettings.FactoryIp));
}

void frmLAN::showErrorCaption() { setWindowTitle(QStringLiteral("Error")); }

} // namespace ordel
