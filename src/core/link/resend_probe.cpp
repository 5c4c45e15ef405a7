#include "link/resend_probe.h"

#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_request.h"

namespace ordel {
namespace {

constexpr qint64 kProbePauseMs = 2000;
constexpr qint64 kResendPauseMs = 100;

bool versionAnswered()
{
    QByteArray reply = SendCommand("V\r", 20, 50);
    reply.replace(' ', QByteArray());
    return !reply.isEmpty();
}

} // namespace

bool ProbeBeforeResend()
{
    for (int probe = 0; probe < 2; ++probe) {
        // A port that hung up will not answer after any pause.
        if (linkState().moduleLinkLost)
            return false;
        sleepStill(kProbePauseMs);
        if (versionAnswered()) {
            sleepStill(kResendPauseMs);
            return true;
        }
    }
    return false;
}

bool ResendAfterFailure(bool& probed, const std::function<bool()>& userRepeats)
{
    // A port that hung up is no question for the user.
    if (linkState().moduleLinkLost)
        return false;
    if (!probed) {
        probed = true;
        if (ProbeBeforeResend())
            return true;
        if (linkState().moduleLinkLost)
            return false;
    }
    return userRepeats();
}

} // namespace ordel
