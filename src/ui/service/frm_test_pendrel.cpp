/*
 * Runs the customer-variant test screen. The constructor builds the controls, wires the status
 * poll and the exchanges, and offers polling a second after opening. Each send button, the
 * watchdog button and the first state read hand a function to the exchanges object, which runs it
 * in turn with the poll. The poll's start and end drive the red polling dot, the lamps and the
 * enabling of the send buttons. The chosen path and bus port are read at click time and carried
 * into the queued send. Closing stops the offer timer and the poll, and drops sends still waiting.
 */
#include "service/frm_test_pendrel.h"
#include "service/frm_test_pendrel_parts.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "controls/progress_bar.h"
#include "link/bus_module_commands.h"
#include "link/com_port.h"
#include "link/customer_exchanges.h"
#include "link/link_state.h"
#include "link/port_binding.h"
#include "model/project_state.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace ordel {
namespace {

// The bus port list always offers PC ports 1 to 16, one entry each, so a kept index names the same
// port number after a refresh.
constexpr int kProbedPorts = 16;
// The offer to switch the poll on comes one second after construction.
constexpr int kOfferDelayMs = 1000;
// Item data of the bus port list: the port text ("COM3:", "----").
constexpr int kPortTextRole = Qt::UserRole;

// This is also the item data of an absent entry; cmdSendClick recognises it by its leading '-'.
const QString kAbsentPort = QStringLiteral("----");

// isVisibleTo(parent) reads the widget's own shown or hidden state, so setVisible runs only when
// that state actually changes, not on every poll result.
void setVisibleIfChanged(QWidget* w, bool visible)
{
    if (w->isVisibleTo(w->parentWidget()) != visible)
        w->setVisible(visible);
}

} // namespace

frmTestPendrel::frmTestPendrel(ProjectState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmTestPendrel"));
    setWindowTitle(QStringLiteral("Test Macro Control"));
    setFixedSize(880, 636);

    // Created before anything else, because poll() and the connections below reach the poll
    // through it.
    exchanges_ = new CustomerExchanges(state_.ProjectData.PendrelSettings, this);
    buildPaths();
    buildStatus();
    buildSendButtons();
    buildFooter();

    // The dot shows while a poll exchange runs. At the end, the lamps and captions are redrawn and
    // the send buttons are enabled or disabled from the fresh run states.
    connect(&poll(), &BusStatusPoll::pollStarted, this, [this] { lblPolling->show(); });
    connect(&poll(), &BusStatusPoll::pollFinished, this, [this] {
        ShowMacroStatus();
        EnableSendButtons();
        lblPolling->hide();
    });
    // lblWait is shown inside a send's function and hidden here once that send ends.
    connect(exchanges_, &CustomerExchanges::sendFinished, this, [this] { lblWait->hide(); });

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(kOfferDelayMs);
    connect(Timer2, &QTimer::timeout, this, &frmTestPendrel::Timer2Timer);

    // The captions come from the project, then the port list is probed. Polling and the watchdog
    // test need the module link, so they start disabled when the link is closed at construction.
    showButtonFaces();
    FillComPortCombo(Combo1);
    const bool open = moduleLinkOpen();
    Check1->setEnabled(open);
    cmdWatchDog->setEnabled(open);
    Timer2->start();
}

frmTestPendrel::~frmTestPendrel() = default;

BusStatusPoll& frmTestPendrel::poll()
{
    return exchanges_->poll();
}

CustomerPath frmTestPendrel::path() const
{
    // Anything but the bus button checked means the module link, which buildPaths checks by
    // default.
    return Option1[0]->isChecked() ? CustomerPath::Bus : CustomerPath::ModuleLink;
}

