/*
 * Runs a two-port serial terminal dialog. Each port has lists for device, baud rate and parity,
 * and buttons to open, close and purge it. An open port's handle is kept in linkState(), and its
 * TerminalReceiver feeds a text model and a hex model, shown by two TerminalTextBox views inside
 * nested split panels. Commands go to the port chosen by the Option2 buttons. Layout and split
 * percentages are read from the settings on opening; unload, reached from done or the destructor,
 * closes both ports and stores the percentages once.
 */
#include "service/frm_test.h"

#include "app/settings_values.h"
#include "base/prompter.h"
#include "controls/register_tab.h"
#include "controls/split_panel.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "link/port_binding.h"
#include "link/port_settings.h"
#include "link/terminal_receiver.h"
#include "link/terminal_send_panel.h"
#include "link/terminal_view.h"
#include "model/project_state.h"
#include "controls/form_building.h"
#include "controls/twips.h"
#include "service/terminal_pictures.h"
#include "service/terminal_text_box.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace ordel {
namespace {

using form::itemName;
using form::button;
using form::label;
using form::make;
using form::place;
using form::setColours;

// Entry for a port number with no device behind it; openTerminalPort refuses any entry that starts
// with it.
const QString kAbsentPort = QStringLiteral("----");
// The text a port list entry stands for ("COM3:"), where its label differs.
constexpr int kEntryTextRole = Qt::UserRole + 1;

const QColor kPort1Colour(0, 0, 255);
const QColor kPort2Colour(255, 0, 0);

// A graphical option button: a push button that stays down while chosen.
QPushButton* optionButton(QWidget* parent, const QString& name, const QString& text, QButtonGroup* group, int id)
{
    QPushButton* b = button(parent, name, text);
    b->setCheckable(true);
    // The id is the button's index in its member array.
    group->addButton(b, id);
    return b;
}

QComboBox* dropDownList(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* c = make<QComboBox>(parent, name);
    c->setToolTip(toolTip);
    return c;
}

// The text a list's entry stands for: "COM3:" for a port shown with its
// device, else the entry's own text.
QString entryText(const QComboBox* list, int index)
{
    // An index outside the list, such as -1 for no selection, gives an empty text.
    if (index < 0 || index >= list->count())
        return {};
    const QVariant stored = list->itemData(index, kEntryTextRole);
    return stored.isValid() ? stored.toString() : list->itemText(index);
}

// A stored Boolean: "True" or "False" in any letter case, or a number (not
// 0 is True). Anything else reads as False.
bool parseBoolSetting(const QString& text)
{
    const QString t = text.trimmed();
    // Examples: "TRUE" and " true " give true, "-1" gives true, "0" and "yes" give false.
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool isNumber = false;
    const double value = t.toDouble(&isNumber);
    return isNumber && value != 0;
}

QString splitSection(int panel)
{
    // Settings sections SplitPanel1 to SplitPanel3, one per split panel, each with a Percent key.
    return QStringLiteral("SplitPanel%1").arg(panel);
}

void showCannotOpen(const QString& reason)
{
    QString text = LanguageText(1192) + QStringLiteral(" !");
    // With an empty reason, only the first line is shown.
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    prompter().error(text);
}

int32_t& terminalHandle(int port)
{
    // Port 2 selects the second handle and any other number the first. The reference lets callers
    // store a new handle.
    return port == 2 ? linkState().TerminalHandle2 : linkState().TerminalHandle1;
}

bool isOpenHandle(int32_t handle)
{
    // Both -1 and 0 count as no open port.
    return handle != -1 && handle != 0;
}

} // namespace

