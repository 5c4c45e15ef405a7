/*
 * Checks a project's user commands against the module's byte limit and their hex digit count. It
 * also builds the bilingual messages that the editor and the CSV import show for refused commands
 * and failed file access. Each message puts the German line, CR LF, and then the English line.
 * File messages add the path and, when given, the reason on lines of their own.
 */
#include "usercmd/user_command_check.h"

#include "model/project_data.h"
#include "usercmd/user_command_row.h"

namespace ordel {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString withReason(QString text, const QString& path, const QString& reason)
{
    // The path always follows on its own line; an empty reason adds no further line.
    text += kCrLf + path;
    if (!reason.isEmpty())
        text += kCrLf + reason;
    return text;
}

} // namespace

std::optional<UserCommandProblem> findUserCommandProblem(const UserCommand& uc)
{
    // Commands are checked in number order and the first fault wins; within a command the length
    // check comes first, so an over-long odd length reports TooLong.
    for (int k = 0; k < kUserCommandCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int length = uc.HexLength[i];
        // A zero or negative HexLength is taken as an empty command and not checked.
        if (length <= 0)
            continue;
        // HexLength counts hex digits, two per byte.
        if (length > 2 * kUserCommandMaxBytes)
            return UserCommandProblem{k, UserCommandFault::TooLong};
        if (length % 2 != 0)
            return UserCommandProblem{k, UserCommandFault::OddDigits};
    }
    return std::nullopt;
}

QString commandTooLongText(int commandNumber)
{
    return QString::fromUtf8("Befehl %1: höchstens %2 Byte (%3 Hex-Zeichen) möglich !\r\n"
                             "Command %1: at most %2 bytes (%3 hex digits) possible !")
        .arg(commandNumber)
        .arg(kUserCommandMaxBytes)
        .arg(2 * kUserCommandMaxBytes);
}

QString userCommandProblemText(const UserCommandProblem& problem)
{
    // problem.command counts from 0 while the message counts from 1, so command 0 is shown as
    // "Befehl 1".
    if (problem.fault == UserCommandFault::TooLong)
        return commandTooLongText(problem.command + 1);
    return QString::fromUtf8("Befehl %1: ungerade Anzahl Hex-Zeichen, bitte das letzte Byte ergänzen !\r\n"
                             "Command %1: odd number of hex digits, please complete the last byte !")
        .arg(problem.command + 1);
}

QString csvLineTooLongText(int lineNumber)
{
    return QString::fromUtf8("Zeile %1: Befehl länger als %2 Byte, nichts importiert !\r\n"
                             "Line %1: command longer than %2 bytes, nothing imported !")
        .arg(lineNumber)
        .arg(kUserCommandMaxBytes);
}

QString csvLineOddDigitsText(int lineNumber)
{
    return QString::fromUtf8("Zeile %1: ungerade Anzahl Hex-Zeichen, nichts importiert !\r\n"
                             "Line %1: odd number of hex digits, nothing imported !")
        .arg(lineNumber);
}

QString csvLineLockTimeText(int lineNumber, double seconds)
{
    return QString::fromUtf8("Zeile %1: Sperrzeit %2 sek grösser als %3 sek, nichts importiert !\r\n"
                             "Line %1: lock time %2 s greater than %3 s, nothing imported !")
        .arg(lineNumber)
        .arg(seconds)
        .arg(kUserCommandMaxLockTime);
}

QString csvNotSavedText(const QString& path, const QString& reason)
{
    return withReason(QString::fromUtf8("Datei konnte nicht gespeichert werden !\r\n"
                                        "The file could not be saved !"),
                      path, reason);
}

QString csvNotReadText(const QString& path, const QString& reason)
{
    return withReason(QString::fromUtf8("Datei konnte nicht gelesen werden !\r\n"
                                        "The file could not be read !"),
                      path, reason);
}

} // namespace ordel
