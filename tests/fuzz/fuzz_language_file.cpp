// The language file is outside input: any bytes must load without a crash,
// store nothing outside the table and leave no marker or quote in a text.
#include "text/language_file.h"
#include "text/language_text.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the language (also ones outside 1-5).
    const int languageId = static_cast<int>(data[0] % 8) - 1;
    const QByteArrayView file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    ordel::LanguageTable table;
    const ordel::LanguageLoadResult r = ordel::loadLanguageText(file, languageId, table);
    if ((languageId < 1 || languageId > 5) && (r.loaded || r.storedLines != 0))
        std::abort();
    for (const QString& text : table.texts)
        if (text.contains(QLatin1String("[CRLF]")) || text.contains(u'"'))
            std::abort();
    if (r.storedLines < 0 || r.skippedLines < 0)
        std::abort();
    return 0;
}
