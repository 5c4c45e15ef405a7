#pragma once

#include <QString>

namespace ordel {

// Message boxes and questions asked by core procedures. The main window
// installs an implementation over QMessageBox; tests install a fake that
// records the texts and answers from a script.
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
    QString text;
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
    // The button that Enter chooses; also the answer when nobody can be asked.
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
    // Empty means the program's name ("TALVERO Ordel").
    QString title;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MsgAnswer ask(const Message& message) = 0;

    // Shorthands for the common boxes.
    void info(const QString& text) { ask({text, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, {}}); }
    void warn(const QString& text) { ask({text, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, {}}); }
    void error(const QString& text) { ask({text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, {}}); }
    bool yesNo(const QString& text, MsgAnswer defaultAnswer = MsgAnswer::Yes, MsgIcon icon = MsgIcon::Question)
    {
        return ask({text, icon, MsgButtons::YesNo, defaultAnswer, {}}) == MsgAnswer::Yes;
    }
};

// The process-wide prompter. Until one is installed, questions get their
// default answer and texts go to the log.
Prompter& prompter();

// Installs p (not owned); nullptr restores the logging default.
void setPrompter(Prompter* p);

} // namespace ordel
