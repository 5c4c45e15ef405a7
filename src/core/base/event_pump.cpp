/*
 * Runs pending Qt events, but only when an application object exists.
 */
#include "base/event_pump.h"

#include <QCoreApplication>

namespace ordel {

void pumpEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace ordel
