#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace ordel {

struct PendrelSettings;

// The customer-variant test screen's status poll: while active, one
// ReadBusModuleState (with the run states) every second, counted from the end
// of the previous poll. A tick that comes while another exchange on the
// module link still waits for its reply (a send of the screen, a poll) is
// skipped; the next one comes a second later.
class BusStatusPoll : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1000;

    // settings must outlive the poll (the project's PendrelSettings do).
    explicit BusStatusPoll(PendrelSettings& settings, QObject* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return active_; }
    void setInterval(int ms) { timer_.setInterval(ms); }
    bool isPolling() const { return polling_; }
    // Asked before each poll: while it says true the poll is skipped as
    // well (another exchange of the caller's runs, off the module link).
    void setHeldOff(std::function<bool()> heldOff) { heldOff_ = std::move(heldOff); }

    // One poll now, as a tick does it (the screen also polls once after each
    // send). False when it was skipped because an exchange was running or
    // the poll is held off;
    // otherwise pollFinished tells whether a state reply was taken.
    bool pollNow();

signals:
    void pollStarted();
    void pollFinished(bool taken);

private:
    void tick();

    PendrelSettings& settings_;
    QTimer timer_;
    std::function<bool()> heldOff_;
    bool active_ = false;
    bool polling_ = false;
};

} // namespace ordel
