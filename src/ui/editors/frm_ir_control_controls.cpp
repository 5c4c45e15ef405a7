// The IR code editor's controls at their design places, with their design
// names and German texts.
#include "controls/form_building.h"
#include "controls/text_listbox.h"
#include "editors/frm_ir_control.h"
#include "editors/ir_pictures.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace ordel {
namespace {

using form::button;
using form::heading;
using form::label;
using form::make;
using form::place;

// The red of the status line and of the send-test warning that covers it.
const QColor kStatusRed(200, 0, 0);
// Left edge and width shared by every side button and by OK, so they form one column to the right
// of the lists.
constexpr int kRightColumn = 13590;
constexpr int kRightWidth = 1560;
// Both lists and their headings use this width, and both lists this height, so the import and
// project lists line up one above the other.
constexpr int kListWidth = 13395;
constexpr int kListHeight = 3195;

// A sunken horizontal rule across the window at the given top; it separates the import area, the
// project area and the lock times.
QFrame* line(QWidget* parent, const char* name, int top)
{
    auto* f = make<QFrame>(parent, QString::fromLatin1(name));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    place(f, 120, top, 15000, 30);
    return f;
}

// The buttons beside the lists are narrow: a smaller face fits their texts.
QPushButton* sideButton(QWidget* parent, const char* name, const QString& text, int top, int height)
{
    QPushButton* b = button(parent, QString::fromLatin1(name), text);
    QFont font = b->font();
    font.setPointSizeF(7.5);
    b->setFont(font);
    // Only top and height vary between side buttons; left and width come from the shared column.
    place(b, kRightColumn, top, kRightWidth, height);
    return b;
}

// All five status pictures take the same square beside the status line and start hidden, so any
// one shown appears in that spot; the learn animation alternates the two click frames there.
QLabel* image(QWidget* parent, const char* name, const QPixmap& picture)
{
    QLabel* l = form::picture(parent, name, picture);
    place(l, 14130, 3570, 480, 480);
    l->hide();
    return l;
}

} // namespace

