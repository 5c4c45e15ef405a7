#pragma once

#include "model/project_fwd.h"

#include <QString>
#include <optional>

namespace ordel {

// Why a user command cannot be kept as it is.
enum class UserCommandFault {
    // More bytes than the module holds for a command.
    TooLong,
    // An odd number of hex digits: the last byte is only half given.
    OddDigits,
};

struct UserCommandProblem {
    int command = 0; // 0-47
    UserCommandFault fault = UserCommandFault::TooLong;
};

// The first user command (in number order) that the module could not take
// as the project holds it, if any.
std::optional<UserCommandProblem> findUserCommandProblem(const UserCommand& uc);

// The messages the editor and the CSV import show for refused commands
// (German and English together).

// "Command n" is longer than the module holds; n counts from 1.
QString commandTooLongText(int commandNumber);
// A problem found when the editor is to be left with Ok.
QString userCommandProblemText(const UserCommandProblem& problem);
// A CSV line (counted from 1, the header being line 1) that cannot be
// imported, and why.
QString csvLineTooLongText(int lineNumber);
QString csvLineOddDigitsText(int lineNumber);
QString csvLineLockTimeText(int lineNumber, double seconds);
// The export could not write its file.
QString csvNotSavedText(const QString& path, const QString& reason);
// The import could not read its file.
QString csvNotReadText(const QString& path, const QString& reason);

} // namespace ordel
