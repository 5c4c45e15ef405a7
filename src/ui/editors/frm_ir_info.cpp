/*
 * Builds a read-only dialog for one IR code slot and fills it once. The constructor lays out every
 * control at fixed positions in createControls, applies the form language, pairs labels with their
 * boxes and then calls ShowIrCodeInfo. That method asks the free function ordel::ShowIrCodeInfo
 * for an IrCodeInfo of the slot irEditorState().IrExchangeIndex and copies its strings into the
 * controls. Every box is read-only and nothing is written back; OK only accepts the dialog.
 */
#include "editors/frm_ir_info.h"

#include "base/cp1252.h"
#include "controls/form_building.h"
#include "controls/twips.h"
#include "ir/ir_code_info.h"
#include "ir/ir_editor_state.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ordel {
namespace {

using form::label;
using form::make;
using form::place;

// Red marks the send mode row; blue marks the timing row labels and the trigger string.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
// Left edge shared by the value boxes. The captions to their left start at 120 and are 3720 wide,
// so they end at 3840, 60 short of the boxes.
constexpr int kValueLeft = 3900;
// Top of timing row a is kRowTop + a * kRowPitch. Row 3, for example, starts at 4080 + 3 * 255 =
// 4845, and row 7 at 5865.
constexpr int kRowTop = 4080;
// The pitch equals the 255 label height, so the rows touch without overlapping. Row 7 ends at
// 6120, inside Shape1, which ends at 3060 + 3660 = 6720.
constexpr int kRowPitch = 255;
// Captions of the timing rows in the lead-in form, by row.
constexpr std::array<int, 8> kLeadInCaption{25, 24, 23, 22, 21, 20, 18, 13};

// A single-line box the user can read and copy but not change, 285 high in the same units that
// place uses.
QLineEdit* lockedBox(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* box = make<QLineEdit>(parent, QString::fromLatin1(name));
    box->setReadOnly(true);
    place(box, left, top, width, 285);
    return box;
}

// Long hex text scrolls sideways instead of wrapping, so each line keeps its byte layout.
QPlainTextEdit* hexBox(QWidget* parent, const char* name)
{
    auto* box = make<QPlainTextEdit>(parent, QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

} // namespace

// CustomizeWindowHint limits the frame to the listed hints: a title bar and a close button, with
// no minimise or maximise.
frmIRInfo::frmIRInfo(const ProjectData& data, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , data_(data)
{
    setObjectName(QStringLiteral("frmIRInfo"));
    setWindowTitle(QStringLiteral("IR Info..."));
    setFixedSize(twipsToPx(7800), twipsToPx(7410));
    // Must run before the connect and setBuddy calls below, because those control pointers stay
    // null until it has run.
    createControls();
    connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);

    SetFormLanguage(this, QStringLiteral("frmIRInfo"), LanguageId() == 0);
    // The boxes are named after the labels beside them.
    Label3->setBuddy(txtIRID);
    Label1->setBuddy(txtIRText1);
    Label2->setBuddy(txtIRText2);
    // Label4[0] and Label4[26] are filled by the caption calls in createControls.
    Label4[0]->setBuddy(IRC_Frequenz);
    Label5->setBuddy(IRC_Repeatings);
    Label4[26]->setBuddy(IRC_SendeString);
    // The trigger box has no label paired with it, so assistive tools get its name directly.
    form::setAccessibleName(IRC_TriggerString, QStringLiteral("Triggerstring"));
    // Replaces the "1" placeholder and fills the rest from the slot.
    ShowIrCodeInfo();

    form::centreOnScreen(this);
}

frmIRInfo::~frmIRInfo() = default;

void frmIRInfo::createControls()
{
    // Creates caption number item, places it 255 high and stores it in Label4 at that index. The
    // calls in createControls use every index from 0 to 26.
    const auto caption = [this](int item, const QString& text, int left, int top, int width) {
        QLabel* l = label(this, form::itemName("Label4", item), text);
        place(l, left, top, width, 255);
        Label4[static_cast<std::size_t>(item)] = l;
        return l;
    };
    // An empty value label, 600 wide, that ShowIrCodeInfo fills later.
    const auto value = [this](const char* name, int left, int top) {
        QLabel* l = label(this, QString::fromLatin1(name), {});
        place(l, left, top, 600, 255);
        return l;
    };

    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral(" IR Befehl Index"));
    place(Label3, 120, 120, 3720, 285);
    txtIRID = lockedBox(this, "txtIRID", kValueLeft, 120, 900);
    // Placeholder until ShowIrCodeInfo writes info.index.
    txtIRID->setText(QStringLiteral("1"));
    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral(" Hersteller/Model"));
    place(Label1, 120, 480, 3720, 285);
    txtIRText1 = lockedBox(this, "txtIRText1", kValueLeft, 480, 2400);
    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral(" IR Funktion"));
    place(Label2, 120, 840, 3720, 285);
    txtIRText2 = lockedBox(this, "txtIRText2", kValueLeft, 840, 2400);
    caption(0, QString::fromUtf8(" IR-Trägerfrequenz KHz"), 120, 1200, 3720);
    IRC_Frequenz = lockedBox(this, "IRC_Frequenz", kValueLeft, 1200, 900);
    Label5 = label(this, QStringLiteral("Label5"), QStringLiteral(" IR-Code Wiederholungen (Repeating)"));
    place(Label5, 120, 1560, 3720, 285);
    IRC_Repeatings = lockedBox(this, "IRC_Repeatings", kValueLeft, 1560, 900);

    Label7 = label(this, QStringLiteral("Label7"), QStringLiteral("Mode ="));
    form::setTextColour(Label7, kRed);
    place(Label7, 5340, 1200, 900, 285);
    IRC_Sende_mode = label(this, QStringLiteral("IRC_Sende_mode"), {});
    form::setTextColour(IRC_Sende_mode, kRed);
    place(IRC_Sende_mode, 6240, 1200, 600, 285);
    Label6 = label(this, QStringLiteral("Label6"), QStringLiteral("hex"));
    place(Label6, 6840, 1200, 600, 285);

    caption(26, QStringLiteral("IRC-Sende Daten"), 120, 1980, 3300);
    IRC_SendeString = hexBox(this, "IRC_SendeString");
    place(IRC_SendeString, 120, 2250, 7560, 700);

    // Shape1 is created before the captions that sit on it. Qt draws later siblings above earlier
    // ones, so the labels appear over the yellow fill. The send string box ends at 2250 + 700 =
    // 2950, above the panel's top at 3060.
    Shape1 = make<QFrame>(this, QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setAutoFillBackground(true);
    QPalette light = Shape1->palette();
    light.setColor(QPalette::Window, QColor(255, 255, 225));
    Shape1->setPalette(light);
    place(Shape1, 120, 3060, 7560, 3660);

    caption(15, QString::fromUtf8("Gesamt-Länge"), 240, 3150, 1700);
    IRC_Gesamtlaenge = value("IRC_Gesamtlaenge", 1980, 3150);
    caption(16, QStringLiteral("Byte"), 2580, 3150, 600);
    caption(14, QString::fromUtf8("Triggerstring-Länge"), 3600, 3150, 1800);
    Triggerstring_Laenge = value("Triggerstring_Laenge", 5460, 3150);
    caption(17, QStringLiteral("Byte"), 6060, 3150, 600);
    caption(3, QStringLiteral("Repeating-Pause"), 240, 3450, 1700);
    Repeating_Pause = value("Repeating_Pause", 1980, 3450);
    caption(4, QStringLiteral("msec"), 2580, 3450, 600);
    QLabel* pairs = caption(19, QStringLiteral("Timing-Paare"), 3600, 3450, 1800);
    QFont underlined = pairs->font();
    underlined.setUnderline(true);
    pairs->setFont(underlined);
    Timingpaar_Menge = value("Timingpaar_Menge", 5460, 3450);

    caption(1, QString::fromUtf8("Impulse in µsec"), 1080, 3780, 1500);
    caption(2, QString::fromUtf8("Pausen in µsec"), 2640, 3780, 1500);
    // Character a of this string labels lead-in row a.
    const QString leadIn = QStringLiteral("S0123456");
    for (int a = 0; a < 8; ++a) {
        const int top = kRowTop + a * kRowPitch;
        // Label4[5] to Label4[12] hold the row numbers 0 to 7.
        form::setTextColour(caption(5 + a, QString::number(a), 240, top, 300), kBlue);
        // The caption index comes from kLeadInCaption. For a = 0, Label4[25] gets "S"; for a = 1,
        // Label4[24] gets "0".
        form::setTextColour(caption(kLeadInCaption[static_cast<std::size_t>(a)], leadIn.mid(a, 1), 600, top, 300), kBlue);
        Impulse[static_cast<std::size_t>(a)] = label(this, form::itemName("Impulse", a), {});
        place(Impulse[static_cast<std::size_t>(a)], 1080, top, 1500, 255);
        Pausen[static_cast<std::size_t>(a)] = label(this, form::itemName("Pausen", a), {});
        place(Pausen[static_cast<std::size_t>(a)], 2640, top, 1500, 255);
    }
    // Sits right of the pause column, which ends at 2640 + 1500 = 4140.
    IRC_TriggerString = hexBox(this, "IRC_TriggerString");
    form::setTextColour(IRC_TriggerString, kBlue);
    place(IRC_TriggerString, 4260, 3780, 3300, 2100);

    CmdOK = form::button(this, QStringLiteral("CmdOK"), QStringLiteral("OK"));
    form::setBold(CmdOK);
    place(CmdOK, 6360, 6840, 1320, 435);
}

