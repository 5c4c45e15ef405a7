#pragma once

#include <QByteArray>
#include <QPrinter>
#include <QString>
#include <memory>

namespace ordel::test {

// Stands in for the default printer: one that writes a PDF file at path, or,
// for an empty path, none, with errorText saying "kein Drucker".
inline std::unique_ptr<QPrinter> pdfPrinter(const QString& path, QString* errorText)
{
    if (path.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("kein Drucker");
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

// The pages of a PDF document as QPrinter writes it.
inline int pdfPageCount(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
               pdf.count("/Type /Page/"));
}

} // namespace ordel::test
