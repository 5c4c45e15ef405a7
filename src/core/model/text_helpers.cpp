/*
 * Byte-text helpers for fixed-length fields: trimming of spaces only, removal of control
 * characters, blank tests, parsing of IP addresses and four-digit numbers, and the display text of
 * macro wait codes. Each helper reads a view and returns a new copy. ShownFieldText cuts at the
 * first NUL before it trims, so blanks after a NUL never count.
 */
#include "model/text_helpers.h"

#include "text/language_text.h"

#include <QList>
#include <array>

namespace ordel {

QByteArray trimBlanks(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.sliced(begin, end - begin).toByteArray();
}

QByteArray StripControlChars(QByteArrayView text)
{
    QByteArray out;
    for (char c : text)
        if (static_cast<uint8_t>(c) >= 32)
            out.append(c);
    return out;
}

bool IsBlankOrNul(QByteArrayView text)
{
    // The trim test runs first, so front() is reached only on a text that is not blank and so not
    // empty. Only the first byte is checked for NUL: " \0x" is neither blank nor NUL-led.
    return trimBlanks(text).isEmpty() || text.front() == '\0';
}

QByteArray NormalizeIpAddress(QByteArrayView text)
{
    if (trimBlanks(text).isEmpty())
        return {};
    const QList<QByteArray> parts = text.toByteArray().split('.');
    if (parts.size() != 4)
        return {};
    QList<QByteArray> out;
    for (const QByteArray& part : parts) {
        const QByteArray digits = trimBlanks(part);
        if (digits.isEmpty())
            return {};
        int value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return {};
            value = value * 10 + (c - '0');
            // Checking after each digit stops a long digit run before it can overflow; "0300"
            // fails as soon as the value reaches 300.
            if (value > 255)
                return {};
        }
        // Left-pads with zeros and keeps the last three characters, so "5" gives "005" and "0005"
        // (value 5) also gives "005".
        out.append(("000" + digits).right(3));
    }
    return out.join('.');
}

int16_t ParseFourDigits(QByteArrayView text)
{
    // The size test is on the untrimmed text, so " 123" passes it and then fails at the blank.
    // Four digits reach at most 9999, which fits in int16_t.
    if (trimBlanks(text).isEmpty() || text.size() != 4)
        return 0;
    int16_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = static_cast<int16_t>(value * 10 + (c - '0'));
    }
    return value;
}

QString WaitIndexText(int16_t index)
{
    struct Entry {
        const char* number;
        int unitText;
    };
    // Index 1 first; the number texts line up in the macro editor's list.
    static constexpr std::array<Entry, 31> kTable{{
        {"  100 ", 1075}, {"  500 ", 1075}, {"    1  ", 1076}, {"    2  ", 1076}, {"    3  ", 1076},
        {"    4  ", 1076}, {"    5  ", 1076}, {"   10  ", 1076}, {"   15  ", 1076}, {"   20  ", 1076},
        {"   25  ", 1076}, {"   30  ", 1076}, {"   35  ", 1076}, {"   40  ", 1076}, {"   45  ", 1076},
        {"   50  ", 1076}, {"   55  ", 1076}, {"   60  ", 1076}, {"   70  ", 1076}, {"   80  ", 1076},
        {"   90  ", 1076}, {"   2   ", 1077}, {"   2.5 ", 1077}, {"   3   ", 1077}, {"   3.5 ", 1077},
        {"   4   ", 1077}, {"   4.5 ", 1077}, {"   5   ", 1077}, {"  10   ", 1077}, {"  15   ", 1077},
        {"  20   ", 1077},
    }};
    if (index < 0)
        return {};
    // Code n from 1 to 31 reads table entry n-1: its padded number, followed by the unit text with
    // that language-text number.
    if (index == 0 || index > 31)
        return QStringLiteral("-");
    const Entry& e = kTable[static_cast<std::size_t>(index - 1)];
    return QString::fromLatin1(e.number) + LanguageText(e.unitText);
}

QByteArray TrimAtNul(QByteArrayView text)
{
    const qsizetype nul = text.indexOf('\0');
    return (nul < 0 ? text : text.first(nul)).toByteArray();
}

QByteArray ShownFieldText(QByteArrayView text)
{
    return trimBlanks(TrimAtNul(text));
}

} // namespace ordel
