/*
 * Maps a Message onto a modal QMessageBox and the clicked button back onto an answer. setUp()
 * translates the icon, the buttons and the default answer through the three switch helpers and
 * picks an escape button. ask() builds the box on the owner window, brings it forward, runs it and
 * hands the result to answerFor().
 */
#include "app/message_box_prompter.h"

#include "base/app_identity.h"

namespace ordel {
namespace {

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    // MsgIcon::None and any value outside the enum draw no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Values outside the enum fall back to a lone Ok button.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton boxButton(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok:
        return QMessageBox::Ok;
    case MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::No:
        return QMessageBox::No;
    case MsgAnswer::Retry:
        return QMessageBox::Retry;
    case MsgAnswer::Abort:
        return QMessageBox::Abort;
    case MsgAnswer::Ignore:
        return QMessageBox::Ignore;
    }
    // NoButton is never among the box's buttons, so setUp() then sets no default.
    return QMessageBox::NoButton;
}

// Texts keep their CR LF line breaks for files and the clipboard; a label
// shows LF.
QString forDisplay(QString text)
{
    // CR LF pairs are replaced first, so "a\r\nb" gets one line break and not two; a lone CR left
    // over then becomes LF too.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

MessageBoxPrompter::MessageBoxPrompter(QWidget* owner)
    : owner_(owner)
{
}

void MessageBoxPrompter::setUp(QMessageBox& box, const Message& message)
{
    box.setWindowTitle(message.title.isEmpty() ? QString::fromLatin1(kAppName) : message.title);
    box.setIcon(boxIcon(message.icon));
    // Plain text, so characters such as < in the message show as written instead of being read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(forDisplay(message.text));
    const QMessageBox::StandardButtons buttons = boxButtons(message.buttons);
    box.setStandardButtons(buttons);
    const QMessageBox::StandardButton preferred = boxButton(message.defaultAnswer);
    // A default answer that is not on the box, such as Yes with OkCancel, sets no default button.
    if (buttons.testFlag(preferred))
        box.setDefaultButton(preferred);
    // Closing the box without a choice answers as its Cancel or No would.
    if (buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.testFlag(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    else if (buttons.testFlag(QMessageBox::Ok))
        box.setEscapeButton(QMessageBox::Ok);
    // Application-modal, so no other window of the program takes input while the box is open.
    box.setWindowModality(Qt::ApplicationModal);
}

MsgAnswer MessageBoxPrompter::answerFor(QMessageBox::StandardButton button, const Message& message)
{
    switch (button) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    case QMessageBox::Abort:
        return MsgAnswer::Abort;
    case QMessageBox::Ignore:
        return MsgAnswer::Ignore;
    // Any other result answers with the message's default answer.
    default:
        break;
    }
    return message.defaultAnswer;
}

MsgAnswer MessageBoxPrompter::ask(const Message& message)
{
    // owner_ is null once the owner window has been destroyed; the box then has no parent.
    QMessageBox box(owner_.data());
    setUp(box, message);
    // Shown, raised and activated before exec() so the box comes to the front even when the
    // program's window is behind others.
    box.show();
    box.raise();
    box.activateWindow();
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    return answerFor(clicked, message);
}

} // namespace ordel
