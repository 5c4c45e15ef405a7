#pragma once

#include "app/message_box_prompter.h"
#include "base/prompter.h"
#include "controls/button_keys.h"
#include "support/gui/modal_window_guard.h"
#include "support/held_timer.h"
#include "support/window_input.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ordel::test {

// One key event on the keyboard's own clock: down or up, and whether Qt
// marked it as a repeat.
struct KeyAt {
    quint64 time;
    bool press;
    bool marked = false;
};

// A key that presses a focused push-type button.
struct PressKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline constexpr PressKey kPressKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
};

// Where the key scripts' clock starts: far beyond the times Qt stamps on
// the events a test sends through QTest (milliseconds since the program
// started), so that no script's event shares an instant with one of those.
inline constexpr quint64 kScriptTime = 1'000'000'000;

// A key held down as an X server reports it where Qt cannot tell its
// repeats: down, then `repeats` times a release and a press of one and the
// same instant, neither marked, then up for good.
inline std::vector<KeyAt> heldKeyUnmarked(int repeats, quint64 start = kScriptTime)
{
    std::vector<KeyAt> keys{{start, true}};
    quint64 time = start + 500; // the keyboard's delay before it repeats
    for (int i = 0; i < repeats; ++i, time += 33) {
        keys.push_back({time, false});
        keys.push_back({time, true});
    }
    keys.push_back({time + 20, false});
    return keys;
}

// Sends a key's events to the window that has the keyboard focus, the
// focused control's wait for a repeat's press held meanwhile and ended after
// the last event: for a control whose click opens no modal window.
inline void playKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers, const std::vector<KeyAt>& keys)
{
    std::optional<HeldTimer> wait;
    if (auto* timer = control->findChild<QTimer*>(QString::fromLatin1(ButtonKeys::kReleaseTimerName)))
        wait.emplace(timer);
    for (const KeyAt& k : keys)
        keyEventAt(k.time, k.press, key, modifiers, k.marked);
    if (wait)
        wait->runOut();
}

// One step of a keyboard script, played to whichever window has the
// keyboard focus at that moment: a key going down or up on the keyboard's
// own clock, or the focused control's wait for a repeat's press running out
// by its timer (ButtonKeys).
struct ScriptStep {
    quint64 time = 0;
    bool press = false;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    bool marked = false;
    bool waitRunsOut = false;
};

inline ScriptStep downAt(quint64 time, const PressKey& k, bool marked = false)
{
    return {time, true, k.key, k.modifiers, marked};
}

inline ScriptStep upAt(quint64 time, const PressKey& k, bool marked = false)
{
    return {time, false, k.key, k.modifiers, marked};
}

inline ScriptStep waitRunsOut()
{
    ScriptStep step;
    step.waitRunsOut = true;
    return step;
}

// One key's events as steps of a script.
inline std::vector<ScriptStep> stepsOf(const PressKey& k, const std::vector<KeyAt>& keys)
{
    std::vector<ScriptStep> steps;
    for (const KeyAt& at : keys)
        steps.push_back(at.press ? downAt(at.time, k, at.marked) : upAt(at.time, k, at.marked));
    return steps;
}

