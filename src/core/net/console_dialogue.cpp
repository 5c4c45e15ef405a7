/*
 * Runs a text session with the network module's console over one TCP socket at a time.
 * ConnectConsole always starts from a fresh socket created by Disconnect, and each socket event
 * arrives through a lambda that carries the socket it came from. Received text goes to the masked
 * log and then to judge, which answers the login prompts, sends "get" after the command banner and
 * captures the listing into the process-wide settings record. SendSettings sends one command at a
 * time and blocks in waits while judge, running nested, sets reply_ and signals replyArrived_;
 * command_, pending_ and reply_ are the state both sides share.
 */
#include "net/console_dialogue.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "link/terminal_view.h"
#include "net/console_settings.h"
#include "net/lan_texts.h"
#include "net/winsock.h"
#include "text/language_text.h"

#include <algorithm>
#include <cstdint>

namespace ordel {
namespace {

// What is kept of a text that the console sends without end.
constexpr qsizetype kMaxHeld = qsizetype(1) << 20;

// Keeps only the last kMaxHeld bytes: with kMaxHeld + 10 bytes held, the first 10 are dropped, so
// a prompt at the end is still found.
void keepTail(QByteArray& text)
{
    if (text.size() > kMaxHeld)
        text.remove(0, text.size() - kMaxHeld);
}

// The port field as a number: its leading digits, 0 for none.
int32_t portNumber(const QString& text)
{
    // Reads digits after trimming and stops at the first non-digit: "  80x" gives 80, "abc" gives
    // 0; the running value is clamped to INT32_MAX, so "99999999999" gives 2147483647 instead of
    // overflowing.
    int64_t value = 0;
    for (const QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min<int64_t>(value * 10 + (c.unicode() - u'0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

} // namespace

// No socket exists yet; the first one is made by Disconnect, which ConnectConsole calls.
ConsoleDialogue::ConsoleDialogue(ConsoleView& view, QObject* parent)
    : QObject(parent)
    , view_(view)
    , log_(TerminalTextModel::kTextViewMaxLength)
{
    // Single shot, so each start sets one deadline that a later start replaces.
    loginTimer_.setSingleShot(true);
    connect(&loginTimer_, &QTimer::timeout, this, &ConsoleDialogue::onLoginTimeout);
}

ConsoleDialogue::~ConsoleDialogue()
{
    // Cuts the socket's signals so no event reaches this object while it is being destroyed.
    if (socket_)
        socket_->disconnect(this);
}

void ConsoleDialogue::cmdQuill10Click(int index)
{
    // Any other index does nothing.
    switch (index) {
    case 0:
        ConnectConsole();
        break;
    case 1:
        saveReboot();
        break;
    case 2:
        sendSingle("factorydefault");
        break;
    case 3:
        sendSingle("reboot");
        break;
    case 4:
        sendSingle("exit");
        break;
    default:
        break;
    }
}

void ConsoleDialogue::ConnectConsole()
{
    // Clears the login state and leaves a new unconnected socket in socket_.
    Disconnect();
    Winsock* s = socket_;
    if (!s)
        return;
    s->setProtocol(0);
    s->setTextMode(0);
    s->setRemoteHost(view_.consoleAddress());
    s->setRemotePort(portNumber(view_.consolePort()));
    s->Connect({}, 0, false);
}

void ConsoleDialogue::Disconnect()
{
    // replyOk_ goes back to true on every disconnect.
    loggedIn_ = false;
    capturing_ = false;
    replyOk_ = true;
    loginTimer_.stop();
    if (QPointer<Winsock> s = socket_) {
        // Its close event runs inside and may release it already.
        s->CloseConnection();
        // release runs only if the nested close event has not already released this socket.
        if (s && socket_ == s)
            release(s);
    }
    // Runs on every path, so socket_ is never null after Disconnect returns.
    newSocket();
    view_.showConnected(false);
}

void ConsoleDialogue::release(Winsock* socket)
{
    // Signals are cut first so the socket sends no further events; deleteLater, because this may
    // run inside one of the socket's own events.
    socket->disconnect(this);
    socket->deleteLater();
    if (socket_ == socket)
        socket_ = nullptr;
    // Wakes a SendSettings waiting on a reply, whose gone flag then sees the lost connection.
    replyArrived_.set();
}

void ConsoleDialogue::newSocket()
{
    // The socket is a child of this object; the captured s lets each handler tell a stale socket's
    // events from the current one's.
    auto* s = new Winsock(this);
    connect(s, &Winsock::ConnectEvent, this, [this, s] { onConnect(s); });
    connect(s, &Winsock::DataArrivalEvent, this, [this, s](int32_t) { onDataArrival(s); });
    connect(s, &Winsock::ErrorEvent, this, &ConsoleDialogue::onError);
    connect(s, &Winsock::CloseConnectionEvent, this, [this, s] { onCloseConnection(s); });
    socket_ = s;
}

bool ConsoleDialogue::sendLine(const QByteArray& line, bool blocking)
{
    const QPointer<Winsock> s = socket_;
    // False when there is no socket.
    return s && s->SendData(line, 0, blocking);
}

void ConsoleDialogue::sendSingle(const char* command)
{
    // The command ends with CR; the connection is closed whether or not the send worked.
    sendLine(QByteArray(command) + '\r', true);
    Disconnect();
}

void ConsoleDialogue::warn(const QString& title, const QString& text)
{
    prompter().ask({text, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, title});
}

void ConsoleDialogue::saveReboot()
{
    QString failure;
    const Outcome outcome = SendSettings(failure);
    // NotSent has its warning shown already, so only the general message appears; Failed adds the
    // reason on a new line.
    if (outcome != Outcome::Done) {
        QString text = LanguageText(1032) + QStringLiteral(" !");
        if (outcome == Outcome::Failed)
            text += QStringLiteral("\r\n") + failure;
        prompter().error(text);
        return;
    }
    // The session is closed before the information boxes.
    Disconnect();
    prompter().info(LanguageText(1031) + QStringLiteral(" !"));
    prompter().info(consoleSettingsSummary(view_.consoleFields()));
}

ConsoleDialogue::Outcome ConsoleDialogue::SendSettings(QString& failure)
{
    const QPointer<Winsock> s = socket_;
    if (!s || s->State() != sckConnected)
        return Outcome::NotSent;
    const ConsoleFields fields = view_.consoleFields();
    // When the static addresses pass, the console address field takes the factory address before
    // the host checks run.
    if (const auto w = checkConsoleFields(fields, [this] { view_.resetConsoleAddress(); })) {
        warn(w->title, w->text);
        return Outcome::NotSent;
    }

    // The sequence judges its own replies; the login wait has no say.
    loginTimer_.stop();
    // busy_ also makes a pending login timeout do nothing.
    busy_ = true;
    view_.showBusy(true);
    // True only while this socket is still the current one and connected; gone cancels each wait
    // as soon as that ends.
    const auto connected = [&] { return s && socket_ == s && s->State() == sckConnected; };
    const CancelFlag gone = [&] { return !connected(); };
    Outcome outcome = Outcome::Done;
    for (const ConsoleCommand& c : consoleSettingsCommands(fields)) {
        // Reset before sending, because the blocking send runs judge nested and the answer can
        // arrive before SendData returns; clearing pending_ makes consoleAnswer see only text
        // received after this send.
        reply_ = ConsoleAnswer::None;
        replyArrived_.reset();
        pending_.clear();
        command_ = c.line;
        // An empty line (a host mode other than "TCP Server") sends nothing, only pauses, and is
        // not judged.
        if (!c.line.isEmpty() && !(connected() && s->SendData(c.line, 0, true))) {
            outcome = Outcome::Failed;
            break;
        }
        WaitMilliseconds(c.longPause ? timings.savePauseMs : timings.commandPauseMs, WaitInput::Exclude, gone);
        if (c.line.isEmpty())
            continue;
        // The pause may already have brought the answer; the extra wait is needed only without one
        // and while still connected.
        if (reply_ == ConsoleAnswer::None && connected())
            WaitForObject(replyArrived_, timings.replyTimeoutMs, WaitInput::Exclude, gone);
        if (reply_ == ConsoleAnswer::Error) {
            view_.showErrorCaption();
            failure = consoleCommandRefusedText(c.name);
            outcome = Outcome::Failed;
            break;
        }
        if (reply_ == ConsoleAnswer::None) {
            // Silence on a live connection is reported as unanswered; a lost connection leaves
            // failure empty and gets the connection-lost text below.
            failure = connected() ? consoleCommandUnansweredText(c.name) : QString();
            outcome = Outcome::Failed;
            break;
        }
    }
    // Outside the sequence judge has no command to match answers against.
    command_.clear();
    // "reboot" awaits no reply; only a failed send or a lost connection turns the outcome to
    // Failed.
    if (outcome == Outcome::Done && !(connected() && s->SendData(QByteArray("reboot\r"), 0, true)))
        outcome = Outcome::Failed;
    if (outcome == Outcome::Failed && failure.isEmpty())
        failure = consoleConnectionLostText();
    else if (outcome == Outcome::Done)
        valuesKnown_ = true;
    busy_ = false;
    view_.showBusy(false);
    return outcome;
}

void ConsoleDialogue::onConnect(Winsock* socket)
{
    // Ignores a connect event from a socket already replaced.
    if (socket != socket_)
        return;
    // The connection's own local address: the computer's name may not be
    // looked up (loopback-only) or may name another interface.
    view_.setStatusLine(QStringLiteral("TCP/IP-System: Connected to ") + socket->RemoteHostIP() +
                            QStringLiteral(" from ") + socket->connectionLocalIP(),
                        true);
    view_.showConnected(true);
    // The console must send its first prompt within loginTimeoutMs.
    loginTimer_.start(timings.loginTimeoutMs);
}

void ConsoleDialogue::onError(int32_t number, const QString& description)
{
    view_.setStatusLine(QStringLiteral("TCP/IP-SystemError: ") + description + QStringLiteral(" ErrorNr: #") +
                            QString::number(number),
                        false);
    // Every socket error ends the session and puts a fresh socket in place.
    Disconnect();
}

void ConsoleDialogue::onCloseConnection(Winsock* socket)
{
    view_.setStatusLine(QStringLiteral("TCP/IP-System: Disconnecting..."), false);
    const QPointer<Winsock> s = socket;
    // Leaves socket_ null until the next Disconnect or ConnectConsole makes a new socket.
    s->CloseConnection();
    if (s)
        release(s);
    loggedIn_ = false;
    loginTimer_.stop();
}

void ConsoleDialogue::onLoginTimeout()
{
    // Ignored once logged in and while the settings sequence runs.
    if (loggedIn_ || busy_)
        return;
    Disconnect();
    warn(QStringLiteral("Error Login"), consoleLoginTimeoutText());
}

void ConsoleDialogue::onDataArrival(Winsock* socket)
{
    const QPointer<Winsock> s = socket;
    if (!s)
        return;
    view_.showBusy(true);
    QVariant data;
    // The whole chunk goes raw to the log, which masks passwords itself, and then to judge.
    s->GetData(data, kDataTypeBytes, 0);
    const QByteArray chunk = data.toByteArray();
    if (!chunk.isEmpty()) {
        log_.append(chunk);
        view_.showLog(log_.text());
        judge(chunk);
    }
    view_.showBusy(false);
}

void ConsoleDialogue::judge(const QByteArray& chunk)
{
    pending_ += chunk;
    // pending_ also grows during capture until listingComplete clears it.
    keepTail(pending_);
    const QByteArray lower = pending_.toLower();
    // Refusals are checked before the prompts so a refusal in the same text as a new prompt ends
    // the login instead of answering it.
    if (!loggedIn_) {
        if (lower.contains("invalid user"))
            return refuseLogin(1033);
        if (lower.contains("invalid pass"))
            return refuseLogin(1034);
        if (lower.contains("password:"))
            return answerPrompt(view_.consoleFields().password, passwordNotAllowedText());
        if (lower.contains("login:"))
            return answerPrompt(view_.consoleFields().user, userNameNotAllowedText());
    }
    // Checked even when logged in: the banner again restarts the session state and asks for a new
    // listing.
    if (lower.contains("type 'help' to get command usages")) {
        loggedIn_ = true;
        capturing_ = false;
        listingText_.clear();
        pending_.clear();
        loginTimer_.stop();
        sendLine(QByteArray("get\r"), true);
        return;
    }
    // Before login, any other text just waits in pending_ for more.
    if (!loggedIn_)
        return;
    if (capturing_) {
        listingText_ += chunk;
        keepTail(listingText_);
        // The text "(ms):" marks the listing as complete.
        if (listingText_.contains("(ms):"))
            listingComplete();
        return;
    }
    // The console's echo of "get" starts the capture, including whatever followed it in the same
    // text.
    if (pending_.contains("get\r\n")) {
        listingText_ = pending_;
        capturing_ = true;
        if (listingText_.contains("(ms):"))
            listingComplete();
        return;
    }
    // Any other text is matched against the command awaiting its answer; an answer wakes
    // SendSettings through replyArrived_.
    const ConsoleAnswer answer = consoleAnswer(pending_, command_);
    if (answer != ConsoleAnswer::None) {
        replyOk_ = answer == ConsoleAnswer::Ok;
        reply_ = answer;
        replyArrived_.set();
    }
}

void ConsoleDialogue::answerPrompt(const QString& text, const QString& notAllowed)
{
    // A blank or control character in the text sends nothing, closes the session and warns
    // instead.
    if (holdsBlankOrControl(text)) {
        Disconnect();
        warn(QStringLiteral("Error Login"), notAllowed);
        return;
    }
    // Cleared so the prompt just answered is not found again in the next chunk; the timer restart
    // gives the console a new full wait for its next step.
    pending_.clear();
    loginTimer_.start(timings.loginTimeoutMs);
    sendLine(toCp1252(text) + '\r', false);
}

void ConsoleDialogue::refuseLogin(int message)
{
    // message is a LanguageText number.
    Disconnect();
    warn(QStringLiteral("Error Login"), LanguageText(message) + QStringLiteral(" !"));
}

void ConsoleDialogue::listingComplete()
{
    // The view gets a masked copy; the record is parsed from the unmasked text.
    view_.showListing(maskConsolePasswords(listingText_));
    readConsoleListing(listingText_);
    valuesKnown_ = true;
    view_.FillData();
    capturing_ = false;
    listingText_.clear();
    pending_.clear();
}

} // namespace ordel