frmTest::frmTest(ProjectState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmTest"));
    setWindowTitle(QStringLiteral("Test Dalvo"));
    setFixedSize(twipsToPx(13860), twipsToPx(10620));

    // The controls are created before connectHandlers, which dereferences them.
    createPortArea();
    createViews();
    createControlRow();
    createSendPanel();
    connectHandlers();

    SetFormLanguage(this, QStringLiteral("frmTest"), LanguageId() == 0);
    for (QComboBox* parity : {Combo12, Combo13}) {
        parity->clear();
        // openTerminalPort passes on the first letter of the chosen parity entry, so N, O, E, M or
        // S.
        parity->addItems({QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"), QStringLiteral("Mark"),
                          QStringLiteral("Space")});
        parity->setCurrentIndex(0);
    }
    for (QComboBox* baud : {Combo8, Combo10}) {
        baud->clear();
        baud->addItems({QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                        QStringLiteral("57600"), QStringLiteral("4800")});
        // Index 0, 9600, is preselected; 4800 sits last in the list.
        baud->setCurrentIndex(0);
    }
    FillComPortCombo(Combo7);
    FillComPortCombo(Combo9);

    SplitPanel1->setControl1(txtRxAscii1);
    SplitPanel1->setControl2(txtRxHex1);
    SplitPanel2->setControl1(txtRxAscii2);
    SplitPanel2->setControl2(txtRxHex2);
    // SplitPanel3 divides the two port panels, and each of those divides its port's text and hex
    // views.
    SplitPanel3->setControl1(SplitPanel1);
    SplitPanel3->setControl2(SplitPanel2);
    loadLayoutSettings();

    Tab1->setTabCount(kSendTabCount);
    // Tabs are counted from 1.
    for (int t = 1; t <= kSendTabCount; ++t)
        Tab1->SetTabCaption(t, sendTabCaption(t));
    Tab1->setSelectTabIndex(1);
    SetupSendButtons();

    // Both ports start closed: their lists and open buttons enabled, their close and purge buttons
    // disabled.
    showPortOpen(1, false);
    showPortOpen(2, false);
    form::centreOnScreen(this);
}

frmTest::~frmTest()
{
    // unload does nothing if done has already run it.
    unload();
}

void frmTest::createPortArea()
{
    MainPic = make<QWidget>(this, QStringLiteral("MainPic"));
    place(MainPic, 0, 0, 13860, 6540);

    struct PortArea {
        int left;
        const char* caption;
        QColor colour;
    };
    const PortArea areas[2] = {{120, "Comport 1   (Dalvo-Com1 <-> PC)", kPort1Colour},
                               {7020, "Comport 2   (Dalvo-Com2 <-> PC)", kPort2Colour}};
    const char* const portTips[6] = {"Schnittstelle 1 öffnen",     "Schnittstelle 1 schliessen",
                                     "Schnittstelle 1 puffer löschen", "Schnittstelle 2 öffnen",
                                     "Schnittstelle 2 schliessen", "Schnittstelle 2  puffer löschen"};
    const QIcon icons[3] = {terminal_pictures::openPort(), terminal_pictures::closePort(),
                            terminal_pictures::purgePort()};
    for (int p = 0; p < 2; ++p) {
        const PortArea& a = areas[p];
        QLabel* caption = label(
            MainPic, p == 0 ? QStringLiteral("lblCom1Caption") : QStringLiteral("lblCom2Caption"),
            QString::fromUtf8(a.caption));
        setColours(caption, a.colour);
        place(caption, a.left, 60, 5400, 255);
        (p == 0 ? lblCom1Caption : lblCom2Caption) = caption;

        // Picture next to each port's lists, shown only while that port is closed.
        imgDoOpen[p] = make<QLabel>(MainPic, itemName("imgDoOpen", p));
        imgDoOpen[p]->setPixmap(terminal_pictures::portClosed(twipsToPx(270)));
        place(imgDoOpen[p], a.left, 375, 300, 300);

        QComboBox* port = dropDownList(MainPic, p == 0 ? QStringLiteral("Combo7") : QStringLiteral("Combo9"),
                                       QStringLiteral("PC-Com"));
        QComboBox* baud = dropDownList(MainPic, p == 0 ? QStringLiteral("Combo8") : QStringLiteral("Combo10"),
                                       QStringLiteral("Baudrate"));
        QComboBox* parity = dropDownList(MainPic, p == 0 ? QStringLiteral("Combo12") : QStringLiteral("Combo13"),
                                         QStringLiteral("Parity"));
        place(port, a.left + 360, 360, 2100, 315);
        place(baud, a.left + 2520, 360, 1050, 315);
        place(parity, a.left + 3630, 360, 1050, 315);
        for (QComboBox* list : {port, baud, parity}) {
            setColours(list, a.colour);
            // Named after the port and what it sets: "Comport 1 Baudrate".
            form::nameRowControl(list, QStringLiteral("Comport %1").arg(p + 1), list->toolTip());
        }
        (p == 0 ? Combo7 : Combo9) = port;
        (p == 0 ? Combo8 : Combo10) = baud;
        (p == 0 ? Combo12 : Combo13) = parity;

        for (int k = 0; k < 3; ++k) {
            // Buttons are numbered port by port: 0 to 2 open, close and purge port 1, and 3 to 5
            // do the same for port 2. cmdPort[4], for example, closes port 2.
            const int i = p * 3 + k;
            cmdPort[i] = button(MainPic, itemName("cmdPort", i), QString());
            cmdPort[i]->setIcon(icons[k]);
            cmdPort[i]->setIconSize(QSize(22, 22));
            cmdPort[i]->setToolTip(QString::fromUtf8(portTips[i]));
            form::setAccessibleName(cmdPort[i], cmdPort[i]->toolTip());
            place(cmdPort[i], a.left + 4800 + k * 540, 300, 480, 435);
        }
    }
}

