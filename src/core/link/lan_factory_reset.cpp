/*
 * Sends "PXLF" and reports whether the module's reply accepts it.
 */
#include "link/lan_factory_reset.h"

#include "link/module_request.h"
#include "link/reply_judging.h"

namespace ordel {

bool LanFactoryReset() { return replyAccepted(SendCommand("PXLF\r", 100, 3500)); }

} // namespace ordel
