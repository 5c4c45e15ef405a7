#pragma once

#include "net/api_wait.h"
#include "net/console_answer.h"
#include "net/console_commands.h"
#include "net/console_log.h"
#include "net/winsock.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace ordel {

// What the console dialogue reads from and shows on its screen.
class ConsoleView {
public:
    virtual ~ConsoleView() = default;
    virtual ConsoleFields consoleFields() = 0;
    // The console's address and TCP port as typed (txtQUILL10IPAddress,
    // txtQUILL10Port).
    virtual QString consoleAddress() = 0;
    virtual QString consolePort() = 0;
    // The status line (lblTCPIP): green when good, else red.
    virtual void setStatusLine(const QString& text, bool good) = 0;
    // Connected: Login off, the four command buttons on, the address and
    // port fields off. Not connected: the reverse.
    virtual void showConnected(bool connected) = 0;
    // The busy mark (lblTCPIPBusy), painted at once.
    virtual void showBusy(bool busy) = 0;
    // Everything the console sent (Text3) and its last complete listing
    // (Text4), both masked.
    virtual void showLog(const QByteArray& text) = 0;
    virtual void showListing(const QByteArray& text) = 0;
    // Shows the process-wide console settings record in the fields.
    virtual void FillData() = 0;
    // The console's address field takes the project's factory address.
    virtual void resetConsoleAddress() = 0;
    // The window's caption becomes "Error" for good.
    virtual void showErrorCaption() = 0;
};

// How long the dialogue waits.
struct ConsoleTimings {
    // After each set command, and after "save".
    int commandPauseMs = 500;
    int savePauseMs = 3000;
    // How much longer a command's reply is awaited after its pause.
    int replyTimeoutMs = 3000;
    // How long the console may take for each step of the login (its next
    // prompt or the command banner).
    int loginTimeoutMs = 10000;
};

// The text dialogue with the network module's console over TCP: connect,
// answer the login prompts, ask for the settings listing and show it, send
// new settings followed by "save" and "reboot", send the single commands
// "factorydefault", "reboot" and "exit".
//
// What the console sends is judged on the text received since the program
// last sent something, so a prompt that arrives in parts is found. Each
// command of the settings sequence waits for its own "OK" line after the
// console's echo of it (consoleAnswer); an "ERROR" line, silence or a closed
// connection stops the sequence, and "reboot" goes out
// only after "save" was confirmed. Nothing typed with a blank or a control
// character is sent. Passwords never reach the views unmasked, nor a
// message.
//
// Handlers run nested (inside blocking sends, waits and message boxes):
// each sets its state before it sends. The socket is replaced, never
// deleted inside one of its own events.
class ConsoleDialogue : public QObject {
    Q_OBJECT
public:
    explicit ConsoleDialogue(ConsoleView& view, QObject* parent = nullptr);
    ~ConsoleDialogue() override;

    ConsoleTimings timings;

    // The buttons of the console panel: 0 Login, 1 Save/Reboot, 2 Factory,
    // 3 Reboot, 4 Close.
    void cmdQuill10Click(int index);

    // Starts a connection to the address and port of the fields; the
    // outcome arrives as an event.
    void ConnectConsole();
    // Closes the connection, puts a new unconnected socket in its place and
    // shows the logged-out panel.
    void Disconnect();

    enum class Outcome {
        NotSent, // not connected, or a field check failed (its warning shown)
        Done, // every command confirmed, "reboot" sent
        Failed, // stopped on the way; failure says why
    };
    // Checks the fields and sends the settings sequence.
    Outcome SendSettings(QString& failure);

    bool LoggedIn() const { return loggedIn_; }
    bool CapturingListing() const { return capturing_; }
    const QByteArray& ListingText() const { return listingText_; }
    bool ReplyOk() const { return replyOk_; }
    // The settings sequence is running.
    bool busy() const { return busy_; }
    // The console fields hold the module's values: a listing was shown or
    // settings were sent in this dialogue.
    bool consoleValuesKnown() const { return valuesKnown_; }
    Winsock* socket() const { return socket_; }

private:
    void release(Winsock* socket);
    void newSocket();
    bool sendLine(const QByteArray& line, bool blocking);
    void sendSingle(const char* command);
    void saveReboot();
    void warn(const QString& title, const QString& text);

    void onConnect(Winsock* socket);
    void onDataArrival(Winsock* socket);
    void onError(int32_t number, const QString& description);
    void onCloseConnection(Winsock* socket);
    void onLoginTimeout();

    void judge(const QByteArray& chunk);
    void answerPrompt(const QString& text, const QString& notAllowed);
    void refuseLogin(int message);
    void listingComplete();

    ConsoleView& view_;
    QPointer<Winsock> socket_;
    bool loggedIn_ = false;
    bool capturing_ = false;
    bool replyOk_ = false;
    QByteArray listingText_;
    // Received since the program last sent something.
    QByteArray pending_;
    ConsoleLog log_;
    QTimer loginTimer_;
    // The settings command awaiting its answer, as sent; empty outside the
    // sequence.
    QByteArray command_;
    ConsoleAnswer reply_ = ConsoleAnswer::None;
    WaitEvent replyArrived_;
    bool busy_ = false;
    bool valuesKnown_ = false;
};

} // namespace ordel
