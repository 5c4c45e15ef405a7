/*
 * Runs the ping sweep and the MAC sweep inside their buttons' click handlers. beginSweep and
 * endSweep bracket each sweep. After each address events are pumped, so Stop and a close request
 * only set flags, which sweepCut reads. The ping sweep echoes each address and collects responders
 * into List1 through objICMP_PingResponce while collecting_ is set. It then runs CheckConsoleLogin
 * on each responder: the socket connects to ConsolePort, and search_DataSocket_DataArrival looks
 * for "login:" and copies List1's current row into listIPAdr. A QPointer to the dialog is checked
 * after every call that can run events, because the dialog may be gone afterwards.
 */
#include "network/frm_search_lan.h"

#include "base/prompter.h"
#include "controls/paint_pacer.h"
#include "controls/progress_bar.h"
#include "link/link_wait.h"
#include "net/api_wait.h"
#include "net/dotted_address.h"
#include "net/icmp_echo.h"
#include "net/icmp_transport.h"
#include "net/lan_search_rules.h"
#include "net/pc_network_info.h"
#include "net/winsock.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace ordel {
namespace {

constexpr int kEchoTimeToLive = 255;
constexpr int kEchoTimeoutMs = 10;
// The echo phase's progress changes with every 10 ms echo, and painting it
// for each one cost up to a fifth of that wait again. Twenty pictures a
// second show the count running just the same.
constexpr qint64 kEchoProgressPaintMs = 50;
// The console check: ten rounds of two 50 ms sleeps, each followed by
// handling what arrived.
constexpr int kLoginRounds = 10;
// At most 2 × 10 × 50 ms, that is one second, per responder, unless a close cuts it short.
constexpr int kLoginSleepMs = 50;
// What is kept of the received text between two arrivals: enough to find a
// prompt that came in parts.
constexpr qsizetype kLoginTail = 64;

} // namespace

void frmSearchLAN::beginSweep()
{
    sweeping_ = true;
    mStopSearch = false;
    // A failure left over from an earlier sweep must not end this one at once.
    icmpFailure_.clear();
}

// Stop, a close request or an echo that cannot be sent ends a sweep.
bool frmSearchLAN::sweepCut() const
{
    return mStopSearch || closeRequested_ || !icmpFailure_.isEmpty();
}

void frmSearchLAN::endSweep()
{
    ProgressBar1->setPosition(0);
    lblNumber->setText(QStringLiteral("1 - 254"));
    lblInfo->setText(QStringLiteral("Stand by ..."));
    cmdStop->setEnabled(false);
    EnableRangeInputs(true);
    // sweeping_ is cleared before done, so done now closes instead of deferring again.
    sweeping_ = false;
    if (closeRequested_) {
        done(closeResult_);
        return;
    }
    // An echo failure is reported only after the controls are restored, and only when no close is
    // pending.
    if (!icmpFailure_.isEmpty())
        prompter().error(icmpNotPermittedText(icmpFailure_));
}

void frmSearchLAN::cmdSearchPingClick()
{
    // Pumped events could deliver a second click; it is ignored while a sweep runs.
    if (sweeping_ || !ValidateRange())
        return;
    beginSweep();
    QPointer<frmSearchLAN> self(this);
    List1->clear();
    cmdStop->setEnabled(true);
    EnableRangeInputs(false);
    ProgressBar1->setMin(1);
    // The bar's position is the host number itself, so a sweep from 100 starts with the bar at
    // 100.
    ProgressBar1->setMax(kRangeMax);
    ProgressBar1->setPosition(0);
    objICMP->setSendTimeout(kEchoTimeoutMs);
    listIPAdr->clear();
    const int start = VSDotStart->Value();
    const int end = VSDotEnd->Value();

    // Snapshot against which each reply is checked in objICMP_PingResponce.
    sweptRange_ = {VSDot01->Value(), VSDot02->Value(), VSDot03->Value(), start, end};
    collecting_ = true;
    bool ranThrough = true;
    // Progress is repainted at most every 50 ms rather than after each echo.
    PaintPacer progress({ProgressBar1, lblNumber, lblInfo}, kEchoProgressPaintMs, linkNow);
    for (int n = start; n <= end; ++n) {
        progress.beforeChange();
        ProgressBar1->setPosition(n);
        lblNumber->setText(QString::number(n));
        QString address = sweepAddress(txtDot01->text(), txtDot02->text(), txtDot03->text(), n);
        lblInfo->setText(QStringLiteral("1.Step Check IP ... ") + address);
        // Replies arrive through PingResponce, during this call or during the pump below.
        objICMP->getPing(address, kEchoTimeToLive, 1);
        if (!self)
            return;
        pumpLinkEvents();
        if (!self)
            return;
        // A cut leaves ranThrough false, so no console checks run.
        if (sweepCut()) {
            ranThrough = false;
            break;
        }
    }
    collecting_ = false;
    progress.finish();

    if (ranThrough) {
        lblNumber->setText(QStringLiteral("1 - 254"));
        const int responders = List1->count();
        if (responders > 0) {
            ProgressBar1->setMin(0);
            // For one responder min and max are both 0.
            ProgressBar1->setMax(responders - 1);
        }
        // Only a close request ends this phase; Stop is not checked here.
        for (int j = 0; j < responders && !closeRequested_; ++j) {
            ProgressBar1->setPosition(j);
            const QString entry = List1->item(j)->text();
            lblInfo->setText(QStringLiteral("2.Step Login IP ... ") + entry);
            // The current row tells search_DataSocket_DataArrival which address answered.
            List1->setCurrentRow(j);
            CheckConsoleLogin(entry);
            if (!self)
                return;
        }
    }
    endSweep();
}

