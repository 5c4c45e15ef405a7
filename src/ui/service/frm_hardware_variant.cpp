/*
 * Builds and runs the customer-variant panel of the hardware window: the bus module address list,
 * the strip of macro run states, and the READ and WRITE buttons that exchange them with the
 * module. The panel edits state_.ProjectData.PendrelSettings directly. Handlers change that data
 * first and then call ShowMacroRunStates to redraw from it. Exchanges go through
 * exchangeWithModule, which checks the link and marks the window busy so that a close waits.
 * Afterwards it carries out any close that was asked for meanwhile.
 */
#include "service/frm_hardware.h"

#include "app/picture_label.h"
#include "base/cp1252.h"
#include "base/prompter.h"
#include "link/bus_module_commands.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "model/project_state.h"
#include "model/text_helpers.h"
#include "controls/form_building.h"
#include "controls/twips.h"
#include "service/run_state_strip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace ordel {
namespace {

using form::button;
using form::label;
using form::make;
using form::place;
using form::setColours;

// The three run-state characters the strip draws: '0', '1' and '2', matching the three colour
// labels built below.
bool isRunState(uint8_t c)
{
    return c == '0' || c == '1' || c == '2';
}

} // namespace

void frmHardware::createVariantPanel()
{
    // Placed below the window's area, as the window has always had it.
    Frame4 = form::frame(this, "Frame4", QStringLiteral("Pendrel ModulAdr + MacroStatus"));
    form::setBold(Frame4);
    // A top of 8400 twips lies past the window's fixed height of 8250, so the frame sits outside
    // the visible area.
    place(Frame4, 120, 8400, 13380, 2700);

    Label4 = label(Frame4, QStringLiteral("Label4"), QStringLiteral("ModulAdr:"));
    place(Label4, 120, 300, 1000, 255);
    Combo1 = make<QComboBox>(Frame4, QStringLiteral("Combo1"));
    place(Combo1, 1140, 240, 1800, 315);

    Label5 = label(Frame4, QStringLiteral("Label5"), QStringLiteral("MacroStatus:"));
    place(Label5, 120, 960, 1200, 255);
    const char* const groups[7] = {"1-5", "6-10", "11-15", "16-20", "21-25", "26-30", "31  32"};
    for (int g = 0; g < 7; ++g) {
        QLabel* l = label(Frame4, form::itemName("lblGroup", g), QString::fromLatin1(groups[g]));
        // Each group caption starts above the first square of its group. RunStateStrip::squareLeft
        // gives pixels from the strip's left edge; these are converted to twips and added to the
        // strip's own left of 1380. Group 2, for example, starts at square 10.
        place(l, 1380 + pxToTwips(RunStateStrip::squareLeft(g * 5)), 660, 1500, 255);
    }
    Picture1 = make<RunStateStrip>(Frame4, QStringLiteral("Picture1"));
    place(Picture1, 1380, 960, 11700, 330);

    Label13 = make<PictureLabel>(Frame4, QStringLiteral("Label13"));
    Label14 = make<PictureLabel>(Frame4, QStringLiteral("Label14"));
    Label13->setText(QStringLiteral("Nicht Ausgeführt"));
    Label14->setText(QStringLiteral("wurde Ausgeführt"));
    Label15 = label(Frame4, QStringLiteral("Label15"), QStringLiteral("wird gerade Ausgeführt"));
    // Each legend label takes the background the strip uses for its state, so the three labels
    // form a colour key.
    setColours(Label13, Qt::black, RunStateStrip::stateColour('0'));
    setColours(Label14, Qt::black, RunStateStrip::stateColour('1'));
    setColours(Label15, Qt::black, RunStateStrip::stateColour('2'));
    place(Label13, 120, 1440, 2000, 255);
    place(Label14, 2220, 1440, 2000, 255);
    place(Label15, 4320, 1440, 2600, 255);
    lblMacroInfo = label(Frame4, QStringLiteral("lblMacroInfo"), QString());
    place(lblMacroInfo, 7020, 1440, 5000, 255);
    Label17 = label(Frame4, QStringLiteral("Label17"), QStringLiteral("Channel"));
    place(Label17, 120, 1920, 4000, 255);

    cmdRead = button(Frame4, QStringLiteral("cmdRead"), QStringLiteral("READ <  MODUL"));
    setColours(cmdRead, Qt::black, QColor(0, 192, 0));
    place(cmdRead, 4320, 1860, 1800, 375);
    cmdWrite = button(Frame4, QStringLiteral("cmdWrite"), QStringLiteral("WRITE > MODUL"));
    setColours(cmdWrite, Qt::black, QColor(255, 0, 0));
    place(cmdWrite, 6240, 1860, 1800, 375);
    Check2 = make<QCheckBox>(Frame4, QStringLiteral("Check2"));
    Check2->setText(QStringLiteral("MacroStatus"));
    Check2->setChecked(true);
    place(Check2, 8160, 1920, 1800, 255);
    lblWait = label(Frame4, QStringLiteral("lblWait"), QStringLiteral("Wait..."));
    form::setBold(lblWait, 13.5);
    setColours(lblWait, QColor(255, 0, 0));
    place(lblWait, 10080, 1800, 1800, 375);
    // Hidden until an exchange runs; exchangeWithModule shows it.
    lblWait->hide();
}

