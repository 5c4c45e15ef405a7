#include "base/app_identity.h"
#include "net/target_guard.h"
#include "support/crashing_case_names.h"
#include "support/test_environment.h"
#include "support/time_limit.h"
#include "text/message_texts.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ordel::test::isolateUserLocations();
    // Tests reach no host but this one.
    ordel::setNetLoopbackOnly(true);
    QCoreApplication app(argc, argv);
    ordel::initApplicationIdentity();
    // The program starts with the built-in German messages in the text table.
    ordel::SetDefaultMessages(true);
    testing::InitGoogleTest(&argc, argv);
    // One process runs every case: a crash names the case it ended.
    ordel::test::nameCrashingCases();
    // A case that hangs is named before the runner's time-out ends the
    // program without a word.
    ordel::test::limitRunningTime();
    return RUN_ALL_TESTS();
}
