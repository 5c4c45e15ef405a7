#include "controls/held_key_gate.h"

#include "support/held_key.h"
#include "support/window_input.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace ordel {
namespace {

using namespace test;

// A control that notes each key event it hears, and how the gate judged a
// press: "+Return" down, "+Return*" a repeat, "-Return" up.
class KeyLog : public QWidget {
public:
    explicit KeyLog(QWidget* parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(80, 30);
    }
    QStringList heard;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        heard << QLatin1Char('+') + name(event->key())
                     + (HeldKeyGate::instance().isRepeat(*event) ? QStringLiteral("*") : QString());
    }
    void keyReleaseEvent(QKeyEvent* event) override { heard << QLatin1Char('-') + name(event->key()); }

private:
    static QString name(int key) { return QKeySequence(key).toString(); }
};

// A window with a KeyLog that has its focus.
struct LoggedWindow {
    explicit LoggedWindow(const char* name)
    {
        window.setObjectName(QString::fromLatin1(name));
        auto* layout = new QVBoxLayout(&window);
        log = new KeyLog(&window);
        layout->addWidget(log);
        window.resize(160, 60);
    }
    void open()
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        log->setFocus(Qt::OtherFocusReason);
    }
    QWidget window;
    KeyLog* log = nullptr;
};

const PressKey R = kPressKeys[0];
const PressKey S = kPressKeys[2];

struct GateCase {
    const char* name;
    // Plays the case; `opens` brings the second window up.
    KeyScript (*steps)(const KeyStep& opens);
    QStringList heardBefore; // by the first window
    QStringList heardAfter;  // by the window that got the keyboard
};

// A key that went down before a window got the keyboard reaches nothing in
// it (its repeats, however they come, nor its release) until it has come
// up; its next press, and any other key, act there as usual. The window it
// went down in hears its repeats as repeats.
TEST(HeldKeyGate, AWindowThatGetsTheKeyboardWhileAKeyIsDownHearsNothingOfThatKey)
{
    const GateCase cases[] = {
        {"held, repeats as presses",
         [](const KeyStep& opens) { return KeyScript{down(R), repeat(R), opens, repeat(R), repeat(R), up(R)} + tapped(R); },
         {"+Return", "+Return*"},
         {"+Return", "-Return"}},
        {"held, repeats marked",
         [](const KeyStep& opens) {
             return KeyScript{down(R), opens, markedRepeat(R), markedRepeat(R), up(R)} + tapped(R);
         },
         {"+Return"},
         {"+Return", "-Return"}},
        {"let go before the window opened",
         [](const KeyStep& opens) { return tapped(R) + KeyScript{opens} + tapped(R); },
         {"+Return", "-Return"},
         {"+Return", "-Return"}},
        {"another key pressed meanwhile",
         [](const KeyStep& opens) {
             return KeyScript{down(R), opens, repeat(R), down(S), up(S), repeat(R), up(R)};
         },
         {"+Return"},
         {"+Space", "-Space"}},
        {"pressed before the window had the keyboard",
         [](const KeyStep& opens) { return KeyScript{opens} + heldFromBehind(R, 3) + tapped(R); },
         {"+Return"},
         {"+Return", "-Return"}},
        {"went down while another program had the keyboard",
         [](const KeyStep& opens) {
             return KeyScript{opens, act([] {
                                  HeldKeyGate::instance().keysDownAsFocusMoves({Keyboard::idOf(R)}, nullptr);
                              }),
                              repeat(R), repeat(R), up(R)}
                    + tapped(R);
         },
         {},
         {"+Return", "-Return"}},
    };
    for (KeyPath path : kKeyPaths) {
        for (const GateCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + keyPathName(path));
            HeldKeyGate::instance().forgetKeys();
            LoggedWindow first("first");
            LoggedWindow second("second");
            first.open();
            playScript(c.steps(act([&] { second.open(); })), path);
            EXPECT_EQ(first.log->heard, c.heardBefore);
            EXPECT_EQ(second.log->heard, c.heardAfter);
        }
    }
}

