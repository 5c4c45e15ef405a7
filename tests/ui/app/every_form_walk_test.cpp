#include "support/forms/every_form.h"

#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ordel::test;

// A walk whose main window does not start up (a desktop too small, and the
// offer to end the program taken) fails instead of leaving the window out
// unnoticed; the other forms are still walked.
TEST(EveryForm, AWalkWithoutTheMainWindowFails)
{
    testing::TestPartResultArray failures;
    QStringList viewed;
    int forms = 0;
    {
        const testing::ScopedFakeTestPartResultReporter intercepted(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        forms = forEveryFormView([&viewed](const FormView& view) { viewed << view.name; }, QSize(800, 600));
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("main window"), std::string::npos)
        << failures.GetTestPartResult(0).message();
    EXPECT_EQ(forms, kEveryFormCount - 1);
    EXPECT_TRUE(viewed.filter(QStringLiteral("frmMain")).isEmpty()) << viewed.join(u',').toStdString();
    EXPECT_FALSE(viewed.filter(QStringLiteral("frmStatus")).isEmpty());
}
