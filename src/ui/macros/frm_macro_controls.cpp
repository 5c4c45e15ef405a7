/*
 * Builds the widgets of the 32-macro step editor: heading, macro selector, name box and delete
 * button, the frame holding the step grid, and the bottom buttons. Positions are in twips, and
 * most come from the fixed tables of row tops, separator tops, arrow tops and list places. Each of
 * the eight rows gets nine headings, one StepComboBox per field, a red delay label and a large
 * step number. The lists go into stepLists_ by field and row, where stepList reads them. Between
 * rows there is a one-pixel line and a shared down-arrow picture.
 */
#include "macros/frm_macro.h"

#include "controls/form_building.h"
#include "controls/ole_color.h"
#include "controls/twips.h"
#include "macros/step_combo_box.h"
#include "model/project_data.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace ordel {
namespace {

// Tops of the step rows inside the frame; each row has three lines 300 apart.
constexpr std::array<int, kMacroSteps> kRowTop{240, 1380, 2580, 3780, 4980, 6180, 7380, 8640};
// The separators lie in the gap between rows. Row 0's third line starts at 240 + 600 = 840 and its
// lists end at 1155, so its separator sits at 1260, and row 1 begins at 1380.
constexpr std::array<int, kMacroSteps - 1> kLineTop{1260, 2400, 3660, 4860, 6060, 7260, 8460};
// Each arrow is 480 high, so it ends exactly on its separator: 780 + 480 = 1260, 1920 + 480 =
// 2400.
constexpr std::array<int, kMacroSteps - 1> kArrowTop{780, 1920, 3180, 4380, 5580, 6780, 7980};
constexpr int kLineHeight = 300;
// A list is 315 high while lines are 300 apart, so a row's lists overlap the line below by 15
// twips.
constexpr int kListHeight = 315;

struct ListPlace {
    const char* name;
    int left;
    int line;
    int width;
};
// By StepField.
constexpr std::array<ListPlace, kStepFieldCount> kListPlaces{{
    {"cmbIROut1", 1920, 0, 2475},
    {"cmbIROut2", 5880, 0, 2475},
    {"cmbIROut3", 1920, 1, 2475},
    {"cmbIROut4", 5880, 1, 2475},
    {"cmbRelay1", 9840, 0, 1275},
    {"cmbRelay2", 11100, 0, 1275},
    {"cmbRelay3", 9840, 1, 1275},
    {"cmbRelay4", 11100, 1, 1275},
    {"cmbRelayLocked12", 9840, 0, 2535},
    {"cmbRelayLocked34", 9840, 1, 2535},
    {"cmbCOM1", 1920, 2, 2475},
    {"cmbCOM2", 5880, 2, 2475},
    {"cmbWait", 9840, 2, 1275},
}};

// Qt uses the first installed family of the list, so the form's font falls back to Liberation
// Sans, Arial, then DejaVu Sans.
QFont formFont(const QString& family, qreal points, bool bold = false)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont tahoma(qreal points, bool bold = false)
{
    return formFont(QStringLiteral("Tahoma"), points, bold);
}

QFont sansSerif(qreal points, bool bold = false)
{
    return formFont(QStringLiteral("MS Sans Serif"), points, bold);
}

using form::label;
using form::place;

// Not a colour: the widget shows what lies beneath it.
constexpr OleColor kTransparent = 0xFFFFFFFFu;

// With kTransparent the background is neither filled nor recoloured, so only the text colour
// changes; colorFromOle converts the OLE colour values.
void colour(QWidget* w, OleColor back, OleColor text)
{
    QPalette pal = w->palette();
    if (back != kTransparent) {
        w->setAutoFillBackground(true);
        pal.setColor(QPalette::Window, colorFromOle(back));
    }
    pal.setColor(QPalette::WindowText, colorFromOle(text));
    w->setPalette(pal);
}

// Every bottom button shares the top 10380; callers give only left, width and height.
QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int width, int height)
{
    QPushButton* b = form::button(parent, name, text);
    place(b, left, 10380, width, height);
    return b;
}

