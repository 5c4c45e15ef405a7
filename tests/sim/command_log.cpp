#include "sim/command_log.h"

#include <QList>

namespace ordel::sim {
namespace {

const QByteArray kMask = "*****";

// "LAN" + three 15-character addresses and the 4-character port, each
// followed by a blank, then the mode letter and a blank.
constexpr qsizetype kLanLoginStart = 3 + 3 * 16 + 5 + 2;

} // namespace

QByteArray loggableCommand(const QByteArray& command)
{
    for (const char* login : {"PAAU", "PAAP"})
        if (command.startsWith(login))
            return login + kMask;
    return command;
}

QByteArray loggableReply(const QByteArray& reply)
{
    QList<QByteArray> lines = reply.split('\n');
    for (QByteArray& line : lines) {
        if (!line.startsWith("LAN"))
            continue;
        const bool cr = line.endsWith('\r');
        line = line.left(kLanLoginStart) + kMask + (cr ? "\r" : "");
    }
    return lines.join('\n');
}

} // namespace ordel::sim
