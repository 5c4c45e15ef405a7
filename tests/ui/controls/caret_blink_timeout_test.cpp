// The caret of a focused text box stops blinking after a time without input
// (the program then has nothing to wake up for) and blinks again on input.
#include "controls/caret_blink_timeout.h"
#include "support/window_input.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ordel::test {
namespace {

// Flash time set as the platform's for each test, so the value that comes back after blinking
// resumes can be compared with it.
constexpr int kPlatformFlashMs = 1000;

class CaretBlink : public ::testing::Test {
public:
    void SetUp() override
    {
        // The flash time is global to the application and the timeout sets it to 0, so it is saved
        // here and put back in TearDown.
        flashTimeBefore = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(kPlatformFlashMs);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        first = new QLineEdit(window.get());
        second = new QLineEdit(window.get());
        layout->addWidget(first);
        layout->addWidget(second);
        window->show();
        window->activateWindow();
        // A fatal failure in SetUp skips the test body, so no test runs without an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        first->setFocus();
        // Long enough never to run out by itself here.
        timeout = std::make_unique<CaretBlinkTimeout>(600000);
        // The timeout's own timer, found by object name, lets runOut end the idle wait without
        // spending the real 600000 ms.
        timer = timeout->findChild<QTimer*>(QStringLiteral("caretBlinkTime"));
        ASSERT_NE(timer, nullptr);
    }

    void TearDown() override
    {
        // The timeout is ended before the window, so the platform flash time is put back while the
        // boxes still exist.
        timeout.reset();
        window.reset();
        QGuiApplication::styleHints()->setCursorFlashTime(flashTimeBefore);
    }

    // The box's caret blinks: the box's text control has a timer running.
    static bool blinks(QLineEdit* box)
    {
        // Looks at the box's child objects, not the box itself; any child with a registered timer
        // counts as blinking.
        for (QObject* part : box->findChildren<QObject*>())
            if (!QAbstractEventDispatcher::instance()->registeredTimers(part).isEmpty())
                return true;
        return false;
    }

    void runOut()
    {
        ASSERT_TRUE(timer->isActive());
        // Emitting timeout directly runs whatever is connected to it at once, as if the time had
        // run out.
        QMetaObject::invokeMethod(timer, "timeout");
    }

    int flashTimeBefore = 0;
    std::unique_ptr<QWidget> window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    std::unique_ptr<CaretBlinkTimeout> timeout;
    QTimer* timer = nullptr;
};

TEST_F(CaretBlink, StopsWhenTheTimeRunsOutWithTheCaretShown)
{
    ASSERT_TRUE(blinks(first));
    runOut();
    EXPECT_FALSE(timeout->blinking());
    EXPECT_FALSE(blinks(first));
    EXPECT_FALSE(blinks(second));
    // A flash time of 0 is how blinking stops, and it stops for both boxes, not only the focused
    // one.
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);

    // The caret stands in the empty box, drawn in the text colour.
    const QRect caret = first->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QImage shown = first->grab().toImage();
    const QColor text = first->palette().color(QPalette::Text);
    bool drawn = false;
    // The scan reaches one column past the caret rectangle's right edge, and a single pixel in the
    // text colour is enough.
    for (int y = caret.top(); y <= caret.bottom(); ++y)
        for (int x = caret.left(); x <= caret.right() + 1; ++x)
            drawn = drawn || shown.pixelColor(x, y) == text;
    EXPECT_TRUE(drawn) << "caret " << caret.x() << "," << caret.y() << " " << caret.width() << "x"
                       << caret.height();
}

TEST_F(CaretBlink, InputOrAFocusChangeLetsItBlinkAgain)
{
    struct Case {
        const char* what;
        std::function<void(CaretBlink&)> input;
        // Member pointer to the box that should hold the focus after the input; the click and
        // setFocus move it to second.
        QLineEdit* CaretBlink::*focused;
    };
    const std::vector<Case> cases{
        {"key", [](CaretBlink& t) { keyTo(t.first, Qt::Key_Right); }, &CaretBlink::first},
        {"click", [](CaretBlink& t) { clickAt(t.second); }, &CaretBlink::second},
        {"wheel",
         [](CaretBlink& t) {
             const QPoint at = windowPointOf(t.first);
             // Sent to the window handle rather than to the widget, so it goes through Qt's
             // delivery from the window to the widget under the point.
             QWheelEvent wheel(at, t.window->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QGuiApplication::sendEvent(t.window->windowHandle(), &wheel);
         },
         &CaretBlink::first},
        {"focus moved by the program", [](CaretBlink& t) { t.second->setFocus(); }, &CaretBlink::second},
    };
    for (const Case& c : cases) {
        // Each case starts again with first focused and the time run out, so the cases do not
        // depend on each other.
        first->setFocus();
        runOut();
        ASSERT_FALSE(blinks(first)) << c.what;
        c.input(*this);
        EXPECT_TRUE(timeout->blinking()) << c.what;
        EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), kPlatformFlashMs) << c.what;
        EXPECT_TRUE(blinks(this->*c.focused)) << c.what;
        // The timer runs again, so the caret can stop again after another idle wait.
        EXPECT_TRUE(timer->isActive()) << c.what;
    }
}

TEST_F(CaretBlink, EndingTheTimeoutLeavesThePlatformsBlinking)
{
    runOut();
    timeout.reset();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), kPlatformFlashMs);
    EXPECT_TRUE(blinks(first));
}

} // namespace
} // namespace ordel::test
