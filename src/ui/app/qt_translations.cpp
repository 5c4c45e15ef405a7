/*
 * Installs Qt's own translation catalogue for a locale into the running application.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ordel {

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* installQtTranslations(const QLocale& locale, const QString& folder)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is nothing to install into.
    if (!app)
        return nullptr;
    // Parented to the application, which owns it once it is installed; on failure it is deleted
    // here.
    auto* translator = new QTranslator(app);
    // "qtbase" holds the texts of the widgets and dialogs this program uses.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder.isEmpty() ? qtTranslationsFolder() : folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace ordel