void frmHardware::ShowMacroRunStates(bool refill)
{
    // Set for the whole redraw so that the Combo1 signals raised by clear and setCurrentIndex do
    // not write an index back into BusAddress.
    mSuppressCombo = true;
    PendrelSettings& settings = state_.ProjectData.PendrelSettings;
    if (refill) {
        Combo1->clear();
        // Entry a is address a, shown in decimal and in hex: 26 gives "026 0x1A". The list index
        // is therefore the address itself.
        for (int a = 0; a < 256; ++a)
            Combo1->addItem(QStringLiteral("%1 0x%2")
                                .arg(a, 3, 10, QChar(u'0'))
                                .arg(QString::number(a, 16).toUpper().rightJustified(2, u'0')));
        Combo1->setCurrentIndex(0);
        // Selecting by index picks the entry for the stored address.
        Combo1->setCurrentIndex(settings.BusAddress);
    }
    for (int i = 0; i < RunStateStrip::kSquares; ++i) {
        uint8_t& c = settings.MacroRunState[static_cast<std::size_t>(i)];
        // A value other than '0', '1' or '2' is rewritten to '0' in the project data itself, not
        // only on the strip.
        if (!isRunState(c))
            c = '0';
        Picture1->setState(i, static_cast<char>(c));
    }
    Label17->setText(QStringLiteral("VGAChannel%1 HDMIChannel%2").arg(settings.VgaChannel).arg(settings.HdmiChannel));
    mSuppressCombo = false;
}

void frmHardware::Combo1Click()
{
    // Ignores the index of -1 that an empty list reports, and any change made while the list is
    // being refilled.
    if (mSuppressCombo || Combo1->currentIndex() < 0)
        return;
    state_.ProjectData.PendrelSettings.BusAddress = static_cast<uint8_t>(Combo1->currentIndex());
}

void frmHardware::setAllRunStates(char state)
{
    // Every entry of MacroRunState gets the state, then the strip is redrawn without refilling the
    // address list.
    state_.ProjectData.PendrelSettings.MacroRunState.fill(static_cast<uint8_t>(state));
    ShowMacroRunStates(false);
}

void frmHardware::Label13Click()
{
    // Asks before changing anything: clicking a legend label sets every macro to that label's
    // state.
    if (prompter().yesNo(QStringLiteral("Alles auf 'Nicht ausgeführt' setzen ?")))
        setAllRunStates('0');
}

void frmHardware::Label14Click()
{
    if (prompter().yesNo(QStringLiteral("Alles auf 'wurde ausgeführt' setzen ?")))
        setAllRunStates('1');
}

void frmHardware::Picture1MouseDown(int x, int y)
{
    const int i = RunStateStrip::squareAt(x, y);
    // squareAt gives a negative index outside every square.
    if (i < 0)
        return;
    uint8_t& c = state_.ProjectData.PendrelSettings.MacroRunState[static_cast<std::size_t>(i)];
    // A click toggles the square: a macro in state '1' or '2' goes back to '0', and one in state
    // '0' becomes '1'.
    c = (c == '1' || c == '2') ? '0' : '1';
    ShowMacroRunStates(false);
}

void frmHardware::Picture1MouseMove(int x, int y)
{
    const int i = RunStateStrip::squareAt(x, y);
    QString text;
    if (i >= 0)
        text = QStringLiteral("Macro%1 ").arg(i + 1) +
               fromCp1252(ShownFieldText(state_.ProjectData.MacroRecord[static_cast<std::size_t>(i)].Name));
    // Set only on change, because this handler runs on every mouse move over the strip.
    if (lblMacroInfo->text() != text)
        lblMacroInfo->setText(text);
}

void frmHardware::exchangeWithModule(const std::function<void()>& exchange)
{
    // Both buttons stay off for the whole call, so neither can start a second exchange. Both come
    // back on whether or not the exchange ran.
    cmdRead->setEnabled(false);
    cmdWrite->setEnabled(false);
    if (!moduleLinkOpen()) {
        prompter().warn(QStringLiteral("Schnittstelle geschlossen.\r\nKeine aktive RS232-verbindung zum Modul !"));
    } else if (!linkState().PendrelVariant) {
        prompter().warn(QStringLiteral("Keine Pendrel-Modul !"));
    } else {
        lblWait->show();
        // Painted at once, because exchange() runs on this thread before the next event pass could
        // paint it.
        lblWait->repaint();
        exchanging_ = true;
        exchange();
        exchanging_ = false;
        lblWait->hide();
    }
    cmdRead->setEnabled(true);
    cmdWrite->setEnabled(true);
    // A close refused by closeEvent during the exchange is carried out now that exchanging_ is
    // false again.
    if (closeDeferred_) {
        closeDeferred_ = false;
        close();
    }
}

void frmHardware::cmdReadClick()
{
    exchangeWithModule([this] {
        ReadBusModuleState(state_.ProjectData.PendrelSettings, Check2->isChecked());
        // Refilled so that the list shows the address just read.
        ShowMacroRunStates(true);
    });
}

void frmHardware::cmdWriteClick()
{
    // Nothing is redrawn, since the screen already shows the settings being sent.
    exchangeWithModule([this] { WriteBusModuleState(state_.ProjectData.PendrelSettings, Check2->isChecked()); });
}

} // namespace ordel
