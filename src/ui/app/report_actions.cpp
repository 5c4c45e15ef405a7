/*
 * Turns a finished report into actions the user sees. SaveReportFile writes the bytes and reports
 * the outcome through the shared prompter. PrintReportAfterQuestion asks first, takes a printer
 * from the caller's source, and hands the indented, decoded text to PrintPlainText. Neither
 * function returns anything; each outcome is reported only through prompter messages.
 */
#include "app/report_actions.h"

#include "app/report_printer.h"
#include "base/cp1252.h"
#include "base/prompter.h"
#include "model/file_utils.h"
#include "report/project_info_report.h"

#include <QFont>
#include <QPrinter>

namespace ordel {

void SaveReportFile(const QString& path, QByteArrayView report, const QString& savedText, const QString& failedText)
{
    // A path made only of whitespace also counts as blank, so no message is shown for it.
    if (path.trimmed().isEmpty())
        return;
    const QString crLf = QStringLiteral("\r\n");
    QString reason;
    if (WriteTextFile(path, report, &reason)) {
        prompter().info(savedText + crLf + path);
        return;
    }
    QString text = failedText + crLf + path;
    if (!reason.isEmpty())
        text += crLf + reason;
    prompter().error(text);
}

void PrintReportAfterQuestion(const QString& question, QByteArrayView report, const QFont& font,
                              const PrinterSource& openPrinter)
{
    const MsgAnswer answer =
        prompter().ask({question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes, QStringLiteral("Print")});
    if (answer != MsgAnswer::Yes)
        return;
    const auto printerTrouble = [](const QString& why) {
        prompter().ask({why, MsgIcon::Warning, MsgButtons::Ok, MsgAnswer::Ok, QStringLiteral("Printer system")});
    };
    QString reason;
    // An empty PrinterSource is treated like one that found no printer, and the warning path below
    // is taken.
    std::unique_ptr<QPrinter> printer = openPrinter ? openPrinter(&reason) : nullptr;
    if (!printer) {
        printerTrouble(reason);
        return;
    }
    // Only a copy gets the 8-point size, so the caller's font keeps its own size.
    QFont small = font;
    small.setPointSizeF(8);
    // Indenting works on the raw Windows-1252 bytes, and only then is the result decoded to
    // Unicode for the painter.
    if (!PrintPlainText(*printer, fromCp1252(IndentReportForPrint(report)), small, &reason))
        printerTrouble(reason);
}

} // namespace ordel
