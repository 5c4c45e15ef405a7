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
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace ordel {
namespace {

using test::keyEventAt;

// A control that notes each key event it hears: "+Return" down, "-Return"
// up.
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
    void keyPressEvent(QKeyEvent* event) override { heard << QLatin1Char('+') + name(event->key()); }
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

// One step of a script: a key event on the keyboard's clock, or the second
// window opening.
struct Step {
    quint64 time;
    bool press;
    Qt::Key key;
    bool marked = false;
    bool opens = false;
};

Step opens()
{
    return {0, false, Qt::Key_unknown, false, true};
}

struct GateCase {
    const char* name;
    std::vector<Step> steps;
    QStringList heardBefore; // by the first window
    QStringList heardAfter;  // by the window that opened
};

// A key that went down before a window opened reaches nothing in it (its
// repeats, however they come, nor its release) until it has come up for
// good; its next press, and any other key, act there as usual.
TEST(HeldKeyGate, AWindowThatOpensWhileAKeyIsDownHearsNothingOfThatKey)
{
    const quint64 t = test::kScriptTime;
    const Qt::Key R = Qt::Key_Return;
    const Qt::Key S = Qt::Key_Space;
    const GateCase cases[] = {
        {"held, repeats unmarked",
         {{t, true, R}, opens(), {t + 500, false, R}, {t + 500, true, R}, {t + 533, false, R}, {t + 533, true, R},
          {t + 560, false, R}, {t + 900, true, R}, {t + 950, false, R}},
         {"+Return"},
         {"+Return", "-Return"}},
        {"held, repeats marked",
         {{t, true, R}, opens(), {t + 500, false, R, true}, {t + 500, true, R, true}, {t + 533, false, R, true},
          {t + 533, true, R, true}, {t + 560, false, R}, {t + 900, true, R}, {t + 950, false, R}},
         {"+Return"},
         {"+Return", "-Return"}},
        {"the late half of a repeat",
         {{t, true, R}, {t + 500, false, R}, opens(), {t + 500, true, R}, {t + 533, false, R}, {t + 533, true, R},
          {t + 560, false, R}, {t + 900, true, R}, {t + 950, false, R}},
         {"+Return", "-Return"},
         {"+Return", "-Return"}},
        {"let go before the window opened",
         {{t, true, R}, {t + 50, false, R}, opens(), {t + 100, true, R}, {t + 150, false, R}},
         {"+Return", "-Return"},
         {"+Return", "-Return"}},
        {"another key pressed meanwhile",
         {{t, true, R}, opens(), {t + 500, false, R}, {t + 500, true, R}, {t + 510, true, S}, {t + 520, false, S},
          {t + 533, false, R}, {t + 533, true, R}, {t + 560, false, R}},
         {"+Return"},
         {"+Space", "-Space"}},
        {"went down before the program saw it",
         {opens(), {t + 500, false, R}, {t + 500, true, R}, {t + 560, false, R}, {t + 900, true, R},
          {t + 950, false, R}},
         {},
         {"+Return", "-Return"}},
    };
    quint64 shift = 0;
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedWindow first("first");
        LoggedWindow second("second");
        first.open();
        for (const Step& s : c.steps) {
            if (s.opens)
                second.open();
            else
                keyEventAt(s.time + shift, s.press, s.key, {}, s.marked);
        }
        EXPECT_EQ(first.log->heard, c.heardBefore);
        EXPECT_EQ(second.log->heard, c.heardAfter);
        shift += 10000;
    }
}

// A menu that pops up while a key is down takes its entry only with the
// key's next press, not with the repeats of the key that opened it.
TEST(HeldKeyGate, AMenuThatOpensWhileAKeyIsDownTakesNoEntryFromIt)
{
    LoggedWindow home("home");
    home.open();
    QMenu menu(&home.window);
    QAction* entry = menu.addAction(QStringLiteral("Eintrag"));
    QSignalSpy taken(entry, &QAction::triggered);
    const quint64 t = test::kScriptTime;

    keyEventAt(t, true, Qt::Key_Return);
    menu.popup(home.window.mapToGlobal(QPoint(4, 4)));
    menu.setActiveAction(entry);
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    for (quint64 at : {t + 500, t + 533, t + 566}) {
        keyEventAt(at, false, Qt::Key_Return);
        keyEventAt(at, true, Qt::Key_Return);
    }
    keyEventAt(t + 567, true, Qt::Key_Return, {}, true);
    keyEventAt(t + 600, false, Qt::Key_Return);
    EXPECT_EQ(taken.size(), 0);
    EXPECT_TRUE(menu.isVisible());

    keyEventAt(t + 900, true, Qt::Key_Return);
    EXPECT_EQ(taken.size(), 1);
    keyEventAt(t + 950, false, Qt::Key_Return);
}

// A shortcut of the window that opened does not act on the held key's
// repeats either; it does on the next press. The keys come the way the
// window system delivers them, shortcuts first.
TEST(HeldKeyGate, AShortcutOfTheNewWindowWaitsForTheKeysNextPress)
{
    LoggedWindow first("first");
    LoggedWindow second("second");
    QShortcut shortcut(QKeySequence(Qt::Key_F5), &second.window);
    QSignalSpy fired(&shortcut, &QShortcut::activated);
    first.open();
    test::keyDownTo(&first.window, Qt::Key_F5);
    second.open();
    for (int k = 0; k < 3; ++k) {
        test::keyUpTo(&second.window, Qt::Key_F5, {}, true);
        test::keyDownTo(&second.window, Qt::Key_F5, {}, true);
    }
    test::keyUpTo(&second.window, Qt::Key_F5);
    EXPECT_EQ(fired.size(), 0);
    EXPECT_TRUE(second.log->heard.isEmpty());

    test::keyTo(&second.window, Qt::Key_F5);
    EXPECT_EQ(fired.size(), 1);
}

// The gate tells a repeat by Qt's mark, by the instant of the key's last
// release, or by the key being down still; a press no keyboard stamped
// (timestamp 0) tells nothing. The press it let through to a control keeps
// the judgement it had at the window.
TEST(HeldKeyGate, TellsARepeatByItsMarkTheInstantOfTheLastReleaseOrTheKeyStillDown)
{
    LoggedWindow home("home");
    home.open();
    const HeldKeyGate& gate = HeldKeyGate::instance();
    const quint64 t = test::kScriptTime;
    auto press = [](quint64 time, bool marked = false) {
        auto e = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), marked);
        e->setTimestamp(time);
        return e;
    };
    keyEventAt(t, true, Qt::Key_Space);
    EXPECT_FALSE(gate.isRepeat(*press(t)));
    EXPECT_TRUE(gate.isRepeat(*press(t + 300))) << "down, never let go";
    keyEventAt(t + 500, false, Qt::Key_Space);
    EXPECT_TRUE(gate.isRepeat(*press(t + 500))) << "the release's instant";
    EXPECT_TRUE(gate.isRepeat(*press(t + 700, true))) << "marked";
    EXPECT_FALSE(gate.isRepeat(*press(t + 700)));
    EXPECT_FALSE(gate.isRepeat(*press(0)));

    keyEventAt(t + 500, true, Qt::Key_Space);
    EXPECT_TRUE(gate.isRepeat(*press(t + 500)));
    keyEventAt(t + 520, false, Qt::Key_Space);
    keyEventAt(t + 900, true, Qt::Key_Space);
    EXPECT_FALSE(gate.isRepeat(*press(t + 900)));
    keyEventAt(t + 950, false, Qt::Key_Space);
    EXPECT_EQ(home.log->heard, QStringList({"+Space", "-Space", "+Space", "-Space", "+Space", "-Space"}));
}

} // namespace
} // namespace ordel
