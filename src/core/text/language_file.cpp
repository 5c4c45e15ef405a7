/*
 * Reads the language file. forEachLine splits the raw bytes into lines, and each line is decoded
 * from Windows-1252. GetTabField then picks its TAB fields, and parseTextIndex turns field 0 into
 * a text number. loadLanguageText stores the chosen language's column into a LanguageTable and
 * falls back to field 2 for a blank text. LoadLanguageFile loads into a copy and replaces the
 * caller's table only when at least one non-blank text arrived. The argument-free overload does
 * the same for the process-wide table and logs what went wrong, while readLanguageFileHeader
 * returns only the first line, which names the languages.
 */
#include "text/language_file.h"

#include "base/cp1252.h"
#include "base/program_files.h"
#include "model/file_utils.h"

#include <QDebug>
#include <QFileInfo>
#include <memory>

namespace ordel {
namespace {

// Only the space character counts as blank, so a TAB makes a text non-blank; the empty text is
// blank.
bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Calls lineFn(lineNumber, bytes) for every line; CR LF and a lone CR end a
// line, a lone LF belongs to the line. A last line without an ending counts.
template <class Fn>
void forEachLine(QByteArrayView file, Fn lineFn)
{
    // Incremented before each call, so the first line is number 1.
    int number = 0;
    qsizetype start = 0;
    const qsizetype size = file.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Only CR ends a line, so a lone LF stays inside the line's bytes.
        if (file[i] != '\r')
            continue;
        if (!lineFn(++number, file.sliced(start, i - start)))
            return;
        if (i + 1 < size && file[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A file ending in CR leaves start equal to size, so no empty last line is reported.
    if (start < size)
        lineFn(++number, file.sliced(start));
}

} // namespace

QString GetTabField(QStringView line, int fieldIndex)
{
    // A line without any TAB gives the empty text even for field 0.
    if (line.isEmpty() || !line.contains(u'\t') || fieldIndex < 0)
        return {};
    qsizetype start = 0;
    // Steps over fieldIndex TABs; for "a\tb\tc" and field 1, start ends at 2 and end at 3, giving
    // "b".
    for (int f = 0; f < fieldIndex; ++f) {
        const qsizetype tab = line.indexOf(u'\t', start);
        if (tab < 0)
            return {};
        start = tab + 1;
    }
    qsizetype end = line.indexOf(u'\t', start);
    if (end < 0)
        end = line.size();
    QString field = line.sliced(start, end - start).toString();
    // Quotes are removed anywhere in the field, not only around it.
    field.remove(u'"');
    return field;
}

QString ExpandCrLfMarker(QString text)
{
    // Only the exact upper-case marker is replaced; "[crlf]" stays as it is.
    return text.replace(QLatin1String("[CRLF]"), QLatin1String("\r\n"));
}

TextIndex parseTextIndex(QStringView field)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    auto skipBlanks = [&] {
        while (i < n && field[i] == u' ')
            ++i;
    };
    skipBlanks();
    bool negative = false;
    // The sign must stand directly before the digits: in "- 5" no digits follow it, the blank is
    // skipped and "5" is left over, so the field is NotANumber.
    if (i < n && (field[i] == u'+' || field[i] == u'-'))
        negative = field[i++] == u'-';
    const qsizetype intStart = i;
    while (i < n && isDigit(field[i]))
        ++i;
    const QStringView whole = field.sliced(intStart, i - intStart);
    QStringView fraction;
    if (i < n && field[i] == u'.') {
        const qsizetype fracStart = ++i;
        while (i < n && isDigit(field[i]))
            ++i;
        fraction = field.sliced(fracStart, i - fracStart);
        // A point without digits after it, as in "12.", makes the field NotANumber.
        if (fraction.isEmpty())
            return {};
    }
    skipBlanks();
    // Text left after the trailing blanks ("12a") or a missing integer part (".5") makes the field
    // NotANumber.
    if (whole.isEmpty() || i != n)
        return {};

    // Rounded on the decimal digits themselves, so that no binary conversion
    // can move a half.
    qsizetype lead = 0;
    // Leading zeros are dropped but one digit is kept, so "000" becomes "0" and "00012" becomes
    // "12".
    while (lead < whole.size() - 1 && whole[lead] == u'0')
        ++lead;
    const QStringView digits = whole.sliced(lead);
    // More than five significant digits is far above 1300 and is reported before toInt is reached.
    if (digits.size() > 5)
        return {TextIndex::OutOfRange, 0};
    int value = digits.toInt();
    if (!fraction.isEmpty()) {
        const int first = fraction[0].unicode() - u'0';
        bool restNonZero = false;
        for (qsizetype k = 1; k < fraction.size(); ++k)
            restNonZero = restNonZero || fraction[k] != u'0';
        // Half to even on the digits: "12.5" gives 12, "12.51" gives 13, "13.5" gives 14, "12.49"
        // stays 12.
        if (first > 5 || (first == 5 && (restNonZero || value % 2 == 1)))
            ++value;
    }
    // A value that rounds to 0, such as "-0" or "-0.5", is accepted as 0.
    if (negative && value != 0)
        return {TextIndex::OutOfRange, 0};
    // "1300.5" rounds to the even 1300 and is valid; "1300.6" gives 1301 and is out of range.
    if (value > kLanguageTextLast)
        return {TextIndex::OutOfRange, 0};
    return {TextIndex::Valid, value};
}

LanguageLoadResult loadLanguageText(QByteArrayView file, int languageId, LanguageTable& table)
{
    LanguageLoadResult result;
    if (languageId < 1 || languageId > 5)
        return result;
    result.loaded = true;
    // Language n reads field n + 1: language 1 is field 2, language 5 is field 6.
    const int column = languageId + 1;
    forEachLine(file, [&](int number, QByteArrayView bytes) {
        if (number == 1)
            return true;
        const QString line = fromCp1252(bytes);
        const TextIndex index = parseTextIndex(GetTabField(line, 0));
        // Lines whose field 0 is no number, such as empty lines or lines without a TAB, are passed
        // over without being counted.
        if (index.kind == TextIndex::NotANumber)
            return true;
        if (index.kind == TextIndex::OutOfRange) {
            // One bad line must not cost the rest of the translation.
            if (result.skippedLines++ == 0)
                result.firstSkippedLine = number;
            return true;
        }
        // A blank text falls back to field 2 and is stored even when that is blank too, replacing
        // the entry; only texts counts non-blank ones.
        QString text = GetTabField(line, column);
        if (isBlank(text))
            text = GetTabField(line, 2);
        if (!isBlank(text))
            ++result.texts;
        // A number given on two lines keeps the text of the later line.
        table.setText(index.value, ExpandCrLfMarker(std::move(text)));
        ++result.storedLines;
        return true;
    });
    return result;
}

LanguageLoadResult LoadLanguageFile(int16_t languageId, const QString& path, LanguageTable& table)
{
    // Cleared first, so every early return leaves the table marked as built-in German.
    table.languageId = 0;
    if (languageId < 1 || languageId > 5 || path.isEmpty())
        return {};
    QByteArray bytes;
    if (!ReadSmallFile(path, kLanguageFileMaxBytes, bytes))
        return {};
    // A file without a single text would blank every caption and message.
    auto loaded = std::make_unique<LanguageTable>(table);
    // The copy starts from the table's current texts, so numbers the file does not list keep what
    // they held.
    LanguageLoadResult result = loadLanguageText(bytes, languageId, *loaded);
    if (result.texts == 0) {
        result.loaded = false;
        result.noText = true;
        return result;
    }
    // The caller's table is replaced only here, after a load with at least one text, so a failed
    // load never leaves it half filled.
    table = std::move(*loaded);
    table.languageId = languageId;
    return result;
}

LanguageLoadResult LoadLanguageFile(int16_t languageId)
{
    const QString path = languageFilePath();
    const LanguageLoadResult result = LoadLanguageFile(languageId, path, languageTable());
    // Nothing is logged for a language outside 1-5; an empty path is reported as no file found,
    // apart from a file without text and an unreadable one.
    if (languageId >= 1 && languageId <= 5 && !result.loaded) {
        if (path.isEmpty())
            qInfo("No %s found; using the built-in German texts", kLanguageFileName);
        else if (result.noText)
            qWarning("%s holds no text for language %d; using the built-in German texts", qPrintable(path),
                     int(languageId));
        else
            qWarning("Cannot read %s; using the built-in German texts", qPrintable(path));
    }
    // Skipped lines are reported only after a successful load, naming the first of them.
    if (result.loaded && result.skippedLines > 0)
        qWarning("%s: %d line(s) with a text number outside 0-%d left out (first: line %d)",
                 qPrintable(path), result.skippedLines, kLanguageTextLast, result.firstSkippedLine);
    return result;
}

QString languageFilePath()
{
    return findProgramFile(QString::fromLatin1(kLanguageFileName));
}

std::optional<QString> readLanguageFileHeader(const QString& path)
{
    // Distinguishes no file (nullopt) from a file that exists but fails to read (the empty text).
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QByteArray bytes;
    if (!ReadSmallFile(path, kLanguageFileMaxBytes, bytes))
        return QString();
    QString header;
    forEachLine(bytes, [&](int, QByteArrayView line) {
        header = fromCp1252(line);
        return false;
    });
    return header;
}

} // namespace ordel
