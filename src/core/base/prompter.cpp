/*
 * Keeps one global Prompter pointer; prompter() returns the installed one, or else a static
 * fallback that logs each text and returns the message's default answer.
 */
#include "base/prompter.h"

#include <QDebug>

namespace ordel {
namespace {

class LoggingPrompter final : public Prompter {
public:
    MsgAnswer ask(const Message& message) override
    {
        qInfo().noquote() << "[message]" << message.text;
        return message.defaultAnswer;
    }
};

LoggingPrompter& loggingPrompter()
{
    static LoggingPrompter p;
    return p;
}

Prompter* g_prompter = nullptr;

} // namespace

Prompter& prompter()
{
    return g_prompter ? *g_prompter : loggingPrompter();
}

void setPrompter(Prompter* p)
{
    g_prompter = p;
}

} // namespace ordel
