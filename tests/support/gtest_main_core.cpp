#include "base/app_identity.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ordel::test::isolateUserLocations();
    QCoreApplication app(argc, argv);
    ordel::initApplicationIdentity();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
