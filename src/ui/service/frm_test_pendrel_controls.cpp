/*
 * Builds the test screen's controls at fixed pixel places in four parts, which the constructor
 * calls in this order: the path row, the macro status frame, the send button grid and the footer.
 * Each part stores its widgets in the public members that the handlers later read, and connects
 * the buttons it creates to those handlers. Small helpers place a label or button at a rectangle
 * and make a label bold and coloured. Lamps, bars and send buttons are created per index, so each
 * array holds one widget per macro or channel.
 */
#include "service/frm_test_pendrel.h"
#include "service/frm_test_pendrel_parts.h"

#include "controls/form_building.h"
#include "controls/progress_bar.h"
#include "macros/status_form_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

// The screen's controls. Places are in pixels.

namespace ordel {
namespace {

constexpr int kButtonColumns = 8;
constexpr int kButtonPitch = 107;
constexpr int kButtonWidth = 104;
constexpr int kMacroRowPitch = 46;
constexpr int kMacroButtonHeight = 30;

// A label at a pixel rectangle.
QLabel* labelAt(QWidget* parent, const QString& name, const QString& text, int x, int y, int width, int height,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* label = form::label(parent, name, text);
    label->setAlignment(alignment);
    label->setGeometry(x, y, width, height);
    return label;
}

// An invalid default colour leaves the label's colours as form::label set them.
QLabel* boldLabel(QWidget* parent, const char* name, const QString& text, QRect place, const QColor& colour = {})
{
    QLabel* label = labelAt(parent, QLatin1String(name), text, place.x(), place.y(), place.width(), place.height());
    form::setBold(label);
    if (colour.isValid())
        form::setColours(label, colour);
    return label;
}

QPushButton* buttonAt(QWidget* parent, const QString& name, const QString& text, QRect place)
{
    QPushButton* b = form::button(parent, name, text);
    b->setGeometry(place);
    return b;
}

} // namespace

void frmTestPendrel::buildPaths()
{
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    lblCom2Caption = boldLabel(this, "lblCom2Caption", QStringLiteral("RS232  (Dalvo-Com2 <-> PC)"),
                               {16, 8, 260, 20}, red);
    lblCom1Caption = boldLabel(this, "lblCom1Caption", QStringLiteral("PendrelBus   (Dalvo-Com1 <-> PC)"),
                               {300, 8, 320, 20}, blue);

    // The group is exclusive, so checking one path button unchecks the other; the ids equal the
    // Option1 indices.
    paths_ = new QButtonGroup(this);
    paths_->setExclusive(true);
    const struct {
        const char* text;
        QColor colour;
        QRect place;
    } options[] = {{"Senden PendrelBus", blue, {300, 30, 180, 28}}, {"Senden RS232 COM2", red, {16, 30, 180, 28}}};
    for (int k = 0; k < 2; ++k) {
        QPushButton* b = buttonAt(this, form::itemName("Option1", k), QLatin1String(options[k].text), options[k].place);
        b->setCheckable(true);
        form::setBold(b);
        form::setColours(b, options[k].colour);
        paths_->addButton(b, k);
        Option1[static_cast<std::size_t>(k)] = b;
    }
    // The module link path is the default.
    Option1[1]->setChecked(true);

    // The list is filled by the constructor, not here.
    Combo1 = makeDropDown(this, QStringLiteral("Combo1"), 490, 32, 220, 24);
    Combo1->setToolTip(QStringLiteral("PC-Com"));
    cmdPortRefresh = buttonAt(this, QStringLiteral("cmdPortRefresh"), QStringLiteral("R"), {714, 32, 26, 24});
    // "R" says nothing to a screen reader, nor to anyone new to the screen.
    cmdPortRefresh->setToolTip(QStringLiteral("Schnittstellen neu einlesen / Refresh ports"));
    form::setAccessibleName(cmdPortRefresh, cmdPortRefresh->toolTip());
    // A refresh re-probes the ports and keeps the selected index.
    connect(cmdPortRefresh, &QPushButton::clicked, this, [this] { FillComPortCombo(Combo1); });

    Check1 = new QCheckBox(QStringLiteral("MacroStatus Abfrage Polling"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    form::setBold(Check1);
    Check1->setGeometry(16, 68, 260, 22);
    // toggled fires for a tick by the user and for one made by Timer2Timer alike.
    connect(Check1, &QCheckBox::toggled, this, &frmTestPendrel::Check1Click);
    // A 10 px dot beside the box, shown while a poll runs.
    lblPolling = labelAt(this, QStringLiteral("lblPolling"), QString(), 282, 74, 10, 10);
    setBackground(lblPolling, red);
    lblPolling->hide();

    lblWait = boldLabel(this, "lblWait", QStringLiteral("Wait..."), {600, 62, 160, 34}, red);
    form::setBold(lblWait, 18);
    lblWait->hide();
}

void frmTestPendrel::buildStatus()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(8, 98, 864, 70);
    Label5 = boldLabel(Frame1, "Label5", QStringLiteral("MacroStatus:"), {8, 12, 92, 21});

    Picture1 = new QWidget(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(100, 12, 756, 46);
    // Tracking, plus this dialog's event filter, delivers every mouse move over the lamp row to
    // Picture1MouseMove without a button pressed.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    for (int i = 0; i < kCustomerMacroButtons; ++i) {
        // The lamps are 21 px squares at y 0, inside the band the hover test checks. They are
        // transparent to the mouse so that moves over a lamp reach Picture1 itself.
        QLabel* lamp = labelAt(Picture1, form::itemName("Shape1", i), QString(), lampLeft(i), 0, kLampSize, kLampSize);
        lamp->setFrameShape(QFrame::Box);
        lamp->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The design colour shows until the first poll result recolours the lamps.
        setBackground(lamp, kLampDesignColour);
        Shape1[static_cast<std::size_t>(i)] = lamp;
    }
    const char* groups[] = {"1-5", "6-10", "11-15", "16-20", "21-25", "26-30", "31  32"};
    for (int g = 0; g < 7; ++g) {
        const int first = g * 5;
        // Lamps are grouped in fives. The last group starts at 30, and its end is clipped to the
        // final lamp, so the caption spans only lamps that exist.
        const int last = std::min(first + 4, kCustomerMacroButtons - 1);
        // The caption runs from the left edge of the first lamp to the right edge of the last:
        // lampLeft(last) + 21 - lampLeft(first).
        QLabel* caption = labelAt(Picture1, form::itemName("lblLampGroup", g), QLatin1String(groups[g]),
                                  lampLeft(first), 24, lampLeft(last) + kLampSize - lampLeft(first), 18,
                                  Qt::AlignCenter);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    const struct {
        const char* name;
        const char* text;
        QColor colour;
    } legends[] = {{"Label13", "Bit= 0 (nicht gesetzt)", lampColour(RunLamp::NotSet)},
                   {"Label14", "Bit=1 (gesetzt)", lampColour(RunLamp::Set)},
                   {"Label15", "wird gerade Ausgef\xc3\xbchrt", lampColour(RunLamp::Running)}};
    // Pointers to the members let the loop assign them.
    std::array<QLabel**, 3> legendLabels{&Label13, &Label14, &Label15};
    for (std::size_t k = 0; k < 3; ++k) {
        // The legends sit 170 px apart from x 16. Each is coloured by lampColour for its lamp
        // state, the same function ShowMacroStatus uses.
        QLabel* legend = labelAt(this, QLatin1String(legends[k].name), QString::fromUtf8(legends[k].text),
                                 16 + static_cast<int>(k) * 170, 174, 160, 20, Qt::AlignCenter);
        setBackground(legend, legends[k].colour);
        *legendLabels[k] = legend;
    }
    lblMacroInfo = labelAt(this, QStringLiteral("lblMacroInfo"), QString(), 530, 174, 340, 20);

    Label1 = boldLabel(this, "Label1", QStringLiteral("VGA Ch ?"), {16, 202, 120, 20});
    Label2 = boldLabel(this, "Label2", QStringLiteral("HDMI Ch ?"), {146, 202, 120, 20});
    lblMacroRun = boldLabel(this, "lblMacroRun", QStringLiteral("Macro Run"), {290, 202, 140, 20}, QColor(255, 0, 0));
    lblMacroRun->hide();
}

void frmTestPendrel::buildSendButtons()
{
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(8, 228, 864, 282);

    for (int i = 0; i < kCustomerMacroButtons; ++i) {
        // Eight buttons per row, 107 px apart and 104 px wide: button 10 sits at x = 2*107+2 =
        // 216, y = 46.
        const int x = (i % kButtonColumns) * kButtonPitch + 2;
        const int y = (i / kButtonColumns) * kMacroRowPitch;
        cmdSend[static_cast<std::size_t>(i)] =
            buttonAt(Picture2, form::itemName("cmdSend", i), QString(), {x, y, kButtonWidth, kMacroButtonHeight});
        // The bar sits 2 px below its button (y + 32), is 6 px high, and takes its lamp colour
        // from ShowMacroStatus.
        QLabel* bar =
            labelAt(Picture2, form::itemName("Shp", i), QString(), x, y + kMacroButtonHeight + 2, kButtonWidth, 6);
        setBackground(bar, kLampDesignColour);
        Shp[static_cast<std::size_t>(i)] = bar;
    }
    // The headings stay hidden until showButtonFaces reads from the project whether to show them.
    lblVGA = labelAt(Picture2, QStringLiteral("lblVGA"), QStringLiteral("VGA"), 2, 186, 400, 16);
    lblHDMI = labelAt(Picture2, QStringLiteral("lblHDMI"), QStringLiteral("HDMI"), 2, 234, 400, 16);
    for (QLabel* heading : {lblVGA, lblHDMI}) {
        form::setBold(heading);
        heading->hide();
    }
    const struct {
        int first;
        int y;
    } channelRows[] = {{kFirstVgaButton, 204}, {kFirstHdmiButton, 252}};
    // Channel n sits in column n on both rows: the VGA button is cmdSend[kFirstVgaButton + n] at y
    // 204, and the HDMI button is at y 252.
    for (int n = 0; n < kCustomerChannels; ++n) {
        const int x = n * kButtonPitch + 2;
        // The number is padded to two digits with zeros: n = 0 gives "CH01".
        const QString caption = QStringLiteral("CH%1").arg(n + 1, 2, 10, QLatin1Char('0'));
        for (const auto& row : channelRows)
            cmdSend[static_cast<std::size_t>(row.first + n)] =
                buttonAt(Picture2, form::itemName("cmdSend", row.first + n), caption, {x, row.y, kButtonWidth, 26});
    }
    // The captured index tells cmdSendClick which trigger to send.
    for (int i = 0; i < kCustomerSendButtons; ++i)
        connect(cmdSend[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdSendClick(i); });
}

void frmTestPendrel::buildFooter()
{
    lblLastCmd = labelAt(this, QStringLiteral("lblLastCmd"), QStringLiteral("LastCommand:"), 16, 514, 600, 20);
    // cmdSendClick fills this when a result is shown.
    lblLastInput = labelAt(this, QStringLiteral("lblLastInput"), QString(), 16, 536, 600, 20);
    // The constructor enables it only when the module link is open.
    cmdWatchDog = buttonAt(this, QStringLiteral("cmdWatchDog"), QStringLiteral("Watchdog test"), {740, 514, 130, 28});
    connect(cmdWatchDog, &QPushButton::clicked, this, &frmTestPendrel::cmdWatchDogClick);

    ProgressBar1 = new ProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // ShowMacroStatus sets the range and position after each poll.
    ProgressBar1->setSmooth(true);
    ProgressBar1->setGeometry(16, 562, 560, 18);
    lblMacroRuntime = boldLabel(this, "lblMacroRuntime", QStringLiteral("00:00"), {590, 562, 60, 18});
    lblMacroTotalTime = boldLabel(this, "lblMacroTotalTime", QStringLiteral("00:00"), {660, 562, 60, 18});

    Label3 = labelAt(this, QStringLiteral("Label3"),
                     QStringLiteral("Tip: Vor dem testen Projekt-Datei zum Modul einladen oder Daten aus dem Modul "
                                    "lesen. / zum Testen MacroStatus Abfrage Polling einschalten"),
                     16, 588, 700, 40);
    Label3->setWordWrap(true);
    cmdQuit = buttonAt(this, QStringLiteral("cmdQuit"), QStringLiteral("Schliessen"), {760, 596, 110, 30});
    // Quit closes the dialog, just as the close box does.
    connect(cmdQuit, &QPushButton::clicked, this, &QDialog::close);
}

} // namespace ordel
