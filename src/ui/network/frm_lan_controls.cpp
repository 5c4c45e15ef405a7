/*
 * Builds every control of the network module screen and places each at a fixed pixel rectangle on
 * a screen of fixed size. The factory group and the OK button fill the visible area. The console
 * panel, its two log views and four hidden frames of further listing fields lie beyond the right
 * or bottom edge, out of view and out of keyboard reach. createControls runs the three builders
 * and then installs the key filters, which need every field to exist. nameControls ties the fields
 * to the labels created here by object name, so it must run after createConsolePanel. Each builder
 * also connects its own buttons to the handlers.
 */
#include "network/frm_lan.h"

#include "app/picture_button.h"
#include "app/pictures.h"
#include "app/settings_values.h"
#include "base/cp1252.h"
#include "controls/form_building.h"
#include "controls/register_tab.h"
#include "controls/twips.h"
#include "model/factory_login.h"
#include "net/lan_field_checks.h"
#include "network/lan_key_filter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ordel {
namespace {

// The visible client area; everything of the console lies beyond its right
// edge.
constexpr int kClientWidth = twipsToPx(8715);
// The screen is fixed to this size in createControls. So anything placed at x >= kClientWidth or y
// >= kClientHeight exists and can be filled, but is never seen.
constexpr int kClientHeight = twipsToPx(5550);

// Rows of label and field.
constexpr int kRowHeight = 28;

// Blue is for the factory captions. Red is for the warning, busy and "need for login" labels.
const QColor kBlue(0, 0, 192);
const QColor kRed(200, 0, 0);

// Puts a control at a pixel rectangle: the screen's places are in pixels.
template <class W>
W* at(W* w, const QRect& place)
{
    // Sets the place and returns the same pointer with its type kept, so a control can be made,
    // placed and stored in one expression.
    w->setGeometry(place);
    return w;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    return at(form::label(parent, name, text), place);
}

QComboBox* comboBox(QWidget* parent, const QString& name, const QRect& place, bool editable)
{
    // Editable combos get NoInsert, so pressing Enter leaves the typed text in the field without
    // adding it to the drop-down list.
    auto* c = at(form::make<QComboBox>(parent, name), place);
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLineEdit* textBox(QWidget* parent, const QString& name, const QString& text, const QRect& place, int maxLength = 0)
{
    auto* t = at(form::make<QLineEdit>(parent, name), place);
    t->setText(text);
    // A maxLength of 0 or less leaves the line edit's own limit in place; the console login fields
    // pass 10 and the PPPoE and device name fields pass 16.
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    // Hidden characters show as "*".
    t->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    return t;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    return at(form::button(parent, name, text), place);
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* c = at(form::make<QCheckBox>(parent, name), place);
    c->setText(text);
    return c;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    return at(form::frame(parent, name, caption), place);
}

// A magnifying glass over a network line: the search buttons' picture.
QIcon searchIcon()
{
    // On the 20x20 transparent pixmap, the lens is a circle from (2,2) to (12,12). The handle runs
    // from (11,11) to (17,17), and a green line across y = 18 stands for the network.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawEllipse(QRectF(2, 2, 10, 10));
    p.drawLine(QPointF(11, 11), QPointF(17, 17));
    p.setPen(QPen(QColor(0, 128, 0), 1));
    p.drawLine(QPointF(1, 18), QPointF(19, 18));
    return QIcon(pixmap);
}

QAbstractButton* searchButton(QWidget* parent, const QString& name, const QString& tip, const QRect& at)
{
    // The button has no text, so the tip is also given as its accessible name and a screen reader
    // still has a label to announce.
    auto* b = button(parent, name, {}, at);
    b->setIcon(searchIcon());
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}

} // namespace

void frmLAN::createControls()
{
    // The caption is fixed and does not come from the project.
    setObjectName(QStringLiteral("frmLAN"));
    setWindowTitle(QStringLiteral("Kesto"));
    setWindowIcon(pictures::windowIcon());
    setFixedSize(kClientWidth, kClientHeight);
    createFactoryControls();
    createConsolePanel();
    createHiddenFrames();
    installKeyFilters();
}

void frmLAN::createFactoryControls()
{
    // The factory frame starts near the top left corner. cmdQuit and lblWARN are placed from its
    // bottom edge, so moving or resizing it moves them too.
    frameRS232 = frame(this, "frameRS232", {}, {twipsToPx(120), twipsToPx(60), twipsToPx(8475), twipsToPx(4935)});
    QWidget* f = frameRS232;

    lblRS232LANFactory = label(f, QStringLiteral("lblRS232LANFactory"), QStringLiteral("LAN Factory over Kesto-RS232"),
                               {16, 14, 400, 28});
    form::setBold(lblRS232LANFactory, 13.5);
    QFont underlined = lblRS232LANFactory->font();
    underlined.setUnderline(true);
    lblRS232LANFactory->setFont(underlined);

    static const char* const captions[] = {"Factory-IP Mode",  "Factory-IP address", "Factory-Subnetmask",
                                           "Factory-Gateway",  "Factory-Listenport", "Factory-Username",
                                           "Factory-Password", "Factory-Password",   "Inactiv timeout sec = 0"};
    // There are nine caption rows 28 px apart, starting at y = 54. Row 8, at y = 54 + 8*28 = 278,
    // has no field beside it, so its label is 300 px wide instead of 150.
    for (int i = 0; i < 9; ++i) {
        const int top = 54 + i * kRowHeight;
        QLabel* l = label(f, QStringLiteral("lbllanFactory_%1").arg(i), QString::fromLatin1(captions[i]),
                          {16, top + 3, i == 8 ? 300 : 150, 20});
        form::setTextColour(l, kBlue);
        lbllanFactory[static_cast<std::size_t>(i)] = l;
    }
    // The field of row r sits at x = 170, y = 54 + r*28; for example, row 1 gives y = 82. The
    // default width is 160, and the port row uses 80.
    const auto field = [](int row, int width = 160) { return QRect(170, 54 + row * kRowHeight, width, 24); };
    // Combo5 is the only factory combo that is not editable: the IP mode is picked from its list,
    // while addresses and the port are typed.
    Combo5 = comboBox(f, QStringLiteral("Combo5"), field(0), false);
    Combo1 = comboBox(f, QStringLiteral("Combo1"), field(1), true);
    cmdFindQuill = searchButton(f, QStringLiteral("cmdFindQuill"), QStringLiteral("Search in Network"),
                                {336, field(1).top(), 28, 24});
    Combo2 = comboBox(f, QStringLiteral("Combo2"), field(2), true);
    Combo3 = comboBox(f, QStringLiteral("Combo3"), field(3), true);
    Combo4 = comboBox(f, QStringLiteral("Combo4"), field(4, 80), true);
    txtFactoryUsername = textBox(f, QStringLiteral("txtFactoryUsername"), {}, field(5));
    txtFactoryPassword = textBox(f, QStringLiteral("txtFactoryPassword"), {}, field(6));
    txtFactoryPassword2 = textBox(f, QStringLiteral("txtFactoryPassword2"), {}, field(7));
    // The switch sits at y = field(6).top() + 14 = 236, halfway between the two password rows at
    // 222 and 250, so it reads as belonging to both.
    chkFactoryPassword = checkBox(f, QStringLiteral("chkFactoryPassword"), {}, {336, field(6).top() + 14, 22, 22});

    cmdZEVLANFactory = at(form::make<PictureButton>(f, "cmdZEVLANFactory"), {380, 54, 170, 78});
    cmdZEVLANFactory->setText(QStringLiteral("Kesto Factory"));
    cmdZEVLANFactory->setIcon(pictures::lanEditorIcon());
    cmdZEVLANFactory->setIconSize({32, 32});
    form::setBold(cmdZEVLANFactory);
    lblFactoryBusy = label(f, QStringLiteral("lblFactoryBusy"), QStringLiteral("Factory...wait"), {380, 138, 170, 20});
    lblFactoryBusy->setAlignment(Qt::AlignCenter);
    form::setBold(lblFactoryBusy);
    form::setTextColour(lblFactoryBusy, kRed);
    // The busy and warning labels start hidden; they are shown only while the matching state
    // holds.
    lblFactoryBusy->hide();
    cmdLANFactoryReset =
        button(f, QStringLiteral("cmdLANFactoryReset"), QStringLiteral("LAN Factory Reset"), {380, 166, 170, 28});
    cmdStdValue = button(f, QStringLiteral("cmdStdValue"), QStringLiteral("Standard"), {380, 250, 170, 28});

    const int bottom = frameRS232->geometry().bottom();
    // QRect::bottom() is top + height - 1, so the warning starts 10 px below the frame's last
    // pixel row.
    lblWARN = label(this, QStringLiteral("lblWARN"), QStringLiteral("RS232 not conected "), {12, bottom + 10, 300, 22});
    form::setTextColour(lblWARN, kRed);
    lblWARN->hide();
    cmdQuit =
        button(this, QStringLiteral("cmdQuit"), QStringLiteral("OK"), {kClientWidth - 8 - 93, bottom + 6, 93, 28});
    form::setBold(cmdQuit);

    connect(cmdZEVLANFactory, &QAbstractButton::clicked, this, &frmLAN::cmdZEVLANFactoryClick);
    connect(cmdLANFactoryReset, &QPushButton::clicked, this, &frmLAN::cmdLANFactoryResetClick);
    connect(cmdStdValue, &QPushButton::clicked, this, &frmLAN::cmdStdValueClick);
    connect(chkFactoryPassword, &QCheckBox::clicked, this, &frmLAN::chkFactoryPasswordClick);
    connect(cmdFindQuill, &QAbstractButton::clicked, this, &frmLAN::cmdFindQuillClick);
    connect(cmdQuit, &QPushButton::clicked, this, &frmLAN::cmdQuitClick);
}

void frmLAN::createConsolePanel()
{
    // x = twipsToPx(10080) is past kClientWidth = twipsToPx(8715), so the whole tab strip with the
    // console panel lies right of the visible area.
    RegisterTab1 = at(form::make<RegisterTab>(this, "RegisterTab1"), {twipsToPx(10080), twipsToPx(60), 560, 420});
    frameQUILLControl = frame(RegisterTab1, "frameQUILLControl", QStringLiteral("Kesto LAN Config"), {6, 30, 540, 380});
    QWidget* p = frameQUILLControl;

    label(p, QStringLiteral("Label3"), QStringLiteral("Kesto Telnet-Konsole"), {8, 18, 300, 18});
    label(p, QStringLiteral("Label1"), QStringLiteral("Kesto IP"), {8, 44, 90, 20});
    txtQUILL10IPAddress =
        textBox(p, QStringLiteral("txtQUILL10IPAddress"), QStringLiteral("192.168.112.185"), {100, 42, 130, 24});
    Command1 = searchButton(p, QStringLiteral("Command1"), QStringLiteral("Search in Network"), {234, 42, 28, 24});
    // Beyond the panel's own width, as the port field and its label.
    label(p, QStringLiteral("Label2"), QStringLiteral("Port"), {560, 44, 40, 20});
    txtQUILL10Port = textBox(p, QStringLiteral("txtQUILL10Port"), QStringLiteral("23"), {600, 42, 50, 24});
    txtQUILL10Port->setToolTip(QStringLiteral("Telnet-port (23)"));

    static const char* const buttons[] = {"Login", "Save/Reboot", "Factory", "Reboot", "Close"};
    // Factory and Reboot sit at x = 560, beyond the frame's width like the port field. Login,
    // Save/Reboot and Close stay inside it.
    static const QRect places[] = {
        {270, 40, 80, 28}, {356, 40, 96, 28}, {560, 80, 80, 28}, {560, 112, 80, 28}, {458, 40, 74, 28}};
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = button(p, QStringLiteral("cmdQuill10_%1").arg(i), QString::fromLatin1(buttons[i]), places[i]);
        // Only Login starts enabled; the other four wait for a connection.
        b->setEnabled(i == 0);
        // operations_ is raised for the whole console step, so operationRunning() reports true
        // while it runs. operationEnded then lets a close that was asked for meanwhile go ahead,
        // as the header's unload comment describes.
        connect(b, &QPushButton::clicked, this, [this, i] {
            ++operations_;
            console->cmdQuill10Click(i);
            operationEnded();
        });
        cmdQuill10[static_cast<std::size_t>(i)] = b;
    }