void frmTest::createViews()
{
    SplitPanel3 = make<SplitPanel>(MainPic, QStringLiteral("SplitPanel3"));
    place(SplitPanel3, 120, 840, 13620, 4860);
    SplitPanel1 = make<SplitPanel>(SplitPanel3, QStringLiteral("SplitPanel1"));
    SplitPanel2 = make<SplitPanel>(SplitPanel3, QStringLiteral("SplitPanel2"));

    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    courier.setPointSizeF(9.75);
    // Single-byte text in a fixed-pitch font looks the same unshaped, and
    // shaping is much of what laying out received text costs.
    courier.setStyleStrategy(QFont::PreferNoShaping);
    // Builds one receive view; all four share the font and take their port's colour.
    auto view = [&](SplitPanel* panel, const char* name, const char* tip, const QColor& colour) {
        auto* box = make<TerminalTextBox>(panel, QString::fromLatin1(name));
        box->setFont(courier);
        box->setToolTip(QString::fromLatin1(tip));
        form::setAccessibleName(box, box->toolTip());
        setColours(box, colour);
        return box;
    };
    txtRxAscii1 = view(SplitPanel1, "txtRxAscii1", "Port 1", kPort1Colour);
    txtRxHex1 = view(SplitPanel1, "txtRxHex1", "Port1 hex", kPort1Colour);
    txtRxAscii2 = view(SplitPanel2, "txtRxAscii2", "Port 2", kPort2Colour);
    txtRxHex2 = view(SplitPanel2, "txtRxHex2", "Port 2 Hex", kPort2Colour);

    const std::array<TerminalTextBox*, 2> textBoxes{txtRxAscii1, txtRxAscii2};
    const std::array<TerminalTextBox*, 2> hexBoxes{txtRxHex1, txtRxHex2};
    for (int p = 0; p < 2; ++p) {
        // Each port has a text model and a hex model with their own maximum lengths, both owned by
        // the dialog. The receiver, numbered from 1, writes into both.
        rxText_[p] = new TerminalTextModel(TerminalTextModel::kTextViewMaxLength, this);
        rxHex_[p] = new TerminalTextModel(TerminalTextModel::kHexViewMaxLength, this);
        textBoxes[p]->setView(rxText_[p]);
        hexBoxes[p]->setView(rxHex_[p]);
        receiver_[p] = new TerminalReceiver(p + 1, rxText_[p], rxHex_[p], this);
    }
}

void frmTest::createControlRow()
{
    // QButtonGroup is exclusive by default, so at most one target button and one layout button
    // stay down.
    targetGroup_ = new QButtonGroup(this);
    windowGroup_ = new QButtonGroup(this);
    QFont bold = font();
    bold.setBold(true);
    const char* const targets[2] = {"Sende Comport 1", "Sende Comport 2"};
    for (int i = 0; i < 2; ++i) {
        Option2[i] = optionButton(MainPic, itemName("Option2", i), QString::fromLatin1(targets[i]), targetGroup_, i);
        Option2[i]->setFont(bold);
        setColours(Option2[i], i == 0 ? kPort1Colour : kPort2Colour);
        place(Option2[i], 120 + i * 1860, 5790, 1800, 420);
    }
    // Sending goes to port 1 until Option2[1] is chosen.
    Option2[0]->setChecked(true);

    cmdVersion = button(MainPic, QStringLiteral("cmdVersion"), QStringLiteral("Version ?"));
    place(cmdVersion, 3900, 5790, 1200, 420);

    const char* const layouts[2] = {"Fenster untereinander", "Fenster nebeneinander"};
    for (int i = 0; i < 2; ++i) {
        OptWindow[i] =
            optionButton(MainPic, itemName("OptWindow", i), QString::fromLatin1(layouts[i]), windowGroup_, i);
        place(OptWindow[i], 5280 + i * 2160, 5790, 2100, 420);
    }

    cmdSplitWindowStd =
        button(MainPic, QStringLiteral("cmdSplitWindowStd"), QStringLiteral("Fenstergröße zurück setzen"));
    cmdSplitWindowStd->setToolTip(QStringLiteral("allle Fenster auf 50%"));
    place(cmdSplitWindowStd, 9660, 5790, 2640, 420);

    cmdClose = button(MainPic, QStringLiteral("cmdClose"), QStringLiteral("Schliessen"));
    place(cmdClose, 12420, 5790, 1320, 420);

    lblInfoModul = label(MainPic, QStringLiteral("lblInfoModul"), QString());
    place(lblInfoModul, 120, 6270, 13620, 240);
}

