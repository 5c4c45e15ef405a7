// What the GUI test main does before every case: the mouse as a case
// before may have left it is put at rest.
#include "support/gui/mouse_at_rest.h"

#include "mouse_probe.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ordel::test;

namespace {

TEST(MouseAtRest, AClickIsAClickWhateverTheCaseBeforeLeftOfTheMouse)
{
    const QPoint at(30, 40);
    const struct {
        const char* before;
        std::function<void(MouseProbe*)> leave;
    } cases[] = {
        {"the pointer at the click's point", [at](MouseProbe* p) { moveTo(p, at); }},
        {"a click at the same point", [at](MouseProbe* p) { clickAt(p, at); }},
        {"the button held down there", [at](MouseProbe* p) { pressAt(p, at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        {
            MouseProbeWindow earlier;
            c.leave(earlier.left);
        }
        putMouseAtRest();
        EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);

        MouseProbeWindow next;
        clickAt(next.left, at);
        EXPECT_EQ(next.left->events(), "enter, move 30,40, press, release");
    }
}

} // namespace
