#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace ordel {

// Numbers of the user-interface texts: control captions of the translated
// forms use 1-762, messages 900-1300; the rest is unassigned but may be
// stored.
inline constexpr int kLanguageTextLast = 1300;
inline constexpr int kLanguageTextCount = kLanguageTextLast + 1;
inline constexpr int kMessageTextFirst = 900;
inline constexpr int kMessageTextLast = 1300;

// The program's texts by number and where they come from. One instance lives
// for the whole process (languageTable()); loaders take a LanguageTable& so
// that tests can hand them their own.
struct LanguageTable {
    std::array<QString, kLanguageTextCount> texts;
    // 0: the built-in German texts; 1-5: that text column of the language file.
    int16_t languageId = 0;

    // The empty text for a number outside 0-1300.
    QString text(int index) const;
    // Does nothing for a number outside 0-1300.
    void setText(int index, const QString& text);
};

// The process-wide table; empty texts and language 0 at start.
LanguageTable& languageTable();

// Empties every text and sets the language back to 0. For tests.
void resetLanguageTable();

// Text number index of the process-wide table, read at the moment it is shown;
// an entry that nothing filled (or a number outside 0-1300) gives the empty text.
QString LanguageText(int index);

// The language in force: 0 built-in German, 1-5 a column of the language file.
int16_t LanguageId();
void setLanguageId(int16_t id);

// Whether a language is German: the built-in texts and column 1 of the
// language file are.
bool isGermanLanguage(int id);

// A short text of our own that has no number, in language languageId (by
// default the one in force; read it at the moment it is shown, as
// LanguageText): the German text in German, the English one in every other
// language, since a reader of another language is likelier to know English.
QString germanOrEnglish(const char* german, const char* english, int languageId = LanguageId());

} // namespace ordel