void frmTest::connectHandlers()
{
    for (int i = 0; i < 6; ++i)
        connect(cmdPort[i], &QPushButton::clicked, this, [this, i] { cmdPortClick(i); });
    connect(cmdVersion, &QPushButton::clicked, this, &frmTest::cmdVersionClick);
    for (int i = 0; i < 2; ++i) {
        connect(OptWindow[i], &QPushButton::clicked, this, [this, i] { OptWindowClick(i); });
        connect(Option1[i], &QPushButton::clicked, this, [this, i] { Option1Click(i); });
    }
    connect(cmdSplitWindowStd, &QPushButton::clicked, this, &frmTest::cmdSplitWindowStdClick);
    // Closing goes through reject and so through done, which calls unload.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Each tab change calls SetupSendButtons again, as the constructor does for tab 1.
    connect(Tab1, &RegisterTab::TabClick, this, [this] { SetupSendButtons(); });
    for (int i = 0; i < static_cast<int>(cmdSend.size()); ++i)
        connect(cmdSend[i], &QPushButton::clicked, this, [this, i] { cmdSendClick(i); });
}

void frmTest::loadLayoutSettings()
{
    // The default "True" puts the views side by side when nothing is stored.
    mAlignVertical = parseBoolSetting(
        readTextSetting(QStringLiteral("TxtWindows"), QStringLiteral("AlignVertical"), QStringLiteral("True")));
    int percent[3] = {};
    // Each panel's percent defaults to 50.
    for (int k = 0; k < 3; ++k)
        percent[k] = readInt16Setting(splitSection(k + 1), QStringLiteral("Percent"), QStringLiteral("50"));
    applyLayout(mAlignVertical);
    SplitPanel1->setSplitPercent(percent[0]);
    SplitPanel2->setSplitPercent(percent[1]);
    SplitPanel3->setSplitPercent(percent[2]);
}

void frmTest::applyLayout(bool sideBySide)
{
    for (SplitPanel* panel : {SplitPanel1, SplitPanel2, SplitPanel3})
        panel->setHorizontalSplit(!sideBySide);
    mAlignVertical = sideBySide;
    OptWindow[sideBySide ? 1 : 0]->setChecked(true);
}

void frmTest::FillComPortCombo(QComboBox* list)
{
    setCursor(Qt::WaitCursor);
    // The selected index survives the refill. With one entry per port number, entry n - 1 stays on
    // COMn whether that port is present or not.
    const int selected = list->currentIndex();
    list->clear();
    for (int n = 1; n <= kPortListSize; ++n) {
        const QString portText = QStringLiteral("COM%1:").arg(n);
        // A port that reports a maximum baud rate above 0 is listed under comPortLabel(n) and
        // keeps its "COMn:" text in kEntryTextRole. Any other port gets kAbsentPort.
        if (GetComMaxBaud(portText) > 0) {
            list->addItem(comPortLabel(n));
            list->setItemData(list->count() - 1, portText, kEntryTextRole);
        } else {
            list->addItem(kAbsentPort);
        }
    }
    // If nothing was selected before, the first entry is chosen.
    list->setCurrentIndex(selected >= 0 ? selected : 0);
    unsetCursor();
}

int32_t frmTest::targetHandle() const
{
    // Option2[1] down means port 2; otherwise port 1, as the group starts.
    return Option2[1]->isChecked() ? linkState().TerminalHandle2 : linkState().TerminalHandle1;
}

void frmTest::cmdPortClick(int index)
{
    // index / 3 picks the port and index % 3 the action: index 5 is port 2, action 2, which is
    // purge.
    const int port = index < 3 ? 1 : 2;
    switch (index % 3) {
    case 0:
        openTerminalPort(port);
        break;
    case 1:
        closeTerminalPort(port);
        break;
    default:
        purgeTerminalPort(port);
        break;
    }
}