void frmSearchLAN::objICMP_PingResponce(const QString& strRespondingHost)
{
    if (!collecting_)
        return;
    const auto& r = sweptRange_;
    if (responderInRange(strRespondingHost, r[0], r[1], r[2], r[3], r[4]))
        List1->addItem(strRespondingHost.left(15));
}

void frmSearchLAN::objICMP_IcmpError(const QString& MSG)
{
    // Only errors starting "ICMP Error" during collection end the sweep, through sweepCut.
    if (collecting_ && MSG.startsWith(QLatin1String("ICMP Error")))
        icmpFailure_ = MSG;
}

bool frmSearchLAN::CheckConsoleLogin(const QString& address)
{
    // A text that is not an address returns false without connecting.
    if (!IsIPAddress(address))
        return false;
    QPointer<frmSearchLAN> self(this);
    // Any earlier connection is closed and the check state reset before connecting.
    search_DataSocket->CloseConnection();
    loginText_.clear();
    loginFound_ = false;
    checking_ = true;
    search_DataSocket->setProtocol(0);
    search_DataSocket->setTextMode(0);
    search_DataSocket->setRemoteHost(address);
    search_DataSocket->setRemotePort(ConsolePort);
    search_DataSocket->Connect();
    const CancelFlag closing = [self] { return !self || self->closeRequested_; };
    // The loop does not stop when a login is found; the connection is already closed by then.
    for (int round = 0; round < kLoginRounds * 2 && !closing(); ++round) {
        WaitMilliseconds(kLoginSleepMs, WaitInput::Exclude, closing);
        if (!self)
            return true;
        pumpLinkEvents();
        if (!self)
            return true;
    }
    // Cleared so data arriving late is ignored.
    checking_ = false;
    if (search_DataSocket)
        search_DataSocket->CloseConnection();
    return true;
}

void frmSearchLAN::search_DataSocket_DataArrival()
{
    // The data is read before the checks, so the socket is drained even when its text is ignored.
    const QString text = search_DataSocket->GetDataAsString(0);
    if (!checking_ || loginFound_)
        return;
    // The prompt may come in parts: judge everything received in this check.
    loginText_ += text;
    if (loginText_.toLower().contains(QLatin1String("login:"))) {
        loginFound_ = true;
        if (QListWidgetItem* entry = List1->currentItem())
            listIPAdr->addItem(entry->text());
        search_DataSocket->CloseConnection();
        return;
    }
    // Keeping the last 64 characters lets "log" followed by "in:" still match on the next arrival.
    loginText_ = loginText_.right(kLoginTail);
}

void frmSearchLAN::search_DataSocket_CloseConnection()
{
    if (search_DataSocket)
        search_DataSocket->CloseConnection();
}

void frmSearchLAN::cmdSearchMACClick()
{
    if (sweeping_ || !ValidateRange())
        return;
    beginSweep();
    QPointer<frmSearchLAN> self(this);
    cmdStop->setEnabled(true);
    EnableRangeInputs(false);

    const int start = VSDotStart->Value();
    const int end = VSDotEnd->Value();
    QStringList parts;
    for (QLineEdit* field : txtMACAdr)
        parts << field->text();
    // Fields "AA" to "FF" give "AA-BB-CC-DD-EE-FF".
    const QString wanted = parts.join(u'-');
    listIPAdr->clear();
    ProgressBar1->setMin(1);
    ProgressBar1->setMax(kRangeMax);

    for (int n = start; n <= end; ++n) {
        ProgressBar1->setPosition(n);
        lblNumber->setText(QString::number(n));
        const QString address = sweepAddress(txtDot01->text(), txtDot02->text(), txtDot03->text(), n);
        QString mac;
        const bool answered = GetMacAddress(address, mac, QStringLiteral("-"));
        if (!self)
            return;
        if (answered) {
            // With "all modules" ticked every address whose MAC has the module prefix is listed
            // and the sweep goes on; otherwise the first exact match is listed and the sweep ends.
            if (chkFindAllQuill->isChecked()) {
                if (macHasModulePrefix(mac))
                    listIPAdr->addItem(macResultRow(address, mac));
            } else if (macMatches(mac, wanted)) {
                listIPAdr->addItem(macResultRow(address, mac));
                break;
            }
        }
        pumpLinkEvents();
        if (!self)
            return;
        if (sweepCut())
            break;
    }
    endSweep();
}

} // namespace ordel