    lblTCPIP = label(p, QStringLiteral("lblTCPIP"), {}, {8, 74, 524, 18});
    lblTCPIP->setAlignment(Qt::AlignCenter);
    form::setBold(lblTCPIP);
    lblTCPIPBusy = label(p, QStringLiteral("lblTCPIPBusy"), QStringLiteral("Busy"), {8, 94, 100, 18});
    form::setBold(lblTCPIPBusy);
    form::setTextColour(lblTCPIPBusy, kRed);
    lblTCPIPBusy->hide();

    // Console rows start at x = 120, y = 116 + i*28. Row 8 (Inactivity) lands at y = 340, the same
    // height as the "* = need for login" note.
    const auto row = [](int i, int width = 150) { return QRect(120, 116 + i * 28, width, 24); };
    const auto rowLabel = [&](const char* name, const char* text, int i) {
        label(p, QString::fromLatin1(name), QString::fromLatin1(text), {8, row(i).top() + 3, 110, 20});
    };
    rowLabel("lblUserID", "Username", 0);
    // The login fields start with the module's factory login, a setting.
    const FactoryLogin login = factoryLogin();
    // The user and both password fields start from the stored factory login, converted from
    // CP1252. All three are limited to 10 characters.
    txtUserID = textBox(p, QStringLiteral("txtUserID"), fromCp1252(login.user), row(0), 10);
    rowLabel("lblPassword", "Password", 1);
    txtPassword = textBox(p, QStringLiteral("txtPassword"), fromCp1252(login.password), row(1), 10);
    rowLabel("lblPassword2", "Password", 2);
    txtPassword2 = textBox(p, QStringLiteral("txtPassword2"), fromCp1252(login.password), row(2), 10);
    // QRect::right() is left + width - 1 = 269, so the switch lands at x = 293, clear of the "*"
    // marker at 273 to 284. Its y, row(1).top() + 14 = 158, falls between the two password rows.
    chkPassword = checkBox(p, QStringLiteral("chkPassword"), {}, {row(1).right() + 24, row(1).top() + 14, 22, 22});
    rowLabel("lblIPmode", "IP mode", 3);
    cboIPmode = comboBox(p, QStringLiteral("cboIPmode"), row(3), false);
    rowLabel("lblIP", "IP address", 4);
    cboIPaddress = comboBox(p, QStringLiteral("cboIPaddress"), row(4), true);
    rowLabel("lblSubnetmask", "Subnet mask", 5);
    cboSubnetmask = comboBox(p, QStringLiteral("cboSubnetmask"), row(5), true);
    rowLabel("lblGateway", "Gateway", 6);
    cboGateway = comboBox(p, QStringLiteral("cboGateway"), row(6), true);
    rowLabel("lblLocalport", "Local port", 7);
    cboLocalport = comboBox(p, QStringLiteral("cboLocalport"), row(7, 80), true);
    rowLabel("lblInactivity", "Inactivity sec", 8);
    cboInactivity = comboBox(p, QStringLiteral("cboInactivity"), row(8, 80), true);