void frmIRInfo::ShowIrCodeInfo()
{
    // The name is qualified. Unqualified, lookup would find this member function and call it
    // recursively instead of the free function.
    const IrCodeInfo info = ordel::ShowIrCodeInfo(data_, irEditorState().IrExchangeIndex);
    txtIRID->setText(info.index);
    txtIRText1->setText(fromCp1252(info.modelText));
    txtIRText2->setText(fromCp1252(info.functionText));
    // Without a code, only the number and the two texts are filled. Every other control keeps its
    // empty creation state.
    if (!info.hasCode)
        return;
    IRC_Frequenz->setText(info.carrier);
    IRC_Sende_mode->setText(info.mode);
    // The repeat caption and its box are shown or hidden together.
    Label5->setVisible(info.repeatsShown);
    IRC_Repeatings->setVisible(info.repeatsShown);
    IRC_Repeatings->setText(info.repeats);
    IRC_SendeString->setPlainText(info.sendString);
    IRC_Gesamtlaenge->setText(info.totalLength);
    Triggerstring_Laenge->setText(info.triggerLength);
    // Without timing, the pause, pair count, trigger string and all eight rows stay empty.
    if (!info.timingShown)
        return;
    Repeating_Pause->setText(info.pause);
    Timingpaar_Menge->setText(info.pairCount);
    IRC_TriggerString->setPlainText(info.triggerString);
    // All eight rows are overwritten, so nothing from the creation state remains.
    for (std::size_t a = 0; a < 8; ++a) {
        Pausen[a]->setText(info.pauses[a]);
        Impulse[a]->setText(info.pulses[a]);
    }
}

} // namespace ordel
