#pragma once

#include <QAbstractSocket>
#include <cstdint>

namespace ordel {

// The socket error number (wsa_codes.h) for what Qt reports. Qt folds
// several system errors into NetworkError and tells them apart only by its
// (translated) text, which is compared with Qt's own translation.
int32_t socketErrorNumber(QAbstractSocket::SocketError error, const QString& errorText);

} // namespace ordel
