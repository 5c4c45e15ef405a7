#pragma once

#include <functional>

namespace ordel {

// What the page writing and the read-out do when a memory command went
// unanswered, before they send it again: wait 2 s and ask the module "V"
// (polls 20, delay 50 ms); when nothing came, wait 2 s more and ask once
// more. True, 100 ms after the answer, when the module answered either
// probe (anything but blanks); false when both stayed silent, and the user
// is to be asked, and at once when the link was lost (its port hung up).
// The waits keep the window still.
bool ProbeBeforeResend();

// The resend rule of the memory commands, after a reply without "OK": the
// command's first failure is probed (ProbeBeforeResend) and the command sent
// again when the module answered; when it did not, and at every later
// failure of the same command, userRepeats asks the user. True when the
// command is to be sent again; false when the user gave it up, and at once
// when the link was lost. `probed` is the command's probe mark, false before
// its first send.
bool ResendAfterFailure(bool& probed, const std::function<bool()>& userRepeats);

} // namespace ordel
