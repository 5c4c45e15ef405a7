/*
 * Drives one learn cycle over the module link and builds the status and question texts around it
 * from language-file entries. LearnIRCode sends the learn command, pauses while handling events,
 * and purges the port. It waits for a reply unless Stop is already set and converts that reply
 * with FixLearnedCodeHeader. The end command then follows in every case.
 */
#include "ir/ir_learning.h"

#include "ir/ir_code_record.h"
#include "ir/ir_editor_texts.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "link/link_wait.h"
#include "link/module_request.h"
#include "text/language_text.h"

namespace ordel {
namespace {

constexpr int kLearnPolls = 100;
constexpr int kLearnQuietExtraMs = 750;
constexpr qint64 kBeforeWaitMs = 100;
constexpr qint64 kAfterEndMs = 500;

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QByteArray LearnIRCode(int mode)
{
    if (mode < 1 || mode > 4)
        return {};
    // The mode digit follows "PIL", so mode 2 sends "PIL2\r".
    SendCommand("PIL" + QByteArray::number(mode) + '\r', kLearnPolls, 0);
    sleepPumping(kBeforeWaitMs);
    // Purging drops whatever arrived during the pause, before the reply wait starts.
    PurgeComPort(linkState().ModuleComHandle);

    // The reply wait clears the Stop flag as it begins; a Stop that came
    // while the learn command was on its way is honoured here instead.
    QByteArray reply;
    if (!linkState().LearnAbortFlag)
        reply = WaitReply(kLearnQuietExtraMs);
    const QByteArray code = reply.isEmpty() ? QByteArray() : FixLearnedCodeHeader(reply);

    // The end command goes out even after Stop or an empty reply, so every valid mode command is
    // paired with "PIL5".
    SendCommand("PIL5\r", kLearnPolls, 0);
    sleepPumping(kAfterEndMs);
    PurgeComPort(linkState().ModuleComHandle);
    return code;
}

QString IrLearnOneQuestion(const QString& fn)
{
    return LanguageText(971) + QStringLiteral(" '") + fn + QStringLiteral("' ") + LanguageText(972) +
           QStringLiteral(" ? ");
}

QString IrLearnPromptText(const QString& fn, int slot, bool run)
{
    return LanguageText(run ? 984 : 974) + QStringLiteral(" '") + fn + QStringLiteral("' (") +
           IrRowCaption(slot, true) + (run ? QStringLiteral(") ") : QStringLiteral(" ) ")) + LanguageText(run ? 985 : 975) +
           QLatin1Char('.');
}

QString IrLearnedText(const QString& fn, bool run)
{
    return fn + QLatin1Char(' ') + LanguageText(run ? 986 : 976);
}

QString IrLearnFailedStatusText(const QString& fn, bool run)
{
    return fn + QLatin1Char(' ') + LanguageText(run ? 987 : 977);
}

QString IrLearnFailedText()
{
    return LanguageText(978) + QStringLiteral(" !") + kCrLf + LanguageText(979);
}

QString IrLearnRetryQuestion(const QString& fn)
{
    return LanguageText(988) + QStringLiteral(" '") + fn + QStringLiteral("' ") + LanguageText(989) +
           QStringLiteral(" !") + kCrLf + LanguageText(990) + kCrLf + kCrLf + LanguageText(991) + QStringLiteral(" ? ");
}

QString IrLearnStoppedText(bool run)
{
    return LanguageText(run ? 992 : 980) + QStringLiteral(" !");
}

} // namespace ordel
