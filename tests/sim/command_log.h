#pragma once

#include <QByteArray>

namespace ordel::sim {

// Command and reply texts as a log may show them: the network module's
// login never appears. "PAAU" and "PAAP" keep only their command word, and the login
// part of the listing's LAN line (after the address mode) is masked.
QByteArray loggableCommand(const QByteArray& command);
QByteArray loggableReply(const QByteArray& reply);

} // namespace ordel::sim
