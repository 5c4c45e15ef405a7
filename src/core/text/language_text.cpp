/*
 * Keeps the process-wide LanguageTable in a function-local static and gives access by text number,
 * checked against 0-1300, along with the language in force.
 */
#include "text/language_text.h"

namespace ordel {

QString LanguageTable::text(int index) const
{
    if (index < 0 || index > kLanguageTextLast)
        return {};
    return texts[static_cast<std::size_t>(index)];
}

void LanguageTable::setText(int index, const QString& text)
{
    if (index < 0 || index > kLanguageTextLast)
        return;
    texts[static_cast<std::size_t>(index)] = text;
}

LanguageTable& languageTable()
{
    static LanguageTable table;
    return table;
}

void resetLanguageTable()
{
    // Assigning a fresh table empties all 1301 texts and sets languageId back to 0.
    languageTable() = LanguageTable{};
}

QString LanguageText(int index)
{
    return languageTable().text(index);
}

int16_t LanguageId()
{
    return languageTable().languageId;
}

void setLanguageId(int16_t id)
{
    languageTable().languageId = id;
}

bool isGermanLanguage(int id)
{
    // Column 1 of the language file counts as German, as well as the built-in texts.
    return id == 0 || id == 1;
}

QString germanOrEnglish(const char* german, const char* english, int languageId)
{
    return QString::fromUtf8(isGermanLanguage(languageId) ? german : english);
}

} // namespace ordel