void frmTest::openTerminalPort(int port)
{
    QComboBox* portList = port == 1 ? Combo7 : Combo9;
    QComboBox* baudList = port == 1 ? Combo8 : Combo10;
    QComboBox* parityList = port == 1 ? Combo12 : Combo13;
    // Nothing happens unless both a port and a baud rate are chosen.
    if (portList->currentIndex() < 0 || baudList->currentIndex() < 0)
        return;
    const QString portText = entryText(portList, portList->currentIndex());
    if (portText.left(4) == kAbsentPort) {
        showCannotOpen({});
        return;
    }
    const QString parity = parityList->currentText();
    // Parity goes as its first letter: "Even" gives E, and an empty entry gives N.
    const QChar parityLetter = parity.isEmpty() ? QChar(u'N') : parity.at(0);
    const QString settings = portSettingsText(portText, baudList->currentText(), parityLetter);
    const int32_t handle = OpenComHandle(settings);
    // Stored even when it is -1, so the port counts as closed.
    terminalHandle(port) = handle;
    if (handle == -1) {
        showCannotOpen(LastErrorText());
        return;
    }
    // The receiver reads on its timer; being woken for every piece that
    // arrives in between would only cost time.
    comPort(handle)->collectOnArrival(false);
    showPortOpen(port, true);
    // Receiving starts only after the controls show the port as open.
    receiver_[index(port)]->TerminalReceive();
}

void frmTest::closeTerminalPort(int port)
{
    // The controls show the port as closed even when no handle is open.
    showPortOpen(port, false);
    int32_t& handle = terminalHandle(port);
    if (!isOpenHandle(handle))
        return;
    receiver_[index(port)]->stop();
    // The handle is reset to -1 only when the close succeeds. Otherwise it stays, and the port
    // still counts as open.
    if (CloseComHandle(handle))
        terminalHandle(port) = -1;
}

void frmTest::purgeTerminalPort(int port)
{
    // Clears the port's buffer and both of its views.
    PurgeComPort(terminalHandle(port));
    rxText_[index(port)]->clear();
    rxHex_[index(port)]->clear();
}

void frmTest::showPortOpen(int port, bool open)
{
    // first is the port's open button in cmdPort: 0 for port 1, 3 for port 2.
    const int first = port == 1 ? 0 : 3;
    for (QComboBox* list : port == 1 ? std::array{Combo7, Combo8, Combo12} : std::array{Combo9, Combo10, Combo13})
        list->setEnabled(!open);
    cmdPort[first]->setEnabled(!open);
    cmdPort[first + 1]->setEnabled(open);
    cmdPort[first + 2]->setEnabled(open);
    imgDoOpen[index(port)]->setVisible(!open);
}

void frmTest::sendToTarget(const QByteArray& command)
{
    const int32_t handle = targetHandle();
    // The warning comes before the empty-command check, so a send with no open target port always
    // warns.
    if (!isOpenHandle(handle)) {
        prompter().warn(LanguageText(1191) + QStringLiteral(" !"));
        return;
    }
    if (command.isEmpty())
        return;
    // A write lets other handlers run; closing the terminal meanwhile ends it
    // without a message.
    if (WriteComString(handle, command + '\r') == 0 && !unloaded_) {
        const QString reason = LastErrorText();
        // An empty error text falls back to a fixed two-language message.
        prompter().error(reason.isEmpty() ? QStringLiteral("Senden fehlgeschlagen\r\nSending failed") : reason);
    }
}

void frmTest::cmdVersionClick()
{
    if (mButtonsBusy)
        return;
    sendToTarget(QByteArrayLiteral("V"));
}

void frmTest::OptWindowClick(int index)
{
    applyLayout(index == 1);
    MainPic->update();
    update();
    // Stored as "True" or "False", which parseBoolSetting reads back.
    writeTextSetting(QStringLiteral("TxtWindows"), QStringLiteral("AlignVertical"),
                     mAlignVertical ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmTest::cmdSplitWindowStdClick()
{
    // All three panels go back to 50 percent. The layout then switches to side by side, as a click
    // on OptWindow[1] would, and that choice is stored.
    for (SplitPanel* panel : {SplitPanel3, SplitPanel2, SplitPanel1})
        panel->setSplitPercent(50);
    OptWindowClick(1);
}

void frmTest::done(int result)
{
    // Ports are closed and the layout stored before the dialog ends, whichever way done is
    // reached.
    unload();
    QDialog::done(result);
}

void frmTest::unload()
{
    if (unloaded_)
        return;
    // Set first, so a second call, from the destructor after done, does nothing. sendToTarget also
    // reads this flag to skip its error message once the dialog is unloading.
    unloaded_ = true;
    closeTerminalPort(1);
    closeTerminalPort(2);
    const std::array<SplitPanel*, 3> panels{SplitPanel1, SplitPanel2, SplitPanel3};
    // Panel k stores its percent in section SplitPanel(k+1), the same sections loadLayoutSettings
    // reads.
    for (int k = 0; k < 3; ++k)
        writeTextSetting(splitSection(k + 1), QStringLiteral("Percent"), QString::number(panels[k]->SplitPercent()));
}

} // namespace ordel
