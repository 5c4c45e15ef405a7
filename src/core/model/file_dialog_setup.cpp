/*
 * Turns the NUL-separated description and pattern pairs that callers pass into Qt name filters and
 * a complete dialog setup. qtNameFilters splits the pairs, qtFilter rebuilds each description
 * around a pattern group from qtPattern, and fileDialogSetup adds the title suffix and, for
 * saving, a default suffix taken from the extension pattern.
 */
#include "model/file_dialog_setup.h"

namespace ordel {
namespace {

// Joins the ";"-separated patterns with blanks, as Qt expects: "*.txt; ;*.*" gives "*.txt *", and
// text with no pattern at all gives "*".
QString qtPattern(const QString& pattern)
{
    QStringList out;
    for (QString p : pattern.split(QLatin1Char(';'))) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        // "*.*" matches every name on the systems these patterns come from,
        // including names without a dot.
        out << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return out.isEmpty() ? QStringLiteral("*") : out.join(QLatin1Char(' '));
}

QString qtFilter(QString description, const QString& pattern)
{
    const QString group = QLatin1Char('(') + qtPattern(pattern) + QLatin1Char(')');
    description = description.trimmed();
    // The dialog reads the patterns from a trailing "(...)"; replace the one
    // the description shows so it cannot disagree with the pattern.
    if (description.endsWith(QLatin1Char(')'))) {
        // Only the last "(" counts, so "Text (alt) (*.x)" keeps "Text (alt)"; a closing ")" with
        // no "(" leaves the description whole.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
    }
    return description.isEmpty() ? group : description + QLatin1Char(' ') + group;
}

} // namespace

QString fileTypePair(const QString& description, const QString& pattern)
{
    return description + QChar(0) + pattern + QChar(0);
}

QStringList qtNameFilters(const QString& fileTypes)
{
    QStringList parts = fileTypes.split(QChar(0));
    // A trailing NUL leaves empty parts that would otherwise be read as a description. A last part
    // left without its pattern is skipped by the loop.
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << qtFilter(parts[i], parts[i + 1]);
    if (filters.isEmpty())
        filters << qtFilter(QStringLiteral("Alle Dateien (*.*)"), QStringLiteral("*.*"));
    return filters;
}

FileDialogSetup fileDialogSetup(bool save, const QString& title, const QString& fileTypes,
                                const QString& defaultExtension, const QString& initialName)
{
    FileDialogSetup s;
    s.save = save;
    s.title = title + (save ? QStringLiteral(" - Speichern unter") : QString::fromUtf8(" - Öffnen"));
    s.nameFilters = qtNameFilters(fileTypes);
    if (save) {
        // "*.dkp" loses "*" and "." to give "dkp"; "*.*" becomes "*", which the wildcard check
        // rejects, so no suffix is set.
        QString suffix = defaultExtension.trimmed();
        if (suffix.startsWith(QLatin1Char('*')))
            suffix.remove(0, 1);
        if (suffix.startsWith(QLatin1Char('.')))
            suffix.remove(0, 1);
        if (!suffix.contains(QLatin1Char('*')) && !suffix.contains(QLatin1Char('?')) &&
            !suffix.contains(QLatin1Char(';')))
            s.defaultSuffix = suffix;
    }
    s.initialName = initialName;
    return s;
}

} // namespace ordel
