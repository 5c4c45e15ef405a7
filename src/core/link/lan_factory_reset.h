#pragma once

namespace ordel {

// "PXLF": the module puts its network module's LAN settings back to the
// factory's. The reply is read 3.5 s after sending; true when it holds "OK"
// (any case). Nothing is sent while the module link is closed.
bool LanFactoryReset();

} // namespace ordel
