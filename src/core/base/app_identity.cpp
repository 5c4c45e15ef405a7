/*
 * Gives Qt the program's name and version; default-constructed QSettings use the names to find the
 * per-user settings.
 */
#include "base/app_identity.h"

#include <QCoreApplication>

namespace ordel {

void initApplicationIdentity()
{
    // Organization and application names are the same text, so the settings path repeats that
    // name.
    QCoreApplication::setOrganizationName(QString::fromLatin1(kAppName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORDEL_VERSION));
}

} // namespace ordel
