#pragma once

#include <QFont>
#include <QString>
#include <memory>

class QPrinter;

namespace ordel {

// The system's default printer, or nullptr with errorText saying why (no
// printer installed).
std::unique_ptr<QPrinter> openDefaultPrinter(QString* errorText);

// Prints text (lines ended by CR LF or LF) on printer in font, top to
// bottom, page after page; a line wider than the page is cut at its edge.
// False, with errorText saying why, when the printer cannot be used or the
// document could not be finished.
bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font, QString* errorText);

} // namespace ordel