// A key let go while another program had the keyboard is up once the
// program has it back: its next press is a press. Where the window system
// tells which keys are down as the keyboard comes back, that settles it;
// where nothing tells, the program forgets its keys as it loses the
// keyboard.
TEST(HeldKeyGate, AKeyLetGoInAnotherProgramActsWithItsNextPress)
{
    for (const bool reported : {true, false}) {
        SCOPED_TRACE(reported ? "the window system reports the keys" : "nothing reports them");
        HeldKeyGate::instance().forgetKeys();
        LoggedWindow home("home");
        home.open();
        const KeyStep elsewhere = act([&] {
            HeldKeyGate::instance().setFocusReportsKeys(reported);
            // Another program takes the keyboard (Qt hears that no window of
            // the program has it); Space comes up there; the keyboard comes
            // back.
            emit qGuiApp->focusWindowChanged(nullptr);
            physicalKeyboard().down.remove(Keyboard::idOf(S));
            emit qGuiApp->focusWindowChanged(home.window.windowHandle());
            if (reported)
                HeldKeyGate::instance().keysDownAsFocusMoves({}, nullptr);
            HeldKeyGate::instance().setFocusReportsKeys(true);
        });
        playScript(KeyScript{down(S), elsewhere} + tapped(S));
        EXPECT_EQ(home.log->heard, QStringList({"+Space", "+Space", "-Space"}));
    }
}

// A menu that pops up while a key is down takes its entry only with the
// key's next press, not with the repeats of the key that opened it.
TEST(HeldKeyGate, AMenuThatOpensWhileAKeyIsDownTakesNoEntryFromIt)
{
    for (KeyPath path : kKeyPaths) {
        SCOPED_TRACE(keyPathName(path));
        HeldKeyGate::instance().forgetKeys();
        LoggedWindow home("home");
        home.open();
        QMenu menu(&home.window);
        QAction* entry = menu.addAction(QStringLiteral("Eintrag"));
        QSignalSpy taken(entry, &QAction::triggered);
        const KeyStep popUp = act([&] {
            menu.popup(home.window.mapToGlobal(QPoint(4, 4)));
            menu.setActiveAction(entry);
            ASSERT_EQ(QApplication::activePopupWidget(), &menu);
        });
        playScript(KeyScript{down(R), popUp, repeat(R), repeat(R), repeat(R), up(R)}, path);
        EXPECT_EQ(taken.size(), 0);
        EXPECT_TRUE(menu.isVisible());

        playScript(KeyScript{down(R)}, path);
        EXPECT_EQ(taken.size(), 1);
        playScript(KeyScript{up(R)}, path);
        menu.close();
    }
}

// A shortcut of the window that got the keyboard does not act on the held
// key's repeats either; it does on the key's next press. The shortcut check
// comes first, and with a screen reader long before the key event itself.
TEST(HeldKeyGate, AShortcutOfTheNewWindowWaitsForTheKeysNextPress)
{
    const PressKey f5 = {"F5", Qt::Key_F5, {}};
    for (KeyPath path : kKeyPaths) {
        SCOPED_TRACE(keyPathName(path));
        HeldKeyGate::instance().forgetKeys();
        LoggedWindow first("first");
        LoggedWindow second("second");
        QShortcut shortcut(QKeySequence(Qt::Key_F5), &second.window);
        QSignalSpy fired(&shortcut, &QShortcut::activated);
        first.open();
        playScript(KeyScript{down(f5), act([&] { second.open(); }), repeat(f5), repeat(f5), repeat(f5), up(f5)},
                   path);
        EXPECT_EQ(fired.size(), 0);
        EXPECT_TRUE(second.log->heard.isEmpty());
        // The press itself acts where it went down, as a press (with a screen
        // reader it comes only after the keyboard has moved on).
        EXPECT_EQ(first.log->heard, QStringList({"+F5"}));

        playScript(tapped(f5), path);
        EXPECT_EQ(fired.size(), 1);
    }
}

} // namespace
} // namespace ordel