    static const char* const needs[] = {"*", "*", "* = need for login"};
    const QRect needPlaces[] = {
        {row(0).right() + 4, row(0).top(), 12, 20}, {row(1).right() + 4, row(1).top(), 12, 20}, {300, 340, 220, 20}};
    // The first two markers flag the user and password rows, and the third explains them. All
    // three are red.
    for (int i = 0; i < 3; ++i) {
        QLabel* l = label(p, QStringLiteral("lblNeed_%1").arg(i), QString::fromLatin1(needs[i]), needPlaces[i]);
        form::setTextColour(l, kRed);
        lblNeed[static_cast<std::size_t>(i)] = l;
    }
    lblIPaddress = label(p, QStringLiteral("lblIPaddress"), QStringLiteral("IP address: "), {300, 116, 232, 18});
    lblSerialnumber =
        label(p, QStringLiteral("lblSerialnumber"), QStringLiteral("Serial number: "), {300, 138, 232, 18});
    lblFirmwareRev = label(p, QStringLiteral("lblFirmwareRev"), QStringLiteral("Firmware rev: "), {300, 160, 232, 18});
    lblEthernetAddress =
        label(p, QStringLiteral("lblEthernetAddress"), QStringLiteral("Ethernet add. [MAC]: "), {300, 182, 232, 18});
    for (QLabel* l : {lblIPaddress, lblSerialnumber, lblFirmwareRev, lblEthernetAddress})
        form::setBold(l);
    cmdStdValue2 = button(p, QStringLiteral("cmdStdValue2"), QStringLiteral("Standard"), {300, 212, 100, 28});

