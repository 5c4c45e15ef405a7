/*
 * Reads the factory console login from the "Network" settings group, uses one shared default word
 * for a missing user or password, and returns both converted to bytes by toCp1252.
 */
#include "model/factory_login.h"

#include "base/cp1252.h"

#include <QSettings>

namespace ordel {
namespace {
const QString kDefaultFactoryWord = QStringLiteral("toska");
}

FactoryLogin factoryLogin()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Network"));
    FactoryLogin login;
    login.user = toCp1252(settings.value(QStringLiteral("FactoryUser"), kDefaultFactoryWord).toString());
    login.password = toCp1252(settings.value(QStringLiteral("FactoryPassword"), kDefaultFactoryWord).toString());
    return login;
}

} // namespace ordel