void frmIRControl::createControls()
{
    // Created first, so the later siblings stack above this frame and it only draws the border
    // around the window's content.
    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"));
    place(Frame1, 45, 0, 15150, 10020);

    // Import area.
    tlbIRCFileDataCaption = heading(this, QStringLiteral("tlbIRCFileDataCaption"), QStringLiteral(" Import IRC-Datei"));
    place(tlbIRCFileDataCaption, 120, 120, kListWidth, 255);
    // Starts empty; loading an exchange file fills it with the file's header information.
    tlbIRCFileDataInfo = heading(this, QStringLiteral("tlbIRCFileDataInfo"), {});
    place(tlbIRCFileDataInfo, 120, 375, kListWidth, 255);
    tlbIRCFileData = make<TextListbox>(this, QStringLiteral("tlbIRCFileData"));
    place(tlbIRCFileData, 120, 630, kListWidth, kListHeight);
    cmdIRCLoad = sideButton(this, "cmdIRCLoad", QStringLiteral("Laden IRC-Datei"), 630, 495);
    cmdIRCAdded = sideButton(this, "cmdIRCAdded", QStringLiteral("IR-Befehl hinzu"), 1185, 495);
    cmdIRCAddedAll = sideButton(this, "cmdIRCAddedAll", QStringLiteral("Alle IR-Befehle hinzu"), 1740, 495);
    line(this, "Line1", 3900);

    // Project area.
    picIRHold = make<QFrame>(this, QStringLiteral("picIRHold"));
    picIRHold->setFrameShape(QFrame::NoFrame);
    place(picIRHold, 0, 3960, 15240, 4095);
    // Children of picIRHold are placed relative to it, so their tops count from its top at 3960:
    // the list's top of 255 lies at 4215 in the window.
    QWidget* hold = picIRHold;
    lblZEVIRDataCaption = heading(hold, QStringLiteral("lblZEVIRDataCaption"), QStringLiteral(" Dalvo IR-Data"));
    place(lblZEVIRDataCaption, 120, 0, kListWidth, 255);
    tlbZEVIRData = make<TextListbox>(hold, QStringLiteral("tlbZEVIRData"));
    place(tlbZEVIRData, 120, 255, kListWidth, kListHeight);
    // Project side buttons are 435 high and their tops step by 480, from 255 to 3135.
    const auto rightButton = [hold](const char* name, const QString& text, int top) {
        return sideButton(hold, name, text, top, 435);
    };
    cmdIRCExport = rightButton("cmdIRCExport", QStringLiteral("Export als IRC-Datei"), 255);
    cmdIRCRemove = rightButton("cmdIRCRemove", QString::fromUtf8("IR-Befehl löschen"), 735);
    cmdIRCRemoveAll = rightButton("cmdIRCRemoveAll", QStringLiteral("IR-Datenliste neu"), 1215);
    cmdInfo = rightButton("cmdInfo", QStringLiteral("Info"), 1695);
    cmbDelayreset = rightButton("cmbDelayreset", QStringLiteral("Sperrzeiten = 0"), 2175);
    cmdRepeatClear = rightButton("cmdRepeatClear", QStringLiteral("Repeat reset"), 2655);
    cmdAddCCFData = rightButton("cmdAddCCFData", QStringLiteral("CCF Rawdaten hinzu"), 3135);
    // Laid out with the other side buttons but hidden at once.
    cmdAddCCFData->setVisible(false);

    cmdIRCLearn = button(hold, QStringLiteral("cmdIRCLearn"), QStringLiteral("IR-Befehl lernen"));
    place(cmdIRCLearn, 120, 3570, 2100, 435);
    cmdIRCLearnAll = button(hold, QStringLiteral("cmdIRCLearnAll"), QStringLiteral("Alle IR-Befehl lernen"));
    place(cmdIRCLearnAll, 2340, 3570, 2400, 435);
    cmdIRCStop = button(hold, QStringLiteral("cmdIRCStop"), QStringLiteral("STOP"));
    place(cmdIRCStop, 4860, 3570, 1200, 435);
    // Disabled until work that can be stopped is running; STOP is then the only control left
    // enabled.
    cmdIRCStop->setEnabled(false);

    lblIRStatus = label(hold, QStringLiteral("lblIRStatus"), {});
    lblIRStatus->setAlignment(Qt::AlignCenter);
    form::setBold(lblIRStatus, 12);
    form::setTextColour(lblIRStatus, kStatusRed);
    place(lblIRStatus, 6180, 3570, 7335, 435);
    lblDirectSendWarn = label(hold, QStringLiteral("lblDirectSendWarn"),
                              QString::fromUtf8("IR Sendetest: Bitte warten übertrage und sende IRDaten"));
    // Same place as lblIRStatus and it fills its own background, so when shown it hides the status
    // text beneath it; it starts hidden.
    lblDirectSendWarn->setAlignment(Qt::AlignCenter);
    lblDirectSendWarn->setAutoFillBackground(true);
    form::setBold(lblDirectSendWarn);
    form::setTextColour(lblDirectSendWarn, kStatusRed);
    place(lblDirectSendWarn, 6180, 3570, 7335, 435);
    lblDirectSendWarn->hide();

    imgIRClick1 = image(hold, "imgIRClick1", irpictures::learnFrame(true));
    imgIRClick2 = image(hold, "imgIRClick2", irpictures::learnFrame(false));
    imgOK = image(hold, "imgOK", irpictures::okBadge());
    imgError = image(hold, "imgError", irpictures::errorBadge());
    imgWarn = image(hold, "imgWarn", irpictures::warnBadge());
    // Not started here: the learn handlers start it and hideLearnAnimation stops it, with 500 ms
    // between ticks.
    tmrIRLearnAni = new QTimer(this);
    tmrIRLearnAni->setObjectName(QStringLiteral("tmrIRLearnAni"));
    tmrIRLearnAni->setInterval(500);
    line(this, "Line2", 8100);

    // Base lock times.
    Label1 = heading(this, QStringLiteral("Label1"), QString::fromUtf8(" Nach senden sperren für"));
    place(Label1, 120, 8460, 2700, 315);
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Outputs sit 2400 apart from 3000: output 1 at 3000, output 4 at 3000 + 3 * 2400 = 10200.
        const int left = 3000 + i * 2400;
        lblDelayIR[k] = heading(this, form::itemName("lblDelayIR", i), QStringLiteral("IR Output %1").arg(i + 1));
        lblDelayIR[k]->setAlignment(Qt::AlignCenter);
        place(lblDelayIR[k], left, 8160, 2200, 255);
        cmbDelayIR[k] = make<QComboBox>(this, form::itemName("cmbDelayIR", i));
        // Each combo starts with a single zero entry whose data value is 0.
        cmbDelayIR[k]->addItem(QStringLiteral("    0 sek"), 0);
        place(cmbDelayIR[k], left, 8460, 2200, 315);
    }
    // Placed exactly over the fourth combo (left 10200) and transparent to the mouse, so clicks
    // still reach that combo beneath it.
    lblDelayIRs_2 = label(this, QStringLiteral("lblDelayIRs_2"), {});
    lblDelayIRs_2->setAttribute(Qt::WA_TransparentForMouseEvents);
    place(lblDelayIRs_2, 3000 + 3 * 2400, 8460, 2200, 315);

    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("Abbrechen"));
    place(Command2, 120, 9120, 1500, 495);
    cmdQuit = button(this, QStringLiteral("cmdQuit"), QStringLiteral("OK"));
    form::setBold(cmdQuit);
    place(cmdQuit, kRightColumn, 9120, kRightWidth, 495);

    // Beyond the window's right edge: never seen.
    Text5 = make<QPlainTextEdit>(this, QStringLiteral("Text5"));
    // Read-only text for the hex view, filled by showHexView after a learn and by the import
    // list's preview.
    Text5->setReadOnly(true);
    QFont hexFont(QStringLiteral("Tahoma"));
    hexFont.setPointSizeF(8.25);
    Text5->setFont(hexFont);
    place(Text5, 15600, 120, 4200, 3000);
    Frame2 = make<QGroupBox>(this, QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Frame2"));
    place(Frame2, 15600, 3300, 2400, 900);
    // Seven row pictures, states 0 to 6, spaced 300 apart: the last, at 120 + 6 * 300 = 1920, ends
    // at 2145, inside Frame2's width of 2400.
    for (int i = 0; i < 7; ++i) {
        QLabel* holder = label(Frame2, form::itemName("picHoldListIcon", i), {});
        holder->setPixmap(irpictures::rowPicture(i));
        place(holder, 120 + i * 300, 300, 225, 225);
        picHoldListIcon[static_cast<std::size_t>(i)] = holder;
    }
}

// Named after the captions over them: the two lists (their rows name
// themselves: the project's by their captions, the import list's, whose
// captions repeat the project's, as rows of the file), the base lock times;
// the hex view, never seen but reached with the keyboard, after what it
// shows.
void frmIRControl::nameControls()
{
    form::setAccessibleName(tlbZEVIRData, form::nameOf(lblZEVIRDataCaption));
    form::setAccessibleName(tlbIRCFileData, form::nameOf(tlbIRCFileDataCaption));
    tlbIRCFileData->setRowNameStem(QStringLiteral("IRC file"));
    // Each lock combo gets a name that joins the shared heading with its output's heading, e.g.
    // the second one with IR Output 2.
    for (std::size_t k = 0; k < cmbDelayIR.size(); ++k)
        form::nameRowControl(cmbDelayIR[k], form::nameOf(Label1), form::nameOf(lblDelayIR[k]));
    // The hex view has no caption of its own, so its name is given directly.
    form::setAccessibleName(Text5, QStringLiteral("HEX"));
}

} // namespace ordel
