#pragma once

#include <QString>
#include <QStringList>

namespace ordel {

// What the open and save dialogs are asked to show. Callers describe their
// file types as pairs of a description and a pattern, each followed by a
// NUL ("Dalvo/Kesto Project (*.dkp)" NUL "*.dkp" NUL); this turns them into
// the dialog's own terms.
struct FileDialogSetup {
    bool save = false;
    QString title;
    // Name filters in Qt's "Description (*.a *.b)" form, first one selected.
    QStringList nameFilters;
    // Appended to a name typed without an extension (save dialog only).
    QString defaultSuffix;
    QString initialName;
};

// description NUL pattern NUL.
QString fileTypePair(const QString& description, const QString& pattern);

// The pairs of fileTypes as Qt name filters. An empty list means all files.
// Several patterns of one pair are separated by ";"; "*.*" means any name.
QStringList qtNameFilters(const QString& fileTypes);

// title gets " - Speichern unter" (save) or " - Öffnen" (open);
// defaultExtension is a pattern such as "*.dkp" ("*.*" or empty: none).
FileDialogSetup fileDialogSetup(bool save, const QString& title, const QString& fileTypes,
                                const QString& defaultExtension, const QString& initialName = {});

} // namespace ordel