void frmTestPendrel::showButtonFaces()
{
    const CustomerButtonFaces faces = customerButtonFaces(state_.ProjectData);
    // Every send button takes its caption, tool tip, accessible name and visibility from the
    // project. Only the first kCustomerMacroButtons, the macro buttons, have a status bar under
    // them that hides with them.
    for (int i = 0; i < kCustomerSendButtons; ++i) {
        const CustomerButtonFace& face = faces.buttons[static_cast<std::size_t>(i)];
        QPushButton* b = cmdSend[static_cast<std::size_t>(i)];
        b->setText(fromCp1252(face.caption));
        b->setToolTip(fromCp1252(face.toolTip));
        form::setAccessibleName(b, fromCp1252(face.name));
        b->setVisible(face.visible);
        if (i < kCustomerMacroButtons)
            Shp[static_cast<std::size_t>(i)]->setVisible(face.visible);
    }
    lblVGA->setText(fromCp1252(faces.vgaHeading));
    lblVGA->setVisible(faces.vgaVisible);
    lblHDMI->setText(fromCp1252(faces.hdmiHeading));
    lblHDMI->setVisible(faces.hdmiVisible);
}

void frmTestPendrel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This runs once per dialog: a later show keeps the place the window was moved to and reads no
    // state again.
    if (opened_)
        return;
    opened_ = true;
    if (const QScreen* shownOn = screen()) {
        QRect place = frameGeometry();
        place.moveCenter(shownOn->availableGeometry().center());
        move(place.topLeft());
    }
    // The first state is read once the screen is up (and, when modal, the
    // other windows take no input while the reply is awaited).
    QTimer::singleShot(0, this, &frmTestPendrel::readStateAtOpen);
}

void frmTestPendrel::readStateAtOpen()
{
    // The deferred call can run after the link has closed or the dialog was hidden; in that case
    // nothing is sent.
    if (!moduleLinkOpen() || !isVisible())
        return;
    // An empty turn whose result is true, the same kind of value a trigger send returns from
    // pollAfter; the exchanges act on that result.
    exchanges_->send([] { return true; });
}

void frmTestPendrel::FillComPortCombo(QComboBox* combo)
{
    // Probing sixteen ports can take a while, so the wait cursor stays until the list is rebuilt.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int selected = combo->currentIndex();
    combo->clear();
    for (int n = 1; n <= kProbedPorts; ++n) {
        const QString portText = QStringLiteral("COM%1:").arg(n);
        // A positive maximum baud rate gives a named entry; zero or less gives "----".
        const int maxBaud = GetComMaxBaud(portText);
        if (maxBaud > 0) {
            // The device path beside the name: "COM3: (/dev/ttyUSB0)".
            const QString path = comPortPath(QStringLiteral("COM%1").arg(n));
            // When no device path is known, only "COM3:" is shown.
            combo->addItem(path.isEmpty() ? portText : QStringLiteral("%1 (%2)").arg(portText, path));
        } else {
            combo->addItem(kAbsentPort);
        }
        const int entry = combo->count() - 1;
        // The role keeps the bare name, so the device path in the visible text never reaches the
        // send.
        combo->setItemData(entry, maxBaud > 0 ? portText : kAbsentPort, kPortTextRole);
    }
    // The old index is kept when it is still valid: index 3 before a refresh stays 3, the same
    // port number. An empty list before the refresh (-1) gives 0.
    combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : 0);
    QApplication::restoreOverrideCursor();
}

void frmTestPendrel::ShowMacroStatus()
{
    // Each lamp and the bar under the matching macro button get the same colour from the computed
    // view.
    const CustomerStatusView view =
        customerStatusView(state_.ProjectData.PendrelSettings, linkState().PendrelMacroRunning);
    for (std::size_t i = 0; i < view.lamps.size(); ++i) {
        const QColor colour = lampColour(view.lamps[i]);
        setBackground(Shape1[i], colour);
        setBackground(Shp[i], colour);
    }
    Label1->setText(fromCp1252(view.vgaText));
    Label2->setText(fromCp1252(view.hdmiText));
    setVisibleIfChanged(lblMacroRun, view.macroRunning);
    ProgressBar1->setMin(0);
    ProgressBar1->setMax(view.progressMax);
    ProgressBar1->setPosition(view.progressPosition);
    lblMacroTotalTime->setText(view.totalTime);
    lblMacroRuntime->setText(view.runTime);
}

