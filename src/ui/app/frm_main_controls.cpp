/*
 * Builds every control of the main window in code and stores a pointer to each in the
 * frmMainControls struct. Each create helper fills one region of the window. It parents that
 * region's controls to the form, a group box or a container widget. It positions them with place,
 * passing left, top, width and height, and sets their starting text, font, colour, picture and
 * enabled or hidden state. Several pairs of controls share one place, so the window's logic can
 * swap them by showing one and hiding the other. Group-address scroll bars hold their number
 * negated, and groupScrollNumber and setGroupScrollNumber do the conversion.
 */
#include "app/frm_main_controls.h"

#include "app/locked_combo_box.h"
#include "app/picture_button.h"
#include "app/picture_label.h"
#include "app/pictures.h"
#include "controls/form_building.h"
#include "controls/menu_picture.h"
#include "controls/ole_color.h"
#include "controls/progress_bar.h"
#include "controls/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace ordel {
namespace {

using form::button;
using form::frame;
using form::itemName;
using form::label;
using form::make;
using form::picture;
using form::place;
using form::setBold;
using form::setTextColour;

// Heading above a list: 9 point.
QLabel* heading(QWidget* parent, const char* name, const QString& text)
{
    // Passes the C string name through Latin-1 as the objectName and fixes the heading size at 9
    // for every list heading in the project frame.
    return form::heading(parent, QString::fromLatin1(name), text, 9);
}

// Warning red is used by lblVersionInfo, lblRunFind and lblWait, dark red by the title labels, and
// grey by secondary text such as the status time.
const QColor kRed(255, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kGrey(128, 128, 128);

void createHeader(QWidget* form, frmMainControls& ui)
{
    // The logo is as wide as the whole header and 960 high. The title labels, flag and help button
    // created after it are later siblings, so Qt draws them on top of its right part.
    ui.ImgLogo = picture(form, "ImgLogo", pictures::logo());
    ui.ImgLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A height of 960 matches the top of FrameRS232, so the header ends where the connection frame
    // begins.
    place(ui.ImgLogo, 0, 0, 16800, 960);

    ui.lblCapRelay = label(form, "lblCapRelay", QStringLiteral("Ordel (EIB LAN)"));
    setBold(ui.lblCapRelay, 13.5);
    setTextColour(ui.lblCapRelay, kDarkRed);
    place(ui.lblCapRelay, 10860, 120, 2400, 315);

    ui.Label5 = label(form, "Label5", QStringLiteral("Lorvanel"));
    setTextColour(ui.Label5, kDarkRed);
    place(ui.Label5, 12060, 420, 675, 195);

    ui.lblVersionInfo = label(form, "lblVersionInfo", QStringLiteral("Version"));
    setBold(ui.lblVersionInfo);
    setTextColour(ui.lblVersionInfo, kRed);
    place(ui.lblVersionInfo, 10860, 600, 2355, 195);

    // A MenuPicture rather than a plain picture, because createMenus later attaches mnuLanguage to
    // it with setMenu.
    ui.imgFlag = make<MenuPicture>(form, "imgFlag");
    ui.imgFlag->setPixmap(pictures::languageFlag());
    ui.imgFlag->setAlignment(Qt::AlignCenter);
    ui.imgFlag->setToolTip(QStringLiteral("Spache/Language"));
    // In both languages, as the tooltip: whoever cannot read the language
    // in use is the one looking for this.
    form::setAccessibleName(ui.imgFlag, QStringLiteral("Sprache wählen / Choose language"));
    // The hand cursor marks the flag as clickable, since a picture gives no other sign of it.
    ui.imgFlag->setCursor(Qt::PointingHandCursor);
    place(ui.imgFlag, 12960, 540, 645, 375);

    ui.CmdHelp = button(form, "CmdHelp", QStringLiteral("?"));
    setBold(ui.CmdHelp, 13.5);
    ui.CmdHelp->setToolTip(QStringLiteral("Hilfe"));
    // "?" says nothing to a screen reader.
    form::setAccessibleName(ui.CmdHelp, QStringLiteral("Hilfe öffnen / Open help"));
    place(ui.CmdHelp, 13200, 60, 435, 435);
}

void createConnection(QWidget* form, frmMainControls& ui)
{
    // Children are parented to f, so their places are measured from the frame's corner and not
    // from the window's.
    QGroupBox* f = ui.FrameRS232 = frame(form, "FrameRS232", QStringLiteral(" Verbindung PC <> Dalvo/Kesto "));
    place(f, 60, 960, 13515, 1815);

    ui.cmdSearchCom = button(f, "cmdSearchCom", QStringLiteral("Hardware suchen und Verbindung herstellen"));
    place(ui.cmdSearchCom, 120, 300, 3600, 480);
    // The stop button has exactly the place of cmdSearchCom and starts hidden. Showing it covers
    // the search button's spot.
    ui.cmdSearchStopCOM = button(f, "cmdSearchStopCOM", QStringLiteral("Suche abbrechen"));
    place(ui.cmdSearchStopCOM, 120, 300, 3600, 480);
    ui.cmdSearchStopCOM->hide();
    ui.cmdPortClose = button(f, "cmdPortClose", QStringLiteral("Verbindung schliessen"));
    place(ui.cmdPortClose, 120, 870, 3600, 420);
    // Closing starts disabled; nothing in this file enables it.
    ui.cmdPortClose->setEnabled(false);

    // The open-link and closed-link pictures share one place. Only the closed picture is visible
    // at start, because the open one is hidden.
    ui.imgComOpen = picture(f, "imgComOpen", pictures::linkOpen());
    place(ui.imgComOpen, 3840, 300, 720, 720);
    ui.imgComOpen->hide();
    ui.imgComClose = picture(f, "imgComClose", pictures::linkClosed());
    place(ui.imgComClose, 3840, 300, 720, 720);

    // A plain container, so the three label and combo rows below are placed relative to it.
    QWidget* port = ui.PicPortParameter = make<QWidget>(f, "PicPortParameter");
    place(port, 4680, 270, 2850, 1110);
    const QString captions[] = {QStringLiteral("Schnittstelle:"), QStringLiteral("Baudrate:"),
                                QStringLiteral("Parity:")};
    // Pointers to the members let the loop store each new combo in its own named member while
    // creating all three alike.
    LockedComboBox** combos[] = {&ui.Combo1, &ui.Combo2, &ui.Combo3};
    const char* comboNames[] = {"Combo1", "Combo2", "Combo3"};
    // Rows are 390 apart, and each label sits 60 below its combo so the 240-high text lines up
    // with the 330-high combo. For k = 2 the label top is 60 + 780 = 840 and the combo top is 780.
    for (int k = 0; k < 3; ++k) {
        // The std::array index is a size_t, while k stays an int for the position arithmetic.
        ui.lblCom[static_cast<std::size_t>(k)] = label(port, itemName("lblCom", k), captions[k]);
        place(ui.lblCom[static_cast<std::size_t>(k)], 0, 60 + k * 390, 1170, 240);
        *combos[k] = make<LockedComboBox>(port, comboNames[k]);
        place(*combos[k], 1200, k * 390, 1620, 330);
    }

    ui.lblModulVersion = label(f, "lblModulVersion", QStringLiteral("Modul:"));
    place(ui.lblModulVersion, 7680, 300, 660, 240);
    // The module id label starts empty; only its bold font is set here.
    ui.lblCOMID = label(f, "lblCOMID", QString());
    setBold(ui.lblCOMID);
    place(ui.lblCOMID, 8370, 300, 900, 240);
    ui.lblModulVersionView = label(f, "lblModulVersionView", QStringLiteral("Version: ???"));
    place(ui.lblModulVersionView, 7680, 570, 3150, 240);
    ui.lblFirmwareDate = label(f, "lblFirmwareDate", QStringLiteral("Firmwaredate:?"));
    place(ui.lblFirmwareDate, 7680, 840, 3150, 240);
    ui.lblHardwareSerial = label(f, "lblHardwareSerial", QStringLiteral("Hardware Serialnumber: FFFFFFFF"));
    place(ui.lblHardwareSerial, 7680, 1110, 3150, 240);
    ui.lblRunFind = label(f, "lblRunFind", QStringLiteral("Suche läuft..."));
    setTextColour(ui.lblRunFind, kRed);
    place(ui.lblRunFind, 7680, 1410, 3150, 240);
    ui.lblRunFind->hide();

    // Built with new instead of make, so the objectName that every control carries is set by hand
    // on the next line.
    ui.PBReadDalvo = new ProgressBar(f, PropertyBag{{QStringLiteral("Smooth"), true}, {QStringLiteral("Min"), 1}});
    ui.PBReadDalvo->setObjectName(QStringLiteral("PBReadDalvo"));
    place(ui.PBReadDalvo, 120, 1440, 7380, 240);

    // All three module pictures share one place and start hidden. Item k gets
    // pictures::modulePicture(k), so item order follows that function's numbering.
    for (int k = 0; k < 3; ++k) {
        QLabel* img = picture(f, itemName("imgHardware", k), pictures::modulePicture(k));
        place(img, 10950, 330, 1560, 960);
        img->hide();
        ui.imgHardware[static_cast<std::size_t>(k)] = img;
    }
    ui.imgPendrel = picture(f, "imgPendrel", pictures::customerVariant());
    place(ui.imgPendrel, 12630, 330, 780, 780);
    ui.imgPendrel->hide();
}

void createModulePorts(QWidget* form, frmMainControls& ui)
{
    // The top, 2820, is the connection frame's bottom (960 + 1815) plus a 45 gap.
    QGroupBox* f = ui.Frame2RS232 = frame(form, "Frame2RS232", QStringLiteral(" Dalvo/Kesto Schnittstellen "));
    place(f, 60, 2820, 5295, 3555);

    const QString captions[] = {QStringLiteral(" COM1 Baudrate:"), QStringLiteral(" COM1 Parity:"),
                                QStringLiteral(" COM2 Baudrate:"), QStringLiteral(" COM2 Parity:")};
    QComboBox** combos[] = {&ui.Combo5, &ui.Combo6, &ui.Combo7, &ui.Combo8};
    const char* comboNames[] = {"Combo5", "Combo6", "Combo7", "Combo8"};
    // For example, k = 3 gives column 1 and row 1. The label goes to (2700, 780) and the combo to
    // (4080, 720). As above, the label sits 60 below its combo.
    for (int k = 0; k < 4; ++k) {
        const int column = k / 2; // COM1 left, COM2 right
        const int row = k % 2;    // baud rate above parity
        QLabel* l = label(f, itemName("lblBaudCom", k), captions[k]);
        place(l, 120 + column * 2580, 360 + row * 420, 1380, 240);
        ui.lblBaudCom[static_cast<std::size_t>(k)] = l;
        QComboBox* c = *combos[k] = make<QComboBox>(f, comboNames[k]);
        place(c, 1500 + column * 2580, 300 + row * 420, 1080, 330);
        // All four module port combos start disabled.
        c->setEnabled(false);
    }

    ui.Label3 = label(f, "Label3", QStringLiteral("COM Echo"));
    place(ui.Label3, 120, 1290, 3000, 240);
    ui.Label6 = label(f, "Label6", QStringLiteral("ECHO COM <> EIB"));
    place(ui.Label6, 120, 2280, 3000, 240);
    const QIcon echo = pictures::echoIcon();
    // Items 0 to 2 form the row under "COM Echo" at top 1560 and start checked. Items 3 to 6 form
    // the row under the COM-to-EIB label at top 2550 and start unchecked. Slot restarts at 0 for
    // item 3, so item 5 lands at left 120 + 2 × 630 = 1380.
    for (int k = 0; k < 7; ++k) {
        auto* b = make<QToolButton>(f, itemName("chkEcho", k));
        b->setCheckable(true);
        b->setIcon(echo);
        b->setIconSize(QSize(28, 28));
        b->setChecked(k <= 2);
        const int slot = k <= 2 ? k : k - 3;
        place(b, 120 + slot * 630, k <= 2 ? 1560 : 2550, 540, 540);
        ui.chkEcho[static_cast<std::size_t>(k)] = b;
    }
    // Item 1 is still created, so the array keeps all seven buttons, but it is hidden. This leaves
    // a gap between items 0 and 2.
    ui.chkEcho[1]->hide();
}

void createTransfer(QWidget* form, frmMainControls& ui)
{
    QGroupBox* f = ui.FrameTransfer = frame(form, "FrameTransfer", QStringLiteral(" Datenübertragung "));
    // The top, 6420, is the module-ports frame's bottom (2820 + 3555) plus the same 45 gap.
    place(f, 60, 6420, 5295, 3675);

    ui.cmdDalvoRefreshAll = button(f, "cmdDalvoRefreshAll", QStringLiteral("Refresh Dalvo"));
    setBold(ui.cmdDalvoRefreshAll);
    place(ui.cmdDalvoRefreshAll, 120, 330, 2250, 600);
    ui.cmdDalvoRefreshAll->setEnabled(false);
    // The enabled and disabled pictures share one place and neither is hidden here. While both are
    // visible, the later-created disabled one is drawn on top.
    ui.imgDalvoRefreshAll = picture(f, "imgDalvoRefreshAll", pictures::transferEnabled());
    place(ui.imgDalvoRefreshAll, 2460, 330, 600, 600);
    ui.imgDalvoRefreshAllDisabled = picture(f, "imgDalvoRefreshAllDisabled", pictures::transferDisabled());
    place(ui.imgDalvoRefreshAllDisabled, 2460, 330, 600, 600);
    ui.lblDalvoRefreshAll = label(f, "lblDalvoRefreshAll", QStringLiteral("Projekt in das Dalvo/Kesto Modul übertragen"));
    ui.lblDalvoRefreshAll->setWordWrap(true);
    // Takes the system's grey-text colour through colorFromOle instead of the fixed kGrey.
    setTextColour(ui.lblDalvoRefreshAll, colorFromOle(sysColor::GrayText));
    place(ui.lblDalvoRefreshAll, 3150, 330, 2025, 600);

    ui.cmdDalvoRefreshStop = button(f, "cmdDalvoRefreshStop", QStringLiteral("Stop"));
    place(ui.cmdDalvoRefreshStop, 120, 1050, 1200, 390);
    ui.cmdDalvoRefreshStop->setEnabled(false);
    ui.chkFastTransfer = make<QCheckBox>(f, "chkFastTransfer");
    ui.chkFastTransfer->setText(QStringLiteral("Schnelle Übertragung"));
    place(ui.chkFastTransfer, 1500, 1110, 2250, 270);
    ui.Check1 = make<QCheckBox>(f, "Check1");
    ui.Check1->setText(QStringLiteral("+Wait"));
    place(ui.Check1, 3930, 1110, 1200, 270);

    // Same construction as PBReadDalvo: built with new, so the objectName is set by hand.
    ui.PBTransfer = new ProgressBar(f, PropertyBag{{QStringLiteral("Smooth"), true}, {QStringLiteral("Min"), 1}});
    ui.PBTransfer->setObjectName(QStringLiteral("PBTransfer"));
    place(ui.PBTransfer, 120, 1560, 5055, 270);
    // Both status labels start empty. They are centred across 5055, the progress bar's width, so
    // their text sits under the bar's middle.
    ui.lblTransferStatus = label(f, "lblTransferStatus", QString());
    ui.lblTransferStatus->setAlignment(Qt::AlignCenter);
    place(ui.lblTransferStatus, 120, 1890, 5055, 240);
    ui.lblTransferStatusTime = label(f, "lblTransferStatusTime", QString());
    ui.lblTransferStatusTime->setAlignment(Qt::AlignCenter);
    setTextColour(ui.lblTransferStatusTime, kGrey);
    place(ui.lblTransferStatusTime, 120, 2160, 5055, 240);

    ui.cmdReset = button(f, "cmdReset", QStringLiteral("Reset"));
    place(ui.cmdReset, 120, 2520, 1500, 420);
    ui.cmdReset->setEnabled(false);
    // Unlike cmdReset, the factory button starts enabled.
    ui.CmdFactory = button(f, "CmdFactory", QStringLiteral("Factory"));
    place(ui.CmdFactory, 1740, 2520, 1500, 420);
    ui.lblWait = label(f, "lblWait", QStringLiteral("Bitte warten..."));
    setTextColour(ui.lblWait, kRed);
    place(ui.lblWait, 120, 3060, 5055, 240);
    ui.lblWait->hide();
}

// Every editor button has left 6420 and size 1455 × 855. Only the top varies, and callers pass
// their list's top so the button lines up with that list.
PictureButton* editorButton(QWidget* parent, const char* name, const QString& text, const QIcon& icon, int top)
{
    auto* b = make<PictureButton>(parent, name);
    b->setText(text);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    place(b, 6420, top, 1455, 855);
    return b;
}

// Lists vary only in left, top and width, and all are 840 high.
QListWidget* mainList(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* l = make<QListWidget>(parent, name);
    place(l, left, top, width, 840);
    return l;
}

// Sections stack 1200 apart, with each heading 240 above its list. The IR heading is at 180 and
// its list at 420, the RS232 heading at 1380, and the macro heading at 2580.
void createProject(QWidget* form, frmMainControls& ui)
{
    QGroupBox* f = ui.frameExp = frame(form, "frameExp", QStringLiteral(" Projekt "));
    // Left 5460 is right of the two left frames (60 + 5295 + 105). The bottom, 2820 + 7275 =
    // 10095, equals the transfer frame's bottom (6420 + 3675).
    place(f, 5460, 2820, 8115, 7275);

    ui.lblCapIR = heading(f, "lblCapIR", QStringLiteral(" Infrarot Daten"));
    place(ui.lblCapIR, 240, 180, 6195, 240);
    ui.listIR = mainList(f, "listIR", 240, 420, 6195);
    ui.cmdIREdit = editorButton(f, "cmdIREdit", QStringLiteral("Infrarotdaten bearbeiten"), pictures::irEditorIcon(), 420);

    ui.lblCapRs232 = heading(f, "lblCapRs232", QStringLiteral(" RS232 Befehle"));
    place(ui.lblCapRs232, 240, 1380, 6195, 240);
    ui.listRS232 = mainList(f, "listRS232", 240, 1620, 6195);
    ui.cmdUserCmdEdit = editorButton(f, "cmdUserCmdEdit", QStringLiteral("RS232 Befehle bearbeiten"),
                                     pictures::commandEditorIcon(), 1620);

    ui.lblCapMacro = heading(f, "lblCapMacro", QStringLiteral(" Makro-Sequenzen"));
    place(ui.lblCapMacro, 240, 2580, 6195, 240);
    ui.listMacro = mainList(f, "listMacro", 240, 2820, 6195);
    ui.cmdMacroEdit = editorButton(f, "cmdMacroEdit", QStringLiteral("Makros bearbeiten"),
                                   pictures::macroEditorIcon(), 2820);

    // Digital outputs: interlocks and lock times.
    ui.Label2 = heading(f, "Label2", QStringLiteral(" Digital "));
    place(ui.Label2, 240, 3720, 7635, 240);
    const QString lockCaptions[] = {QStringLiteral("Digital 1+2 verriegeln"), QStringLiteral("Digital 3+4 verriegeln")};
    for (int k = 0; k < 2; ++k) {
        auto* c = make<QCheckBox>(f, itemName("chkRelaylocked", k));
        c->setText(lockCaptions[k]);
        // The two interlock check boxes are 360 apart, at tops 4020 and 4380.
        place(c, 240, 4020 + k * 360, 2130, 300);
        ui.chkRelaylocked[static_cast<std::size_t>(k)] = c;
    }
    ui.Label1 = label(f, "Label1", QStringLiteral(" Nach schalten sperren für"));
    place(ui.Label1, 2460, 3990, 5415, 240);
    // Label item 3 stands over the lock time of output 1, items 0 to 2 over
    // those of outputs 2 to 4.
    const int labelItemOfOutput[] = {3, 0, 1, 2};
    // Columns follow output number m, and the combo items use m. The label items come from the
    // table: m = 0 gives lblDelayRelay_3 "Digital 1" at left 2460, and m = 1 gives lblDelayRelay_0
    // "Digital 2" at left 3810.
    for (int m = 0; m < 4; ++m) {
        const int item = labelItemOfOutput[m];
        QLabel* l = label(f, itemName("lblDelayRelay", item), QStringLiteral("Digital %1").arg(m + 1));
        place(l, 2460 + m * 1350, 4230, 1260, 240);
        ui.lblDelayRelay[static_cast<std::size_t>(item)] = l;
        auto* c = make<QComboBox>(f, itemName("cmbDelayRelay", m));
        place(c, 2460 + m * 1350, 4470, 1260, 315);
        ui.cmbDelayRelay[static_cast<std::size_t>(m)] = c;
    }

    // KNX group address (main group . middle group) beside the block list.
    ui.lblCapEIB = heading(f, "lblCapEIB", QStringLiteral("  EIB/KNX-Logische Adresse (Gruppenadr.) "));
    place(ui.lblCapEIB, 240, 4860, 6195, 240);
    // Read-only and frameless, so each group field is only a display. Its starting "1" matches the
    // number 1 that groupScroll sets on the bar beside it.
    auto groupField = [&](const char* name, int left) {
        auto* t = make<QLineEdit>(f, name);
        t->setText(QStringLiteral("1"));
        t->setReadOnly(true);
        t->setFrame(false);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setBold(t, 9.75);
        place(t, left, 5160, 480, 300);
        return t;
    };
    // The top end of each bar is the larger number and its up arrow raises
    // the number: the bar counts the number negated (groupScrollNumber).
    auto groupScroll = [&](const char* name, int left, int lowest, int highest) {
        // For the main group (1 to 15) the range is −15 to −1. The top end is value −15, which is
        // number 15. The up arrow lowers the value, so −1 becomes −2 and the number goes from 1 to
        // 2.
        auto* s = make<QScrollBar>(f, name);
        s->setOrientation(Qt::Vertical);
        // The range must be set before the value. Under the default range of 0 to 99, the value −1
        // would be clamped to 0.
        s->setRange(-highest, -lowest);
        // Number 1 is the value −1. On the main-group bar this is the range's maximum, so that bar
        // starts at its bottom end.
        setGroupScrollNumber(s, 1);
        place(s, left, 5100, 255, 420);
        return s;
    };
    // Left to right: the main-group field at 240, its bar at 735, a dot at 1020, the middle-group
    // field at 1140, its bar at 1635, and a dot at 1920.
    ui.txtAdrArea = groupField("txtAdrArea", 240);
    ui.VSAdrArea = groupScroll("VSAdrArea", 735, 1, 15);
    ui.lblPoint[0] = label(f, itemName("lblPoint", 0), QStringLiteral("."));
    setBold(ui.lblPoint[0], 9.75);
    place(ui.lblPoint[0], 1020, 5160, 120, 300);
    ui.txtAdrLine = groupField("txtAdrLine", 1140);
    // The middle group spans 0 to 7, so its range is −7 to 0 and it starts at value −1.
    ui.VSAdrLine = groupScroll("VSAdrLine", 1635, 0, 7);
    ui.lblPoint[1] = label(f, itemName("lblPoint", 1), QStringLiteral("."));
    setBold(ui.lblPoint[1], 9.75);
    place(ui.lblPoint[1], 1920, 5160, 120, 300);
    ui.lblAdrArea = label(f, "lblAdrArea", QStringLiteral("Hauptgrp."));
    place(ui.lblAdrArea, 240, 5580, 900, 240);
    ui.lblAdrLine = label(f, "lblAdrLine", QStringLiteral("Mittelgrp."));
    place(ui.lblAdrLine, 1140, 5580, 900, 240);
    // This list starts at 2520 to leave room for the address fields, and its 3915 width keeps the
    // same right edge, 6435, as the full-width lists.
    ui.listEIB = mainList(f, "listEIB", 2520, 5100, 3915);
    ui.cmdEIBEdit = editorButton(f, "cmdEIBEdit", QStringLiteral("KNX/EIB "), pictures::knxEditorIcon(), 5100);

    ui.Label4 = heading(f, "Label4", QStringLiteral("  Local Area Network "));
    place(ui.Label4, 240, 6060, 6195, 240);
    ui.listLan = mainList(f, "listLan", 240, 6300, 6195);
    ui.cmdEditLAN = editorButton(f, "cmdEditLAN", QStringLiteral("LAN bearbeiten"), pictures::lanEditorIcon(), 6300);
}

void createFooter(QWidget* form, frmMainControls& ui)
{
    // The footer name label uses plain text format, so its text is never read as rich text.
    ui.lblTalvero = make<PictureLabel>(form, "lblTalvero");
    ui.lblTalvero->setTextFormat(Qt::PlainText);
    ui.lblTalvero->setText(QStringLiteral("TALVERO GmbH"));
    setTextColour(ui.lblTalvero, kGrey);
    place(ui.lblTalvero, 60, 10155, 1560, 240);

    // The transfer warning starts hidden and fills the footer to the right of the name label.
    ui.lblTransferWarn = label(form, "lblTransferWarn",
                               QStringLiteral("Achtung!!! Trennen Sie die Verbindung zwischen PC und TALVERO "
                                              "Dalvo/Kesto während der Übertragung in keinen Fall."));
    setTextColour(ui.lblTransferWarn, kRed);
    ui.lblTransferWarn->setWordWrap(true);
    place(ui.lblTransferWarn, 1740, 10125, 11865, 330);
    ui.lblTransferWarn->hide();

    // A flat, untitled frame only 90 high. It ends at 10560, where the command strip begins.
    ui.FrameButtom = frame(form, "FrameButtom", QString());
    ui.FrameButtom->setFlat(true);
    place(ui.FrameButtom, 0, 10470, 13725, 90);
}

void createCommandStrip(QWidget* form, frmMainControls& ui)
{
    // Strip children are placed relative to this container, whose top is 10560.
    QWidget* strip = ui.picOptions = make<QWidget>(form, "picOptions");
    place(strip, 0, 10560, 14595, 375);

    ui.lblFileOption = label(strip, "lblFileOption", QStringLiteral("Projekt:"));
    place(ui.lblFileOption, 60, 120, 975, 255);
    ui.cmdNew = button(strip, "cmdNew", QStringLiteral("Neu"));
    ui.cmdNew->setToolTip(QStringLiteral("Einstellungen Neu"));
    place(ui.cmdNew, 1080, 0, 915, 375);
    // The & marks the mnemonic letter, which Qt underlines and binds to Alt plus that letter.
    ui.cmdLoadSave[0] = button(strip, itemName("cmdLoadSave", 0), QStringLiteral("&Laden"));
    ui.cmdLoadSave[0]->setIcon(pictures::loadIcon());
    ui.cmdLoadSave[0]->setToolTip(QStringLiteral("Laden der Einstellungen aus einer Datei"));
    place(ui.cmdLoadSave[0], 2130, 0, 1335, 375);
    // The recent-files and file-info buttons are narrow, icon-only buttons with an empty text,
    // each beside the button it belongs to.
    ui.cmdRecentFileList = button(strip, "cmdRecentFileList", QString());
    ui.cmdRecentFileList->setIcon(pictures::recentFilesIcon());
    ui.cmdRecentFileList->setToolTip(QStringLiteral("Liste der vorigen geladenen Dateien"));
    place(ui.cmdRecentFileList, 3450, 0, 300, 375);
    ui.cmdLoadSave[1] = button(strip, itemName("cmdLoadSave", 1), QStringLiteral("&Speichern"));
    setBold(ui.cmdLoadSave[1]);
    ui.cmdLoadSave[1]->setIcon(pictures::saveIcon());
    ui.cmdLoadSave[1]->setToolTip(QStringLiteral("Speichern der Einstellungen in einer Datei"));
    place(ui.cmdLoadSave[1], 3840, 0, 1545, 375);
    ui.CmdFileInfo = button(strip, "CmdFileInfo", QString());
    ui.CmdFileInfo->setIcon(pictures::fileInfoIcon());
    ui.CmdFileInfo->setToolTip(QStringLiteral("Dateibeschreibung"));
    place(ui.CmdFileInfo, 5370, 0, 300, 375);
    ui.cmdInfo = button(strip, "cmdInfo", QStringLiteral("Info"));
    place(ui.cmdInfo, 5820, 0, 1005, 375);
    ui.cmdTest = button(strip, "cmdTest", QStringLiteral("Test"));
    place(ui.cmdTest, 6840, 0, 1005, 375);
    ui.cmdTest2 = button(strip, "cmdTest2", QStringLiteral("Test2"));
    // The two test buttons after cmdTest are created so the struct is complete, then hidden at
    // once.
    place(ui.cmdTest2, 9480, 0, 1275, 375);
    ui.cmdTest2->hide();
    ui.Command1 = button(strip, "Command1", QStringLiteral("Test me"));
    setBold(ui.Command1);
    place(ui.Command1, 10800, 0, 1035, 315);
    ui.Command1->hide();
    ui.cmdQuit = button(strip, "cmdQuit", QStringLiteral("Beenden"));
    ui.cmdQuit->setToolTip(QStringLiteral("Anwendung beenden"));
    place(ui.cmdQuit, 11880, 0, 1485, 375);

    // Parented to the window, not the strip, yet given the strip's top. It is created after the
    // strip, so it is drawn above it in the gap between cmdTest and cmdTest2.
    ui.cmdStatus = button(form, "cmdStatus", QStringLiteral("Status"));
    place(ui.cmdStatus, 8160, 10560, 1275, 375);
    ui.cmdStatus->hide();
}

void createMenus(QWidget* form, frmMainControls& ui)
{
    // Both menus are children of the form with no menu bar. They are reached only through imgFlag
    // and any code that pops them up.
    ui.mnuRFileList = make<QMenu>(form, "mnuRFileList");
    ui.mnuRFileList->setTitle(QStringLiteral("x"));
    ui.mnuLanguage = make<QMenu>(form, "mnuLanguage");
    ui.mnuLanguage->setTitle(QStringLiteral("Language"));
    // Each pass adds one empty action to each menu. Both menus therefore hold five actions in item
    // order, matching the two arrays.
    for (int k = 0; k < 5; ++k) {
        QAction* recent = ui.mnuRFileList->addAction(QString());
        recent->setObjectName(itemName("mnuRecentFileList", k));
        ui.mnuRecentFileList[static_cast<std::size_t>(k)] = recent;
        QAction* language = ui.mnuLanguage->addAction(QString());
        language->setObjectName(itemName("mnuLanguageList", k));
        ui.mnuLanguageList[static_cast<std::size_t>(k)] = language;
    }
    // Needs imgFlag from createHeader, which is why createMenus runs last in
    // createFrmMainControls.
    ui.imgFlag->setMenu(ui.mnuLanguage);
}

} // namespace

int groupScrollNumber(const QScrollBar* bar)
{
    // Undoes the negation: a main-group bar at value −15 reads as 15.
    return -bar->value();
}

void setGroupScrollNumber(QScrollBar* bar, int number)
{
    // For example, setting 9 on the middle-group bar asks for −9. The bar clamps it to −7, so the
    // number read back is 7.
    bar->setValue(-number);
}

// The call order is also creation order, which sets both the sibling drawing order and Qt's
// default tab order. Moving a helper changes which overlapping controls are drawn on top.
void createFrmMainControls(QWidget* form, frmMainControls& ui)
{
    createHeader(form, ui);
    createConnection(form, ui);
    createModulePorts(form, ui);
    createTransfer(form, ui);
    createProject(form, ui);
    createFooter(form, ui);
    createCommandStrip(form, ui);
    createMenus(form, ui);
    // The flag comes after the help button beside it, so the window still
    // opens with the focus on the help button.
    QWidget::setTabOrder(ui.CmdHelp, ui.imgFlag);
}

} // namespace ordel
