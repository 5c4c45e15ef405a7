#pragma once

#include "base/prompter.h"

#include <QList>
#include <QStringList>

namespace ordel::test {

// Records every message and answers from a script (then with each message's
// default answer). Installs itself for its lifetime.
class FakePrompter final : public Prompter {
public:
    FakePrompter() { setPrompter(this); }
    ~FakePrompter() override { setPrompter(nullptr); }

    MsgAnswer ask(const Message& message) override
    {
        messages.append(message);
        if (!answers.isEmpty())
            return answers.takeFirst();
        return message.defaultAnswer;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Message& m : messages)
            out << m.text;
        return out;
    }

    QList<Message> messages;
    QList<MsgAnswer> answers;
};

} // namespace ordel::test
