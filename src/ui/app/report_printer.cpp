/*
 * Opens the system default printer and draws plain text onto it line by line with a QPainter.
 * openDefaultPrinter yields a high-resolution printer, or nullptr with a bilingual reason.
 * PrintPlainText splits the text into lines and starts a new page whenever the next line would
 * pass the bottom of the viewport. Each failure to begin, to turn a page or to finish gives the
 * same message, followed by the output file or printer name.
 */
#include "app/report_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace ordel {

std::unique_ptr<QPrinter> openDefaultPrinter(QString* errorText)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (errorText)
            *errorText = QStringLiteral("Kein Standarddrucker eingerichtet !\r\nNo default printer installed !");
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Projekt info"));
    return printer;
}

bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font, QString* errorText)
{
    auto fail = [&](const QString& why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    // Error messages name the output file when the printer writes to a file, and otherwise name
    // the printer.
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(QStringLiteral("Drucken nicht möglich !\r\nPrinting failed !\r\n") + target);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    const int lineHeight = metrics.lineSpacing();

    // Splitting on an optional CR before LF keeps stray CR characters out of the printed lines.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    // The last line break ends the last line; it starts no empty one.
    if (lines.size() > 1 && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // y is the top of the next line in viewport coordinates; drawText takes the baseline, so the
    // ascent is added when drawing.
    int y = 0;
    for (const QString& line : lines) {
        // The y > 0 guard always draws the first line of a page, even when one line is taller than
        // the page. Example: with pageHeight 1000 and lineHeight 300, lines go at 0, 300 and 600;
        // the fourth starts a new page because 900 + 300 > 1000.
        if (y > 0 && y + lineHeight > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                return fail(QStringLiteral("Drucken nicht möglich !\r\nPrinting failed !\r\n") + target);
            }
            y = 0;
        }
        painter.drawText(0, y + metrics.ascent(), line);
        y += lineHeight;
    }
    // Both a failed end() and a printer left in its Error state count as a failed print.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return fail(QStringLiteral("Drucken nicht möglich !\r\nPrinting failed !\r\n") + target);
    return true;
}

} // namespace ordel