// An arrow pointing down, from one row to the next.
QPixmap downArrow()
{
    // A 32-pixel transparent square holding a shaft from y 3 to 17 and a head widening to x 5 to
    // 27, with its tip at (16, 29).
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(12, 3);
    arrow.lineTo(20, 3);
    arrow.lineTo(20, 17);
    arrow.lineTo(27, 17);
    arrow.lineTo(16, 29);
    arrow.lineTo(5, 17);
    arrow.lineTo(12, 17);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(QColor(96, 128, 192));
    p.drawPath(arrow);
    return pix;
}

} // namespace

// Rows outside 0 to 7 give nullptr; field indexes stepLists_ in StepField order, as the lists were
// created.
StepComboBox* frmMacro::stepList(StepField field, int row) const
{
    if (row < 0 || row >= kMacroSteps)
        return nullptr;
    return stepLists_[static_cast<std::size_t>(field)][static_cast<std::size_t>(row)];
}

void frmMacro::createControls()
{
    // The headings keep their fallback fonts where Tahoma is missing.
    lblSequence = form::heading(this, QStringLiteral("lblSequence"), QStringLiteral(" Makro-Sequenzen:"));
    lblSequence->setFont(tahoma(9, true));
    place(lblSequence, 60, 0, 12975, 255);

    cmbMacroSequence = new QComboBox(this);
    cmbMacroSequence->setObjectName(QStringLiteral("cmbMacroSequence"));
    cmbMacroSequence->setFont(sansSerif(8.25, true));
    place(cmbMacroSequence, 60, 240, 6375, kListHeight);

    txtMacroName = new QLineEdit(this);
    txtMacroName->setObjectName(QStringLiteral("txtMacroName"));
    // The limit is the element count of MacroRecord::Name's array type, so the box cannot take
    // more characters than the field has elements.
    txtMacroName->setMaxLength(static_cast<int>(decltype(MacroRecord::Name)::size()));
    txtMacroName->setToolTip(QStringLiteral("Macroname"));
    form::setAccessibleName(txtMacroName, txtMacroName->toolTip());
    place(txtMacroName, 6420, 240, 4635, 315);

    cmdDeleteMacro = form::button(this, "cmdDeleteMacro", QString::fromUtf8("Makro löschen"));
    place(cmdDeleteMacro, 11100, 240, 1935, 315);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // All step-grid controls are children of this frame, so their places are relative to it.
    place(Frame1, 60, 540, 12975, 9735);

    Command2 = button(this, "Command2", QStringLiteral("Abbrechen"), 120, 1455, 375);
    cmdImport = button(this, "cmdImport", QStringLiteral("Import"), 1860, 1155, 390);
    cmdExport = button(this, "cmdExport", QStringLiteral("Export"), 3060, 1155, 390);
    cmdInfo = button(this, "cmdInfo", QStringLiteral("i"), 4260, 435, 375);
    cmdInfo->setFont(sansSerif(8.25, true));
    // "i" says nothing to a screen reader, nor to anyone new to the window.
    cmdInfo->setToolTip(QStringLiteral("Hinweise zum Makroablauf anzeigen / Show notes on running macros"));
    form::setAccessibleName(cmdInfo, cmdInfo->toolTip());
    Label1 = label(this, QStringLiteral("Label1"),
                   QString::fromUtf8("Sendedauer pro IR-Ausgang vom gelernten IR-Code abhängig  (max ca. 2-3 sek.)"));
    Label1->setFont(sansSerif(8.25, true));
    colour(Label1, kTransparent, sysColor::GrayText);
    place(Label1, 4800, 10440, 7035, 195);
    cmdQuit = button(this, "cmdQuit", QStringLiteral("OK"), 11880, 1155, 375);
    cmdQuit->setFont(sansSerif(8.25, true));

    struct GridLabel {
        RowLabels* labels;
        const char* name;
        const char* text;
        int left;
        int line;
    };
    const GridLabel gridLabels[] = {
        {&lblIR1, "lblIR1", " IR Ausgang 1:", 600, 0},          {&lblIR2, "lblIR2", " IR Ausgang 2:", 4560, 0},
        {&lblDigital12, "lblDigital12", " Digital 1+2:", 8520, 0}, {&lblIR3, "lblIR3", " IR Ausgang 3:", 600, 1},
        {&lblIR4, "lblIR4", " IR Ausgang 4:", 4560, 1},          {&lblDigital34, "lblDigital34", " Digital 3+4:", 8520, 1},
        {&lblRS232x1, "lblRS232x1", " COM1 Befehl", 600, 2},      {&lblRS232x2, "lblRS232x2", " COM2 Befehl", 4560, 2},
        {&lblWait, "lblWait", " Wartezeit:", 8520, 2},
    };

    for (int r = 0; r < kMacroSteps; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const int top = kRowTop[i];
        for (const GridLabel& g : gridLabels) {
            QLabel* l = form::heading(Frame1, form::itemName(g.name, r), QString::fromLatin1(g.text));
            l->setFont(tahoma(9));
            // Each heading is 1335 wide, and the lists of its line start 1320 to its right (600 to
            // 1920, 4560 to 5880, 8520 to 9840).
            place(l, g.left, top + g.line * kLineHeight, 1335, kListHeight);
            (*g.labels)[i] = l;
        }
        // Lists are made in StepField order, so stepLists_[f][r] matches kListPlaces[f]. The
        // naming loop and the hides below read them through stepList, so they must come after.
        for (int f = 0; f < kStepFieldCount; ++f) {
            const ListPlace& p = kListPlaces[static_cast<std::size_t>(f)];
            auto* list = new StepComboBox(Frame1);
            list->setObjectName(form::itemName(p.name, r));
            place(list, p.left, top + p.line * kLineHeight, p.width, kListHeight);
            stepLists_[static_cast<std::size_t>(f)][i] = list;
        }
        // Named after the step and the field: "3. IR Ausgang 1".
        for (StepField field : kStepFields)
            form::nameRowControl(stepList(field, r), QStringLiteral("%1.").arg(r + 1), stepFieldTitle(field));
        // The interlock lists keep their places (9840, 2535 wide, covering both relay lists of
        // their line) but start hidden.
        stepList(StepField::Interlock12, r)->hide();
        stepList(StepField::Interlock34, r)->hide();

        lblDelay[i] = label(Frame1, form::itemName("lblDelay", r), QStringLiteral("00:00"));
        lblDelay[i]->setAlignment(Qt::AlignCenter);
        lblDelay[i]->setFont(sansSerif(9.75));
        colour(lblDelay[i], kTransparent, oleRgb(255, 0, 0));
        // The delay label lies right of the wait list (9840 + 1275 = 11115) and 660 below the row
        // top, on the row's third line.
        place(lblDelay[i], 11160, top + 660, 1215, 255);

        lblNumber[i] = label(Frame1, form::itemName("lblNumber", r), QStringLiteral("%1.").arg(r + 1));
        lblNumber[i]->setFont(tahoma(18, true));
        place(lblNumber[i], 180, top + 300, 375, 375);
    }

    // Drawn once and shared by all seven arrow labels.
    const QPixmap arrow = downArrow();
    for (int r = 0; r < kMacroSteps - 1; ++r) {
        const auto i = static_cast<std::size_t>(r);
        auto* line = new QFrame(Frame1);
        line->setObjectName(form::itemName("Line1", r));
        line->setFrameShape(QFrame::NoFrame);
        colour(line, sysColor::DarkShadow3D, sysColor::DarkShadow3D);
        // Set in pixels rather than through place: one pixel high, from 240 to 12420 twips, the
        // arrows' left, so each line ends where its arrow begins. Both colours are DarkShadow3D
        // and colour turns on background filling, so the empty frame shows as a solid line.
        line->setGeometry(twipsToPx(240), twipsToPx(kLineTop[i]), twipsToPx(12420 - 240), 1);
        Line1[i] = line;

        Image2[i] = label(Frame1, form::itemName("Image2", r), QString());
        Image2[i]->setPixmap(arrow);
        place(Image2[i], 12420, kArrowTop[i], 480, 480);
    }
}

} // namespace ordel
