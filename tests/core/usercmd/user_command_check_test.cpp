/*
 * Checks findUserCommandProblem, which looks over the user commands stored with storeUserCommand
 * and reports the lowest-numbered one the module cannot take. It also checks
 * userCommandProblemText, which words that problem first in German and then in English.
 */
#include "usercmd/user_command_check.h"

#include "model/project_data.h"
#include "usercmd/user_command_row.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(UserCommandCheck, FindsTheFirstCommandTheModuleCannotTake)
{
    UserCommand uc;
    EXPECT_FALSE(findUserCommandProblem(uc).has_value()) << "never assigned commands are empty";
    storeUserCommand(uc, 1, {"", QByteArray("41").repeated(28), 0, true, true});
    EXPECT_FALSE(findUserCommandProblem(uc).has_value()) << "28 bytes fit";

    storeUserCommand(uc, 30, {"", "41 4", 0, true, true});
    storeUserCommand(uc, 20, {"", QByteArray("41").repeated(29), 0, true, true});
    // Both 20 (29 bytes) and 30 (three digits) are faulty; the lower index, 20, is reported.
    auto problem = findUserCommandProblem(uc);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->command, 20);
    EXPECT_EQ(problem->fault, UserCommandFault::TooLong);

    storeUserCommand(uc, 20, {"", "", 0, false, false});
    problem = findUserCommandProblem(uc);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->command, 30);
    EXPECT_EQ(problem->fault, UserCommandFault::OddDigits);

    // A negative stored length counts as no command, so command 30 is no longer reported.
    uc.HexLength[30] = -3; // a damaged length holds no command
    EXPECT_FALSE(findUserCommandProblem(uc).has_value());
}

TEST(UserCommandCheck, MessagesNameTheCommandInBothLanguages)
{
    // Indexes count from 0 but the texts count commands from 1, so index 30 reads as command 31.
    const QString odd = userCommandProblemText({30, UserCommandFault::OddDigits});
    EXPECT_TRUE(odd.startsWith(QStringLiteral("Befehl 31: ungerade Anzahl Hex-Zeichen"))) << odd.toStdString();
    EXPECT_TRUE(odd.contains(QStringLiteral("\r\nCommand 31: odd number of hex digits"))) << odd.toStdString();
    const QString tooLong = userCommandProblemText({0, UserCommandFault::TooLong});
    EXPECT_TRUE(tooLong.startsWith(QString::fromUtf8("Befehl 1: höchstens 28 Byte"))) << tooLong.toStdString();
    EXPECT_TRUE(tooLong.contains(QStringLiteral("Command 1: at most 28 bytes"))) << tooLong.toStdString();
}

} // namespace
