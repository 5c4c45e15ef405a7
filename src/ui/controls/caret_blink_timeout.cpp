/*
 * Stops the caret from blinking after a set time with no input, by setting the application-wide
 * cursor flash time to 0, and restores it on the next input. An application-wide event filter
 * restarts a single-shot timer on each waking event. When the timer runs out it calls
 * stopBlinking, which saves the platform's flash time first. stoppedFlashTime_ is the only state:
 * a non-zero value means blinking is stopped, and it holds the value that resumeBlinking puts
 * back.
 */
#include "controls/caret_blink_timeout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

namespace ordel {

namespace {

// What moves the caret or shows where typing goes: the caret then blinks
// again so that the user finds it.
bool wakesCaret(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        return true;
    default:
        return false;
    }
}

} // namespace

CaretBlinkTimeout::CaretBlinkTimeout(int timeoutMs, QObject* parent)
    : QObject(parent)
{
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("caretBlinkTime"));
    timer_->setSingleShot(true);
    timer_->setInterval(timeoutMs);
    connect(timer_, &QTimer::timeout, this, &CaretBlinkTimeout::stopBlinking);
    QCoreApplication::instance()->installEventFilter(this);
    timer_->start();
}

CaretBlinkTimeout::~CaretBlinkTimeout()
{
    resumeBlinking();
}

bool CaretBlinkTimeout::eventFilter(QObject* watched, QEvent* event)
{
    if (wakesCaret(event->type())) {
        resumeBlinking();
        timer_->start();
    }
    // The filter only watches and never consumes an event.
    return QObject::eventFilter(watched, event);
}

void CaretBlinkTimeout::stopBlinking()
{
    QStyleHints* hints = QGuiApplication::styleHints();
    // Returning early when already stopped keeps the saved time from being overwritten with 0. A
    // platform that does not blink at all is left alone.
    if (stoppedFlashTime_ != 0 || hints->cursorFlashTime() == 0)
        return;
    stoppedFlashTime_ = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
}

void CaretBlinkTimeout::resumeBlinking()
{
    if (stoppedFlashTime_ == 0)
        return;
    const int flashTime = stoppedFlashTime_;
    // The field is cleared before the flash time is restored, so a nested call finds nothing left
    // to restore.
    stoppedFlashTime_ = 0;
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
}

void installCaretBlinkTimeout()
{
    static QPointer<CaretBlinkTimeout> installed;
    if (!installed)
        installed = new CaretBlinkTimeout(CaretBlinkTimeout::kDefaultTimeoutMs, QCoreApplication::instance());
}

} // namespace ordel
