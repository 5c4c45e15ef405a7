/*
 * Sets SIGXFSZ to ignored through sigaction with an empty mask, so an oversized write fails
 * instead.
 */
#include "base/process_signals.h"

#include <csignal>

namespace ordel {

void ignoreFatalFileSignals()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace ordel
