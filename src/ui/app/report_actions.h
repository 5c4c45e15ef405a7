#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

class QFont;
class QPrinter;

namespace ordel {

// What the report windows do with their text (Windows-1252 bytes, lines
// ended by CR LF): save it as a text file, print it on the default printer.

// Writes report to path and tells the user: savedText, or on failure
// failedText and the reason, each followed by CR LF and the path. A blank
// path (the save dialog was cancelled) does nothing.
void SaveReportFile(const QString& path, QByteArrayView report, const QString& savedText, const QString& failedText);

// The printer to print on, or nullptr with the reason in errorText.
using PrinterSource = std::function<std::unique_ptr<QPrinter>(QString* errorText)>;

// Asks question (title "Print"); on Yes prints report with every line
// indented by 16 blanks, in font at 8 points, on the printer openPrinter
// gives. A missing printer or a failed print is shown in a warning titled
// "Printer system".
void PrintReportAfterQuestion(const QString& question, QByteArrayView report, const QFont& font,
                              const PrinterSource& openPrinter);

} // namespace ordel
