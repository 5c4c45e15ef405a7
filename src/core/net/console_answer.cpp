#include "net/console_answer.h"

#include "model/text_helpers.h"

#include <QByteArray>

namespace ordel {
namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

bool isWordCharacter(char c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The line reads the word, or begins with it followed by a character that
// cannot continue a word.
bool lineIsWord(QByteArrayView line, QByteArrayView word)
{
    return line.startsWith(word) && (line.size() == word.size() || !isWordCharacter(line[word.size()]));
}

} // namespace

ConsoleAnswer consoleAnswer(QByteArrayView received, QByteArrayView command)
{
    while (!command.isEmpty() && isLineEnd(command.back()))
        command.chop(1);
    const QByteArray text = received.toByteArray();
    if (!command.isEmpty()) {
        const qsizetype echo = text.indexOf(command);
        if (echo >= 0)
            received = received.sliced(echo + command.size());
    }

    // The last line counts before its line end has come: a console may send
    // its prompt, or nothing, after the answer.
    bool ok = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= received.size(); ++i) {
        if (i < received.size() && !isLineEnd(received[i]))
            continue;
        const QByteArray line = trimBlanks(received.sliced(start, i - start));
        start = i + 1;
        if (lineIsWord(line, "ERROR"))
            return ConsoleAnswer::Error;
        ok = ok || lineIsWord(line, "OK");
    }
    return ok ? ConsoleAnswer::Ok : ConsoleAnswer::None;
}

} // namespace ordel