void frmTestPendrel::EnableSendButtons()
{
    bool anyRunning = false;
    // Any run-state byte equal to '2' disables every send button; otherwise all of them are
    // enabled.
    for (uint8_t state : state_.ProjectData.PendrelSettings.MacroRunState)
        anyRunning = anyRunning || state == '2';
    for (QPushButton* b : cmdSend)
        if (b->isEnabled() == anyRunning) {
            b->setEnabled(!anyRunning);
            b->repaint();
        }
}

void frmTestPendrel::cmdSendClick(int index)
{
    // An index outside the send buttons is ignored.
    if (index < 0 || index >= kCustomerSendButtons)
        return;
    const CustomerPath chosen = path();
    // The bare port text ("COM3:" or "----") and the path are copied now, so a refresh or a path
    // change before the send's turn does not alter them.
    const QString busPort = Combo1->currentData(kPortTextRole).toString();
    // A missing bus port only warns; the send is still queued and goes ahead with "----".
    if (chosen == CustomerPath::Bus && Combo1->currentText().startsWith(QLatin1Char('-')))
        prompter().warn(customerBusPortMissingText());
    exchanges_->send([this, index, chosen, busPort] {
        lblWait->show();
        lblWait->repaint();
        const CustomerSendResult r = SendCustomerTrigger(state_.ProjectData.PendrelSettings, index, chosen, busPort);
        // The last command and input are updated only when the result's shown flag is set.
        if (r.shown) {
            lblLastCmd->setText(fromCp1252(r.lastCommand));
            lblLastInput->setText(fromCp1252(r.lastInput));
        }
        return r.pollAfter;
    });
}

void frmTestPendrel::Check1Click()
{
    // The poll follows the box, and unticking hides the dot at once.
    poll().setActive(Check1->isChecked());
    if (!Check1->isChecked())
        lblPolling->hide();
}

void frmTestPendrel::Timer2Timer()
{
    // The offer is made at most once.
    Timer2->stop();
    if (!moduleLinkOpen())
        return;
    // Ticking Check1 fires toggled, which starts the poll through Check1Click.
    if (prompter().yesNo(QStringLiteral("MacroStatus Abfrage Polling einschalten ?")))
        Check1->setChecked(true);
}

void frmTestPendrel::cmdWatchDogClick()
{
    // Nothing is queued unless the user confirms; the watchdog turn returns false.
    if (!prompter().yesNo(QStringLiteral("Watchdog test, simulate system hang for 4 seconds")))
        return;
    exchanges_->send([] {
        WatchdogCommand();
        return false;
    });
}

void frmTestPendrel::Picture1MouseMove(QPoint at)
{
    QString info;
    // Only the lamp row counts. The lamps are 21 px high at the top of Picture1, so y below 22
    // covers them, while the group captions under them do not.
    if (at.y() < 22) {
        for (int i = 0; i < kCustomerMacroButtons; ++i) {
            // Example: an x from lampLeft(4) to lampLeft(4)+21 gives "Macro5 " followed by the
            // fifth macro's name; the first lamp that matches wins.
            if (at.x() >= lampLeft(i) && at.x() <= lampLeft(i) + kLampSize) {
                info = QStringLiteral("Macro%1 ").arg(i + 1) +
                       fromCp1252(customerMacroName(state_.ProjectData, i + 1));
                break;
            }
        }
    }
    // Leaving the lamps clears the text. The text is set only when it differs, because moves
    // arrive for every pixel.
    if (lblMacroInfo->text() != info)
        lblMacroInfo->setText(info);
}

bool frmTestPendrel::eventFilter(QObject* watched, QEvent* event)
{
    // The event still goes on to the base filter after the hover text is updated.
    if (watched == Picture1 && event->type() == QEvent::MouseMove)
        Picture1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QDialog::eventFilter(watched, event);
}

void frmTestPendrel::done(int result)
{
    // Closing ends the poll and whatever still waited its turn; an exchange
    // running now ends as it would.
    Timer2->stop();
    poll().setActive(false);
    exchanges_->dropWaitingSends();
    QDialog::done(result);
}

} // namespace ordel
