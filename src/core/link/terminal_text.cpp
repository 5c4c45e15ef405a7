#include "link/terminal_text.h"

namespace ordel {
namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// The bytes a group of hex digits spells, cut into pairs from its start; a
// last single digit stands for "0" and itself. Empty when a character of the
// group is not a hex digit.
QByteArray spelledBytes(QByteArrayView group)
{
    QByteArray out;
    for (qsizetype i = 0; i < group.size(); i += 2) {
        const char hi = i + 1 < group.size() ? group[i] : '0';
        const char lo = i + 1 < group.size() ? group[i + 1] : group[i];
        if (!isHexDigit(hi) || !isHexDigit(lo))
            return {};
        out.append(static_cast<char>(hexValue(hi) * 16 + hexValue(lo)));
    }
    return out;
}

bool hasLineBreak(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n');
}

} // namespace

QByteArray NormalizeLineBreaks(QByteArrayView text)
{
    QByteArray out = text.toByteArray();
    if (!hasLineBreak(text) || out.contains("\r\n"))
        return out;
    out.replace('\n', '\r');
    out.replace("\r", "\r\n");
    return out;
}

QByteArray hexViewLineBreaks(QByteArrayView text)
{
    QByteArray out = text.toByteArray();
    if (!hasLineBreak(text))
        return out;
    if (!out.contains("\r\n"))
        out.replace("\r", "\r\n");
    if (!out.contains("\r\n"))
        out.replace("\n", "\r\n");
    return out;
}

QByteArray ExpandHexEscapes(QByteArrayView input)
{
    QByteArray text = input.toByteArray();
    qsizetype scan = 0;
    while (!text.isEmpty()) {
        const qsizetype open = text.indexOf('[', scan);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(']', open + 1);
        if (close < 0)
            break;
        const QByteArray group = text.mid(open + 1, close - open - 1);
        if (group.size() < 2)
            break;
        const QByteArray bytes = spelledBytes(group);
        if (bytes.isEmpty()) {
            scan = close + 1;
            continue;
        }
        // Every occurrence goes, left to right; the scan goes on right behind
        // the replacement of the one just found, wherever it has moved to.
        const QByteArray bracketed = '[' + group + ']';
        QByteArray replaced;
        qsizetype from = 0;
        qsizetype resume = -1;
        for (qsizetype at = text.indexOf(bracketed); at >= 0; at = text.indexOf(bracketed, from)) {
            replaced += text.mid(from, at - from);
            if (at == open)
                resume = replaced.size() + bytes.size();
            replaced += bytes;
            from = at + bracketed.size();
        }
        replaced += text.mid(from);
        text = std::move(replaced);
        // The group found is always one of those replaced: any occurrence
        // overlapping it would have started at an earlier "[".
        scan = resume >= 0 ? resume : open + bytes.size();
    }
    return text;
}

QByteArray terminalDisplayText(QByteArrayView text, bool hexView)
{
    QByteArray out = hexView ? hexViewLineBreaks(text) : NormalizeLineBreaks(text);
    out.replace('\0', '|');
    return ExpandHexEscapes(out);
}

} // namespace ordel
