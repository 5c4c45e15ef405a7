#pragma once

#include "text/language_text.h"

#include <QString>
#include <cstdint>

namespace ordel {

// The built-in German texts of the message numbers 900-1300 (UTF-8). Numbers
// not listed have no built-in text. The list doubles as the translators'
// reference: a language file carries the same numbers.
struct BuiltInMessage {
    int16_t index;
    const char* text;
};
inline constexpr int kBuiltInMessageCount = 246;
extern const BuiltInMessage kBuiltInMessages[kBuiltInMessageCount];

// The built-in German text of message number index; empty where there is none.
QString builtInMessageText(int index);

// With setDefault, sets every text 900-1300 of table to its built-in German
// text (the empty text where there is none), replacing what it held; without,
// changes nothing. Texts below 900 are never touched.
void SetDefaultMessages(bool setDefault, LanguageTable& table);

// The same for the process-wide table.
void SetDefaultMessages(bool setDefault);

} // namespace ordel
