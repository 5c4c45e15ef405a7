#include "support/crashing_case_names.h"

#include "support/crash_naming.h"

#include <gtest/gtest.h>
#include <string>

namespace ordel::test {
namespace {

class CrashSubjectListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override { setCrashSubject(fullName(test).c_str()); }
    void OnTestEnd(const testing::TestInfo& test) override
    {
        setCrashSubject(("after " + fullName(test)).c_str());
    }
    // What fails after the last case (a destructor of a static object, a
    // sanitizer's leak check) belongs to no case.
    void OnTestProgramEnd(const testing::UnitTest&) override { setCrashSubject("the program's end, after all cases"); }

    static std::string fullName(const testing::TestInfo& test)
    {
        return std::string(test.test_suite_name()) + '.' + test.name();
    }
};

} // namespace

void nameCrashingCases()
{
    setCrashSubject("before the first case");
    installCrashNaming();
    testing::UnitTest::GetInstance()->listeners().Append(new CrashSubjectListener);
}

} // namespace ordel::test
