#pragma once

#include "base/prompter.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace ordel {

// Asks with a modal QMessageBox in front of the owner window: the message's
// title (the program's name when it has none), icon, buttons and default
// button, brought to the foreground.
class MessageBoxPrompter final : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* owner = nullptr);

    MsgAnswer ask(const Message& message) override;

    // The box ask() shows, set up but not shown. For tests.
    static void setUp(QMessageBox& box, const Message& message);
    // The answer a clicked standard button stands for.
    static MsgAnswer answerFor(QMessageBox::StandardButton button, const Message& message);

private:
    QPointer<QWidget> owner_;
};

} // namespace ordel
