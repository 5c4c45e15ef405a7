#include "base/app_identity.h"
#include "controls/accessible_controls.h"
#include "controls/eliding_style.h"
#include "net/target_guard.h"
#include "support/crashing_case_names.h"
#include "support/test_environment.h"
#include "text/message_texts.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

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
    // The program starts with the built-in German messages in the text table.
    ordel::SetDefaultMessages(true);
    testing::InitGoogleTest(&argc, argv);
    // One process runs every case: a crash names the case it ended.
    ordel::test::nameCrashingCases();
    return RUN_ALL_TESTS();
}
