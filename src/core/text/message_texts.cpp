/*
 * Keeps the built-in German message texts for numbers 900-1300 as QStrings, converted from UTF-8
 * on first use, and copies them into a LanguageTable on request.
 */
#include "text/message_texts.h"

#include <array>

namespace ordel {
namespace {

// 1300 - 900 + 1 = 401 slots, one per message number whether or not it has a built-in text.
constexpr int kMessageCount = kMessageTextLast - kMessageTextFirst + 1;

// Converted once; every translated form's load refills the messages from it.
const std::array<QString, kMessageCount>& builtInMessages()
{
    static const std::array<QString, kMessageCount> texts = [] {
        std::array<QString, kMessageCount> out;
        for (const BuiltInMessage& m : kBuiltInMessages)
            out[static_cast<std::size_t>(m.index - kMessageTextFirst)] = QString::fromUtf8(m.text);
        return out;
    }();
    return texts;
}

} // namespace

QString builtInMessageText(int index)
{
    if (index < kMessageTextFirst || index > kMessageTextLast)
        return {};
    return builtInMessages()[static_cast<std::size_t>(index - kMessageTextFirst)];
}

void SetDefaultMessages(bool setDefault, LanguageTable& table)
{
    if (!setDefault)
        return;
    const auto& texts = builtInMessages();
    // All 401 numbers are written, so a message without a built-in text is emptied.
    for (int i = 0; i < kMessageCount; ++i)
        table.setText(kMessageTextFirst + i, texts[static_cast<std::size_t>(i)]);
}

void SetDefaultMessages(bool setDefault)
{
    SetDefaultMessages(setDefault, languageTable());
}

} // namespace ordel