// Plays a script one step per turn of the event loop, so that a modal window
// one of them opens takes the steps that follow, as on a desktop. The wait
// of `control` (when given) for the press that would make a release half of
// a repeat (ButtonKeys) runs out only where the script says so, and once
// more after its last step. Then each modal window that opened during the
// script goes to `inspect` as it comes up, newest first, and is closed as by
// its close box; a window that its closing brings up comes next. When none
// opened, `inspect` sees nullptr. A modal window that opens after that fails
// the case (the modal window guard). Returns false when the script did not
// come to its end.
inline bool playScriptThenInspect(QWidget* control, const std::vector<ScriptStep>& script,
                                  const std::function<void(QWidget* modal)>& inspect)
{
    // Shared with the queued steps, which may outlive a script that never
    // came to its end.
    struct Play : QObject {
        std::optional<AskedModal<QDialog>> asked;
        std::optional<HeldTimer> wait;
        std::vector<std::function<void()>> steps;
        std::size_t next = 0;
        std::vector<QPointer<QWidget>> opened;
        bool inspected = false;
        // The event loop level of the window closed last: until its loop
        // has given back, the window its closing brings up may yet come.
        int closedAtLevel = -1;
        int turns = 0;
        bool done = false;

        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && watched->isWidgetType()) {
                auto* w = static_cast<QWidget*>(watched);
                if (w->isWindow() && w->isModal())
                    opened.emplace_back(w);
            }
            return false;
        }
        QWidget* newestOpen() const
        {
            for (auto it = opened.rbegin(); it != opened.rend(); ++it)
                if (*it && (*it)->isVisible())
                    return *it;
            return nullptr;
        }
    };
    auto play = std::make_shared<Play>();
    play->asked.emplace();
    if (control)
        if (auto* timer = control->findChild<QTimer*>(QString::fromLatin1(ButtonKeys::kReleaseTimerName)))
            play->wait.emplace(timer);
    qApp->installEventFilter(play.get());

    Play* p = play.get();
    for (const ScriptStep& s : script) {
        if (s.waitRunsOut)
            play->steps.push_back([p] {
                if (p->wait)
                    p->wait->runOut();
            });
        else
            play->steps.push_back([s] { keyEventAt(s.time, s.press, s.key, s.modifiers, s.marked); });
    }
    play->steps.push_back([p] {
        if (p->wait)
            p->wait->runOut();
    });

    // Each step calls for the next before it runs: a step that opens a modal
    // window returns only once the window has closed, and the steps after it
    // must come while the window is up.
    struct Advance {
        std::shared_ptr<Play> play;
        std::function<void(QWidget*)> inspect;
        void operator()() const
        {
            Play* p = play.get();
            if (p->done)
                return;
            if (p->next < p->steps.size()) {
                const std::size_t now = p->next++;
                QTimer::singleShot(0, Advance{play, inspect});
                const auto step = p->steps[now];
                step();
                return;
            }
            const int level = QThread::currentThread()->loopLevel();
            QWidget* modal = p->newestOpen();
            if (!modal && level >= p->closedAtLevel && p->closedAtLevel >= 0 && ++p->turns < 10000) {
                QTimer::singleShot(0, Advance{play, inspect});
                return;
            }
            if (!modal) {
                if (!p->inspected)
                    inspect(nullptr);
                qApp->removeEventFilter(p);
                p->asked.reset();
                p->done = true;
                return;
            }
            p->inspected = true;
            inspect(modal);
            p->closedAtLevel = level;
            QTimer::singleShot(0, Advance{play, inspect});
            // Closed as by the close box: a question box takes that as its
            // Cancel or No, a dialog as its rejection.
            modal->close();
        }
    };
    QTimer::singleShot(0, Advance{play, inspect});
    const bool ended = QTest::qWaitFor([p] { return p->done; }, 60000);
    if (!ended) {
        play->next = play->steps.size();
        play->done = true;
        qApp->removeEventFilter(p);
    }
    return ended;
}

// The same for one key's events.
inline bool playKeyThenInspect(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers,
                               const std::vector<KeyAt>& keys, const std::function<void(QWidget* modal)>& inspect)
{
    return playScriptThenInspect(control, stepsOf({"", key, modifiers}, keys), inspect);
}

// Scripts in which a key is still down as the press of a focused button
// (Space, Return or Enter) opens a window; each for one key of kPressKeys.
struct KeyDownScript {
    const char* name;
    std::vector<ScriptStep> (*steps)(const PressKey& k);
};

// The other key of a script: Space beside Return or Enter, Return beside
// Space.
inline PressKey otherPressKey(const PressKey& k)
{
    return k.key == Qt::Key_Space ? kPressKeys[0] : kPressKeys[2];
}

// Pressed and let go, then pressed again 40 ms later and held: the first
// press clicks as the second goes down.
inline std::vector<ScriptStep> tappedThenHeld(const PressKey& k)
{
    const quint64 t = kScriptTime;
    std::vector<ScriptStep> s = {downAt(t, k), upAt(t + 60, k), downAt(t + 100, k)};
    for (quint64 at = t + 600; at < t + 800; at += 33) {
        s.push_back(upAt(at, k));
        s.push_back(downAt(at, k));
    }
    s.push_back(upAt(t + 850, k));
    return s;
}

