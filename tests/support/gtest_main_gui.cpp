#include "base/app_identity.h"
#include "controls/accessible_controls.h"
#include "controls/eliding_style.h"
#include "controls/held_key_gate.h"
#include "net/target_guard.h"
#include "support/crashing_case_names.h"
#include "support/gui/modal_window_guard.h"
#include "support/gui/mouse_at_rest.h"
#include "support/keyboard_path.h"
#include "support/test_environment.h"
#include "support/time_limit.h"
#include "text/message_texts.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Each case starts with no key down: a key a case left held is nothing to
// the next.
class NoKeyHeldAtStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        ordel::HeldKeyGate::instance().forgetKeys();
        ordel::test::physicalKeyboard() = {};
    }
};

} // namespace

int main(int argc, char** argv)
{
    ordel::test::isolateUserLocations();
    // Tests reach no host but this one.
    ordel::setNetLoopbackOnly(true);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ordel::initApplicationIdentity();
    // The program's look and what it tells assistive technology, as main()
    // sets them.
    ordel::installElidingStyle();
    ordel::installAccessibleControls();
    // A key belongs to the window it went down in.
    ordel::installHeldKeyGate();
    // The program starts with the built-in German messages in the text table.
    ordel::SetDefaultMessages(true);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new NoKeyHeldAtStart);
    // One process runs every case: a crash names the case it ended.
    ordel::test::nameCrashingCases();
    // A case that hangs is named before the runner's time-out ends the
    // program without a word.
    ordel::test::limitRunningTime();
    // A modal window no case asked for fails its case instead of waiting.
    ordel::test::guardModalWindows();
    ordel::test::putMouseAtRestBeforeEveryCase();
    return RUN_ALL_TESTS();
}
