/*
 * Judges module replies by case-insensitive substring search, with no word boundaries.
 * replyRefused also consults the shared link state, so an empty reply counts as a refusal once the
 * link is closed or lost.
 */
#include "link/reply_judging.h"

#include "link/com_port.h"
#include "link/link_state.h"

namespace ordel {
namespace {

char foldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool replyContains(QByteArrayView reply, QByteArrayView word)
{
    if (word.isEmpty())
        return true;
    // A word longer than the reply can never occur in it.
    if (word.size() > reply.size())
        return false;
    for (qsizetype i = 0; i + word.size() <= reply.size(); ++i) {
        qsizetype k = 0;
        while (k < word.size() && foldAscii(reply[i + k]) == foldAscii(word[k]))
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

bool replyAccepted(QByteArrayView reply)
{
    return replyContains(reply, "OK");
}

bool checkedReplyAccepted(QByteArrayView reply)
{
    // Empty is refused first, and "ER" is checked before "OK", so "OK ERROR" is refused.
    return !reply.isEmpty() && !replyContains(reply, "ER") && replyContains(reply, "OK");
}

bool replyRefused(QByteArrayView reply)
{
    return replyContains(reply, "ER") || !moduleLinkOpen() || linkState().moduleLinkLost;
}

bool replyNamesModel(QByteArrayView reply)
{
    return replyContains(reply, "Dalvo") || replyContains(reply, "Kesto") || replyContains(reply, "Tovik");
}

} // namespace ordel
