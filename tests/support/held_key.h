#pragma once

#include "app/message_box_prompter.h"
#include "base/prompter.h"
#include "support/gui/modal_window_guard.h"
#include "support/keyboard_path.h"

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
#include <gtest/gtest.h>

namespace ordel::test {

using KeyScript = std::vector<KeyStep>;

inline KeyScript operator+(KeyScript a, const KeyScript& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Pressed and let go.
inline KeyScript tapped(const PressKey& k)
{
    return {down(k), up(k)};
}

// Held down while the keyboard repeats it `repeats` times, then let go.
inline KeyScript held(const PressKey& k, int repeats = 8)
{
    KeyScript s{down(k)};
    for (int i = 0; i < repeats; ++i)
        s.push_back(repeat(k));
    s.push_back(up(k));
    return s;
}

// The same, the key going down before the window that is opening has the
// keyboard.
inline KeyScript heldFromBehind(const PressKey& k, int repeats = 8)
{
    KeyScript s = held(k, repeats);
    s.front() = downBehind(k);
    return s;
}

// The other key of a script: Space beside Return or Enter, Return beside
// Space.
inline PressKey otherPressKey(const PressKey& k)
{
    return k.key == Qt::Key_Space ? kPressKeys[0] : kPressKeys[2];
}

// Plays a script one step per turn of the event loop, so that a modal window
// one of them opens takes the steps that follow, as on a desktop. Then each
// modal window that opened during the script goes to `inspect` as it comes
// up, newest first, and is closed as by its close box; a window that its
// closing brings up comes next. When none opened, `inspect` sees nullptr. A
// modal window that opens after that fails the case (the modal window
// guard). Returns false when the script did not come to its end.
inline bool playScriptThenInspect(const KeyScript& script, KeyPath path,
                                  const std::function<void(QWidget* modal)>& inspect)
{
    // Shared with the queued steps, which may outlive a script that never
    // came to its end.
    struct Play : QObject {
        explicit Play(KeyPath path)
            : keyboard(path)
        {
        }
        Keyboard keyboard;
        std::optional<AskedModal<QDialog>> asked;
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
    auto play = std::make_shared<Play>(path);
    play->asked.emplace();
    qApp->installEventFilter(play.get());

    Play* p = play.get();
    for (const KeyStep& s : script)
        play->steps.push_back([p, s] { p->keyboard.play(s); });
    play->steps.push_back([p] { p->keyboard.flush(); });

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

// Plays a script whose steps open no modal window, at once.
inline void playScript(const KeyScript& script, KeyPath path = KeyPath::WindowSystem)
{
    Keyboard keyboard(path);
    for (const KeyStep& s : script)
        keyboard.play(s);
    keyboard.flush();
}

// Scripts in which a key is down as the press of a focused button (Space,
// Return or Enter) opens a window, each for one key of kPressKeys: none of
// them may act in that window.
struct KeyDownScript {
    const char* name;
    KeyScript (*steps)(const PressKey& k);
};

// Pressed and held; another key goes down meanwhile and the first comes up,
// clicking, while the other is still down and repeating.
inline KeyScript anotherKeyHeldAsItClicks(const PressKey& k)
{
    const PressKey o = otherPressKey(k);
    return {down(k), repeat(k), down(o), up(k), repeat(o), repeat(o), repeat(o), up(o)};
}

// Tapped, then pressed again and held, the second press going down before
// the window its click opens has the keyboard (a busy program opens it
// late).
inline KeyScript tappedThenHeldBeforeTheWindowHasTheKeyboard(const PressKey& k)
{
    return tapped(k) + heldFromBehind(k);
}

inline const KeyDownScript kKeyDownAsAWindowOpens[] = {
    {"another key held as it clicks", anotherKeyHeldAsItClicks},
    {"tapped, then held from before the window has the keyboard", tappedThenHeldBeforeTheWindowHasTheKeyboard},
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

// Plays a script on a focused button whose click asks a question, with the
// program's real question boxes. `whileOpen` runs while the question is up;
// then the box is closed by its close box, which answers as its No or
// Cancel. Returns what the question box showed once the script had played.
inline SeenWindow playOnAskingButton(QWidget* button, const KeyScript& script, KeyPath path,
                                     const std::function<void()>& whileOpen = {})
{
    // The user is at the button's window (a question box closed before may
    // have left the keyboard elsewhere).
    QWidget* window = button->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    button->setFocus(Qt::OtherFocusReason);
    RealQuestionBoxes boxes(window);
    SeenWindow seen;
    const bool ended = playScriptThenInspect(script, path, [&](QWidget* modal) {
        if (!qobject_cast<QMessageBox*>(modal) || seen.open)
            return;
        seen = seenWindow(modal);
        if (whileOpen)
            whileOpen();
    });
    EXPECT_TRUE(ended) << "the key script did not come to its end";
    return seen;
}

} // namespace ordel::test
