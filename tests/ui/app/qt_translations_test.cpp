/*
 * Checks that Qt's German texts are installed for a German locale and can be removed again.
 * Missing translation files or a language Qt lacks must leave Qt's English button texts in place.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace ordel;

namespace {

// Reads the texts a standard message box gets from the installed translators, with the '&'
// mnemonic markers removed; for example, "&Yes" gives "Yes".
QStringList standardButtonTexts()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList texts;
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        texts << box.button(b)->text().remove(QLatin1Char('&'));
    return texts;
}

TEST(QtTranslations, AGermanDesktopGetsQtsGermanTexts)
{
    // Skipped where qtbase_de.qm is absent, as no German text could then appear.
    if (!QFileInfo::exists(QDir(qtTranslationsFolder()).filePath(QStringLiteral("qtbase_de.qm"))))
        GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
    QTranslator* translator = installQtTranslations(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(standardButtonTexts(), (QStringList{"Ja", "Nein", "Abbrechen"}));
    // Removing and deleting the translator brings back the English texts, so no later test
    // inherits German.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(standardButtonTexts(), (QStringList{"Yes", "No", "Cancel"}));
}

// Without Qt's translations (or for a language they lack) Qt's English
// texts stay, and nothing is shown.
TEST(QtTranslations, MissingTranslationsLeaveQtsEnglishTexts)
{
    QTemporaryDir empty;
    EXPECT_EQ(installQtTranslations(QLocale(QLocale::German, QLocale::Germany), empty.path()), nullptr);
    EXPECT_EQ(installQtTranslations(QLocale(QLocale::Zulu), qtTranslationsFolder()), nullptr);
    EXPECT_EQ(standardButtonTexts(), (QStringList{"Yes", "No", "Cancel"}));
}

} // namespace
