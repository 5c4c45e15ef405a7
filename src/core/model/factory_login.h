#pragma once

#include <QByteArray>

namespace ordel {

// The network module's factory console login. It lives in the per-user
// settings (section "Network", keys "FactoryUser" and "FactoryPassword") so
// that a site with changed factory firmware can set its own; both default to
// the module maker's word.
struct FactoryLogin {
    QByteArray user;
    QByteArray password;
};

FactoryLogin factoryLogin();

} // namespace ordel
