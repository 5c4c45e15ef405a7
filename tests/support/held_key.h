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

// Plays a key's events to whichever window has the keyboard focus at that
// moment, one event per turn of the event loop, so that a modal window that
// one of them opens takes the events that follow, as on a desktop. The
// control's wait for the press that would make a release half of a repeat
// (ButtonKeys) is held meanwhile and ends after the last event. Then the
// modal window that is up, if any, goes to inspect, and every modal window
// still up is closed as by its close box. A modal window that opens after that fails
// the case (the modal window guard). Returns false when the script did not
// come to its end.
inline bool playKeyThenInspect(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers,
                               const std::vector<KeyAt>& keys, const std::function<void(QWidget* modal)>& inspect)
{
    // Shared with the queued steps, which may outlive a script that never
    // came to its end.
    struct Play {
        std::optional<AskedModal<QDialog>> asked;
        std::optional<HeldTimer> wait;
        std::vector<std::function<void()>> steps;
        std::size_t next = 0;
        bool done = false;
    };
    auto play = std::make_shared<Play>();
    play->asked.emplace();
    if (auto* timer = control->findChild<QTimer*>(QString::fromLatin1(ButtonKeys::kReleaseTimerName)))
        play->wait.emplace(timer);

    for (const KeyAt& k : keys)
        play->steps.push_back([k, key, modifiers] { keyEventAt(k.time, k.press, key, modifiers, k.marked); });
    Play* p = play.get();
    play->steps.push_back([p] {
        if (p->wait)
            p->wait->runOut();
    });
    play->steps.push_back([p, inspect] {
        inspect(QApplication::activeModalWidget());
        // Closed as by the close box: a question box takes that as its
        // Cancel or No, a dialog as its rejection.
        for (int guard = 0; guard < 8 && QApplication::activeModalWidget(); ++guard)
            QApplication::activeModalWidget()->close();
        p->asked.reset();
        p->done = true;
    });

    // Each step calls for the next before it runs: a step that opens a modal
    // window returns only once the window has closed, and the steps after it
    // must come while the window is up.
    struct Advance {
        std::shared_ptr<Play> play;
        void operator()() const
        {
            if (play->next >= play->steps.size())
                return;
            const std::size_t now = play->next++;
            QTimer::singleShot(0, Advance{play});
            const auto step = play->steps[now];
            step();
        }
    };
    QTimer::singleShot(0, Advance{play});
    const bool ended = QTest::qWaitFor([p] { return p->done; }, 60000);
    if (!ended)
        play->next = play->steps.size();
    return ended;
}

// What a key held on a button that asks before it acts left: whether the
// question was up, unanswered, once the key had come up, and its text.
struct HeldKeyQuestion {
    bool open = false;
    QString text;
};

// Holds a key on a focused button whose click asks a question, with the
// program's real question boxes (not a test's scripted answers), the
// repeats coming as X11 sends them where Qt cannot tell them. `whileOpen`
// runs while the question is up; then the box is closed by its close box,
// which answers as its No or Cancel.
inline HeldKeyQuestion holdKeyOnAskingButton(QWidget* button, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                             const std::function<void()>& whileOpen = {})
{
    Prompter* before = &prompter();
    MessageBoxPrompter boxes(button->window());
    setPrompter(&boxes);
    HeldKeyQuestion seen;
    const bool ended = playKeyThenInspect(button, key, modifiers, heldKeyUnmarked(8), [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.open = box->isVisible();
            seen.text = box->text();
            if (whileOpen)
                whileOpen();
        }
    });
    setPrompter(before);
    EXPECT_TRUE(ended) << "the held key's script did not come to its end";
    return seen;
}

} // namespace ordel::test
