/*
 * Carries out the module's IR learn commands and builds the learned-code reply. learnCommand
 * records the mode and advances the session counter, leaving the code to send in learn.pending for
 * the emulator to collect. learnStillOn lets that delayed send check whether its session is still
 * the current one.
 */
#include "sim/module_learn.h"

#include "sim/module_replies.h"

namespace ordel::sim {

ModuleLearnState::ModuleLearnState()
    : standard(learnedReply())
{
}

QByteArray learnedReply(uint8_t carrierKHz, QByteArray pattern)
{
    QByteArray reply(44, '\0');
    reply[6] = static_cast<char>(pattern.size());
    reply[7] = static_cast<char>(carrierKHz);
    reply[9] = 0x69;  // off time of pair 0: 840 us
    reply[25] = 0x35; // on times of pairs 0 and 1: 424 us
    reply[27] = 0x35;
    reply[41] = 2;
    reply[42] = 1;
    reply[43] = 27;
    reply += pattern;
    // The length byte counts the whole reply including the pattern: 44 + 2 = 46 with the default
    // pattern.
    reply[0] = static_cast<char>(reply.size());
    return reply;
}

ModuleResponse learnCommand(ModuleState& s, const QByteArray& c)
{
    ModuleLearnState& learn = s.learn;
    if (c.size() != 4 || c[3] < '1' || c[3] > '5')
        return {kModuleError, std::nullopt, 0};
    ModuleResponse response{kModuleOk, std::nullopt, 0};
    if (c[3] == '5') {
        ++learn.ends;
        learn.mode = 0;
        return response;
    }
    learn.mode = c[3] - '0';
    learn.modes << learn.mode;
    const int session = ++learn.session;
    // Learn number n takes codes[n-1]: with two codes queued, the third learn and every later one
    // get standard.
    learn.pending = session <= learn.codes.size() ? learn.codes[session - 1] : learn.standard;
    return response;
}

bool learnStillOn(const ModuleState& state, int session)
{
    return state.learn.mode != 0 && state.learn.session == session;
}

} // namespace ordel::sim
