#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace ordel {

// Qt's own texts (the standard buttons "Ja", "Nein", "Abbrechen", the file
// dialogs) in the user's language, from the translations Qt is installed
// with. Returns the installed translator (owned by the application), or
// nullptr when there is none for the locale: Qt's English texts then stay,
// without a message.
QTranslator* installQtTranslations(const QLocale& locale = QLocale::system(), const QString& folder = QString());

// Where Qt keeps its translations on this system.
QString qtTranslationsFolder();

} // namespace ordel