    // The two log views stand on the screen itself, also beyond its edge.
    const int logLeft = twipsToPx(9600);
    // Text3 and Text4 are parented to the screen, not the panel, and start below kClientHeight, so
    // they are out of view as well.
    Text3 = at(form::make<QPlainTextEdit>(this, "Text3"), {logLeft, kClientHeight + 20, 420, 160});
    Text4 = at(form::make<QPlainTextEdit>(this, "Text4"), {logLeft, kClientHeight + 190, 420, 160});
    // Nothing out there takes the keyboard's focus either: a user reaches
    // only the factory side.
    RegisterTab1->setFocusPolicy(Qt::NoFocus);
    // Both the tab strip and its surface are set, since giving the strip alone NoFocus would still
    // leave its surface able to take focus.
    RegisterTab1->surfaceWidget()->setFocusPolicy(Qt::NoFocus);
    for (QPlainTextEdit* t : {Text3, Text4}) {
        t->setFocusPolicy(Qt::NoFocus);
        t->setReadOnly(true);
        // Read-only, unwrapped views: the console's log and listing are shown as they arrive and
        // cannot be edited here.
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    connect(Command1, &QAbstractButton::clicked, this, &frmLAN::Command1Click);
    connect(cmdStdValue2, &QPushButton::clicked, this, &frmLAN::cmdStdValue2Click);
    connect(chkPassword, &QCheckBox::clicked, this, &frmLAN::chkPasswordClick);
    // The tab strip reports the tab as a qint16; the lambda widens it to the int the handler
    // takes.
    connect(RegisterTab1, &RegisterTab::TabClick, this, [this](qint16 tab) { RegisterTab1TabClick(tab); });
}

// The fields are named after the labels beside them; a second password field
// and the switch that masks the passwords after the password's label.
void frmLAN::nameControls()
{
    // The eight fields pair by index with lbllanFactory[0..7]. Index 7, the second password field,
    // gets the suffix "2", and the caption row 8 has no field.
    const std::array<QWidget*, 8> factoryFields{Combo5, Combo1, Combo2, Combo3, Combo4, txtFactoryUsername,
                                                txtFactoryPassword, txtFactoryPassword2};
    for (std::size_t i = 0; i < factoryFields.size(); ++i)
        form::nameRowControl(factoryFields[i], form::nameOf(lbllanFactory[i]), i == 7 ? QStringLiteral("2") : QString());
    form::nameRowControl(chkFactoryPassword, form::nameOf(lbllanFactory[6]), QStringLiteral("*"));

    const auto consoleLabel = [this](const char* name) {
        // findChild searches all descendants of the frame by object name and yields null for a
        // name not found. The names below must match the ones createConsolePanel gives, or the
        // loop dereferences null.
        return frameQUILLControl->findChild<QLabel*>(QLatin1String(name));
    };
    const std::pair<const char*, QWidget*> consoleFields[] = {
        {"Label1", txtQUILL10IPAddress}, {"Label2", txtQUILL10Port},      {"lblUserID", txtUserID},
        {"lblPassword", txtPassword},    {"lblIPmode", cboIPmode},        {"lblIP", cboIPaddress},
        {"lblSubnetmask", cboSubnetmask}, {"lblGateway", cboGateway},     {"lblLocalport", cboLocalport},
        {"lblInactivity", cboInactivity}};
    for (const auto& [label, field] : consoleFields)
        consoleLabel(label)->setBuddy(field);
    form::nameRowControl(txtPassword2, form::nameOf(consoleLabel("lblPassword2")), QStringLiteral("2"));
    form::nameRowControl(chkPassword, form::nameOf(consoleLabel("lblPassword")), QStringLiteral("*"));
    // The log views have no labels of their own. Text3 takes the "Telnet-Konsole" caption, and
    // Text4 takes the panel frame's title.
    form::setAccessibleName(Text3, form::nameOf(consoleLabel("Label3")));
    form::setAccessibleName(Text4, frameQUILLControl->title());
}

void frmLAN::createHiddenFrames()
{
    // Both lefts lie far past the console panel. The IP and Host frames use one, and the Serial
    // and Admin frames use the other, 60 twips further right.
    const int leftA = twipsToPx(17220);
    const int leftB = twipsToPx(17280);
    // Hidden frame rows start at x = 140, y = 22 + i*28; for example, row 3 is at y = 106.
    const auto row = [](int i, int width = 150) { return QRect(140, 22 + i * 28, width, 24); };
    const auto rowLabel = [&](QWidget* parent, const char* name, const char* text, int i) {
        label(parent, QString::fromLatin1(name), QString::fromLatin1(text), {8, row(i).top() + 3, 130, 20});
    };

    // The four frames are stacked down one column: IP at 4-174, Host at 180-322, Serial at 330-556
    // and Admin at 564-624.
    frameIP = frame(this, "frameIP", QStringLiteral("IP"), {leftA, 4, 330, 170});
    rowLabel(frameIP, "lblAllowedIP", "Allowed IP", 0);
    cboAllowedIP = comboBox(frameIP, QStringLiteral("cboAllowedIP"), row(0), true);
    rowLabel(frameIP, "lblAllowedImask", "Allowed mask", 1);
    cboAllowedMask = comboBox(frameIP, QStringLiteral("cboAllowedMask"), row(1), true);
    rowLabel(frameIP, "lblPPPOEUser", "PPPOE Username", 2);
    // The PPPoE login's starting values are settings too.
    const QString network = QStringLiteral("Network");
    // The password is read once and used for both PPPoE password fields, so they start out equal.
    // The user name comes from the same "Network" section, and each setting has a fallback when it
    // is absent.
    const QString pppoePassword = readTextSetting(network, QStringLiteral("PppoePassword"), QStringLiteral("kelvamor"));
    txtPPPOEUser =
        textBox(frameIP, QStringLiteral("txtPPPOEUser"),
                readTextSetting(network, QStringLiteral("PppoeUser"), QStringLiteral("pppoeuser")), row(2), 16);
    rowLabel(frameIP, "lblPPPOEPassword", "PPPOE Password", 3);
    txtPPPOEPassword = textBox(frameIP, QStringLiteral("txtPPPOEPassword"), pppoePassword, row(3), 16);
    rowLabel(frameIP, "lblPPPOEPassword2", "PPPOE Password", 4);
    txtPPPOEPassword2 = textBox(frameIP, QStringLiteral("txtPPPOEPassword2"), pppoePassword, row(4), 16);
    chkPPPOEPassword =
        checkBox(frameIP, QStringLiteral("chkPPPOEPassword"), {}, {row(3).right() + 6, row(3).top() + 14, 22, 22});

    frameHost = frame(this, "frameHost", QStringLiteral("Host"), {leftA, 180, 330, 142});
    rowLabel(frameHost, "lblHostmode", "Host mode", 0);
    cboHostmode = comboBox(frameHost, QStringLiteral("cboHostmode"), row(0), false);
    rowLabel(frameHost, "lblDestIP", "Destination IP", 1);
    cboDestIP = comboBox(frameHost, QStringLiteral("cboDestIP"), row(1), true);
    rowLabel(frameHost, "lblDestPort", "Destination port", 2);
    cboDestport = comboBox(frameHost, QStringLiteral("cboDestport"), row(2, 80), true);
    rowLabel(frameHost, "lblCyclicCI", "Cyclic con.int.[min]", 3);
    cboCyclicCI = comboBox(frameHost, QStringLiteral("cboCyclicCI"), row(3, 80), true);

    frameSerial = frame(this, "frameSerial", QStringLiteral("Serial"), {leftB, 330, 330, 226});
    rowLabel(frameSerial, "lblBaudrate", "Baud rate", 0);
    cboBaudrate = comboBox(frameSerial, QStringLiteral("cboBaudrate"), row(0), false);
    rowLabel(frameSerial, "lblParity", "Parity", 1);
    cboParity = comboBox(frameSerial, QStringLiteral("cboParity"), row(1), false);
    rowLabel(frameSerial, "lblFlowCntl", "Flow Control", 2);
    cboFlowCntl = comboBox(frameSerial, QStringLiteral("cboFlowCntl"), row(2), false);
    rowLabel(frameSerial, "lblDTR", "DTR behavior", 3);
    cboDTR = comboBox(frameSerial, QStringLiteral("cboDTR"), row(3), false);
    rowLabel(frameSerial, "lblDSR", "DSR behavior", 4);
    cboDSR = comboBox(frameSerial, QStringLiteral("cboDSR"), row(4), false);
    rowLabel(frameSerial, "lblIntCharTimeout", "Interchar. timeout ms", 5);
    cboIntCharTimeout = comboBox(frameSerial, QStringLiteral("cboIntCharTimeout"), row(5, 80), true);
    // Row 6, at y = 190, has no label. The Serial frame's 226 px height is what leaves room for
    // this last row.
    chkTransferSerial = checkBox(frameSerial, QStringLiteral("chkTransferSerial"), {}, {8, row(6).top(), 22, 22});

    frameAdmin = frame(this, "frameAdmin", QStringLiteral("Admin"), {leftB, 564, 330, 60});
    rowLabel(frameAdmin, "lblDevicename", "Device name", 0);
    txtDevicename = textBox(frameAdmin, QStringLiteral("txtDevicename"), QStringLiteral("TALVERO_ZEV_LAN"), row(0), 16);

    for (QGroupBox* f : {frameIP, frameHost, frameSerial, frameAdmin})
        f->hide();
    connect(chkPPPOEPassword, &QCheckBox::clicked, this, &frmLAN::chkPPPOEPasswordClick);
}

void frmLAN::installKeyFilters()
{
    // Typed address fields get the address key filter. The non-editable combos get no filter at
    // all, since their values are only picked from lists.
    for (QComboBox* w :
         {Combo1, Combo2, Combo3, cboIPaddress, cboSubnetmask, cboGateway, cboAllowedIP, cboAllowedMask, cboDestIP})
        LanKeyFilter::install(w, addressKey);
    // Ports, the inactivity time and the inter-character timeout get the digit key filter.
    for (QComboBox* w : {Combo4, cboLocalport, cboInactivity, cboDestport, cboIntCharTimeout})
        LanKeyFilter::install(w, digitKey);
    // Every user name, password and device name field gets the name key filter, on both the
    // factory side and the hidden frames.
    for (QLineEdit* w : {txtFactoryUsername, txtFactoryPassword, txtFactoryPassword2, txtUserID, txtPassword,
                         txtPassword2, txtDevicename, txtPPPOEUser, txtPPPOEPassword, txtPPPOEPassword2})
        LanKeyFilter::install(w, FilterNameKey);
}

} // namespace ordel