// As tappedThenHeld, on a machine too busy to read the second press before
// the wait for a repeat ran out by the program's clock: the click has come
// by then, and the press, stamped within the wait, is read only after it.
inline std::vector<ScriptStep> tappedThenHeldReadLate(const PressKey& k)
{
    std::vector<ScriptStep> s = tappedThenHeld(k);
    s.insert(s.begin() + 2, waitRunsOut());
    return s;
}

// Held; another key goes down and is held; the first comes up, and the
// wait for its repeat runs out while the other is still down.
inline std::vector<ScriptStep> heldWhileAnotherIsHeld(const PressKey& k)
{
    const quint64 t = kScriptTime;
    const PressKey o = otherPressKey(k);
    std::vector<ScriptStep> s = {downAt(t, k),      upAt(t + 500, k),   downAt(t + 500, k), downAt(t + 520, o),
                                 upAt(t + 533, k),  downAt(t + 533, k), upAt(t + 560, k)};
    for (quint64 at = t + 1020; at < t + 1200; at += 33) {
        s.push_back(upAt(at, o));
        s.push_back(downAt(at, o));
        if (at == t + 1020)
            s.push_back(waitRunsOut());
    }
    s.push_back(upAt(t + 1250, o));
    return s;
}

// Held, and the wait for a repeat's press runs out between its two halves,
// as on a loaded machine: the press comes late.
inline std::vector<ScriptStep> lateHalfOfARepeat(const PressKey& k)
{
    const quint64 t = kScriptTime;
    std::vector<ScriptStep> s = {downAt(t, k), upAt(t + 500, k), waitRunsOut(), downAt(t + 500, k)};
    for (quint64 at = t + 533; at < t + 700; at += 33) {
        s.push_back(upAt(at, k));
        s.push_back(downAt(at, k));
    }
    s.push_back(upAt(t + 720, k));
    return s;
}

inline const KeyDownScript kKeyDownAsAWindowOpens[] = {
    {"tapped, then pressed again and held", tappedThenHeld},
    {"the same, the second press read late", tappedThenHeldReadLate},
    {"held while another key is held", heldWhileAnotherIsHeld},
    {"the late half of a repeat", lateHalfOfARepeat},
};

// The program's real question boxes, owned by `owner`, for as long as this
// lives (not a test's scripted answers).
class RealQuestionBoxes {
public:
    explicit RealQuestionBoxes(QWidget* owner)
        : before_(&prompter())
        , boxes_(owner)
    {
        setPrompter(&boxes_);
    }
    ~RealQuestionBoxes() { setPrompter(before_); }
    RealQuestionBoxes(const RealQuestionBoxes&) = delete;
    RealQuestionBoxes& operator=(const RealQuestionBoxes&) = delete;

private:
    Prompter* before_;
    MessageBoxPrompter boxes_;
};

// A modal window as a script left it: its text (a question box's question,
// else its caption) and whether it was up.
struct SeenWindow {
    bool open = false;
    QString text;
};

inline SeenWindow seenWindow(QWidget* modal)
{
    SeenWindow seen;
    if (!modal)
        return seen;
    seen.open = modal->isVisible();
    auto* box = qobject_cast<QMessageBox*>(modal);
    seen.text = box ? box->text() : modal->windowTitle();
    return seen;
}

// Holds a key on a focused button whose click asks a question, with the
// program's real question boxes, the repeats coming as X11 sends them where
// Qt cannot tell them. `whileOpen` runs while the question is up; then the
// box is closed by its close box, which answers as its No or Cancel.
// Returns what the question box showed once the key had come up.
inline SeenWindow holdKeyOnAskingButton(QWidget* button, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                        const std::function<void()>& whileOpen = {})
{
    RealQuestionBoxes boxes(button->window());
    SeenWindow seen;
    const bool ended = playKeyThenInspect(button, key, modifiers, heldKeyUnmarked(8), [&](QWidget* modal) {
        if (!qobject_cast<QMessageBox*>(modal) || seen.open)
            return;
        seen = seenWindow(modal);
        if (whileOpen)
            whileOpen();
    });
    EXPECT_TRUE(ended) << "the held key's script did not come to its end";
    return seen;
}

} // namespace ordel::test
