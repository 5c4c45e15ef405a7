#pragma once

#include <QString>

namespace ordel {

// A built-in text that has no number in the text table, given as a short
// German text and its English twin (UTF-8), in language languageId (the one
// in force is LanguageId()): German for the built-in texts and the language
// file's German column (languages 0 and 1), English for its English column
// (2), and for any other language both, "German / English" (once where they
// are the same), as the help files are chosen.
QString twinText(int languageId, const char* german, const char* english);

} // namespace ordel
